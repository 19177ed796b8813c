#pragma once
// IUI_EnvironmentEditorScreen: the environment editor screen as the gesture
// router drives it. Positions are viewport units (0 to 1 from the left and
// bottom edges).
// - MountData: the editor takes the object found by a long press, with the
//   object's own viewport position and the finger's.
// - StartMove / StopMove: a press on the edited object starts a drag (the
//   screen keeps the offset between object and finger), the release ends it.
// - UpdateInput: the finger's position while dragging, when
//   IsMovementUpdateEnabled.
// - TrySingleMove: a tap in edit mode makes the edited object jump there.
// Main thread only.
#include <glm/glm.hpp>

class V_EnvObject;

namespace CoreGame {

class IUI_EnvironmentEditorScreen {
 public:
  virtual ~IUI_EnvironmentEditorScreen() = default;
  virtual bool IsReady() const = 0;
  virtual bool IsMovementUpdateEnabled() const = 0;
  virtual void MountData(V_EnvObject& object,
                         float objX,
                         float objY,
                         float fingerX,
                         float fingerY) = 0;
  virtual void StartMove(const glm::vec2& objectPosition, const glm::vec2& fingerPosition) = 0;
  virtual void StopMove() = 0;
  virtual void UpdateInput(const glm::vec2& fingerPosition) = 0;
  virtual void TrySingleMove(const glm::vec2& fingerPosition) = 0;
};

}  // namespace CoreGame
