#pragma once
// Gesture: a screen-wide recogniser over the pointer layer. A component:
// while it is active and enabled it is registered with the gesture manager
// of the current Runtime, which hands it every pointer that goes down,
// moves or goes up, then lets it look at the time (Update).
//
// States: Idle (no pointers), Possible (pointers are down and the gesture
// may still be recognised), Began and Changed (a continuous gesture under
// way), Ended (recognised), Cancelled (Cancel, or the manager's input was
// switched off), Failed (it cannot be this gesture). After Ended, Cancelled
// or Failed the gesture ignores the pointers still down and returns to Idle
// when the last of them goes up (at the end of the step that ended it when
// none is down, so a listener of Tapped still reads Ended). Every change
// raises StateChanged with the gesture, so PreviousState() tells where it
// came from.
// Positions are screen pixels from the bottom-left; the normalised position
// divides by the screen size (viewport units, 0 to 1). The screen position
// is the centroid of the active pointers, and keeps its last value after
// they went up (a tap reads it on release).
// Main thread only.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/input/GestureEvent.h"
#include "engine/input/Input.h"
#include "engine/scene/Component.h"

namespace Engine {

enum class GestureState : uint8_t { Idle, Possible, Began, Changed, Ended, Cancelled, Failed };

class Gesture : public Component {
 public:
  ~Gesture() override;

  GestureState State() const { return state_; }
  GestureState PreviousState() const { return previous_; }
  // Active, that is Possible, Began or Changed.
  bool IsActive() const;
  GestureEvent<Gesture&>& StateChanged() { return stateChanged_; }

  // An active gesture becomes Cancelled; otherwise nothing.
  void Cancel();

  const std::vector<PointerState>& ActivePointers() const { return pointers_; }
  size_t NumPointers() const { return pointers_.size(); }
  glm::vec2 ScreenPosition() const { return screenPosition_; }
  glm::vec2 NormalizedScreenPosition() const;

  // Whether the gesture is fed every pointer of the screen, the ones the UI
  // took too (a listener that recognises nothing), instead of the world's.
  virtual bool SeesEveryPointer() const { return false; }

  // Called by the gesture manager; `now` is unscaled seconds.
  void HandlePressed(const PointerState& p, double now);
  void HandleMoved(const PointerState& p, double now);
  void HandleReleased(const PointerState& p, double now);
  void HandleUpdate(double now);
  // The manager's input went off: cancel and forget the pointers.
  void HandleInputDisabled();

 protected:
  void OnEnable() override;
  void OnDisable() override;

  void SetState(GestureState state);
  // Hooks, called while the gesture takes pointers (not after an end
  // state); the pointer list already holds the change.
  virtual void OnPressed(const PointerState& p, double now) = 0;
  virtual void OnMoved(const PointerState& p, double now) { (void)p, (void)now; }
  virtual void OnReleased(const PointerState& p, double now) = 0;
  virtual void OnUpdate(double now) { (void)now; }
  // Back to Idle: drop what the recognition kept.
  virtual void OnReset() {}

  glm::vec2 Centroid() const;

 private:
  void ResetIfDone();

  std::vector<PointerState> pointers_;
  glm::vec2 screenPosition_{0.0f};
  GestureState state_ = GestureState::Idle;
  GestureState previous_ = GestureState::Idle;
  GestureEvent<Gesture&> stateChanged_;
  bool registered_ = false;
};

}  // namespace Engine
