// The smart arrows pointer: markers that must all be present, the group of
// highest index, the pointer of highest priority, targets that come and go,
// and its tag trackers.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/logging/CapturingAppender.h"
#include "core/view/CameraManager.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "tests/view/cutscenes/support/ActionStageFixture.h"
#include "view/cutscenes/actions/arrows/CS_Utils_SmartArrowsPointer.h"
#include "view/ui/shell/UI_AttentionMask.h"
#include "view/world/toolkit/V_Bounds.h"
#include "view/world/visual/V_GlowEffect.h"

namespace CutsceneTest {
namespace {

using Pointer = CoreGame::CS_Utils_SmartArrowsPointer;

// The tests write stages whose single action is the pointer, create or destroy objects carrying
// the marker and target tags, let frames pass, and then read the result from outside: which
// targets glow, how many bounds objects hang under the cutscenes object, and what the pointer's
// static current action and priority say. Marker and target strings pair up by index, so string 1
// of the targets belongs to string 1 of the markers, and a comma inside a marker string lists tags
// that are all needed together.
class CS_SmartArrowsPointerTest : public ActionStageFixture {
 protected:
  // Writes a bare prefab for each of the four arrows, holding nothing but a name, and puts an
  // attention mask in the scene before any stage runs.
  CS_SmartArrowsPointerTest() {
    for (const char* arrow : {"attention_arrow_up_left", "attention_arrow_up_right",
                              "attention_arrow_down_left", "attention_arrow_down_right"})
      Write(std::string("Prefabs/UI/Widgets/") + arrow + ".json",
            std::string(R"({ "name": ")") + arrow + R"(" })");
    rt.Scenes()
        .ActiveScene()
        .CreateObject("mask", Engine::TransformKind::Rect)
        .AddComponent<CoreGame::UI_AttentionMask>();
  }
  // A stage whose pointer has `markers` and `targets` (JSON string lists).
  void PointerStage(const std::string& stage,
                    const std::string& markers,
                    const std::string& targets,
                    int priority = 0) {
    // Both delays are zero, so no configured pause stands between a marker's appearance and the
    // pointing. "Again" leads from "Point" back to itself, which lets a test enter the action a
    // second time.
    Stage(
        stage,
        R"("M": { "$type": "Fsm.Array, Fsm", "element": "String", "values": )" + markers +
            R"( }, "T": { "$type": "Fsm.Array, Fsm", "element": "String", "values": )" + targets +
            " }",
        R"({ "name": "Point", "actions": [ { "$type": "Cutscenes.CS_Utils_SmartArrowsPointer, Fsm",
              "markersGameTags": { "var": "M" }, "targetsGameTags": { "var": "T" },
              "priority": { "value": )" +
            std::to_string(priority) + R"( }, "delayBeforeFirstTargeting": { "value": 0 },
              "delayBeforeTargeting": { "value": 0 } } ],
              "transitions": [ { "event": "Again", "to": "Point" } ] })");
  }
  // A target without the effect and one whose effect is no longer alive both count as not glowing,
  // so the check works before, during and after targeting.
  static bool Glows(Engine::SceneObject& o) {
    auto* glow = o.GetComponent<V_GlowEffect>();
    return glow != nullptr && glow->IsAlive();
  }
  // Children that are no longer alive are skipped, so bounds already destroyed do not count even
  // if they are still listed.
  size_t BoundsObjects() {
    size_t n = 0;
    for (size_t i = 0; i < cutscenesObject->ChildCount(); ++i)
      if (cutscenesObject->Child(i).IsAlive() &&
          cutscenesObject->Child(i).Name() == "SmartArrows_Bounds")
        ++n;
    return n;
  }
};

TEST_F(CS_SmartArrowsPointerTest, MarkerTagsAreSplitAtEveryCommaAndKeepEmptyPieces) {
  EXPECT_EQ(Pointer::Split("a,b"), (std::vector<std::string>{"a", "b"}));
  // Empty text gives one empty piece, not an empty list.
  EXPECT_EQ(Pointer::Split(""), (std::vector<std::string>{""}));
  // Pieces are not trimmed, so "m1, m2" would ask for a tag that begins with a space.
  EXPECT_EQ(Pointer::Split("a,,b "), (std::vector<std::string>{"a", "", "b "}));
  // With y upwards, the pivot is the corner opposite the region: bottom right for the top-left
  // arrow, top left for the bottom-right one.
  EXPECT_EQ(Pointer::ArrowFor(CoreGame::eFourRegions::TopLeft).pivot, glm::vec3(1, 0, 0));
  EXPECT_EQ(Pointer::ArrowFor(CoreGame::eFourRegions::BottomRight).pivot, glm::vec3(0, 1, 0));
  // The value 5 names none of the regions, and it throws instead of falling back to some arrow.
  EXPECT_THROW(Pointer::ArrowFor(static_cast<CoreGame::eFourRegions>(5)),
               CoreGame::NotImplementedException);
}

TEST_F(CS_SmartArrowsPointerTest, TargetsGlowOnlyOnceEveryMarkerIsPresentAndLoseItWhenTheyGo) {
  // One string with two tags makes a single group that needs both, unlike two strings, which make
  // two groups.
  PointerStage("point", R"([ "m1,m2" ])", R"([ "t1" ])");
  Engine::SceneObject& target = Tagged("t1", "t1");
  Tagged("m1", "m1");
  Run({"point"});
  Frame(90);
  EXPECT_FALSE(Glows(target)) << "m2 is missing";
  EXPECT_EQ(BoundsObjects(), 0u);
  Engine::SceneObject& m2 = Tagged("m2", "m2");
  Frame(90);
  EXPECT_TRUE(Glows(target));
  EXPECT_EQ(BoundsObjects(), 1u);

  Engine::Destroy(&m2);
  Frame(90);
  EXPECT_FALSE(Glows(target)) << "a lost marker stops the targeting";
  EXPECT_EQ(BoundsObjects(), 0u);

  // This is a new object with the old tag: the pointer follows tags, so the marker need not be the
  // one it lost.
  Tagged("m2", "m2");
  Frame(90);
  EXPECT_TRUE(Glows(target)) << "a marker back restarts it";
  Engine::Destroy(&target);
  Frame(90);
  EXPECT_EQ(BoundsObjects(), 0u) << "the last target gone takes the bounds";
}

// Placing the arrow needs the camera rig and, for world targets, its main
// camera: until both are there the group glows but does not place an arrow,
// says so once, and throws nothing.
TEST_F(CS_SmartArrowsPointerTest, WithoutAMainCameraTheGroupWaitsQuietlyAndPointsOnceOneComes) {
  PointerStage("point", R"([ "m" ])", R"([ "t" ])");
  Engine::SceneObject& target = Tagged("t", "t");
  target.GetTransform().SetPosition({1.0f, 0.0f, 2.0f});
  Tagged("m", "m");
  // Opened without a logger name and before the run, so the later search for exceptions covers
  // whatever is logged from the first frame on.
  CoreGame::ScopedLogCapture capture;
  Run({"point"});
  Frame(90);
  EXPECT_TRUE(Glows(target));
  const Pointer* pointer = Pointer::CurrentAction();
  ASSERT_NE(pointer, nullptr);
  // The same group pointer is read again after each camera change. The marker and target stay in
  // place throughout, so the group stays the active one.
  const Pointer::MarkersInfo* group = pointer->ActiveTargetingMarker();
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->ArrowObj(), nullptr) << "no camera rig";

  Engine::Scene& scene = rt.Scenes().ActiveScene();
  auto& cameras = scene.CreateObject("Cameras").AddComponent<CoreGame::CameraManager>();
  Frame(90);
  EXPECT_EQ(group->ArrowObj(), nullptr) << "a rig without a main camera";
  const auto messages = capture.Messages();
  const auto waiting = std::count_if(messages.begin(), messages.end(), [](const std::string& m) {
    return m.find("no camera to place the arrow for the targets of 'm'") != std::string::npos;
  });
  // The wait spans two runs of 90 frames, without a rig and then with an empty one, and the
  // message may appear just once over both.
  EXPECT_EQ(waiting, 1);
  for (const std::string& m : messages)
    EXPECT_EQ(m.find("xception"), std::string::npos) << m;

  cameras.SetMainCamera(&scene.CreateObject("Eye").AddComponent<Engine::Camera>());
  // The arrow must come within two frames of the camera's arrival, with no new entry into the
  // state.
  Frame(2);
  EXPECT_NE(group->ArrowObj(), nullptr);
  EXPECT_TRUE(group->PrevArrowRegion().has_value());
}

TEST_F(CS_SmartArrowsPointerTest, TheActiveGroupOfHighestIndexPoints) {
  // Both groups have their marker present, so the index alone decides: group 1, m2 with t2, wins
  // over group 0.
  PointerStage("point", R"([ "m1", "m2" ])", R"([ "t1", "t2" ])");
  Engine::SceneObject& t1 = Tagged("t1", "t1");
  Engine::SceneObject& t2 = Tagged("t2", "t2");
  Tagged("m1", "m1");
  Tagged("m2", "m2");
  Run({"point"});
  Frame(90);
  EXPECT_FALSE(Glows(t1));
  EXPECT_TRUE(Glows(t2));
}

TEST_F(CS_SmartArrowsPointerTest, TheHigherPriorityPointsAndTheLowerTakesOverOnceItIsGone) {
  // Both stages wait for the same marker, so priority is the only difference between them.
  PointerStage("low", R"([ "m" ])", R"([ "t_low" ])", 1);
  PointerStage("high", R"([ "m" ])", R"([ "t_high" ])", 2);
  Engine::SceneObject& low = Tagged("t_low", "t_low");
  Engine::SceneObject& high = Tagged("t_high", "t_high");
  Tagged("m", "m");
  Run({"low", "high"});
  Frame(90);
  EXPECT_TRUE(Glows(high));
  EXPECT_FALSE(Glows(low));
  EXPECT_EQ(Pointer::CurrentPriority().Value(), 2);

  // Destroying the machine's object takes the higher pointer away altogether, and the shared
  // priority drops from 2 to 1. Merely losing its markers does not do this, as the next test
  // shows.
  Engine::Destroy(&Machine("high").GetSceneObject());
  Frame(90);
  EXPECT_FALSE(Glows(high));
  EXPECT_TRUE(Glows(low));
  EXPECT_EQ(Pointer::CurrentPriority().Value(), 1);
}

// A pointer whose markers are all gone keeps the shared current place and
// priority, so a lower one stays yielded until the higher one points again.
TEST_F(CS_SmartArrowsPointerTest, APointerWithoutAnActiveGroupStaysTheCurrentOne) {
  // Each pointer has a marker of its own here, so the higher one can lose its marker while the
  // lower one still has everything it needs to point.
  PointerStage("low", R"([ "m_low" ])", R"([ "t_low" ])", 1);
  PointerStage("high", R"([ "m_high" ])", R"([ "t_high" ])", 2);
  Engine::SceneObject& low = Tagged("t_low", "t_low");
  Engine::SceneObject& high = Tagged("t_high", "t_high");
  Tagged("m_low", "m_low");
  Engine::SceneObject* marker = &Tagged("m_high", "m_high");
  Run({"low", "high"});
  Frame(90);
  ASSERT_TRUE(Glows(high));
  const Pointer* pointer = Pointer::CurrentAction();
  ASSERT_NE(pointer, nullptr);

  Engine::Destroy(marker);
  Frame(90);
  // The pointer has no group left, yet it is still the current action with priority 2, and that is
  // what keeps the lower one dark.
  EXPECT_EQ(pointer->ActiveTargetingMarker(), nullptr);
  EXPECT_EQ(Pointer::CurrentAction(), pointer);
  EXPECT_EQ(Pointer::CurrentPriority().Value(), 2);
  EXPECT_FALSE(Glows(high));
  EXPECT_FALSE(Glows(low)) << "the lower pointer took over";

  Tagged("m_high", "m_high");
  Frame(90);
  EXPECT_TRUE(Glows(high));
  EXPECT_FALSE(Glows(low));
}

TEST_F(CS_SmartArrowsPointerTest, EnteringAgainWithTheSameListsKeepsTheBounds) {
  PointerStage("point", R"([ "m" ])", R"([ "t" ])");
  Tagged("t", "t");
  Tagged("m", "m");
  Run({"point"});
  Frame(90);
  ASSERT_EQ(BoundsObjects(), 1u);
  Engine::SceneObject* before = nullptr;
  for (size_t i = 0; i < cutscenesObject->ChildCount(); ++i)
    if (cutscenesObject->Child(i).Name() == "SmartArrows_Bounds")
      before = &cutscenesObject->Child(i);
  // The state is left and entered again with unchanged arrays.
  Machine("point").SendEvent("Again");
  Frame(2);
  ASSERT_NE(before, nullptr);
  // The count alone would not be enough: bounds destroyed and built anew would also give 1. The
  // object found before the event must itself have survived.
  EXPECT_TRUE(before->IsAlive());
  EXPECT_EQ(BoundsObjects(), 1u);
}

TEST_F(CS_SmartArrowsPointerTest, AMarkerStringWithoutTargetsIsLoggedAndNeverPoints) {
  // Group 1 has a marker string, m2, but no target string. The only target, t1, belongs to group
  // 0, whose marker m1 is never created.
  PointerStage("short", R"([ "m1", "m2" ])", R"([ "t1" ])");
  Engine::SceneObject& t1 = Tagged("t1", "t1");
  Tagged("m2", "m2");
  CoreGame::ScopedLogCapture capture("CS_Manager");
  Run({"short"});
  Frame(90);
  EXPECT_FALSE(Glows(t1)) << "group 1 is chosen and has no targets";
  EXPECT_EQ(BoundsObjects(), 0u);
  const auto messages = capture.Messages();
  // The message has to name the state and give both counts, so that the author of a document can
  // find the uneven lists.
  EXPECT_TRUE(std::any_of(messages.begin(), messages.end(), [](const std::string& m) {
    return m.find("State 'Point'") != std::string::npos &&
           m.find("'targetsGameTags' has 1 strings for 2 marker strings") != std::string::npos;
  })) << ::testing::PrintToString(messages);
}

}  // namespace
}  // namespace CutsceneTest
