/*
 * Drives three playback components, over a legacy animation, a video player and an animator,
 * through a scene whose time moves only when a test ticks it. Both fixtures initialise their
 * component and then subscribe to its events, so a test calls the component, ticks, and compares
 * its state, the engine player beneath it and the events gathered so far. The recurring question
 * is when a request starts at once, waits, is ignored or is reported as ended. The animator test
 * builds its own scene, because it needs the component before its animator is set.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/logging/CapturingAppender.h"
#include "engine/animation/Animation.h"
#include "tests/view/world/support/VisualTestScene.h"
#include "view/world/visual/V_AnimatorController.h"
#include "view/world/visual/V_VideoPlayer.h"
#include "view/world/visual/V_VisualController.h"

namespace {

using Engine::AnimationClip;
using Engine::WrapMode;
using ::testing::ElementsAre;

class V_VisualControllerTest : public ::testing::Test {
 protected:
  // The lengths are whole numbers of the 0.25 s frames that Tick uses: Use and Drop last two
  // frames, Idle and Bump four. Changing a length shifts the frame counts in the tests below.
  V_VisualControllerTest() {
    anim.AddClip(AnimationClip{"Idle", 1.0f, WrapMode::Loop, {}});
    anim.AddClip(AnimationClip{"Use", 0.5f, WrapMode::Once, {}});
    anim.AddClip(AnimationClip{"Drop", 0.5f, WrapMode::Once, {}});
    anim.AddClip(AnimationClip{"Bump", 1.0f, WrapMode::Default, {}});
    CoreGame::BaseUtils::TryInitialize(controller);
    controller.CompletePlayingEvent().AddListener(listener, [this] { ++completions; });
  }
  void Tick(int frames = 1) {
    for (int i = 0; i < frames; ++i)
      scene.Tick(0.25f);
  }

  // Members are initialised in declaration order: the object comes from the scene and both
  // components come from the object, so the scene has to stay first.
  WorldViewTest::VisualTestScene scene;
  Engine::SceneObject& object = scene.CreateObject("stove");
  Engine::Animation& anim = object.AddComponent<Engine::Animation>();
  V_VisualController& controller = object.AddComponent<V_VisualController>();
  CoreGame::WeakCallbacksStorage listener;
  int completions = 0;
};

TEST_F(V_VisualControllerTest, AOneShotOverTheLoopingIdleStartsAtOnceAndTheIdleReturns) {
  controller.SetIdleAnim("Idle");
  EXPECT_TRUE(anim.IsPlaying("Idle"));
  const int samples = anim.SampleCount();
  controller.Play("Use", false);
  EXPECT_TRUE(anim.IsPlaying("Use"));
  EXPECT_FALSE(anim.IsPlaying("Idle"));
  EXPECT_EQ(anim.SampleCount(), samples + 1);  // the pose is taken in this frame
  Tick(3);                                     // Use ends in the second frame
  EXPECT_EQ(controller.CurrentAnimation(), "Idle");
  EXPECT_TRUE(anim.IsPlaying("Idle"));
  EXPECT_TRUE(controller.IsPlaying());
  // Falling back to the idle does not count as a completion. The event is sent only when the
  // controller stops altogether, as the tests without an idle show.
  EXPECT_EQ(completions, 0);
}

TEST_F(V_VisualControllerTest, BehindAOneShotTheNextWaitsUnlessItIgnoresTheCurrent) {
  controller.Play("Use", false);
  controller.Play("Drop", false);
  // CurrentAnimation names the latest request, not the clip on screen: Drop is already current
  // while Use still runs out its 0.5 s.
  EXPECT_EQ(controller.CurrentAnimation(), "Drop");
  EXPECT_TRUE(anim.IsPlaying("Use"));
  EXPECT_FALSE(anim.IsPlaying("Drop"));
  Tick(2);
  EXPECT_TRUE(anim.IsPlaying("Drop"));
  // With true as the second argument, Bump cuts Drop off in the same call, without a tick between.
  controller.Play("Bump", true);
  EXPECT_TRUE(anim.IsPlaying("Bump"));
  EXPECT_FALSE(anim.IsPlaying("Drop"));
  // No idle: once the clip has ended the controller stops and tells.
  Tick(5);
  EXPECT_FALSE(controller.IsPlaying());
  EXPECT_EQ(controller.CurrentAnimation(), "");
  EXPECT_EQ(completions, 1);
}

// A Once clip as idle runs out after two frames, yet the controller still counts as playing while
// the animation beneath it has stopped. Play with the name that is already current changes
// nothing, so RestartCurrent is the way to see the clip again.
TEST_F(V_VisualControllerTest, AnEndedOneShotIdleIsNotRestartedByPlayButByRestartCurrent) {
  controller.SetIdleAnim("Use");
  Tick(3);
  EXPECT_FALSE(anim.IsPlaying());
  EXPECT_TRUE(controller.IsPlaying());
  controller.Play("Use", false);
  EXPECT_FALSE(anim.IsPlaying());
  controller.RestartCurrent();
  EXPECT_TRUE(anim.IsPlaying("Use"));
}

TEST_F(V_VisualControllerTest, AnEmptyIdleWhileTheIdlePlaysStopsAndTells) {
  controller.SetIdleAnim("Idle");
  controller.SetIdleAnim("");
  EXPECT_FALSE(controller.IsPlaying());
  EXPECT_FALSE(anim.IsPlaying());
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(controller.IdleAnimation(), "");
}

TEST_F(V_VisualControllerTest, AnimationLengthSetsTheSpeedAndRestartsTheCurrentClip) {
  controller.Play("Bump", false);
  Tick();
  controller.SetAnimationLength("Bump", 2.5f, true);
  // Speed is the clip's own length over the wanted one: 1.0 / 2.5 = 0.4. The restart takes the
  // time back to 0 after the 0.25 s already played, and GetAnimLength goes on giving the unscaled
  // 1.0.
  EXPECT_FLOAT_EQ(anim.GetState("Bump")->speed, 0.4f);
  EXPECT_FLOAT_EQ(anim.GetState("Bump")->time, 0.0f);
  EXPECT_FLOAT_EQ(controller.GetAnimLength("Bump"), 1.0f);
  // Nine frames are 2.25 s, which at speed 0.4 is 0.9 of the 1.0 s clip; the tenth brings it to
  // 1.0 and ends it.
  Tick(9);
  EXPECT_TRUE(anim.IsPlaying("Bump"));
  Tick();
  EXPECT_FALSE(anim.IsPlaying("Bump"));
}

TEST_F(V_VisualControllerTest, ClipEventsReachAnimEventAndAChildsPlayerIsNeverUsed) {
  std::vector<std::string> events;
  controller.AnimEvent().AddListener(listener,
                                     [&](const std::string& id) { events.push_back(id); });
  // The event sits at 0.5 s, the very end of the clip, so it has to fire in the frame that also
  // finishes it.
  anim.AddClip(AnimationClip{
      "Open", 0.5f, WrapMode::Once, {{"OnAnmationEvent", "DropObjectAnimEnd", 0.5f}}});
  controller.Play("Open", false);
  Tick(2);
  EXPECT_THAT(events, ElementsAre("DropObjectAnimEnd"));

  Engine::SceneObject& parent = scene.CreateObject("shelf");
  // The animation is placed on the child alone. The controller looks no further than its own
  // object, so it ends up without a player: Play is then silently ignored, while asking for a
  // length throws.
  parent.CreateChild("door").AddComponent<Engine::Animation>();
  V_VisualController& other = parent.AddComponent<V_VisualController>();
  CoreGame::BaseUtils::TryInitialize(other);
  EXPECT_EQ(other.AnimPlayer(), nullptr);
  other.Play("Open", false);  // nothing to play: nothing happens
  EXPECT_FALSE(other.IsPlaying());
  EXPECT_THROW(other.GetAnimLength("Open"), CoreGame::NullReferenceException);
}

class V_VideoPlayerTest : public ::testing::Test {
 protected:
  V_VideoPlayerTest() {
    // The manifest gives Intro its duration, 0.5 s, so two ticks of 0.25 s play it to the end.
    scene.content.Write("Video/VideoManifest",
                        R"({"clips": {"Video/Clips/Intro": {"duration": 0.5}}})");
    video.player = &engine;
    CoreGame::BaseUtils::TryInitialize(video);
    // Both events go into one journal, so a test checks their order as well as their number.
    video.StartPlayEvent().AddListener(listener, [this] { journal.push_back("start"); });
    video.CompletePlayEvent().AddListener(listener, [this] { journal.push_back("complete"); });
  }

  WorldViewTest::VisualTestScene scene;
  Engine::SceneObject& object = scene.CreateObject("VideoScreen");
  Engine::VideoPlayer& engine = object.AddComponent<Engine::VideoPlayer>();
  V_VideoPlayer& video = object.AddComponent<V_VideoPlayer>();
  CoreGame::WeakCallbacksStorage listener;
  std::vector<std::string> journal;
};

TEST_F(V_VideoPlayerTest, TheSameNameTwicePlaysOnceAndAgainAfterTheEnd) {
  video.Play("Intro");
  // A repeat of the name that is playing is ignored: no second start is sent and the clip is not
  // begun again.
  video.Play("Intro");
  EXPECT_THAT(journal, ElementsAre("start"));
  EXPECT_TRUE(video.IsPlaying());
  ASSERT_NE(video.CurrentClip(), nullptr);
  EXPECT_EQ(video.CurrentClip()->name, "Video/Clips/Intro");
  scene.Tick(0.25f);
  scene.Tick(0.25f);
  EXPECT_THAT(journal, ElementsAre("start", "complete"));
  // At the end the clip is let go by the component and by the engine player, which is what lets
  // the same name start afresh.
  EXPECT_EQ(video.CurrentClip(), nullptr);
  EXPECT_EQ(engine.clip, nullptr);
  video.Play("Intro");
  EXPECT_THAT(journal, ElementsAre("start", "complete", "start"));
  video.Stop();  // no event
  EXPECT_FALSE(video.IsPlaying());
  // One second is longer than the whole clip, so a completion still pending after Stop would show
  // up here.
  scene.Tick(1.0f);
  EXPECT_THAT(journal, ElementsAre("start", "complete", "start"));
}

TEST_F(V_VideoPlayerTest, AMissingClipCompletesAtOnceWithAWarning) {
  CoreGame::ScopedLogCapture capture;
  video.Play("Outro");
  // Both events are sent inside Play, before any tick, so a caller waiting for the end is not left
  // hanging.
  EXPECT_THAT(journal, ElementsAre("start", "complete"));
  EXPECT_FALSE(video.IsPlaying());
  const auto log = capture.EventsOf("V_VideoPlayer");
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].Msg(),
            "Video clip Video/Clips/Outro is not found, its end is reported at once.");
}

TEST_F(V_VideoPlayerTest, ANameThatLeavesTheClipsFolderIsRefusedAndStillEnds) {
  // Four refused forms: a step up out of the folder, a step down followed by two up, an empty name
  // and a drive path.
  for (const char* name : {"../Intro", "Sub/../../Intro", "", "C:\\Intro"}) {
    SCOPED_TRACE(name);
    journal.clear();
    video.Play("Intro");
    // The capture opens after the valid Play, so the single log entry belongs to the refused name.
    // In the journal the start is Intro's, and one complete serves for both calls.
    CoreGame::ScopedLogCapture capture;
    video.Play(name);
    // The playing clip stops, nothing starts, and a waiting caller goes on.
    EXPECT_THAT(journal, ElementsAre("start", "complete"));
    EXPECT_FALSE(video.IsPlaying());
    EXPECT_EQ(engine.clip, nullptr);
    const auto log = capture.EventsOf("V_VideoPlayer");
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].Msg(), "Video clip name '" + std::string(name) +
                                "' is refused, its end is reported at once.");
  }
}

TEST(V_AnimatorControllerTest, PlaysStatesByNameAndForwardsEvents) {
  WorldViewTest::VisualTestScene scene;
  Engine::SceneObject& object = scene.CreateObject("chest");
  Engine::Animator& animator = object.AddComponent<Engine::Animator>();
  animator.SetController(Engine::AnimatorController::FromJson(
      R"({"layers": [{"name": "Base", "states": [{"name": "Closed"},
          {"name": "Open", "events": [{"time": 0.0, "function": "OnAnimationEvent",
                                       "parameter": "opened"}]}]}]})",
      "Test/Chest"));
  V_AnimatorController& controller = object.AddComponent<V_AnimatorController>();
  // The ignored request is not kept for later either: Open has to be asked for again once the
  // animator is set.
  controller.Play("Open");  // no animator set yet: nothing
  EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Closed"));
  controller.animator = &animator;
  CoreGame::WeakCallbacksStorage listener;
  std::vector<std::string> events;
  controller.AnimEvent().AddListener(listener,
                                     [&](const std::string& id) { events.push_back(id); });
  controller.Play("Open");
  EXPECT_EQ(controller.Animator(), &animator);
  EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Open"));
  // The event stands at time 0.0 of the state, so the first tick after Play delivers it.
  scene.Tick(0.1f);
  EXPECT_THAT(events, ElementsAre("opened"));
}

}  // namespace
