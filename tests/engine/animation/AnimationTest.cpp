/*
 * Plays clips on an Animation component in frames of 0.25 s and checks time, events, queueing,
 * curves and loading from JSON. A clip event calls a named operation by its string; the fixture
 * registers one on another component of the same object, and it appends the event's parameter to
 * heard. Engine errors are collected beside it, so a test can compare both lists in full. Tests
 * that need clip files build a second runtime on a temporary content folder, because the fixture's
 * runtime has no content root.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/animation/Animation.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Transform.h"
#include "tests/engine/TestSupport.h"
#include "tests/engine/assets/TemplateFixtures.h"

namespace {

using Engine::Animation;
using Engine::AnimationClip;
using Engine::WrapMode;
using ::testing::ElementsAre;

// Declaration order matters: errors is installed before the runtime is built and removed after it
// is gone, and the clock exists before the runtime takes its address.
class AnimationTest : public ::testing::Test {
 protected:
  AnimationTest() {
    receiver.RegisterNamedOperation("OnAnmationEvent",
                                    [this](const std::string& id) { heard.push_back(id); });
  }

  static AnimationClip Clip(const char* name,
                            float length,
                            WrapMode mode,
                            std::vector<Engine::AnimationEvent> events = {}) {
    return AnimationClip{name, length, mode, std::move(events)};
  }
  // The function string must match the operation registered in the constructor letter for letter,
  // or the event doesn't reach heard.
  static Engine::AnimationEvent Event(float time, const char* id) {
    return Engine::AnimationEvent{"OnAnmationEvent", id, time};
  }
  void Step(int frames = 1) {
    // 0.25 is exact in binary, so four steps add up to exactly 1.0 and clips end on the step the
    // tests expect.
    for (int i = 0; i < frames; ++i)
      runtime.Step(0.25f);
  }

  EngineTest::CapturedErrors errors;
  Engine::ManualClock clock;
  Engine::Runtime runtime{Engine::Runtime::Options{&clock, {}, 0.25f}};
  Engine::SceneObject& object = runtime.Scenes().ActiveScene().CreateObject("oven");
  Engine::Component& receiver = object.AddComponent<Engine::Component>();
  Animation& anim = object.AddComponent<Animation>();
  std::vector<std::string> heard;
};

TEST_F(AnimationTest, OnceClipEndsAtItsLengthAndFiresItsEventsIncludingTheLast) {
  anim.AddClip(Clip("Use", 1.0f, WrapMode::Once, {Event(0.0f, "start"), Event(1.0f, "end")}));
  ASSERT_TRUE(anim.Play("Use"));
  // At 0.75 s the event at time 0 has fired and the one at 1.0 is still ahead.
  Step(3);
  EXPECT_TRUE(anim.IsPlaying("Use"));
  EXPECT_THAT(heard, ElementsAre("start"));
  // This step lands exactly on the length: the event placed there must still fire before the clip
  // stops.
  Step();
  EXPECT_FALSE(anim.IsPlaying());
  EXPECT_THAT(heard, ElementsAre("start", "end"));
  // A finished Once clip is rewound, so its time can't be used to tell that it reached the end.
  EXPECT_FLOAT_EQ(anim.GetState("Use")->time, 0.0f);
}

TEST_F(AnimationTest, LoopAndPingPongFireOncePerPassAndKeepPlaying) {
  anim.AddClip(Clip("Idle", 0.5f, WrapMode::Loop, {Event(0.1f, "tick")}));
  anim.AddClip(Clip("Sway", 0.5f, WrapMode::PingPong, {Event(0.1f, "a"), Event(0.4f, "b")}));
  anim.Play("Idle");
  Step(4);  // 1 s: two loops
  // The event at 0.1 s comes round at 0.1 and 0.6 s of playing time.
  EXPECT_THAT(heard, ElementsAre("tick", "tick"));
  EXPECT_TRUE(anim.IsPlaying("Idle"));
  // Normalised time counts passes and is not wrapped to 0..1: 1.0 s / 0.5 s = 2.
  EXPECT_FLOAT_EQ(anim.GetState("Idle")->NormalizedTime(), 2.0f);
  heard.clear();
  anim.Play("Sway");  // stops Idle
  EXPECT_FALSE(anim.IsPlaying("Idle"));
  // The backward pass mirrors the times: b at 0.4 is met again at 0.6 s and a at 0.1 again at 0.9
  // s.
  Step(4);  // forward a, b; backward b, a
  EXPECT_THAT(heard, ElementsAre("a", "b", "b", "a"));
}

TEST_F(AnimationTest, QueuedClipStartsWhenThePlayingOneCompletesAndStopDropsTheQueue) {
  anim.AddClip(Clip("Drop", 0.5f, WrapMode::Once));
  anim.AddClip(Clip("Idle", 1.0f, WrapMode::Loop));
  anim.Play("Drop");
  ASSERT_TRUE(anim.PlayQueued("Idle"));
  EXPECT_EQ(anim.QueuedCount(), 1u);
  Step();
  EXPECT_FALSE(anim.IsPlaying("Idle"));
  Step();  // Drop ends and Idle starts in the same step
  EXPECT_FALSE(anim.IsPlaying("Drop"));
  EXPECT_TRUE(anim.IsPlaying("Idle"));
  // The queued clip starts from 0 and gets no share of the step that ended the previous one.
  EXPECT_FLOAT_EQ(anim.GetState("Idle")->time, 0.0f);
  // Nothing playing: a queued clip starts at once.
  anim.Stop();
  EXPECT_TRUE(anim.PlayQueued("Drop"));
  EXPECT_TRUE(anim.IsPlaying("Drop"));
  // Drop is playing again, so Idle waits behind it. Stop must clear this entry too, or Idle would
  // start during the steps below.
  anim.PlayQueued("Idle");
  anim.Stop();
  EXPECT_EQ(anim.QueuedCount(), 0u);
  Step(4);
  EXPECT_FALSE(anim.IsPlaying());
}

TEST_F(AnimationTest, SpeedScalesTheClipAndClampForeverHoldsTheEnd) {
  anim.AddClip(Clip("Slow", 1.0f, WrapMode::Once));
  anim.AddClip(Clip("Hold", 0.5f, WrapMode::ClampForever, {Event(0.5f, "held")}));
  anim.GetState("Slow")->speed = 0.4f;  // lasts 2.5 s
  anim.Play("Slow");
  // Nine steps are 2.25 s, which at speed 0.4 is clip time 0.9; the tenth brings it to 1.0 and
  // ends the clip.
  Step(9);
  EXPECT_TRUE(anim.IsPlaying());
  Step();
  EXPECT_FALSE(anim.IsPlaying());
  anim.Play("Hold");
  // 1.5 s is three times the length. The clip counts as playing with its time pinned at 0.5, and
  // the event at the end must not fire again on the held frames.
  Step(6);
  EXPECT_TRUE(anim.IsPlaying("Hold"));
  EXPECT_FLOAT_EQ(anim.GetState("Hold")->time, 0.5f);
  EXPECT_THAT(heard, ElementsAre("held"));
}

TEST_F(AnimationTest, UnknownClipsAreRefusedAndReportedOnce) {
  EXPECT_FALSE(anim.Play("Nope"));
  EXPECT_FALSE(anim.PlayQueued("Nope"));
  EXPECT_EQ(anim.GetState("Nope"), nullptr);
  // Three calls ask for the same unknown name and leave one entry, so a caller that retries
  // doesn't flood the log.
  EXPECT_THAT(errors.entries, ElementsAre("Animation: Animation on 'oven' has no clip 'Nope'"));
}

TEST_F(AnimationTest, ClipsLoadFromTheirAssetAndBadListsAreReported) {
  EngineTest::ContentFolder folder("clips");
  folder.Write("Anim/Oven.json", R"({"clips": [
      {"name": "Use", "length": 2.0, "wrapMode": "Once",
       "events": [{"time": 1.0, "function": "OnAnmationEvent", "parameter": "used"}]},
      {"name": "Idle", "wrapMode": "Loop"}]})");
  Engine::Runtime local{Engine::Runtime::Options{&clock, folder.Root(), 0.25f}};
  Engine::SceneObject& o = local.Scenes().ActiveScene().CreateObject("o");
  Animation& a = o.AddComponent<Animation>();
  // The path has no extension and is relative to the content root. Setting it is enough to load:
  // the clips are there without a step.
  a.clips.SetPath("Anim/Oven");
  EXPECT_EQ(a.ClipCount(), 2u);
  EXPECT_EQ(a.GetState("Use")->GetWrapMode(), WrapMode::Once);
  // Idle gives no length in the file and gets 1.0.
  EXPECT_FLOAT_EQ(a.GetState("Idle")->Length(), 1.0f);
  EXPECT_EQ(a.GetState("Use")->clip.events.at(0).stringParameter, "used");

  // Each message names the asset and, where the clip has a name, the clip. The value 1e39 is a
  // valid double but beyond the float range of about 3.4e38, so it would become infinite when
  // narrowed and has to be refused.
  struct Case {
    const char* json;
    const char* message;
  } cases[] = {
      {R"({"clips": [{"name": "A", "wrapMode": "Sometimes"}]})",
       "Animation clips 'C', clip 'A': unknown wrap mode 'Sometimes'"},
      {R"({"clips": [{"name": "A", "length": -1}]})",
       "Animation clips 'C', clip 'A': the length must be a finite number >= 0"},
      {R"({"clips": [{"name": "A", "length": 1e39}]})",
       "Animation clips 'C', clip 'A': the length must be a finite number"},
      {R"({"clips": [{"name": "A", "events": [{"time": "soon", "function": "F"}]}]})",
       "Animation clips 'C', clip 'A': an event's time must be a number"},
      {R"({"clips": [{"length": 1}]})", "Animation clips 'C': a clip without a name"},
      {R"([1, 2])", "Animation clips 'C': not a clip list"},
      {R"({"clips": [{"name": "A", "curves": [{"property": "localRotation.y"}]}]})",
       "Animation clips 'C', clip 'A': unknown curve property 'localRotation.y'"},
      {R"({"clips": [{"name": "A", "curves": [{"property": "localPosition.w"}]}]})",
       "Animation clips 'C', clip 'A': unknown curve property 'localPosition.w'"},
      {R"({"clips": [{"name": "A", "curves": [{"property": "localScale.x",
                                                "keys": [{"time": 0, "value": 1e39}]}]}]})",
       "Animation clips 'C', clip 'A': a curve key must be finite"},
  };
  for (const Case& c : cases) {
    try {
      Animation::ClipsFromJson(c.json, "C");
      // ADD_FAILURE records the failure and goes on, so the remaining cases still run.
      ADD_FAILURE() << "accepted " << c.json;
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

TEST_F(AnimationTest, CurvesPoseTheObjectWhilePlayingAndAOnceClipLeavesItsEndPose) {
  const auto read = Animation::ClipsFromJson(R"({"clips": [
      {"name": "Lift", "length": 1.0, "wrapMode": "Once",
       "curves": [{"property": "localPosition.y",
                   "keys": [{"time": 0, "value": 0}, {"time": 1, "value": 2}]}]},
      {"name": "Bob", "length": 1.0, "wrapMode": "PingPong",
       "curves": [{"property": "localScale.z",
                   "keys": [{"time": 0, "value": 1}, {"time": 1, "value": 3}]}]},
      {"name": "Still", "length": 0.5, "wrapMode": "Once"}]})",
                                             "C");
  for (const AnimationClip& clip : read)
    anim.AddClip(clip);
  Engine::Transform& t = object.GetTransform();
  // Non-zero values on every axis show which ones a clip leaves alone.
  t.SetLocalPosition({5.0f, 7.0f, 9.0f});

  ASSERT_TRUE(anim.Play("Lift"));
  // Sample applies the pose for the current clip time without waiting for a step.
  anim.Sample();
  EXPECT_EQ(t.LocalPosition(), glm::vec3(5.0f, 0.0f, 9.0f)) << "sampled at once; x and z kept";
  // At 0.5 s the eased fraction is 3 * 0.25 - 2 * 0.125 = 0.5, and 0.5 of the rise of 2 is 1.
  Step(2);
  EXPECT_FLOAT_EQ(t.LocalPosition().y, 1.0f) << "half way on flat tangents";
  // 1.25 s in all, past the end. The clip's time is rewound when it stops, but the rewound time
  // must not be sampled, or y would drop back to 0.
  Step(3);
  EXPECT_FALSE(anim.IsPlaying());
  EXPECT_FLOAT_EQ(t.LocalPosition().y, 2.0f) << "the end pose stays once the clip stops";

  // A ping-pong clip's second pass runs back.
  ASSERT_TRUE(anim.Play("Bob"));
  // 1.5 s is half way through the second pass, midway between the scales 3 and 1.
  Step(6);
  EXPECT_FLOAT_EQ(t.LocalScale().z, 2.0f);
  EXPECT_FLOAT_EQ(t.LocalPosition().y, 2.0f) << "a clip poses only its own axes";

  // A clip without curves leaves the pose alone.
  t.SetLocalScale(glm::vec3(1.0f));
  ASSERT_TRUE(anim.Play("Still"));
  anim.Sample();
  Step(3);
  EXPECT_EQ(t.LocalScale(), glm::vec3(1.0f));
  EXPECT_TRUE(errors.entries.empty());
}

TEST_F(AnimationTest, AnEventThatAddsClipsDoesNotBreakTheStep) {
  // The handler adds 16 clips while the component is in the middle of stepping Use. That may move
  // the clip storage, so the step can't rely on references taken before it fired an event.
  receiver.RegisterNamedOperation("Grow", [this](const std::string&) {
    for (int i = 0; i < 16; ++i)
      anim.AddClip(Clip(("Extra" + std::to_string(i)).c_str(), 1.0f, WrapMode::Once));
  });
  // Both events fall inside the first 0.25 s step, so "after" is delivered once the clip list has
  // already grown.
  anim.AddClip(Clip("Use", 1.0f, WrapMode::Once,
                    {Engine::AnimationEvent{"Grow", "", 0.0f}, Event(0.1f, "after")}));
  anim.Play("Use");
  Step();
  EXPECT_EQ(anim.ClipCount(), 17u);
  EXPECT_THAT(heard, ElementsAre("after"));
}

// Every instance of a template carries the same clips: they are read once,
// and read again when the file has changed.
TEST_F(AnimationTest, AClipFileIsReadOnceAndAgainWhenItChanges) {
  EngineTest::ContentFolder folder("clips-once");
  folder.Write("Anim/Lot.json", R"({"clips": [{"name": "LotPopUp", "length": 0.5}]})");
  Engine::Runtime local{Engine::Runtime::Options{&clock, folder.Root(), 0.25f}};
  // Builds a new object on the same clip path and returns which of the two known names it has. The
  // count check inside also catches a clip that is in neither.
  auto clipsOf = [&local](const char* name) {
    Engine::SceneObject& o = local.Scenes().ActiveScene().CreateObject(name);
    Animation& a = o.AddComponent<Animation>();
    a.clips.SetPath("Anim/Lot");
    std::vector<std::string> names;
    for (const char* clip : {"LotPopUp", "Idle"})
      if (a.HasClip(clip))
        names.push_back(clip);
    EXPECT_EQ(a.ClipCount(), names.size());
    return names;
  };
  EXPECT_THAT(clipsOf("first"), ElementsAre("LotPopUp"));
  EXPECT_THAT(clipsOf("second"), ElementsAre("LotPopUp"));
  // The path stays the same and only the content changes, so clips remembered by path alone would
  // give the third object the old list.
  folder.Write("Anim/Lot.json",
               R"({"clips": [{"name": "LotPopUp", "length": 0.5}, {"name": "Idle"}]})");
  EXPECT_THAT(clipsOf("third"), ElementsAre("LotPopUp", "Idle"));
}

}  // namespace
