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
// - DisableAllInput / FreeAllInput: one owner closes the camera, scene and
//   UI channels (a real-money purchase waiting for its answer) and frees
//   them again; without a state installed nothing is closed.
// Main thread only.
namespace Engine {
class SceneObject;
}  // namespace Engine

namespace CoreGame {

class ICS_GlobalGameState {
 public:
  virtual ~ICS_GlobalGameState() = default;

  static ICS_GlobalGameState* Instance() { return instance_; }
  static void SetInstance(ICS_GlobalGameState* state) { instance_ = state; }

  virtual bool IsEditEnvObjectsDisabled() const = 0;
  virtual bool IsEditEnvObjectsMovementDisabled() const = 0;
  virtual void RefreshControlState() = 0;
  virtual void DisableAllInput(const Engine::SceneObject& owner) { (void)owner; }
  virtual void FreeAllInput(const Engine::SceneObject& owner) { (void)owner; }

 private:
  static inline ICS_GlobalGameState* instance_ = nullptr;
};

}  // namespace CoreGame
