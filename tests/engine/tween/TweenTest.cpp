// Tweens and sequences stepped by the runtime's frame: timing, loops,
// callbacks, complete versus kill, pause and restart, punches, paths, and
// the shortcuts for scene targets.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/platform/Sanitizers.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "tests/engine/TestSupport.h"
#include "tests/support/CountingAllocator.h"

namespace {

using ::testing::ElementsAre;
using namespace Engine;

// Quarter-second frames: every time below is exact in binary.
class TweenTest : public ::testing::Test {
 protected:
  // Declared before the runtime, which keeps a pointer to it: members are destroyed in reverse
  // order, so the clock outlives its user.
  ManualClock clock;
  // The 0.25 is the frame length that StepFrames uses, so four frames make one second.
  Runtime runtime{Runtime::Options{&clock, {}, 0.25f}};
  float value = 0.0f;
  std::vector<std::string> journal;

  // Getter and setter both work on the fixture's value, so a test can change it between creating
  // the tween and its first frame. The returned reference turns false once the tween is gone.
  TweenRef<Tweens::FloatTween> FloatTo(float end, float duration) {
    return Tweens::To<float>([this] { return value; }, [this](const float& v) { value = v; }, end,
                             duration);
  }
  void Frames(int n) { runtime.StepFrames(n); }
  // The text is captured by value because the callback runs long after this call has returned. The
  // journal then shows which callbacks ran and in what order.
  Tween::Callback Note(std::string what) {
    return [this, what] { journal.push_back(what); };
  }
};

TEST_F(TweenTest, PlaysFromTheValueAtItsStartToTheEndThenIsKilled) {
  auto t = FloatTo(2.0f, 1.0f);
  t->SetEase(Ease::Linear).OnStart(Note("start")).OnComplete(Note("complete")).OnKill(Note("kill"));
  // Going from 1 to 2, the first quarter gives 1.25. Had the start been read at creation, when
  // value was 0, it would give 0.5.
  value = 1.0f;  // read when the first frame starts the tween
  Frames(1);
  EXPECT_FLOAT_EQ(value, 1.25f);
  Frames(2);
  EXPECT_FLOAT_EQ(value, 1.75f);
  EXPECT_TRUE(t);
  Frames(1);
  EXPECT_FLOAT_EQ(value, 2.0f);
  EXPECT_FALSE(t);  // auto-killed
  EXPECT_THAT(journal, ElementsAre("start", "complete", "kill"));
  EXPECT_EQ(runtime.Tweens().Count(), 0u);
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
  auto t = FloatTo(1.0f, 1.0f);
  // The tween keeps Unset as its ease and the default is applied when it is evaluated: half way, 1
  // - 0.5 x 0.5 = 0.75.
  EXPECT_EQ(t->GetEase().ease, Ease::Unset);
  Frames(2);
  EXPECT_FLOAT_EQ(value, 0.75f);
}

TEST_F(TweenTest, DelayLeavesTheValueAloneUntilItEnds) {
  auto t = FloatTo(1.0f, 1.0f);
  t->SetDelay(0.5f).SetEase(Ease::Linear).OnStart(Note("start"));
  // A value that is neither the start nor the end shows that nothing is written during the delay.
  // It goes back to 0 before the delay ends, as the start is read only then.
  value = 7.0f;
  Frames(1);
  EXPECT_FLOAT_EQ(value, 7.0f);
  EXPECT_FALSE(t->IsStarted());
  value = 0.0f;
  Frames(1);  // the delay ends exactly here: started at time 0
  EXPECT_FLOAT_EQ(value, 0.0f);
  EXPECT_TRUE(t->IsStarted());
  Frames(2);
  EXPECT_FLOAT_EQ(value, 0.5f);
}

TEST_F(TweenTest, LoopKinds) {
  struct Case {
    LoopType type;
    std::vector<float> values;  // after each frame
  };
  // Each loop lasts two frames, so the second and fourth values are loop ends. Incremental starts
  // its second loop where the first ended and runs from 1 to 2; Yoyo runs the second one back to
  // 0.
  const Case cases[] = {
      {LoopType::Restart, {0.5f, 0.0f, 0.5f, 1.0f}},
      {LoopType::Yoyo, {0.5f, 1.0f, 0.5f, 0.0f}},
      {LoopType::Incremental, {0.5f, 1.0f, 1.5f, 2.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    // The next tween reads its start from here, so without the reset it would begin where the
    // previous case ended.
    value = 0.0f;
    int steps = 0;
    auto t = FloatTo(1.0f, 0.5f);
    t->SetEase(Ease::Linear).SetLoops(2, c.type).OnStepComplete([&] { ++steps; });
    std::vector<float> seen;
    for (int i = 0; i < 4; ++i) {
      Frames(1);
      seen.push_back(value);
    }
    // Restart: the second frame lands exactly on the loop's end, which is the
    // next loop's start.
    EXPECT_EQ(seen, c.values);
    // The last loop's end counts as a step too, so two loops give two calls.
    EXPECT_EQ(steps, 2);
    EXPECT_FALSE(t);
  }
}

TEST_F(TweenTest, EndlessLoopsNeverComplete) {
  auto t = FloatTo(1.0f, 0.5f);
  int steps = 0;
  t->SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo).OnStepComplete([&] { ++steps; });
  t->OnComplete(Note("complete"));
  // 40 frames are 10 seconds, which hold 20 loops of 0.5 seconds.
  Frames(40);
  EXPECT_TRUE(t);
  EXPECT_EQ(steps, 20);
  EXPECT_TRUE(journal.empty());
  t->Complete();  // ignored for endless tweens
  EXPECT_TRUE(t);
}

TEST_F(TweenTest, CompleteJumpsToTheEndKillStopsWhereItIs) {
  auto a = FloatTo(4.0f, 1.0f);
  a->SetEase(Ease::Linear).OnComplete(Note("a.complete")).OnKill(Note("a.kill"));
  Frames(1);
  // Complete works at once, without waiting for a frame: the end value is written, then the
  // complete and kill callbacks run in that order.
  a->Complete();
  EXPECT_FLOAT_EQ(value, 4.0f);
  EXPECT_FALSE(a);
  EXPECT_THAT(journal, ElementsAre("a.complete", "a.kill"));

  journal.clear();
  value = 0.0f;
  auto b = FloatTo(4.0f, 1.0f);
  b->SetEase(Ease::Linear).OnComplete(Note("b.complete")).OnKill(Note("b.kill"));
  Frames(1);
  b->Kill();
  EXPECT_FLOAT_EQ(value, 1.0f);
  EXPECT_FALSE(b);
  // These frames would have carried the tween to 4, so the value staying at 1 shows that it no
  // longer writes.
  Frames(4);
  EXPECT_FLOAT_EQ(value, 1.0f);
  EXPECT_THAT(journal, ElementsAre("b.kill"));

  journal.clear();
  auto c = FloatTo(9.0f, 1.0f);
  c->OnComplete(Note("c.complete")).OnKill(Note("c.kill"));
  // Kill(true) completes before it kills. No frame has run yet, so this also covers a tween that
  // never started: it still writes its end value.
  c->Kill(true);
  EXPECT_FLOAT_EQ(value, 9.0f);
  EXPECT_THAT(journal, ElementsAre("c.complete", "c.kill"));
}

TEST_F(TweenTest, PausePlayAndRestart) {
  auto t = FloatTo(1.0f, 1.0f);
  // With auto-kill on, the tween would be gone at its end and could not be restarted below.
  t->SetEase(Ease::Linear).SetAutoKill(false).SetDelay(0.25f);
  // The first frame is spent on the delay and the second moves a quarter of the way.
  Frames(2);
  EXPECT_FLOAT_EQ(value, 0.25f);
  t->Pause();
  Frames(3);
  EXPECT_FLOAT_EQ(value, 0.25f);
  t->Play();
  Frames(3);
  EXPECT_FLOAT_EQ(value, 1.0f);
  EXPECT_TRUE(t->IsComplete());
  EXPECT_TRUE(t);  // auto-kill off
  t->Play();       // a completed tween needs a restart
  EXPECT_FALSE(t->IsPlaying());
  t->Restart();  // start value applied again, delay waited again
  EXPECT_FLOAT_EQ(value, 0.0f);
  Frames(1);
  EXPECT_FLOAT_EQ(value, 0.0f);
  Frames(2);
  EXPECT_FLOAT_EQ(value, 0.5f);
  // Passing false skips the delay, so the very first frame already moves the value to 0.25.
  t->Restart(false);
  Frames(1);
  EXPECT_FLOAT_EQ(value, 0.25f);
}

TEST_F(TweenTest, CurveAsEase) {
  auto t = FloatTo(10.0f, 1.0f);
  t->SetEase(AnimationCurve({{0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}}));
  Frames(1);
  EXPECT_FLOAT_EQ(value, 1.5625f);  // 10 x smooth-step(0.25)
}

TEST_F(TweenTest, CallbackErrorsAreReportedAndTheTweenGoesOn) {
  EngineTest::CapturedErrors errors;
  auto t = FloatTo(1.0f, 0.5f);
  // The callback throws on every update, yet the tween must still reach its end.
  t->SetEase(Ease::Linear).OnUpdate([] { throw std::runtime_error("boom"); });
  Frames(2);
  EXPECT_FLOAT_EQ(value, 1.0f);
  ASSERT_FALSE(errors.entries.empty());
  // Only the first report is compared, so the test does not fix how many updates are reported.
  EXPECT_EQ(errors.entries.front(), "Tween callback: boom");
}

TEST_F(TweenTest, SequenceAppendInsertJoinIntervalsAndCallbacks) {
  float a = 0.0f, b = 0.0f, c = 0.0f;
  auto make = [](float* target, float end, float duration) {
    // The handle that To returns is a temporary, but the tween lives on without it, so its address
    // can be returned. The lambdas copy the target pointer, which stays valid as the floats belong
    // to the test.
    auto& t = *Tweens::To<float>([target] { return *target; },
                                 [target](const float& v) { *target = v; }, end, duration);
    t.SetEase(Ease::Linear);
    return &t;
  };
  auto seq = Tweens::NewSequence();
  Tween* ta = make(&a, 1.0f, 0.5f);
  // A second reference, kept to see when the nested tween goes away.
  TweenRef<Tween> aRef(*ta);
  // Append places a tween at the current end, while Join places it at the start of the last
  // appended one. So c starts at 0.75 with b, and ending at 1 it does not lengthen the sequence:
  // 0.5 + 0.25 + 0.5 = 1.25.
  seq->Append(*ta)                    // a: 0 .. 0.5
      .AppendInterval(0.25f)          // .. 0.75
      .Append(*make(&b, 1.0f, 0.5f))  // b: 0.75 .. 1.25
      .Join(*make(&c, 2.0f, 0.25f))   // c: 0.75 .. 1
      .InsertCallback(0.5f, Note("at 0.5"))
      .AppendCallback(Note("at end"));
  seq->OnComplete(Note("complete"));
  EXPECT_FLOAT_EQ(seq->Duration(), 1.25f);
  EXPECT_EQ(runtime.Tweens().Count(), 1u);  // the sequence took them over
  EXPECT_TRUE(aRef);
  b = 5.0f;  // not touched before its place
  Frames(2);
  EXPECT_FLOAT_EQ(a, 1.0f);
  EXPECT_FLOAT_EQ(b, 5.0f);
  EXPECT_THAT(journal, ElementsAre("at 0.5"));
  // At time 1, b is half way from 5 to 1, which is 3, and c has just ended.
  Frames(2);
  EXPECT_FLOAT_EQ(b, 3.0f);  // its start (5) was read at 0.75
  EXPECT_FLOAT_EQ(c, 2.0f);
  Frames(1);
  EXPECT_FLOAT_EQ(b, 1.0f);
  // A callback placed at the very end still runs before the sequence reports that it is complete.
  EXPECT_THAT(journal, ElementsAre("at 0.5", "at end", "complete"));
  EXPECT_FALSE(seq);
  EXPECT_FALSE(aRef);  // gone with its sequence
}

TEST_F(TweenTest, SequenceTakesADelayAsPlaceAndRefusesStartedTweens) {
  auto seq = Tweens::NewSequence();
  auto t = FloatTo(1.0f, 0.5f);
  t->SetDelay(0.5f).SetEase(Ease::Linear);
  // The delay becomes part of the place: 0.25 + 0.5 puts the start at 0.75 and the end at 1.25.
  // The tween's own delay is then cleared so that it is not waited twice.
  seq->Insert(0.25f, *t);
  EXPECT_FLOAT_EQ(seq->Duration(), 1.25f);
  EXPECT_FLOAT_EQ(t->Delay(), 0.0f);
  EXPECT_TRUE(t->IsNested());
  t->Kill();  // ignored inside a sequence
  EXPECT_TRUE(t);

  // Five seconds long, so that it is started but far from finished when the sequence is offered
  // it.
  auto started = FloatTo(1.0f, 5.0f);
  Frames(1);
  auto other = Tweens::NewSequence();
  EXPECT_THROW(other->Append(*started), std::logic_error);
  EXPECT_THROW(other->Append(*other), std::logic_error);
}

TEST_F(TweenTest, SequenceRestartRewindsAndLoopsReplayTheirTweens) {
  auto seq = Tweens::NewSequence();
  auto up = FloatTo(1.0f, 0.5f);
  up->SetEase(Ease::Linear);
  seq->Append(*up);
  // Without this the sequence would be killed after its second loop, with nothing left to restart.
  seq->SetLoops(2, LoopType::Restart).SetAutoKill(false);
  Frames(1);
  EXPECT_FLOAT_EQ(value, 0.5f);
  Frames(1);  // the first loop's end is the second's start
  EXPECT_FLOAT_EQ(value, 0.0f);
  Frames(1);
  EXPECT_FLOAT_EQ(value, 0.5f);
  Frames(1);
  EXPECT_FLOAT_EQ(value, 1.0f);
  EXPECT_TRUE(seq->IsComplete());
  // The rewind writes the nested tween's start value immediately, before any frame.
  seq->Restart();
  EXPECT_FLOAT_EQ(value, 0.0f);
  Frames(1);
  EXPECT_FLOAT_EQ(value, 0.5f);
}

TEST_F(TweenTest, SequenceYoyoPlaysBackwardLastToFirst) {
  auto seq = Tweens::NewSequence();
  auto first = FloatTo(1.0f, 0.5f);
  first->SetEase(Ease::Linear);
  auto second = FloatTo(3.0f, 0.5f);
  second->SetEase(Ease::Linear);
  seq->Append(*first).Append(*second);
  seq->SetLoops(2, LoopType::Yoyo);
  // The first tween runs 0 to 1 and the second 1 to 3, having read its start after the first
  // ended.
  Frames(4);
  EXPECT_FLOAT_EQ(value, 3.0f);
  Frames(1);
  EXPECT_FLOAT_EQ(value, 2.0f);
  // The sequence is back at 0.25, half way through the first tween. The second is rewound to its
  // start of 1 before the first writes 0.5; in the other order the 1 would be left standing.
  Frames(2);  // back before the second's place: the first wins
  EXPECT_FLOAT_EQ(value, 0.5f);
  Frames(1);
  EXPECT_FLOAT_EQ(value, 0.0f);
  EXPECT_FALSE(seq);
}

TEST_F(TweenTest, AnEndlessTweenMakesItsSequenceEndless) {
  auto seq = Tweens::NewSequence();
  auto pulse = FloatTo(1.0f, 0.5f);
  pulse->SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
  seq->Insert(0.0f, *pulse);
  seq->OnComplete(Note("complete"));
  // 41 frames are 10.25 seconds. A full swing out and back takes 1 second, so the pulse is 0.25
  // into a forward loop, at 0.5.
  Frames(41);
  EXPECT_FLOAT_EQ(value, 0.5f);
  EXPECT_TRUE(seq);
  EXPECT_TRUE(journal.empty());
}

TEST_F(TweenTest, PunchGoesOutAndSettlesBack) {
  glm::vec3 p(10.0f, 0.0f, 0.0f);
  auto t = Tweens::Punch([&] { return p; }, [&](const glm::vec3& v) { p = v; },
                         glm::vec3(0.0f, 20.0f, 0.0f), 0.3f, 4, 0.5f);
  // vibrato 4 over 0.3 s: two strokes of 0.1 s and 0.2 s, out and back.
  ASSERT_EQ(t->StrokeDurations().size(), 2u);
  EXPECT_NEAR(t->StrokeDurations()[0], 0.1f, 1e-6f);
  EXPECT_NEAR(t->StrokeDurations()[1], 0.2f, 1e-6f);
  EXPECT_THAT(t->Offsets(), ElementsAre(glm::vec3(0, 20, 0), glm::vec3(0)));
  // Explicit step lengths, since the quarter-second frame would not land on the stroke ends. The
  // first stroke adds its whole offset of 20 to the start.
  runtime.Step(0.1f);
  EXPECT_NEAR(p.y, 20.0f, 1e-4f);
  runtime.Step(0.2f);
  // Compared exactly: the last offset is 0, so the target returns to its start without drift.
  EXPECT_EQ(p, glm::vec3(10.0f, 0.0f, 0.0f));
}

TEST_F(TweenTest, PunchStrokesShrinkAndAlternate) {
  auto t = Tweens::Punch([] { return glm::vec3(0); }, [](const glm::vec3&) {},
                         glm::vec3(10.0f, 0.0f, 0.0f), 1.0f, 5, 0.5f);
  // Five strokes; strength 10 shrinking by 2 after each.
  ASSERT_EQ(t->Offsets().size(), 5u);
  EXPECT_FLOAT_EQ(t->Offsets()[0].x, 10.0f);
  // Every second stroke goes the opposite way and is scaled by the last argument.
  EXPECT_FLOAT_EQ(t->Offsets()[1].x, -4.0f);  // clamped to 8 x 0.5
  EXPECT_FLOAT_EQ(t->Offsets()[2].x, 6.0f);
  // The strength is down to 10 - 3 x 2 = 4 by now, and 4 x 0.5 reversed gives -2.
  EXPECT_FLOAT_EQ(t->Offsets()[3].x, -2.0f);
  // The last stroke ends at offset 0 whatever strength is left, so the punch settles on its start.
  EXPECT_FLOAT_EQ(t->Offsets()[4].x, 0.0f);
  float sum = 0.0f;
  for (float d : t->StrokeDurations())
    sum += d;
  EXPECT_NEAR(sum, 1.0f, 1e-6f);
}

TEST_F(TweenTest, DataCannotAskForUnboundedPunchesOrLoops) {
  auto huge = Tweens::Punch([] { return glm::vec3(0); }, [](const glm::vec3&) {}, glm::vec3(1.0f),
                            1e9f, 2000000000, 0.5f);
  // Duration and vibrato together ask for far more strokes than memory could hold, so the count is
  // cut to the limit.
  EXPECT_EQ(huge->Offsets().size(), static_cast<size_t>(cMaxPunchStrokes));
  // A tiny duration crossing two billion loop ends in one frame ends at once.
  auto t = FloatTo(1.0f, 1e-30f);
  t->SetEase(Ease::Linear).SetLoops(2000000000);
  // One frame divided by this duration is about 2.5e29 loops, more than a 64-bit integer holds,
  // and stepping through even the two billion asked for would stall the frame.
  Frames(1);
  EXPECT_FALSE(t);
  EXPECT_FLOAT_EQ(value, 1.0f);
}

TEST_F(TweenTest, LinearPathAtEvenSpeed) {
  auto& o = runtime.Scenes().ActiveScene().CreateObject("mover");
  // The path begins at the object's own position, the origin here, so its length is 1 + 3 = 4 and
  // a quarter-second frame covers 1 unit. Equal time for each segment would leave the first frame
  // at 0.5 instead.
  auto t = Tweens::Path(o.GetTransform(), {{1, 0, 0}, {1, 3, 0}}, 1.0f);
  t->SetEase(Ease::Linear);
  Frames(1);
  EXPECT_EQ(o.GetTransform().Position(), glm::vec3(1, 0, 0));
  Frames(1);
  EXPECT_EQ(o.GetTransform().Position(), glm::vec3(1, 1, 0));
  Frames(2);
  EXPECT_EQ(o.GetTransform().Position(), glm::vec3(1, 3, 0));
}

// Flights start all day: once a flight's storage went back, the next one
// (the tween, its way points, its lengths) takes nothing from the heap.
TEST_F(TweenTest, APathMadeAgainTakesNothingFromTheHeap) {
  auto& o = runtime.Scenes().ActiveScene().CreateObject("mover");
  const auto fly = [&] {
    PathPoints path;
    // Reserving first gives the way points one block of a fixed size, rather than several as the
    // list grows.
    path.reserve(10);
    for (int i = 1; i <= 10; ++i)
      path.emplace_back(static_cast<float>(i), static_cast<float>(i * i), 0.0f);
    Tweens::Path(o.GetTransform(), std::move(path), 0.05f)->SetEase(Ease::Linear);
    // The flight lasts 0.05 seconds, so these frames finish it and let its storage go back before
    // the next one.
    Frames(6);
  };
  // Two flights first, to have the storage in place; the counter is created after them and sees
  // the third alone.
  fly();
  fly();
  const CoreGameTest::ScopedAllocationCounter allocations;
  fly();
#ifndef GAME_ADDRESS_SANITIZER  // there every recycled block comes from the heap
  EXPECT_EQ(allocations.Count(), 0u);
#endif
  EXPECT_EQ(o.GetTransform().Position(), glm::vec3(10, 100, 0));
}

TEST_F(TweenTest, ShortcutsTweenTheirTargetsAndDieWithThem) {
  auto& scene = runtime.Scenes().ActiveScene();
  auto& ui = scene.CreateObject("ui", TransformKind::Rect);
  auto& rect = *ui.GetRectTransform();
  auto& group = ui.AddComponent<CanvasGroup>();
  auto& image = ui.AddComponent<Image>();
  image.SetColor({1, 1, 1, 1});
  group.SetAlpha(0.0f);
  rect.SetSizeDelta({0, 0});
  // A separate object that outlives the other one, to show that only the destroyed object's tweens
  // go.
  auto& node = scene.CreateObject("node");
  node.GetTransform().SetLocalEulerAngles({0, 0, 350});

  Tweens::AnchorPos(rect, {100, 50}, 1.0f)->SetEase(Ease::Linear);
  Tweens::SizeDelta(rect, {20, 20}, 1.0f)->SetEase(Ease::Linear);
  Tweens::Fade(group, 1.0f, 1.0f)->SetEase(Ease::Linear);
  Tweens::Color(image, {0, 0, 1, 1}, 1.0f)->SetEase(Ease::Linear);
  Tweens::Scale(node.GetTransform(), {3, 3, 3}, 1.0f)->SetEase(Ease::Linear);
  // The short way from 350 to 10 is 20 degrees up through 360.
  Tweens::LocalRotate(node.GetTransform(), {0, 0, 10}, 1.0f)->SetEase(Ease::Linear);
  // Half of each tween: the scale goes from 1 to 3 and reads 2, and the rotation from 350 reaches
  // 360. The long way round would be at 180 by now.
  Frames(2);
  EXPECT_EQ(rect.AnchoredPosition(), glm::vec2(50, 25));
  EXPECT_EQ(rect.SizeDelta(), glm::vec2(10, 10));
  EXPECT_FLOAT_EQ(group.Alpha(), 0.5f);
  EXPECT_EQ(image.Color(), glm::vec4(0.5f, 0.5f, 1, 1));
  EXPECT_EQ(node.GetTransform().LocalScale(), glm::vec3(2, 2, 2));
  EXPECT_NEAR(glm::degrees(glm::angle(node.GetTransform().LocalRotation())), 0.0f, 1e-3f);

  auto fade = Tweens::Fade(image, 0.0f, 1.0f);
  fade->OnComplete(Note("complete")).OnKill(Note("kill"));
  runtime.Scenes().Destroy(ui);
  // The tween is checked after the next frame. It is killed without completing, so only the kill
  // callback runs.
  Frames(1);
  EXPECT_FALSE(fade);
  EXPECT_THAT(journal, ElementsAre("kill"));
  // The four earlier tweens on the destroyed object's components are gone along with the fade.
  EXPECT_EQ(runtime.Tweens().Count(), 2u);  // the node's two
}

}  // namespace
