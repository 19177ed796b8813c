/*
 * Feeds pointers to the gesture recognisers frame by frame and checks the states they pass through
 * and the events they raise. The fixture steps a Runtime on a fixed frame time, and each gesture
 * made through Add writes its state changes into a shared journal, so the tests compare whole
 * sequences and not just the final state. Most tests push events on the Input and let the runtime
 * carry them to the GestureManager; one calls the manager directly to choose which pointers count
 * as taken by the UI. The last test covers the listener list by itself, without a runtime.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/input/EventSystem.h"
#include "engine/input/FlickGesture.h"
#include "engine/input/GestureManager.h"
#include "engine/input/LongPressGesture.h"
#include "engine/input/PressGesture.h"
#include "engine/input/ReleaseGesture.h"
#include "engine/input/TapGesture.h"
#include "engine/input/TransformGesture.h"
#include "engine/platform/Screen.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "tests/engine/TestSupport.h"
#include "tests/support/CountingAllocator.h"

namespace {

using Engine::Gesture;
using Engine::GestureState;
using Engine::PointerEvent;
using EngineTest::Journal;
using ::testing::ElementsAre;
using K = PointerEvent::Kind;

const char* Name(GestureState s) {
  switch (s) {
    case GestureState::Idle:
      return "Idle";
    case GestureState::Possible:
      return "Possible";
    case GestureState::Began:
      return "Began";
    case GestureState::Changed:
      return "Changed";
    case GestureState::Ended:
      return "Ended";
    case GestureState::Cancelled:
      return "Cancelled";
    case GestureState::Failed:
      return "Failed";
  }
  // Reached only by a value outside the enum. With no default label, a compiler that checks
  // switches can point out a state that was added and not named here.
  return "?";
}

// A listener of every pointer, the UI's too, that writes what it is fed.
class EveryPointerGesture final : public Gesture {
 public:
  // Has to be set before the first pointer arrives, because Note writes through it unchecked.
  Journal* seen = nullptr;
  bool SeesEveryPointer() const override { return true; }

 protected:
  void OnPressed(const Engine::PointerState& p, double) override {
    // A second finger finds the gesture already Possible and must not start it again.
    if (State() == GestureState::Idle)
      SetState(GestureState::Possible);
    Note("down", p);
  }
  void OnMoved(const Engine::PointerState& p, double) override { Note("move", p); }
  void OnReleased(const Engine::PointerState& p, double) override {
    // The released pointer is no longer counted at this point, so zero means the last finger has
    // gone up.
    if (NumPointers() == 0)
      SetState(GestureState::Idle);
    Note("up", p);
  }

 private:
  void Note(const char* what, const Engine::PointerState& p) {
    seen->push_back(std::string(what) + " " + std::to_string(p.pointerId));
  }
};

// Frames of 1/8 s, so times add up exactly.
class GestureFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = 0.125f;
  Engine::ManualClock clock{0};
  Engine::Runtime runtime{Engine::Runtime::Options{&clock, {}, kFrame}};
  // No canvas is created in this scene, so there is no UI to take a press and pushed pointers go
  // to the gestures.
  Engine::SceneObject& host = runtime.Scenes().ActiveScene().CreateObject("Gestures");
  Engine::Input& input = runtime.Events().GetInput();
  Engine::GestureManager& manager = runtime.Gestures();
  Journal journal;

  // The screen size is shared by the whole process. It is read while the fixture is built, before
  // SetUp changes it, and put back afterwards for the tests that follow.
  const int oldWidth = Engine::Screen::Width(), oldHeight = Engine::Screen::Height();
  void SetUp() override { Engine::Screen::SetSize(1000, 2000); }
  void TearDown() override { Engine::Screen::SetSize(oldWidth, oldHeight); }

  template <class G>
  G& Add(const char* tag) {
    // The listener is added together with the gesture, so the journal starts at its first state
    // change. The tag is kept as a bare pointer, so pass a string literal.
    G& g = host.AddComponent<G>();
    g.StateChanged().AddListener(
        [this, tag](Gesture& x) { journal.push_back(std::string(tag) + ":" + Name(x.State())); });
    return g;
  }
  void Pointer(K kind, glm::vec2 at, int id = 0) { input.PushPointer({kind, id, at, {}, 0}); }
  void Frame() { runtime.Step(kFrame); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i)
      Frame();
  }
};

TEST_F(GestureFixture, TapIsRecognisedOnReleaseAtTheReleasePointInViewportUnits) {
  auto& tap = Add<Engine::TapGesture>("tap");
  glm::vec2 seen{-1.0f};
  GestureState stateSeen = GestureState::Idle;
  // The state is copied inside the callback, because the gesture is back at Idle by the time the
  // frame ends.
  tap.Tapped().AddListener([&](Engine::TapGesture& g) {
    journal.push_back("tapped");
    seen = g.NormalizedScreenPosition();
    stateSeen = g.State();
  });
  Pointer(K::Down, {250, 500});
  Frame();
  Pointer(K::Move, {260, 510});
  Pointer(K::Up, {260, 510});
  Frame();
  EXPECT_THAT(journal, ElementsAre("tap:Possible", "tap:Ended", "tapped", "tap:Idle"));
  // The release point over the screen size: 260 / 1000 and 510 / 2000. The press point would give
  // 0.25 for both.
  EXPECT_FLOAT_EQ(seen.x, 0.26f);
  EXPECT_FLOAT_EQ(seen.y, 0.255f);
  EXPECT_EQ(stateSeen, GestureState::Ended);
}

TEST_F(GestureFixture, TapFailsWhenItMovesTooFarOrIsHeldTooLong) {
  struct Case {
    const char* name;
    glm::vec2 release;
    int heldFrames;
    std::vector<std::string> expected;
  };
  // The held frames include the one that delivers the press: 3 of them put the release 0.375 s
  // after it, 6 let 0.625 s pass before the release is even pushed. A move of 30 px is still a
  // tap, one of 41 px is not.
  const Case cases[] = {
      {"within limits", {130, 100}, 3, {"tap:Possible", "tap:Ended", "tapped", "tap:Idle"}},
      {"moved past the distance", {141, 100}, 1, {"tap:Possible", "tap:Failed", "tap:Idle"}},
      // 0.5 s is the limit: the fifth frame after the press passes it and
      // fails the tap while the finger is still down.
      {"held too long", {100, 100}, 6, {"tap:Possible", "tap:Failed", "tap:Idle"}},
  };
  auto& tap = Add<Engine::TapGesture>("tap");
  tap.Tapped().AddListener([&](Engine::TapGesture&) { journal.push_back("tapped"); });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    journal.clear();
    Pointer(K::Down, {100, 100});
    // The first of these frames delivers the press, so the loop holds the finger for one frame
    // less before the release is queued.
    Frames(c.heldFrames);
    Pointer(K::Up, c.release);
    Frame();
    EXPECT_EQ(journal, c.expected);
  }
}

TEST_F(GestureFixture, LongPressIsRecognisedAtItsTimeToPressWhileTheFingerIsDown) {
  auto& press = Add<Engine::LongPressGesture>("long");
  press.SetTimeToPress(1.0f);
  Pointer(K::Down, {100, 100});
  Frame();  // t = 0.125: down, 0 s held
  // Seven more frames make 0.875 s, one frame short of the time to press.
  Frames(7);
  EXPECT_THAT(journal, ElementsAre("long:Possible"));
  Frame();  // 1.0 s held
  EXPECT_THAT(journal, ElementsAre("long:Possible", "long:Ended"));
  // The finger stays down after the recognition: the gesture must rest in Ended without firing
  // again, and return to Idle only with the release.
  Frames(3);
  EXPECT_EQ(press.State(), GestureState::Ended);
  Pointer(K::Up, {100, 100});
  Frame();
  EXPECT_THAT(journal, ElementsAre("long:Possible", "long:Ended", "long:Idle"));
}

TEST_F(GestureFixture, LongPressFailsOnAnEarlyReleaseOrAMove) {
  auto& press = Add<Engine::LongPressGesture>("long");
  // "long!" appears in none of the expected entries, so a single false recognition would break the
  // comparison.
  press.LongPressed().AddListener([&](Engine::LongPressGesture&) { journal.push_back("long!"); });
  Pointer(K::Down, {100, 100});
  Frames(4);
  Pointer(K::Up, {100, 100});
  Frame();
  Pointer(K::Down, {100, 100});
  Frame();
  Pointer(K::Move, {100, 150});
  // Held for 1.5 s after a move of 50 px, to show that a failed press does not recover while the
  // finger stays down.
  Frames(12);
  Pointer(K::Up, {100, 150});
  Frame();
  EXPECT_THAT(journal, ElementsAre("long:Possible", "long:Failed", "long:Idle", "long:Possible",
                                   "long:Failed", "long:Idle"));
}

TEST_F(GestureFixture, ASecondFingerSeenByThePressedListenerCancelsBeforeTheLongPressIsTimed) {
  auto& press = Add<Engine::LongPressGesture>("long");
  press.SetTimeToPress(0.25f);
  // The vector holds the pointers pressed in this frame, while PressedCount covers all that are
  // down, hence "1 of 2" for the second finger.
  manager.PointersPressed().AddListener([&](const std::vector<Engine::PointerState>& pressed) {
    journal.push_back("pressed " + std::to_string(pressed.size()) + " of " +
                      std::to_string(manager.PressedCount()));
    if (manager.PressedCount() >= 2)
      press.Cancel();
  });
  Pointer(K::Down, {100, 100});
  Frame();
  Frame();  // 0.125 s held
  Pointer(K::Down, {300, 300}, 1);
  // The order inside one frame is what counts: the pressed event must run before the hold time is
  // checked, otherwise the gesture would end before the listener could cancel it.
  Frame();  // 0.25 s would recognise it, but the second finger comes first
  Pointer(K::Up, {100, 100});
  Pointer(K::Up, {300, 300}, 1);
  Frame();
  EXPECT_THAT(journal, ElementsAre("long:Possible", "pressed 1 of 1", "pressed 1 of 2",
                                   "long:Cancelled", "long:Idle"));
}

TEST_F(GestureFixture, PressFiresOnTheFirstFingerAndReleaseOnTheLast) {
  auto& press = Add<Engine::PressGesture>("press");
  auto& release = Add<Engine::ReleaseGesture>("release");
  press.Pressed().AddListener([&](Engine::PressGesture&) { journal.push_back("pressed"); });
  release.Released().AddListener([&](Engine::ReleaseGesture&) { journal.push_back("released"); });
  Pointer(K::Down, {100, 100});
  Pointer(K::Down, {200, 100}, 1);
  Frame();
  // One finger is still down, so neither gesture reacts: the journal holds the same three entries
  // as after the press.
  Pointer(K::Up, {100, 100});
  Frame();
  EXPECT_THAT(journal, ElementsAre("press:Ended", "pressed", "release:Possible"));
  Pointer(K::Up, {200, 100}, 1);
  Frame();
  EXPECT_THAT(journal, ElementsAre("press:Ended", "pressed", "release:Possible", "press:Idle",
                                   "release:Ended", "released", "release:Idle"));
  // A cancelled release stays silent.
  journal.clear();
  Pointer(K::Down, {100, 100});
  Frame();
  // The cancel takes effect at once, ahead of the release. The gesture then goes from Cancelled to
  // Idle without passing Ended, so "released" is not raised.
  release.Cancel();
  Pointer(K::Up, {100, 100});
  Frame();
  EXPECT_THAT(journal, ElementsAre("press:Ended", "pressed", "release:Possible",
                                   "release:Cancelled", "press:Idle", "release:Idle"));
}

TEST_F(GestureFixture, TransformBeginsPastItsThresholdAndGivesPanPinchAndTwistDeltas) {
  auto& t = Add<Engine::TransformGesture>("t");
  struct Step {
    size_t pointers;
    glm::vec2 position;
    float scale, rotation;
  };
  std::vector<Step> steps;
  // The deltas are copied in the callback, as they describe the step being reported and change
  // with the next one.
  t.Transformed().AddListener([&](Engine::TransformGesture& g) {
    steps.push_back({g.NumPointers(), g.DeltaPosition(), g.DeltaScale(), g.DeltaRotation()});
  });
  Pointer(K::Down, {500, 500});
  Frame();
  Pointer(K::Move, {505, 500});  // below the 10 px threshold
  Frame();
  EXPECT_TRUE(steps.empty());
  // 20 px from the press passes the threshold. The reported step is 20 and not the 15 px since the
  // last move, so the pixels spent below the threshold are not lost.
  Pointer(K::Move, {520, 500});
  Frame();
  ASSERT_EQ(steps.size(), 1u);
  EXPECT_EQ(steps[0].pointers, 1u);
  // The first step counts the whole move from the press.
  EXPECT_FLOAT_EQ(steps[0].position.x, 20.0f);
  EXPECT_FLOAT_EQ(steps[0].scale, 1.0f);
  // A second finger 100 px to the right: no jump on its arrival.
  Pointer(K::Down, {620, 500}, 1);
  Frame();
  EXPECT_EQ(steps.size(), 1u);
  // Spread to 200 px and turn the line a quarter turn anticlockwise.
  Pointer(K::Move, {520, 700}, 1);
  // The fingers go from (520, 500) and (620, 500) to (520, 500) and (520, 700). Their distance
  // grows from 100 to 200, a scale of 2. Their midpoint moves from (570, 500) to (520, 600), a pan
  // of (-50, 100). The line between them turns from pointing right to pointing up, +90 degrees.
  Frame();
  ASSERT_EQ(steps.size(), 2u);
  EXPECT_EQ(steps[1].pointers, 2u);
  EXPECT_FLOAT_EQ(steps[1].scale, 2.0f);
  EXPECT_NEAR(steps[1].rotation, 90.0f, 1e-4f);
  EXPECT_FLOAT_EQ(steps[1].position.x, -50.0f);
  EXPECT_FLOAT_EQ(steps[1].position.y, 100.0f);
  // Both fingers leave in one frame, and the gesture still ends just once.
  Pointer(K::Up, {520, 500});
  Pointer(K::Up, {520, 700}, 1);
  Frame();
  EXPECT_THAT(journal, ElementsAre("t:Possible", "t:Began", "t:Changed", "t:Ended", "t:Idle"));
  // A press that never passes the threshold fails.
  journal.clear();
  Pointer(K::Down, {500, 500});
  Frame();
  Pointer(K::Up, {502, 500});
  Frame();
  EXPECT_THAT(journal, ElementsAre("t:Possible", "t:Failed", "t:Idle"));
}

TEST_F(GestureFixture, FlickNeedsTheDistanceWithinTheFlickTime) {
  auto& flick = Add<Engine::FlickGesture>("flick");
  flick.SetFlickTime(0.25f);
  float time = -1.0f;
  glm::vec2 vector{0.0f};
  flick.Flicked().AddListener([&](Engine::FlickGesture& g) {
    time = g.ScreenFlickTime();
    vector = g.ScreenFlickVector();
  });
  // Slow start, then 120 px in the last 0.25 s.
  Pointer(K::Down, {100, 100});
  Frame();
  Pointer(K::Move, {120, 100});
  // Keeps the finger at x = 120 long enough for the first 20 px to fall out of the flick time.
  Frames(4);
  Pointer(K::Move, {180, 100});
  Frame();
  // This release is handled two frames, 0.25 s, after the finger last stood at x = 120, so the
  // vector is 240 - 120 = 120 px and leaves out the slow start.
  Pointer(K::Up, {240, 100});
  Frame();
  EXPECT_THAT(journal, ElementsAre("flick:Possible", "flick:Ended", "flick:Idle"));
  EXPECT_FLOAT_EQ(time, 0.25f);
  EXPECT_FLOAT_EQ(vector.x, 120.0f);
  // The same distance spread over a second is a drag, not a flick.
  journal.clear();
  Pointer(K::Down, {100, 100});
  Frame();
  // 15 px a frame adds up to the same 120 px, but any 0.25 s of it covers two frames and so no
  // more than 30 px.
  for (int i = 1; i <= 8; ++i) {
    Pointer(K::Move, {100.0f + 15.0f * static_cast<float>(i), 100});
    Frame();
  }
  Pointer(K::Up, {220, 100});
  Frame();
  EXPECT_THAT(journal, ElementsAre("flick:Possible", "flick:Failed", "flick:Idle"));
}

TEST_F(GestureFixture, InputSwitchedOffCancelsAndProcessesNothingUntilOnAgain) {
  auto& tap = Add<Engine::TapGesture>("tap");
  int pressedEvents = 0;
  manager.PointersPressed().AddListener(
      [&](const std::vector<Engine::PointerState>&) { ++pressedEvents; });
  Pointer(K::Down, {100, 100});
  Frame();
  // Acts at once and not at the next frame: the count of pressed pointers is zero right after the
  // call, with the finger still down.
  manager.SetInputEnabled(false);
  EXPECT_EQ(manager.PressedCount(), 0u);
  // A whole tap pushed while the input is off. It must be thrown away and not saved up, or the
  // pressed count would go beyond 1 now or after the input is back on.
  Pointer(K::Up, {100, 100});
  Pointer(K::Down, {100, 100});
  Pointer(K::Up, {100, 100});
  Frame();
  EXPECT_THAT(journal, ElementsAre("tap:Possible", "tap:Cancelled", "tap:Idle"));
  EXPECT_EQ(pressedEvents, 1);
  manager.SetInputEnabled(true);
  // The finger still down when the input came back is not known: its
  // release is ignored, the next press counts.
  Pointer(K::Up, {100, 100});
  Frame();
  Pointer(K::Down, {100, 100});
  Pointer(K::Up, {100, 100});
  Frame();
  EXPECT_EQ(pressedEvents, 2);
  EXPECT_EQ(tap.State(), GestureState::Idle);
  EXPECT_THAT(journal, ElementsAre("tap:Possible", "tap:Cancelled", "tap:Idle", "tap:Possible",
                                   "tap:Ended", "tap:Idle"));
}

TEST_F(GestureFixture, AGestureDestroyedByAListenerGetsNothingMore) {
  auto& first = Add<Engine::PressGesture>("first");
  auto& second = Add<Engine::TapGesture>("second");
  // The first gesture is served first, so the second is destroyed while the same press is still
  // being handed out. It never reaches Possible, and the release and the later frame must pass it
  // by too.
  first.Pressed().AddListener([&](Engine::PressGesture&) { Engine::DestroyImmediate(&second); });
  Pointer(K::Down, {100, 100});
  Pointer(K::Up, {100, 100});
  Frame();
  Frame();
  EXPECT_THAT(journal, ElementsAre("first:Ended", "first:Idle"));
}

// A pointer the UI took reaches only the gestures that see every pointer
// (a pager over the UI): the world's gestures and the pressed event never
// see it. A pointer the UI left reaches both.
TEST_F(GestureFixture, APointerTheUiTookReachesOnlyTheGesturesThatSeeEveryPointer) {
  Add<Engine::PressGesture>("press");
  auto& every = host.AddComponent<EveryPointerGesture>();
  Journal seen;
  // Added without the fixture's Add, so this gesture leaves no trace in the journal, which can
  // then prove that the world saw nothing.
  every.seen = &seen;
  int pressedEvents = 0;
  manager.PointersPressed().AddListener(
      [&](const std::vector<Engine::PointerState>&) { ++pressedEvents; });
  const std::vector<PointerEvent> none;
  const std::vector<PointerEvent> taken{
      {K::Down, 3, {10, 10}, {}, 0}, {K::Move, 3, {40, 10}, {}, 0}, {K::Up, 3, {40, 10}, {}, 0}};
  // The first list feeds the world's gestures and the pressed event, the second the gestures that
  // see every pointer. An empty first list stands for a pointer that the UI has taken.
  manager.Process(none, taken, 0.0);
  EXPECT_THAT(seen, ElementsAre("down 3", "move 3", "up 3"));
  EXPECT_TRUE(journal.empty()) << ::testing::PrintToString(journal);
  EXPECT_EQ(pressedEvents, 0);

  seen.clear();
  const std::vector<PointerEvent> free{{K::Down, 4, {10, 10}, {}, 0}, {K::Up, 4, {10, 10}, {}, 0}};
  // The same pointer is in both lists, yet each gesture must get it once, from the list meant for
  // it.
  manager.Process(free, free, 0.5);
  EXPECT_THAT(seen, ElementsAre("down 4", "up 4"));
  EXPECT_THAT(journal, ElementsAre("press:Ended", "press:Idle"));
  EXPECT_EQ(pressedEvents, 1);
}

TEST_F(GestureFixture, SteadyFramesWithEveryGestureAllocateNothing) {
  int changes = 0;
  auto count = [&](Gesture&) { ++changes; };
  host.AddComponent<Engine::PressGesture>().StateChanged().AddListener(count);
  host.AddComponent<Engine::ReleaseGesture>().StateChanged().AddListener(count);
  host.AddComponent<Engine::TapGesture>().StateChanged().AddListener(count);
  host.AddComponent<Engine::LongPressGesture>().StateChanged().AddListener(count);
  // Counts the transform steps and not the state changes, so the drag reports through this event
  // as well.
  host.AddComponent<Engine::TransformGesture>().Transformed().AddListener(
      [&](Engine::TransformGesture&) { ++changes; });
  host.AddComponent<Engine::FlickGesture>().StateChanged().AddListener(count);
  auto drag = [&] {
    Pointer(K::Down, {100, 100});
    Frame();
    for (int i = 1; i <= 10; ++i) {
      Pointer(K::Move, {100.0f + 30.0f * static_cast<float>(i), 100}, 0);
      Frame();
    }
    Pointer(K::Up, {400, 100});
    Frame();
  };
  drag();  // warms every buffer
  // The number of reports in one drag, kept to compare with the second one.
  const int warm = changes;
  // Counting starts only after the first drag, so the growth of buffers on first use is left out.
  CoreGameTest::ScopedAllocationCounter allocations;
  drag();
  EXPECT_EQ(allocations.Count(), 0u);
  // Twice the count proves that the second drag was recognised just like the first; without this,
  // a drag that did nothing would also allocate nothing and pass.
  EXPECT_EQ(changes, 2 * warm);
}

}  // namespace

namespace {

TEST(GestureEventTest, ListenersMayRemoveListenersAndInvokeAgainDuringACall) {
  Engine::GestureEvent<int> event;
  std::vector<std::string> calls;
  // Declared ahead of the first listener, which captures both handles by reference. They are read
  // when the listener runs, and by then both have been assigned.
  Engine::GestureEvent<int>::Handle second = 0;
  Engine::GestureEvent<int>::Handle first = event.AddListener([&](int v) {
    calls.push_back("first " + std::to_string(v));
    // The listener removes itself while it is running, so the event must keep the callable alive
    // until it returns; the lines after this one still use its captures.
    event.RemoveListener(first);
    event.RemoveListener(second);
    event.AddListener([&](int w) { calls.push_back("added " + std::to_string(w)); });
    if (v == 1)
      event.Invoke(2);  // calls the one just added, not the running one
  });
  second = event.AddListener([&](int v) { calls.push_back("second " + std::to_string(v)); });
  event.Invoke(1);
  // The second listener was removed before its turn and stays silent. The added one is not called
  // with 1, as it joined during that call, but the nested call with 2 reaches it.
  EXPECT_THAT(calls, ElementsAre("first 1", "added 2"));
  event.Invoke(3);
  EXPECT_THAT(calls, ElementsAre("first 1", "added 2", "added 3"));
  // Both removals and the one addition have taken effect, so the changes made during a call are
  // not lost when it ends.
  EXPECT_EQ(event.ListenerCount(), 1u);
}

}  // namespace
