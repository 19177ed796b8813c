#pragma once
// ICS_GlobalGameState: what the gesture router asks of the cutscene
// runtime's global game state. The cutscene layer's state installs itself
// (SetInstance with itself, SetInstance(nullptr) when it goes); the seam does
// not own it. While none is installed the edit locks read false and nobody
// pushes the control states.
// - IsEditEnvObjectsDisabled: long presses (the placement editor) are off.
// - IsEditEnvObjectsMovementDisabled: pinch, twist and edit-mode taps are off.
// - RefreshControlState: re-sends the three control states (camera, scene
//   overlay, UI) to the router's enable and disable operations; the state is
//   the only one that sets them.
// Main thread only.
namespace CoreGame {

class ICS_GlobalGameState {
 public:
  virtual ~ICS_GlobalGameState() = default;

  static ICS_GlobalGameState* Instance() { return instance_; }
  static void SetInstance(ICS_GlobalGameState* state) { instance_ = state; }

  virtual bool IsEditEnvObjectsDisabled() const = 0;
  virtual bool IsEditEnvObjectsMovementDisabled() const = 0;
  virtual void RefreshControlState() = 0;

 private:
  static inline ICS_GlobalGameState* instance_ = nullptr;
};

}  // namespace CoreGame
