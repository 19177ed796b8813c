/*
 * Mounts different counts on a group of three views and checks which views are shown and where
 * they stand. Make builds the group with its optional position table, and Shown and X read the
 * result back from the scene objects. Default positions are 1, 2 and 3 while the tables use 9 and
 * above, so an x value tells which source placed a view.
 */
#include <gtest/gtest.h>

#include "core/components/BaseUtils.h"
#include "engine/platform/Clock.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "view/world/environment/V_CustomGroupController.h"

namespace {

// Owns a small runtime whose scene holds the group under test. Member order matters: the runtime
// takes the clock's address and the scene reference comes from the runtime, so they must be
// constructed in that order.
class V_CustomGroupControllerTest : public ::testing::Test {
 protected:
  // Three views at x = 1, 2, 3; custom data set before construction.
  V_CustomGroupController& Make(std::vector<V_CustomGroupController::ViewData> data) {
    Engine::SceneObject& root = scene.CreateObject("group");
    auto& group = root.AddComponent<V_CustomGroupController>();
    for (int i = 0; i < 3; ++i) {
      Engine::SceneObject& view = root.CreateChild("view" + std::to_string(i));
      view.GetTransform().SetLocalPosition({float(i + 1), 0, 0});
      group.views.items.emplace_back(&view);
    }
    group.viewsCustomData = std::move(data);
    // Runs after the views and the table are filled in, so that initialization finds the default
    // positions and the custom data in place.
    CoreGame::BaseUtils::TryInitialize(group);
    return group;
  }
  // Reads the active flag of the view itself, so the state of its parent has no influence on the
  // result.
  static std::vector<bool> Shown(const V_CustomGroupController& g) {
    std::vector<bool> out;
    for (size_t i = 0; i < g.views.Size(); ++i)
      out.push_back(g.views[i]->ActiveSelf());
    return out;
  }
  static float X(const V_CustomGroupController& g, size_t i) {
    return g.views[i]->GetTransform().LocalPosition().x;
  }

  Engine::ManualClock clock;
  Engine::Runtime runtime{Engine::Runtime::Options{&clock, {}, 0.1f}};
  Engine::Scene& scene = runtime.Scenes().ActiveScene();
};

TEST_F(V_CustomGroupControllerTest, CountsShowTheFirstViews) {
  auto& g = Make({});
  EXPECT_FALSE(g.HasCustomData());
  g.MountData(0);
  EXPECT_EQ(Shown(g), (std::vector<bool>{false, false, false}));
  g.MountData(2);
  EXPECT_EQ(Shown(g), (std::vector<bool>{true, true, false}));
  // Counts outside the range are tolerated: 7 shows the three existing views and -1 shows none.
  g.MountData(7);
  EXPECT_EQ(Shown(g), (std::vector<bool>{true, true, true}));
  g.MountData(-1);
  EXPECT_EQ(Shown(g), (std::vector<bool>{false, false, false}));
}

TEST_F(V_CustomGroupControllerTest, AnEmptyPositionListMeansNoCustomData) {
  // The entry for count 2 has no positions, which switches off the whole table. The valid entry
  // for count 1 is ignored too, so view 0 stays at 1 and does not move to 9.
  auto& g = Make({{1, {{9, 0, 0}}}, {2, {}}});
  EXPECT_FALSE(g.HasCustomData());
  g.MountData(1);
  EXPECT_EQ(X(g, 0), 1.0f);
  EXPECT_EQ(Shown(g), (std::vector<bool>{true, false, false}));
}

TEST_F(V_CustomGroupControllerTest, CountsWithoutAnEntryGoBackToTheDefaults) {
  auto& g = Make({{1, {{10, 0, 0}}}, {3, {{20, 0, 0}, {21, 0, 0}, {22, 0, 0}}}});
  ASSERT_TRUE(g.HasCustomData());
  g.MountData(3);
  EXPECT_EQ(X(g, 0), 20.0f);
  EXPECT_EQ(X(g, 2), 22.0f);
  g.MountData(1);  // view 0 from the entry, views 1 and 2 beyond its list
  EXPECT_EQ(X(g, 0), 10.0f);
  EXPECT_EQ(X(g, 1), 2.0f);
  EXPECT_EQ(X(g, 2), 3.0f);
  // The table has no entry for 2, so view 0 must leave the 10 it got from the previous mount and
  // return to 1.
  g.MountData(2);
  EXPECT_EQ(X(g, 0), 1.0f);
  EXPECT_EQ(X(g, 1), 2.0f);
  EXPECT_EQ(X(g, 2), 3.0f);
  EXPECT_EQ(Shown(g), (std::vector<bool>{true, true, false}));
}

}  // namespace
