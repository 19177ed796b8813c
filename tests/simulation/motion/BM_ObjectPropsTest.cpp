/*
 * Checks the props components through the scene graph: each test builds scene objects, calls the
 * components' methods and reads back visibility, parent, local position and progress. A shared
 * helper gives a prop its own object and a separate view object under it, then prepares it. No
 * frame is stepped, so every checked effect has to happen within the calls themselves.
 */
#include <gtest/gtest.h>

#include "engine/runtime/Runtime.h"
#include "engine/scene/Transform.h"
#include "simulation/motion/BM_ObjectProps.h"

namespace {

class BM_ObjectPropsTest : public ::testing::Test {
 protected:
  // Declared before the runtime, which is given its address: members are built in this order and
  // destroyed in reverse, so the clock outlives the runtime.
  Engine::ManualClock clock;
  Engine::Runtime runtime{Engine::Runtime::Options{&clock, {}, 0.1f}};
  Engine::Scene& scene = runtime.Scenes().ActiveScene();
  Engine::SceneObject& table = scene.CreateObject("table");
  Engine::SceneObject& hand = scene.CreateObject("hand");

  template <class T>
  T& Prop(const std::string& typeId, Engine::SceneObject* parent) {
    Engine::SceneObject& o = scene.CreateObject(typeId);
    if (parent != nullptr)
      o.SetParent(parent, false);
    // A place other than the origin, so that a prop put back without its old position would be
    // noticed.
    o.GetTransform().SetLocalPosition({1, 0, 0});
    Engine::SceneObject& view = scene.CreateObject(typeId + "View");
    view.SetParent(&o, false);
    T& p = o.AddComponent<T>();
    p.typeId = typeId;
    p.view = &view;
    p.PrepareProps();
    return p;
  }
};

TEST_F(BM_ObjectPropsTest, ProgressPiecesFallAsSinglePrecisionRoundsThem) {
  Engine::SceneObject& o = scene.CreateObject("plate");
  auto& pieces = o.AddComponent<BM_PropsProgress_Pieces>();
  std::vector<Engine::SceneObject*> objs;
  for (int i = 0; i < 4; ++i) {
    objs.push_back(&scene.CreateObject("piece"));
    pieces.pieces.items.emplace_back(objs.back());
  }
  // The table fits 4 * (1 - progress) rounded to the nearest whole number: 0.3 gives 2.8 and shows
  // 3, 0.7 gives 1.2 and shows 1, 0.9 gives 0.4 and shows none.
  struct Case {
    float progress;
    int shown;
  } cases[] = {{0.0f, 4}, {0.1f, 4}, {0.3f, 3}, {0.5f, 2}, {0.7f, 1}, {0.9f, 0}, {1.0f, 0}};
  for (const Case& c : cases) {
    pieces.SetProgress(c.progress);
    int shown = 0;
    for (int i = 0; i < 4; ++i) {
      shown += objs[static_cast<size_t>(i)]->ActiveSelf() ? 1 : 0;
      // Pieces show from the front of the array.
      EXPECT_EQ(objs[static_cast<size_t>(i)]->ActiveSelf(), i < c.shown) << c.progress;
    }
    EXPECT_EQ(shown, c.shown) << c.progress;
  }
}

TEST_F(BM_ObjectPropsTest, UseShowsAHiddenPropAndPutsItBackHidden) {
  auto& food = Prop<BM_ObjectProps>("Food", &table);
  food.OnSpawned();  // from the pool: hidden unless in use
  EXPECT_FALSE(food.IsShown());
  food.StartUse(&hand, {0, 1, 0}, glm::quat(1, 0, 0, 0));
  EXPECT_TRUE(food.IsShown());
  EXPECT_TRUE(food.IsUsed());
  EXPECT_EQ(food.GetSceneObject().Parent(), &hand);
  food.StopUse();
  EXPECT_FALSE(food.IsShown());
  EXPECT_EQ(food.GetSceneObject().Parent(), &table);
  // StopUse has to undo the position as well as the parent: (0, 1, 0) in the hand becomes (1, 0,
  // 0) under the table again.
  EXPECT_EQ(food.GetTransform().LocalPosition(), glm::vec3(1, 0, 0));

  // Shown before use: stays shown after.
  food.Show();
  food.StartUse(&hand, {0, 1, 0}, glm::quat(1, 0, 0, 0));
  food.StopUse();
  EXPECT_TRUE(food.IsShown());
  // Hiding resets use and progress.
  food.SetProgress(0.4f);
  food.StartUse(&hand, {0, 1, 0}, glm::quat(1, 0, 0, 0));
  // Called with the prop still in use and no StopUse before it, so both the end of the use and the
  // step from 0.4 back to 1.0 are Hide's own work.
  food.Hide();
  EXPECT_FALSE(food.IsUsed());
  EXPECT_EQ(food.Progress(), 1.0f);
}

TEST_F(BM_ObjectPropsTest, GroupSwitchesMembersInTheHand) {
  auto& group = Prop<BM_ObjectPropsGroup>("Plate", &table);
  group.randomGroup = false;
  auto& pizza = Prop<BM_ObjectProps>("pizza", &group.GetSceneObject());
  auto& salad = Prop<BM_ObjectProps>("salad", &group.GetSceneObject());
  // Both members start hidden, so a member seen later was shown by the group.
  pizza.Hide();
  salad.Hide();
  group.groups.items.emplace_back(&pizza);
  group.groups.items.emplace_back(&salad);

  EXPECT_TRUE(group.SetActiveGroup("pizza"));
  EXPECT_TRUE(pizza.IsShown());
  // Only the group is told; the use has to reach its active member.
  group.StartUse(&hand, {0, 2, 0}, glm::quat(1, 0, 0, 0));
  EXPECT_TRUE(pizza.IsUsed());
  EXPECT_TRUE(group.IsUsed());
  // The new member goes into the hand at the same spot; the old one back, hidden.
  EXPECT_TRUE(group.SetActiveGroup("salad"));
  EXPECT_TRUE(salad.IsUsed());
  EXPECT_EQ(salad.GetSceneObject().Parent(), &hand);
  EXPECT_EQ(salad.GetTransform().LocalPosition(), glm::vec3(0, 2, 0));
  EXPECT_FALSE(pizza.IsUsed());
  EXPECT_FALSE(pizza.IsShown());
  EXPECT_EQ(pizza.GetSceneObject().Parent(), &group.GetSceneObject());
  // An unknown id changes nothing.
  EXPECT_FALSE(group.SetActiveGroup("snack"));
  EXPECT_EQ(*group.CurrentActiveGroupId(), "salad");
  EXPECT_TRUE(group.SetActiveGroup(""));
  // With no active member the result is null, so callers must test it before they dereference it
  // as done above.
  EXPECT_EQ(group.CurrentActiveGroupId(), nullptr);
  EXPECT_FALSE(salad.IsShown());
}

}  // namespace
