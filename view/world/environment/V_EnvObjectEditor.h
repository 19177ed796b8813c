#pragma once
// V_EnvObjectEditor: one editing run over one placed object (a plain class,
// owned by the environment editor screen). The player drags the object over
// the placement grids, turns it in quarter turns, and confirms, removes or
// cancels. The editor moves only the view and asks the environment view
// manager's grid queries whether it fits; the model changes only through
// the one request the run ends with.
//
// Calling order: construct (a variant mounts the target), wait for
// IsReady, then UpdateInput with each finger position and once per frame
// UpdateMovement while the finger drags the object, UpdateOnlyExternalMove
// otherwise. The run ends exactly once (Complete_Impl): the target's edit
// mode is switched off, OnCompleteEvent is raised, and every later call is
// ignored.
// - Complete queues the variant's request without testing the place again
//   (the HUD offers it only while CanBePlaced); the run ends when the
//   request completes, successful or not.
// - Cancel is refused after the end, without a UI manager, and while the UI
//   manager blocks cancelBtnTag (tutorials do).
// - Abandon ends the run without success even while the cancel is
//   blocked, for a reload that destroys what it edits.
// - A new object that finds no grid logs "Created object haven't place.
//   Need fix UI!" and cancels; if the cancel is refused the run still ends
//   (without success) rather than stay open without grid and HUD.
// - TryFindFreePlace walks rings of growing radius; in each ring the corner
//   (-r, -r) is tested twice and (+r, +r) never. A cell size not above 0 is
//   an ArgumentOutOfRangeException "cellSize".
// Releasing the editor drops a pending HUD load and destroys the HUD.
// Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include <glm/glm.hpp>

#include "core/events/WeakCallbacksStorage.h"
#include "core/events/WeakEvent.h"
#include "core/events/WeakRef.h"
#include "core/properties/EventedProperty.h"
#include "engine/physics/Ray.h"
#include "view/world/environment/IV_EnvObjectEditor.h"
#include "view/world/ui/UI_ElementTypes.h"

namespace CoreGame::Requests {
class IRequest;
}
namespace Engine {
class SceneObject;
}
namespace GameModels {
class BM_TradeLot;
}
class IPlaceableObject;
class IUI_EditEnvObjectHUD;
class V_EnvGrid;

class V_EnvObjectEditor : public IV_EnvObjectEditor {
 public:
  static constexpr std::string_view cancelBtnTag = "UI_EnvEditor_EditObject_Cancel";
  static constexpr float cMoveDistanceDelta = 0.1f;

  struct FoundsGridInfo {
    V_EnvGrid* Grid = nullptr;
    glm::vec3 RaycastPoint{0.0f};
  };

  V_EnvObjectEditor();
  ~V_EnvObjectEditor() override;
  V_EnvObjectEditor(const V_EnvObjectEditor&) = delete;
  V_EnvObjectEditor& operator=(const V_EnvObjectEditor&) = delete;

  // IV_EnvObjectEditor
  bool IsCompleted() const override { return isCompleted; }
  bool CanBeRotated() const override { return canBeRotated; }
  bool CanBeRemoved() const override { return canBeRemoved; }
  bool CanChangeStyles() const override { return canChangeStyles; }
  ReadyProperty& IsReady() override { return isReady; }
  CoreGame::IWeakEventArgs0& OnCompleteEvent() override { return onCompleteEvent; }
  V_EnvObject* Target() const override { return target.Target(); }
  const CoreGameImpl::SD_EnvObject* TargetStaticData() const override { return targetStaticData; }
  void Rotate() override;
  void Remove() override;
  void Complete() override;
  void Cancel() override;
  // Ends the run without success whatever blocks a cancel: the model and
  // configs it edits are about to go (a desync reload).
  void Abandon() { Complete_Impl(false); }

  void UpdateInput(const glm::vec2& normalizedScreenPosition);
  void UpdateMovement();
  void UpdateOnlyExternalMove();
  void MoveToBestPosition(glm::vec3 desiredPos,
                          bool isEnterObjectToFindedPlane,
                          bool isCorrectByLookAtRay);
  void Ready();

  CoreGame::WeakCallbacksStorage& WeakCallbacks() { return weakCallbacks; }
  V_EnvGrid* Grid() const { return grid.Target(); }
  glm::ivec2 PositionOnGrid() const { return positionOnGrid; }
  int32_t RotationOnGrid() const { return rotationOnGrid; }
  CoreGame::eScreenType NextScreen() const { return nextScreen; }
  // Grid and target present and every fit-mask cell Free.
  bool CanBePlaced() const;
  IUI_EditEnvObjectHUD* Hud() const;

  // The free place nearest the ring search from `start` on the grids of the
  // target's group, within `x` by `y` world units; true with the grid and
  // the snapped position.
  static bool TryFindFreePlace(IPlaceableObject& target,
                               const glm::vec3& start,
                               const V_EnvGrid& grid,
                               float x,
                               float y,
                               FoundsGridInfo& found);
  // The ring walk itself: calls `test` with each offset (along the grid's
  // right and forward) in order until it returns true.
  static bool WalkRings(float cell,
                        float x,
                        float y,
                        const std::function<bool(float, float)>& test);

 protected:
  virtual void OnCompleteEdit(bool isSuccess) { (void)isSuccess; }
  virtual void OnComplete() {}
  virtual void OnCancel() {}
  virtual void OnRemove() {}
  virtual void CreateHUD() = 0;
  virtual std::shared_ptr<CoreGame::Requests::IRequest> CreateCompleteRequest() = 0;

  void MountModel(V_EnvObject& view);
  // Loads the edit HUD under the UI and mounts the editor into it, then
  // calls `onMounted`; without a configured HUD template `onMounted` runs
  // at once.
  void LoadHUD(GameModels::BM_TradeLot* tradeLot,
               bool hasInInventory,
               std::function<void()> onMounted);
  void Complete_Impl(bool isSuccess);
  void ApplyRotation(V_EnvGrid& onGrid);
  void UpdateModelLocation();

  bool canBeRotated = false;
  bool canBeRemoved = false;
  bool canChangeStyles = false;
  CoreGame::eScreenType nextScreen = CoreGame::eScreenType::Ovenry;
  const CoreGameImpl::SD_EnvObject* targetStaticData = nullptr;
  glm::ivec2 positionOnGrid{0};
  int32_t rotationOnGrid = 0;
  CoreGame::WeakRef<V_EnvGrid> grid;

 private:
  bool UpdateGridRefAndTryMove(const Engine::Ray& ray);
  void MoveImpl(const glm::vec3& desiredPosition, V_EnvGrid& potentialGrid);
  bool TryApplyRotation();
  void RefillFitMask();

  CoreGame::WeakCallbacksStorage weakCallbacks;
  CoreGame::EventedProperty<Engine::Object, bool> isReady{false};
  CoreGame::WeakEventArgs0 onCompleteEvent;
  bool isCompleted = false;
  CoreGame::WeakRef<V_EnvObject> target;
  CoreGame::WeakRef<Engine::SceneObject> hud;
  glm::vec2 normalizedScreenPosition{0.0f};
  glm::vec3 previousGridPoint{0.0f};
  glm::vec3 lastMovingPos{0.0f};
  glm::vec3 rotationOffset{0.0f};
};
