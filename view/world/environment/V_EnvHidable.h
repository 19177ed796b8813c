#pragma once
// Hidable scenery. V_EnvHidableBase hides by deactivating its direct
// children and disabling its own mesh renderer (both idempotent).
//
// V_EnvHidable re-evaluates on every report of the camera rig's transform
// change (none before the camera first moves): hidden when its mode is
// Inner and the restaurant is not being edited, or when its chosen axis
// points away from the main camera (the angle between that axis and the
// direction from the camera to the object below 90 degrees; exactly 90
// shows). Edit-mode changes alone do not re-evaluate.
//
// V_EnvHidable_Trigger starts hidden and is shown while a wall grid's
// collider overlaps its trigger volume: a wall grid entering shows it, one
// leaving hides it. Main thread only.
#include <cstdint>

#include "core/components/GameBehaviour.h"
#include "core/helpers/TransformExtension.h"

class V_EnvHidableBase : public CoreGame::GameBehaviour {
 public:
  bool IsHided() const { return isHided; }
  void HideChilds();
  void ShowChilds();

 private:
  bool isHided = false;
};

enum class eHidableMode : int32_t { Outer = 0, Inner = 1 };

class V_EnvHidable : public V_EnvHidableBase {
 public:
  void UpdateVisibilityStatus();
  bool IsNeedHideByDirection() const;

  void Describe(Engine::FieldVisitor& v) override;

  eHidableMode mode = eHidableMode::Outer;
  CoreGame::eDirectionType useDirection = CoreGame::eDirectionType::ByNegativeX;

 protected:
  void InitialPrepare() override;
};

class V_EnvHidable_Trigger : public V_EnvHidableBase {
 public:
  void OnTriggerEnter(Engine::Collider& other) override;
  void OnTriggerExit(Engine::Collider& other) override;

 protected:
  void InitialPrepare() override;

 private:
  static bool IsWall(Engine::Collider& other);
};
