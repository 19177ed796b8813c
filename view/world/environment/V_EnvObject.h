#pragma once
// V_EnvObject: the view of one placed object (furniture, equipment) and the
// base of every object kind.
//
// Calling order: OnConstructed once per pooled instance; InitStatic with
// the type id and its static data; for a model object MountData; then the
// grid it stands on parents it and calls ChangePosition. The editor's
// preview object gets InitStatic only (IsRealObject false, no grids, no
// tags).
//
// The view never writes the model. A quarter turn of 1 or 3 swaps the
// footprint (GridSize, RealSizeOffset) and the fit-mask cell of a footprint
// cell (CorrectPosByRotate). A real position change raises
// ChangePositionEvent on the object and then, grid by grid, on every object
// standing on its own grids. A style swap withdraws the previous type id's
// tag and adds the new one's, so the object stays findable by its tag.
// Edit mode on and off are idempotent; on, the tap colliders move to the
// edit layer and their boxes grow by cEditModeColliderSizeChange per axis,
// off restores the exact layers and sizes; while on, the use points of the
// object's interaction object, and of those of the objects standing on its
// grids (one level deep), are hidden. A collider on any other layer is
// a template error (NotImplementedException). Every tap collider gets a
// copy 1.2 times its size on the low-priority layer at construction, so a
// tap just beside the object still reaches it. A plain object takes no taps
// itself (IsReadyToTap false); OnTap raises ClickEvent.
// The "content" node carries the object's clip player (VisualController,
// added at construction when the template has none): InitStatic sets the
// view data's idle clip; edit mode on plays the pick-up clip and then
// holds the edit-idle clip, off plays the drop clip and returns to the
// idle clip. A node without clips plays nothing. Each time playing stops
// the position-change cascade runs, so the cells under the object follow
// where the drop set it down; the clip event "DropObjectNow" spawns the
// drop effect at the object. Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "core/events/WeakEvent.h"
#include "core/events/WeakRef.h"
#include "core/properties/EventedProperty.h"
#include "engine/physics/Bounds.h"
#include "engine/scene/Ref.h"
#include "simulation/motion/IV_PlacedObject.h"
#include "view/world/environment/IPlaceableObject.h"
#include "view/world/environment/IV_EnvObject.h"
#include "view/world/environment/V_EnvBaseEntity.h"
#include "view/world/environment/V_EnvFitMask.h"
#include "view/world/environment/V_EnvGrid.h"
#include "view/world/toolkit/IBoundsCustomTarget.h"
#include "view/world/ui/IUI_TapHandler.h"
#include "view/world/ui/UI_TapHandlerBase.h"

namespace Engine {
class SceneObject;
class Transform;
}  // namespace Engine
namespace GameModels {
class BM_EnvObject;
}
namespace CoreGameImpl {
class SD_EnvObject;
}
namespace GameModels::Base::Tasks {
class BM_Task;
}
class V_EnvGrid;
class IV_VisualController;
namespace client_view_data {
class ViewData_EnvObjAnimations;
}

class V_EnvObject : public V_EnvBaseEntity,
                    public IV_EnvObject,
                    public UI_TapHandlerBase,
                    public IPlaceableObject,
                    public IV_PlacedObject,
                    public CoreGame::IBoundsCustomTarget {
 public:
  using TasksList = std::vector<GameModels::Base::Tasks::BM_Task*>;
  using EditModeProperty = CoreGame::IEventedProperty<V_EnvObject, bool>;

  static constexpr float cEditModeColliderSizeChange = 1.0f;
  static constexpr std::string_view cContentChildName = "content";

  V_EnvObject();
  ~V_EnvObject() override;

  virtual void InitStatic(const std::string& envObjectTypeId,
                          const CoreGameImpl::SD_EnvObject& staticData);
  virtual void MountData(GameModels::BM_EnvObject& model);
  virtual void AddGameLogicTags(const std::vector<std::string>& tags) { (void)tags; }
  virtual void RemoveGameLogicTags(const std::vector<std::string>& tags) { (void)tags; }
  virtual const TasksList& GetMountedTasks() const { return emptyTasks; }
  // A closed object with an opening trade lot shows the open-HUD (loaded
  // as a child, at hudOffset); an opened one drops it. A HUD that arrives
  // after its object opened is dropped at once.
  virtual void UpdateState();
  Engine::SceneObject* OpenHUD() const { return openHUD.Target(); }

  // IV_EnvObject
  bool CanMove() const override;
  eImportanceLevel ImportanceLevel() const override { return eImportanceLevel::Last; }
  int32_t GetTapPriority() const override { return 0; }
  IUI_TapHandler* TapHandler() override { return this; }

  // IUI_TapHandler
  bool IsReadyToTap() override { return false; }
  void OnTap() override { clickEvent.Invoke(this); }

  // Bounds: floor objects are framed by their footprint while the
  // restaurant is edited; wall and slot objects never.
  bool IsUseCustomBounds() const override;
  Engine::Bounds CalcWorldBounds() override;
  // The footprint's eight corners through the main camera.
  void CalcScreenBounds(glm::vec2& min, glm::vec2& max) override;

  void EnableEditMode();
  void DisableEditMode();
  void ChangePosition(const glm::vec3& position,
                      V_EnvGrid* grid,
                      int32_t rotationStepsCount,
                      bool isRealChange);
  void UpdateRotation(int32_t rotationOnGrid) { RotationOnGrid = rotationOnGrid; }
  void InvokeChangePositionEvent();

  EditModeProperty& IsEditModeEnabled() { return isEditModeEnabled; }
  // For listeners that must live as long as the view (the placement
  // editor's answer to a refused move outlives the editor).
  CoreGame::WeakCallbacksStorage& ListenerCallbacks() { return WeakCallbacks(); }
  CoreGame::IWeakEventArgs1<V_EnvObject*>& ChangePositionEvent() { return changePositionEvent; }
  // IV_PlacedObject: raised right after ChangePositionEvent.
  CoreGame::IWeakEvent<>& PlacedObjectMovedEvent() override { return placedObjectMovedEvent; }
  void SetInteractionObject(BM_InteractionObject& interactionObject) override;
  BM_InteractionObject* InteractionObject() const { return interactionObject.Target(); }
  Engine::Transform* ChildContentTransform() const { return childContentTransform; }
  IV_VisualController* VisualController() const { return visualController; }
  const std::string& EnvObjectTypeId() const { return envObjectTypeId; }
  GameModels::BM_EnvObject* CurrentModel() const { return currentModel.Target(); }
  const CoreGameImpl::SD_EnvObject* StaticData() const { return staticData; }
  V_EnvGrid* ParentGrid() const { return parentGrid.Target(); }
  bool IsRealObject() const { return CurrentModel() != nullptr; }
  bool IsSideways() const { return RotationOnGrid == 1 || RotationOnGrid == 3; }
  glm::ivec2 InitialGridSize() const { return initialGridSize; }
  glm::vec2 InitialRealSizeOffset() const { return initialRealSizeOffset; }

  // IPlaceableObject
  glm::ivec2 GridSize() const override;
  glm::vec2 RealSizeOffset() const override;
  Engine::Transform& PlaceableTransform() const override;
  config_game::EnvGridGroupType EnvGridGroupType() const override;
  V_EnvFitMask& FitMask() override;
  glm::ivec2 CorrectPosByRotate(int32_t x, int32_t y) const override;
  const std::vector<OccipiedMaskInfo>* OccupiedMasksInfo() const override {
    return &occupiedMasksInfo;
  }
  void MarkOccupiedMask(uint32_t gridUniqueId, glm::ivec2 gridPos, glm::ivec2 gridSize) override;
  void ClearOccupiedMask() override { occupiedMasksInfo.clear(); }
  bool IsPlacedInSlotableGrid() const override;

  // V_EnvBaseEntity
  bool AnyGrid(const std::function<bool(V_EnvGrid&)>& predicate) override;

  void Describe(Engine::FieldVisitor& v) override;

  int32_t RotationOnGrid = 0;

  // Template values.
  glm::vec3 hudOffset{0.0f};
  Engine::Ref<Engine::SceneObject> interactionCollidersContainer;
  Engine::RefList<V_EnvGrid> grids;

 protected:
  void OnConstructed() override;
  void ClearBeforeDespawn() override;
  void Validate() override { V_EnvBaseEntity::Validate(); }
  void InitialPrepare() override { V_EnvBaseEntity::InitialPrepare(); }

 private:
  void ApplyLocalRotation(int32_t steps);
  void ShowInteractionViews(bool show);
  void ListenToVisualController();
  // Plays `clip` and then idles on `idleClip`, where the content has clips.
  void PlayThenIdle(const std::string& clip, const std::string& idleClip);
  const client_view_data::ViewData_EnvObjAnimations* AnimData() const;
  void MakeLowPriorityColliders();
  void ResizeColliders(const std::vector<Engine::SceneObject*>& nodes, float change);
  void OnTypeIdChanged(const std::string& previous, const std::string& current);
  static std::string EnvObjectTag(const std::string& typeId);

  std::string envObjectTypeId;
  CoreGame::WeakRef<GameModels::BM_EnvObject> currentModel;
  const CoreGameImpl::SD_EnvObject* staticData = nullptr;
  glm::ivec2 initialGridSize{0};
  glm::vec2 initialRealSizeOffset{0.0f};
  std::optional<V_EnvFitMask> fitMask;
  CoreGame::WeakRef<V_EnvGrid> parentGrid;
  CoreGame::WeakEventArgs1<V_EnvObject*> changePositionEvent;
  CoreGame::WeakEventArgs0 placedObjectMovedEvent;
  Engine::Transform* childContentTransform = nullptr;
  // A component of the content node, which lives as long as this view.
  IV_VisualController* visualController = nullptr;
  CoreGame::EventedProperty<V_EnvObject, bool> isEditModeEnabled{false};
  std::vector<OccipiedMaskInfo> occupiedMasksInfo;
  CoreGame::WeakRef<Engine::SceneObject> openHUD;
  CoreGame::WeakRef<BM_InteractionObject> interactionObject;
  bool openHUDLoading = false;
  std::optional<std::vector<Engine::SceneObject*>> normalColliders;
  std::optional<std::vector<Engine::SceneObject*>> lowPriorityColliders;
  static inline const TasksList emptyTasks{};
};
