#pragma once
// IUI_EnvironmentEditorScreen: the environment editor screen as the world
// view drives it. The UI layer's screen implements it and installs itself
// while it lives (SetInstance with itself, SetInstance(nullptr) when it
// goes); the seam does not own it. The gesture router reaches it through
// the UI manager while it is the current screen, the placement grids
// through Instance.
//
// - IsCurrentScreen: whether the UI manager's current screen is the editor.
// - IsReady: the screen's ready flag (shown and done with its intro).
// - Target / TargetStaticData: the object being edited and its static data;
//   null while the editor edits nothing.
// Positions below are viewport units (0 to 1 from the left and bottom edges).
// - MountData: the editor takes the object found by a long press, with the
//   object's own viewport position and the finger's; or a new object from a
//   shop lot (hasInInventory: placed from the inventory, not bought).
// - StartMove / StopMove: a press on the edited object starts a drag (the
//   screen keeps the offset between object and finger), the release ends it.
// - UpdateInput: the finger's position while dragging, when
//   IsMovementUpdateEnabled.
// - TrySingleMove: a tap in edit mode makes the edited object jump there.
// Main thread only.
#include <cstddef>

#include <glm/glm.hpp>

#include "core/events/SeamSlot.h"
#include "core/properties/EventedProperty.h"

namespace Engine {
class Object;
}
namespace CoreGameImpl {
class SD_EnvObject;
}
namespace GameModels {
class BM_TradeLot;
}
class V_EnvObject;

namespace CoreGame {

class IUI_EnvironmentEditorScreen {
 public:
  using ReadyProperty = CoreGame::IEventedProperty<Engine::Object, bool>;

  virtual ~IUI_EnvironmentEditorScreen() = default;

  static IUI_EnvironmentEditorScreen* Instance() { return Slot().Get(); }
  // A component is held weakly (gone once destroyed); nullptr uninstalls.
  template <class U>
  static void SetInstance(U* screen) {
    Slot().Set(screen);
  }
  static void SetInstance(std::nullptr_t) { Slot().Reset(); }

  virtual bool IsCurrentScreen() const = 0;
  virtual ReadyProperty& IsReady() = 0;
  virtual V_EnvObject* Target() const = 0;
  virtual const CoreGameImpl::SD_EnvObject* TargetStaticData() const = 0;

  virtual bool IsMovementUpdateEnabled() const = 0;
  virtual void MountData(V_EnvObject& object,
                         float objX,
                         float objY,
                         float fingerX,
                         float fingerY) = 0;
  virtual void MountData(GameModels::BM_TradeLot& tradeLot, bool hasInInventory) = 0;
  virtual void StartMove(const glm::vec2& objectPosition, const glm::vec2& fingerPosition) = 0;
  virtual void StopMove() = 0;
  virtual void UpdateInput(const glm::vec2& fingerPosition) = 0;
  virtual void TrySingleMove(const glm::vec2& fingerPosition) = 0;

 private:
  static CoreGame::SeamSlot<IUI_EnvironmentEditorScreen>& Slot() {
    static CoreGame::SeamSlot<IUI_EnvironmentEditorScreen> slot;
    return slot;
  }
};

}  // namespace CoreGame
