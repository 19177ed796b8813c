// UI tween animation data built into sequences, and their playback through
// the animation, the controller, the manager and the storage.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <unistd.h>

#include "core/Exceptions.h"
#include "core/logging/CapturingAppender.h"
#include "engine/assets/StaticDataReader.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "tests/support/CountingAllocator.h"
#include "tests/view/world/support/RecordingWorldUiManager.h"
#include "view/world/toolkit/VA_AnimController.h"
#include "view/world/toolkit/VA_AnimManager.h"
#include "view/world/toolkit/VA_AnimStorage.h"
#include "view/world/toolkit/VA_UiTweenAnim.h"
#include "view/world/toolkit/VA_UiTweenAnimData.h"
#include "view/world/toolkit/VA_Utils.h"

namespace {

using namespace CoreGame;

// Animation data is turned into a paused sequence for one element, the runtime is stepped by hand,
// and the element's position, scale or alpha is compared with values worked out from rest pose,
// duration and delay. The shared fixture supplies the screen root, the element and a content
// folder for assets. A derived fixture plays one simple slide through the controller and the
// manager to check callbacks, replacement, replay and disposal. The last tests read the same data
// from JSON, by asset name or straight from text.
constexpr float cTolerance = 1e-3f;

// The scene owns the objects behind root, element and rect, so these pointers hold while the
// runtime lives and their objects are not destroyed.
class VA_AnimTest : public ::testing::Test {
 protected:
  VA_AnimTest() {
    contentRoot = std::filesystem::temp_directory_path() /
                  ("va_anim_" + std::to_string(::getpid()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(contentRoot);
    // Built in the body and not in the member list, because the content folder must be named and
    // created first.
    runtime =
        std::make_unique<Engine::Runtime>(Engine::Runtime::Options{&clock, contentRoot, 0.1f});
    auto& scene = runtime->Scenes().ActiveScene();
    auto& rootObject = scene.CreateObject("root", Engine::TransformKind::Rect);
    root = rootObject.GetRectTransform();
    // This size and the element's 100 x 50 are the source of the 550 and 325 in the expected
    // positions outside the screen.
    root->SetSizeDelta({1000, 600});
    ui.root = root;
    element = &rootObject.CreateChild("element", Engine::TransformKind::Rect);
    rect = element->GetRectTransform();
    rect->SetSizeDelta({100, 50});
    rect->SetAnchoredPosition3D({10, 20, 0});
  }
  ~VA_AnimTest() override {
    // The runtime goes first, so that nothing still uses the content folder when it is removed.
    runtime.reset();
    std::filesystem::remove_all(contentRoot);
  }

  // A time of 0.12 runs as 0.05, 0.05 and 0.02. The small limit in the loop keeps rounding
  // leftovers from adding one more tiny step.
  void Seconds(float s) {
    // Steps of 0.05 s, plus the remainder.
    while (s > 1e-6f) {
      const float d = s < 0.05f ? s : 0.05f;
      runtime->Step(d);
      s -= d;
    }
  }
  // The name may contain slashes and is the same one later given to LoadAnimData; the folder and
  // the extension are added here.
  void WriteAsset(const std::string& name, const std::string& json) {
    const auto path = contentRoot / ("Animations/Data/" + name + ".json");
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << json;
  }
  // Rest at (10, 20), rotation none, scale 1, alpha 0.8.
  static V_EntityPropertiesSnapShot Rest() {
    V_EntityPropertiesSnapShot s;
    s.Position = {10, 20, 0};
    s.Alpha = 0.8f;
    return s;
  }

  Engine::ManualClock clock;
  std::filesystem::path contentRoot;
  std::unique_ptr<Engine::Runtime> runtime;
  WorldViewTest::RecordingWorldUiManager ui;
  Engine::RectTransform* root = nullptr;
  Engine::SceneObject* element = nullptr;
  Engine::RectTransform* rect = nullptr;
};

TEST_F(VA_AnimTest, OutPositionsByDirection) {
  // X = 1000 / 2 + 100 x 0.5 = 550, Y = 600 / 2 + 50 x 0.5 = 325.
  struct Case {
    eAnimDirection direction;
    glm::vec3 expected;
  };
  const Case cases[] = {
      {eAnimDirection::Left, {-550, 20, 3}},         {eAnimDirection::Right, {550, 20, 3}},
      {eAnimDirection::Top, {10, 325, 3}},           {eAnimDirection::Bottom, {10, -325, 3}},
      {eAnimDirection::TopLeft, {-550, 325, 3}},     {eAnimDirection::TopCenter, {0, 325, 3}},
      {eAnimDirection::TopRight, {550, 325, 3}},     {eAnimDirection::MiddleLeft, {-550, 0, 3}},
      {eAnimDirection::MiddleCenter, {0, 0, 3}},     {eAnimDirection::MiddleRight, {550, 0, 3}},
      {eAnimDirection::BottomLeft, {-550, -325, 3}}, {eAnimDirection::BottomCenter, {0, -325, 3}},
      {eAnimDirection::BottomRight, {550, -325, 3}},
  };
  // Left, Right, Top and Bottom move along one axis and keep the other coordinate of the rest
  // position, while the combined directions put a centred axis at 0. The depth of 3 is carried
  // through in each case.
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.direction));
    EXPECT_EQ(VA_Utils::GetTargetOutPosition(*rect, {10, 20, 3}, c.direction), c.expected);
  }
  EXPECT_THROW(VA_Utils::GetTargetOutPosition(*rect, {}, eAnimDirection::CustomPosition),
               NotImplementedException);
  // Assets store enumerations as numbers, so a value without a case of its own has to be refused
  // too.
  EXPECT_THROW(VA_Utils::GetTargetOutPosition(*rect, {}, static_cast<eAnimDirection>(14)),
               NotImplementedException);
}

TEST_F(VA_AnimTest, EaseTypeOutsideTheTwoIsNotImplemented) {
  VA_UiTweenInOutAnimData data;
  data.Move.enabled = true;
  data.Move.easeType = static_cast<eAnimEaseType>(2);
  // The exception comes from building the animation, before anything is played.
  EXPECT_THROW(data.CreateAnim(*element, false, Rest()), NotImplementedException);
}

TEST_F(VA_AnimTest, InMoveHoldsOutsideThenSlidesHomeWhileTheRestReturns) {
  // Away from the rest scale of 1, to show that a property the animation does not use is also
  // brought back to rest.
  rect->SetLocalScale({2, 2, 2});
  VA_UiTweenInOutAnimData data;
  data.animationType = eAnimType::In;
  data.Move.enabled = true;
  data.Move.moveDirection = eAnimDirection::Left;
  data.Move.startDelay = 0.3f;
  data.Move.duration = 0.5f;
  auto anim = data.CreateAnim(*element, false, Rest());
  EXPECT_FALSE(anim->IsPlaying());
  Seconds(0.5f);
  EXPECT_EQ(rect->AnchoredPosition().x, 10.0f);  // created paused: nothing moves
  anim->Play();
  Seconds(0.2f);
  // The delay of 0.3 s is still running, and the element already waits at its start outside the
  // root.
  EXPECT_NEAR(rect->AnchoredPosition().x, -550.0f, cTolerance);
  EXPECT_NEAR(rect->LocalScale().x, 1.0f, cTolerance);  // back to rest in 0.2 s
  Seconds(0.35f);                                       // 0.55: half way (linear)
  // Of the 0.55 s played, 0.25 s belong to the move, half of its 0.5 s. Half of the 560 units from
  // -550 to 10 is 280, which gives -270.
  EXPECT_NEAR(rect->AnchoredPosition().x, -270.0f, cTolerance);
  Seconds(0.3f);
  EXPECT_NEAR(rect->AnchoredPosition().x, 10.0f, cTolerance);
  EXPECT_FALSE(anim->IsPlaying());
}

TEST_F(VA_AnimTest, OutAndStateMoves) {
  VA_UiTweenInOutAnimData data;
  data.Move.enabled = true;
  data.Move.moveDirection = eAnimDirection::Left;
  data.animationType = eAnimType::Out;
  auto out = data.CreateAnim(*element, false, Rest());
  out->Play();
  Seconds(0.05f);
  // The way from 10 to -550 is 560 units. After 0.05 s of the default half second a tenth is done,
  // so 56.
  EXPECT_NEAR(rect->AnchoredPosition().x, 10.0f - 56.0f, cTolerance);
  Seconds(0.5f);
  EXPECT_NEAR(rect->AnchoredPosition().x, -550.0f, cTolerance);
  // The finished sequence is removed before a second one is built for the same rect.
  out->Remove(false);

  rect->SetAnchoredPosition3D({200, 20, 0});
  data.animationType = eAnimType::State;
  auto state = data.CreateAnim(*element, false, Rest());
  rect->SetAnchoredPosition3D({900, 20, 0});  // moved after the build: not read
  state->Play();
  Seconds(0.05f);
  // The start of 200 was taken when the animation was built. From there to rest at 10 it is 190
  // units, a tenth of which is 19.
  EXPECT_NEAR(rect->AnchoredPosition().x, 200.0f - 19.0f, cTolerance);
  Seconds(0.5f);
  EXPECT_NEAR(rect->AnchoredPosition().x, 10.0f, cTolerance);
}

TEST_F(VA_AnimTest, FadesByType) {
  auto& group = element->AddComponent<Engine::CanvasGroup>();
  struct Case {
    eAnimType type;
    float groupAlpha;
    float start;
    float end;
  };
  // In runs from 0 up to the rest alpha and Out from the rest alpha down to 0, so the data's 0.6
  // plays no part in them. State runs from the group's alpha at build time to that 0.6.
  const Case cases[] = {
      {eAnimType::In, 0.3f, 0.0f, 0.8f},
      {eAnimType::Out, 0.3f, 0.8f, 0.0f},
      {eAnimType::State, 0.3f, 0.3f, 0.6f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    VA_UiTweenInOutAnimData data;
    data.animationType = c.type;
    data.Fade.enabled = true;
    data.Fade.alpha = 0.6f;
    data.Fade.startDelay = 0.1f;
    group.SetAlpha(c.groupAlpha);
    auto anim = data.CreateAnim(*element, true, Rest());
    group.SetAlpha(0.5f);  // the State start was fixed at build time
    anim->Play();
    Seconds(0.05f);
    EXPECT_FLOAT_EQ(group.Alpha(), 0.5f);  // during the delay the alpha is left alone
    Seconds(0.05f);
    // Exactly at the end of the 0.1 s delay the start value replaces the 0.5 set by hand.
    EXPECT_NEAR(group.Alpha(), c.start, cTolerance);
    // This reaches 0.65 s, past the delay of 0.1 s and the half second of fading.
    Seconds(0.55f);
    EXPECT_NEAR(group.Alpha(), c.end, cTolerance);
  }
}

TEST_F(VA_AnimTest, LoopScalePulsesWithoutEnd) {
  rect->SetLocalScale({3, 3, 3});
  VA_UiTweenLoopAnimData data;
  data.Scale.enabled = true;
  auto anim = data.CreateAnim(*element, false, Rest());
  anim->Play();
  // The first 0.2 s bring the scale from 3 back to rest; the pulse starts after that.
  Seconds(0.2f);
  EXPECT_NEAR(rect->LocalScale().x, 1.0f, cTolerance);
  Seconds(0.25f);
  // Half of a 0.5 s rise from 1 to 1.05. The next quarter second completes it, and another half
  // second leads back to 1.
  EXPECT_NEAR(rect->LocalScale().x, 1.025f, cTolerance);
  Seconds(0.25f);
  EXPECT_NEAR(rect->LocalScale().x, 1.05f, cTolerance);
  Seconds(0.5f);
  EXPECT_NEAR(rect->LocalScale().x, 1.0f, cTolerance);
  Seconds(20.0f);
  EXPECT_TRUE(anim->IsPlaying());
  // 0.2 + 0.25 + 0.25 + 0.5 + 20 = 21.2 s. The wider tolerance leaves room for the rounding of
  // more than 400 steps.
  EXPECT_NEAR(anim->AnimTime(), 21.2f, 0.01f);
}

TEST_F(VA_AnimTest, LoopMoveApproachesThenSwingsAroundRest) {
  VA_UiTweenLoopAnimData data;
  data.Move.enabled = true;
  data.Move.movement = {0, 10, 0};
  // Counts the swings inside the sequence, while the loopCount of the data below repeats the
  // sequence as a whole.
  data.Move.loopCount = 1;
  data.loopCount = 2;  // the whole sequence twice
  data.loopType = Engine::LoopType::Restart;
  int ends = 0;
  auto anim = data.CreateAnim(*element, false, Rest());
  // The callback is tied to this storage, which therefore has to live until the animation has
  // ended.
  WeakCallbacksStorage storage;
  anim->Play(storage, [&](VA_Anim&) { ++ends; });
  Seconds(0.2f);
  EXPECT_NEAR(rect->AnchoredPosition().y, 10.0f, cTolerance);  // rest - movement
  Seconds(0.45f);
  // The swing covers 20 units, from 10 to 30, in 0.5 s. After 0.45 s nine tenths are done: 10 + 18
  // = 28.
  EXPECT_NEAR(rect->AnchoredPosition().y, 28.0f, cTolerance);  // towards rest + movement
  EXPECT_EQ(ends, 0);
  Seconds(0.8f);
  // One pass takes 0.2 + 0.5 = 0.7 s and two take 1.4 s. At 1.45 s both are over, and the callback
  // has run once for the whole and not once per pass.
  EXPECT_EQ(ends, 1);
  EXPECT_NEAR(rect->AnchoredPosition().y, 30.0f, cTolerance);
}

TEST_F(VA_AnimTest, PunchMoveKicksAndReturnsHome) {
  VA_UiTweenPunchAnimData data;
  data.Move.enabled = true;
  auto anim = data.CreateAnim(*element, false, Rest());
  rect->SetAnchoredPosition3D({14, 20, 0});  // away from rest when it starts
  anim->Play();
  Seconds(0.1f);
  // The default punch is 20 units upwards, so the peak lies at 20 + 20 = 40.
  EXPECT_NEAR(rect->AnchoredPosition().y, 40.0f, cTolerance);
  Seconds(0.2f);
  EXPECT_NEAR(rect->AnchoredPosition().y, 20.0f, cTolerance);
  // The punch works from where the element stands, so x stays at 14 until the return to rest that
  // follows.
  EXPECT_NEAR(rect->AnchoredPosition().x, 14.0f, cTolerance);
  Seconds(0.1f);  // the separate return to rest
  EXPECT_NEAR(rect->AnchoredPosition().x, 10.0f, cTolerance);
}

// ---- playback ----

class Playback : public VA_AnimTest {
 protected:
  // Type and direction keep their defaults, which the replay test shows to be a slide in from the
  // left. With the default duration one play lasts 0.5 s.
  std::shared_ptr<VA_Anim> Make(bool autoDestroy, float duration = 0.5f) {
    VA_UiTweenInOutAnimData data;
    data.AnimName = "slide";
    data.Move.enabled = true;
    data.Move.duration = duration;
    return data.CreateAnim(*element, autoDestroy, Rest());
  }
  std::vector<std::string> journal;
  // The text is captured by value, as the callback runs long after the argument is gone. The
  // journal is reached through the fixture, which outlives the controllers in the tests.
  VA_AnimController::PlayCallback Note(std::string what) {
    return [this, what](VA_Anim&) { journal.push_back(what); };
  }
};

TEST_F(Playback, ReplacingStopsTheCurrentWithoutItsCallback) {
  VA_AnimController controller;
  auto a = Make(true);
  auto b = Make(false);
  controller.PlayAnim(a, Note("a"));
  Seconds(0.1f);
  controller.PlayAnim(b, Note("b"));
  // Checked without a step in between, so PlayAnim itself must stop the old animation before it
  // returns.
  EXPECT_FALSE(a->IsPlaying());
  EXPECT_EQ(static_cast<VA_UiTweenAnim&>(*a).TweenSequence(), nullptr);  // auto-destroy: disposed
  EXPECT_EQ(controller.CurrentAnim(), b);
  Seconds(1.0f);
  EXPECT_EQ(journal, std::vector<std::string>{"b"});
  EXPECT_EQ(controller.CurrentAnim(), nullptr);
  // Another second shows that the callback of b is not repeated and that the one of a does not
  // arrive late.
  Seconds(1.0f);
  EXPECT_EQ(journal, std::vector<std::string>{"b"});
}

TEST_F(Playback, StopAnimWithAndWithoutTheCallback) {
  VA_AnimController controller;
  controller.PlayAnim(Make(false), Note("first"));
  // No time has passed since the start, so the callback has to run inside StopAnim.
  controller.StopAnim(true);
  EXPECT_EQ(journal, std::vector<std::string>{"first"});
  EXPECT_EQ(controller.CurrentAnim(), nullptr);
  auto second = controller.PlayAnim(Make(false), Note("second"));
  controller.StopAnim(false);
  // Longer than the whole animation, so a callback that had merely been postponed would show up.
  Seconds(1.0f);
  EXPECT_EQ(journal, std::vector<std::string>{"first"});
  EXPECT_FALSE(second->IsPlaying());
}

TEST_F(Playback, ReplayingOneAnimationCallsEachCallbackOnceAndAllocatesNothingOnceWarm) {
  // A widget's open and close animations are replayed at every showing.
  VA_AnimController controller;
  auto open = Make(false, 0.1f);
  int completed = 0;
  // Steps 0.2 s for an animation of 0.1 s, so each play has completed before the next begins.
  const auto play = [&] {
    controller.PlayAnim(open, [&completed](VA_Anim&) { ++completed; });
    Seconds(0.2f);
  };
  // One full play before counting lets storage that is kept for reuse be allocated outside the
  // measurement.
  play();
  ASSERT_EQ(completed, 1);
  CoreGameTest::ScopedAllocationCounter allocations;
  for (int i = 0; i < 50; ++i)
    play();
  EXPECT_EQ(allocations.Count(), 0u);
  // One warm-up play and fifty counted ones, each with a single callback.
  EXPECT_EQ(completed, 51);
}

TEST_F(Playback, AutoDestroyDisposesOnCompletionOthersReplayFromTheStart) {
  auto once = Make(true);
  once->Play();
  Seconds(0.6f);
  // Completion alone disposes the sequence, although the test still holds the animation object.
  EXPECT_EQ(static_cast<VA_UiTweenAnim&>(*once).TweenSequence(), nullptr);
  EXPECT_FALSE(once->Play());  // disposed: cannot play again

  auto again = Make(false);
  again->Play();
  Seconds(0.6f);
  EXPECT_NEAR(rect->AnchoredPosition().x, 10.0f, cTolerance);
  ASSERT_TRUE(again->Play());
  Seconds(0.05f);
  // A tenth of the 560 units from the start at -550, so the second play does not go on from the
  // place where the first one ended.
  EXPECT_NEAR(rect->AnchoredPosition().x, -550.0f + 56.0f, cTolerance);
  // Play while playing starts over.
  again->Play();
  Seconds(0.05f);
  EXPECT_NEAR(rect->AnchoredPosition().x, -550.0f + 56.0f, cTolerance);
  // The time starts over as well: 0.05 and not the 0.1 of both plays together.
  EXPECT_NEAR(again->AnimTime(), 0.05f, 1e-4f);
}

TEST_F(Playback, AOneShotNobodyHoldsRunsToItsEnd) {
  WeakCallbacksStorage storage;
  int ends = 0;
  {
    VA_UiTweenPunchAnimData data;
    data.Scale.enabled = true;
    // The returned animation is dropped and the data ends with the block, so the running play must
    // keep alive what it needs. The storage stands outside the block so that the callback can
    // still be reached.
    VA_AnimManager::PlayAnim(*element, data, true,
                             VA_Anim::CompleteCallback(storage, [&](VA_Anim&) { ++ends; }));
  }
  Seconds(0.2f);
  EXPECT_GT(rect->LocalScale().x, 1.0f);
  Seconds(0.2f);
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(runtime->Tweens().Count(), 1u);  // only the return to rest is left
}

TEST_F(Playback, ADisposedControllerWarnsWhenItsAnimationCompletes) {
  // Has to start before the animation completes, as the warning is written during the steps below.
  ScopedLogCapture capture;
  auto controller = std::make_unique<VA_AnimController>();
  controller->PlayAnim(Make(false), Note("never"));
  // The animation is not stopped by this. It runs on to its end and finds that its callback can no
  // longer be reached, which leaves one log entry and no call.
  controller->Dispose();
  Seconds(1.0f);
  EXPECT_TRUE(journal.empty());
  const auto log = capture.EventsOf("WeakDelegate");
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].message, "{msg=Try invoke not alive WeakDelegate.}");
}

TEST_F(Playback, ADestroyedTargetEndsThePlayQuietly) {
  auto anim = Make(false);
  anim->Play();
  Seconds(0.1f);
  // From here element and rect must not be used any more; the remaining checks ask the animation
  // alone.
  runtime->Scenes().Destroy(*element);
  Seconds(0.1f);
  EXPECT_FALSE(anim->IsPlaying());
  // Play reports the lost target by returning false and does not throw.
  EXPECT_FALSE(anim->Play());
}

// ---- storage ----

TEST_F(VA_AnimTest, AssetsLoadByNameUnderTheirFolder) {
  // Move is left out here and AnimName matches the last part of the path, so the checks below can
  // tell defaults from values that were read.
  WriteAsset("Ui/Tweens/Punch/Scale/ClickInNormal2",
             R"({"$type": "VA_UiTweenPunchAnimData", "AnimName": "ClickInNormal2",
                 "Scale": {"enabled": true, "punch": [0.5, 0.5, 0], "vibrato": 6}})");
  auto data = VA_AnimStorage::LoadAnimData("Ui/Tweens/Punch/Scale/ClickInNormal2");
  ASSERT_NE(data, nullptr);
  // The "$type" text decides which class is created, and the cast confirms the choice.
  auto* punch = dynamic_cast<VA_UiTweenPunchAnimData*>(data.get());
  ASSERT_NE(punch, nullptr);
  EXPECT_TRUE(punch->Scale.enabled);
  EXPECT_EQ(punch->Scale.punch, glm::vec3(0.5f, 0.5f, 0.0f));
  EXPECT_EQ(punch->Scale.vibrato, 6);
  EXPECT_FLOAT_EQ(punch->Scale.elasticity, 0.5f);  // default kept
  EXPECT_EQ(punch->Move.punch, glm::vec3(0, 20, 0));

  // The manager takes the asset's name directly, and the animation keeps the loaded data, as the
  // checks on AnimData show.
  auto anim = VA_AnimManager::CreateAnim(*element, "Ui/Tweens/Punch/Scale/ClickInNormal2", false);
  EXPECT_EQ(anim->AnimName(), "ClickInNormal2");
  ASSERT_NE(static_cast<VA_UiTweenAnim&>(*anim).AnimData(), nullptr);
  EXPECT_EQ(static_cast<VA_UiTweenAnim&>(*anim).AnimData()->AnimName, "ClickInNormal2");
}

TEST_F(VA_AnimTest, MissingAndBrokenAssets) {
  EXPECT_EQ(VA_AnimStorage::LoadAnimData("Ui/None"), nullptr);
  EXPECT_EQ(VA_AnimStorage::LoadAnimData("../escape"), nullptr);
  // Loading reports a missing asset with null, but building an animation from one is an error.
  EXPECT_THROW(VA_AnimManager::CreateAnim(*element, "Ui/None", false), NullReferenceException);

  EXPECT_THROW(VA_AnimStorage::ReadAnimData(R"({"$type": "Other"})"), std::runtime_error);
  // Without "$type" there is no class to choose, so the text is refused like one with an unknown
  // type.
  EXPECT_THROW(VA_AnimStorage::ReadAnimData(R"({"AnimName": "x"})"), std::runtime_error);
  // A member the record does not have is an error and is not skipped, so a misspelt name cannot go
  // unnoticed.
  EXPECT_THROW(
      VA_AnimStorage::ReadAnimData(R"({"$type": "VA_UiTweenInOutAnimData", "Move": {"speed": 1}})"),
      std::runtime_error);
  auto data = VA_AnimStorage::ReadAnimData(
      R"({"$type": "VA_UiTweenLoopAnimData", "loopCount": 3, "loopType": 1,
          "Fade": {"enabled": true, "ease": "OutBack", "alphaMin": 0.2}})");
  auto* loop = dynamic_cast<VA_UiTweenLoopAnimData*>(data.get());
  ASSERT_NE(loop, nullptr);
  EXPECT_EQ(loop->loopCount, 3);
  // The 1 in the text is the number of Yoyo, whereas the ease is given by its name.
  EXPECT_EQ(loop->loopType, Engine::LoopType::Yoyo);
  EXPECT_EQ(loop->Fade.ease, Engine::Ease::OutBack);
  EXPECT_FLOAT_EQ(loop->Fade.alphaMin, 0.2f);
  // Not given in the text, so the default stays next to the alphaMin that was read.
  EXPECT_FLOAT_EQ(loop->Fade.alphaMax, 1.0f);
}

// Each record member is read as its record lists it: enumerations by
// number, the ease by name, the curve's keys (kept in time order).
TEST_F(VA_AnimTest, AnAssetReadsEveryRecordMemberItsRecordLists) {
  auto data = VA_AnimStorage::ReadAnimData(R"({"$type": "VA_UiTweenInOutAnimData",
      "AnimName": "Slide", "animationType": 2,
      "Move": {"enabled": true, "moveDirection": 2, "startDelay": 0.1, "duration": 0.4,
               "easeType": 1, "animationCurve": {"keys": [{"time": 1, "value": 1},
                                                           {"time": 0, "outTangent": 2}]}},
      "Rotate": {"rotation": [0, 0, 90], "rotateMode": 0, "ease": "InOutSine"}})");
  auto* inOut = dynamic_cast<VA_UiTweenInOutAnimData*>(data.get());
  ASSERT_NE(inOut, nullptr);
  EXPECT_EQ(inOut->AnimName, "Slide");
  EXPECT_EQ(inOut->animationType, eAnimType::State);
  EXPECT_TRUE(inOut->Move.enabled);
  EXPECT_EQ(inOut->Move.moveDirection, eAnimDirection::Top);
  // Start delay plus duration: 0.1 + 0.4.
  EXPECT_FLOAT_EQ(inOut->Move.TotalDuration(), 0.5f);
  EXPECT_EQ(inOut->Move.easeType, eAnimEaseType::AnimCurve);
  ASSERT_EQ(inOut->Move.animationCurve.Keys().size(), 2u);
  // The text lists the key for time 1 first. Its neighbour for time 0, the one with the tangent,
  // comes out at index 0 because the keys are sorted.
  EXPECT_FLOAT_EQ(inOut->Move.animationCurve.Keys()[0].outTangent, 2.0f);
  EXPECT_FLOAT_EQ(inOut->Move.animationCurve.Evaluate(1.0f), 1.0f);
  // Naming a part is not enough to switch it on: the rotation values are read, yet enabled stays
  // false.
  EXPECT_FALSE(inOut->Rotate.enabled);
  EXPECT_EQ(inOut->Rotate.rotation, glm::vec3(0, 0, 90));
  EXPECT_EQ(inOut->Rotate.rotateMode, 0);
  EXPECT_EQ(inOut->Rotate.ease, Engine::Ease::InOutSine);
  EXPECT_FALSE(inOut->Fade.enabled);
  EXPECT_FLOAT_EQ(inOut->Fade.alpha, 1.0f);

  // Four separate reasons to refuse: an ease where the punch record lists none, an unknown ease
  // name, a vector with two numbers in place of three, and an enumeration given as text.
  for (const char* broken : {
           R"({"$type": "VA_UiTweenPunchAnimData", "Scale": {"ease": "OutBack"}})",
           R"({"$type": "VA_UiTweenLoopAnimData", "Fade": {"ease": "Sideways"}})",
           R"({"$type": "VA_UiTweenLoopAnimData", "Move": {"movement": [1, 2]}})",
           R"({"$type": "VA_UiTweenInOutAnimData", "animationType": "In"})",
       })
    EXPECT_THROW(VA_AnimStorage::ReadAnimData(broken), Engine::StaticDataError) << broken;
}

TEST_F(VA_AnimTest, TheBaseAssetBuildsNothing) {
  VA_AnimData base;
  EXPECT_THROW(base.CreateAnim(*element, false), NotImplementedException);
  // Created without a rect transform, which the tween data needs. It is refused even though no
  // part of the data is enabled.
  auto& plain = runtime->Scenes().ActiveScene().CreateObject("plain");
  VA_UiTweenPunchAnimData data;
  EXPECT_THROW(data.CreateAnim(plain, false), InvalidCastException);
}

}  // namespace
