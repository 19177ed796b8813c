#pragma once
// GestureManager: feeds the pointer layer to the gestures. One per Runtime
// (Current()); the Runtime runs Process in its input step, right after the
// event system delivered the frame's events to the UI, with the events of
// the pointers the UI did not take (EventSystem::GestureEventsThisFrame).
// A gesture that sees every pointer (Gesture::SeesEveryPointer) is fed all
// of the frame's pointer events instead, the UI's too, after the others.
//
// Per frame, in order:
//   1. each pointer event of the frame, in order, goes to every registered
//      gesture (in registration order): down as pressed, move as moved, up
//      and cancel as released;
//   2. PointersPressed with the pointers that went down this frame, then
//      PointersReleased with those that went up (PressedCount() already
//      counts what is down after the frame's events);
//   3. every gesture looks at the time (a long press is recognised here),
//      so a listener of step 2 can cancel a gesture before that.
// While the input is off (SetInputEnabled(false)) no pointer is processed
// at all; switching it off cancels the active gestures and forgets the
// pointers that are down. Pointers already down when it comes back on are
// not known to the gestures (they see the next press).
// Main thread only; steady frames allocate nothing.
#include <vector>

#include "engine/input/GestureEvent.h"
#include "engine/input/Input.h"

namespace Engine {

class Gesture;

class GestureManager {
 public:
  GestureManager();
  ~GestureManager();
  GestureManager(const GestureManager&) = delete;
  GestureManager& operator=(const GestureManager&) = delete;

  // The gesture manager of the current Runtime, or null.
  static GestureManager* Current();

  bool IsInputEnabled() const { return inputEnabled_; }
  void SetInputEnabled(bool enabled);

  GestureEvent<const std::vector<PointerState>&>& PointersPressed() { return pressedEvent_; }
  GestureEvent<const std::vector<PointerState>&>& PointersReleased() { return releasedEvent_; }
  // Pointers down now (as far as this manager saw them).
  size_t PressedCount() const { return down_.size(); }

  void Register(Gesture& gesture);
  void Unregister(Gesture& gesture);

  // `events`: the pointers the UI did not take; `every`: all of the frame's
  // pointer events, for the gestures that see every pointer.
  void Process(const std::vector<PointerEvent>& events,
               const std::vector<PointerEvent>& every,
               double now);
  void Process(const std::vector<PointerEvent>& events, double now) {
    Process(events, events, now);
  }

 private:
  // Feeds `events` to the gestures whose SeesEveryPointer is `everyPointer`,
  // tracking what is down in `down`; `pressed`/`released` collect the
  // frame's changes when given.
  void Feed(const std::vector<PointerEvent>& events,
            bool everyPointer,
            std::vector<PointerState>& down,
            std::vector<PointerState>* pressed,
            std::vector<PointerState>* released,
            double now);

  // A gesture that goes away during Process only blanks its slot.
  std::vector<Gesture*> gestures_;
  int depth_ = 0;
  std::vector<PointerState> down_, everyDown_;
  std::vector<PointerState> pressedThisFrame_, releasedThisFrame_;
  GestureEvent<const std::vector<PointerState>&> pressedEvent_, releasedEvent_;
  bool inputEnabled_ = true;
};

}  // namespace Engine
