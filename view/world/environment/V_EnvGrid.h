#pragma once
// V_EnvGrid: a placement grid of square cells in a plane of the level (a
// floor, a wall side, a table top). Its owner mounts it to a grid model;
// while mounted it is registered with the environment view manager, its
// bound collider is enabled and three masks are valid:
// - start-occupied: blocked by the grid's design (view data, then the
//   sections other grids impose, later sections winning);
// - objects: covered by placed objects, one counter per cell, so removing
//   one object's rectangle never frees cells another object still covers;
// - nothing: cells that do not exist.
// Local frame: origin at the grid's centre, x along the columns, z along
// the rows, y the normal. Cell (x, y) starts at local (x * TileSize -
// RealSizeOffset.x, y * TileSize - RealSizeOffset.y).
//
// Display: the grid's mesh (V_GridRenderer, made on mount, given to the
// first mesh filter on or below the grid) is repainted by UpdateGrid from
// the masks (Wrong where start-occupied or covered, else Free) plus the
// remembered edited object's footprint (Allow when its fit mask is all
// Free, else Wrong); a slot grid instead paints itself whole while the
// environment editor is the current screen: Nothing for an object of
// another group, else Allow while a slot is free and Occupied when none.
// The mesh shows only while the editor is ready for the grid's group
// (V_EnvGridMeshHidable). While the camera sees the grid from behind the
// object views on it are deactivated, once per crossing.
//
// Mounting the model already mounted changes nothing; mounting another one
// clears the previous first. A clear keeps the object table; Disable
// empties it. Every conversion that divides by the cell size refuses a size
// that is not above 0 (ArgumentOutOfRangeException "cellSize"), so an
// unmounted grid answers no cell. Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "client_view_data/view_data_environment.pb.h"
#include "config_game/config_env_objects.pb.h"

#include "core/components/GameBehaviour.h"
#include "core/events/WeakDelegate.h"
#include "core/events/WeakRef.h"
#include "core/helpers/BitMatrix2D.h"
#include "core/helpers/BitMatrixAdditive2D.h"
#include "core/properties/EventedProperty.h"
#include "engine/physics/Ray.h"
#include "engine/scene/Ref.h"
#include "view/world/environment/V_EnvGridModifier.h"
#include "view/world/environment/V_GridRenderer.h"

namespace Engine {
class BoxCollider;
}
namespace GameModels {
class BM_EnvGrid;
}
class IPlaceableObject;
class V_EnvBaseEntity;
class V_EnvGridMeshHidable;
class V_EnvObject;

class V_EnvGrid : public CoreGame::GameBehaviour {
 public:
  using ModelProperty = CoreGame::IEventedProperty<V_EnvGrid, GameModels::BM_EnvGrid*>;
  using EnvObjectsTable = std::vector<std::pair<uint32_t, V_EnvObject*>>;

  V_EnvGrid();
  ~V_EnvGrid() override;

  GameModels::BM_EnvGrid* CurrentModel() const { return currentModel.Value(); }
  ModelProperty& CurrentModelProperty() { return currentModel; }
  uint32_t GridInvID() const;
  const std::vector<std::string>& GridGroupIds() const { return gridGroupIds; }
  const client_view_data::ViewData_EnvGridDescr* GridViewDescr() const { return gridViewDescr; }
  // In order of addition.
  const EnvObjectsTable& EnvObjects() const { return envObjects; }
  V_EnvBaseEntity* ParentBaseEntry() const { return parentBaseEntry.Target(); }
  glm::vec2 RealSize() const { return realSize; }
  glm::vec2 RealSizeOffset() const { return realSizeOffset; }
  Engine::BoxCollider* BoundCollider() const { return boundCollider; }
  bool IsSlotable() const;
  // The model config's group; NullReferenceException while unmounted.
  config_game::EnvGridGroupType GroupType() const;
  // Cells (x columns, y rows) and cell size of the last mount.
  glm::ivec2 GridSize() const { return gridSize; }
  float TileSize() const { return tileSize; }

  void MountData(GameModels::BM_EnvGrid* model);
  void Disable();

  void AddEnvObject(V_EnvObject& envObj);
  void RemoveEnvObject(V_EnvObject& envObj);

  // The footprint's lowest cell for an object centred at `pos`; halves go to
  // the even neighbour.
  glm::ivec2 ToGridPos(const glm::vec3& pos, glm::vec2 objRealSizeOffset) const;
  // The world centre of a footprint whose lowest cell is `gridPos`.
  glm::vec3 FromGridPos(glm::ivec2 gridPos, glm::vec2 objRealSizeOffset) const;
  glm::vec3 ObjectToGrid(const glm::vec3& pos, const IPlaceableObject& envObject) const;
  glm::vec3 ObjectToGridWithClamp(const glm::vec3& pos, const IPlaceableObject& envObject) const;
  // The ray's hit on the grid plane, trying the reversed ray when the ray
  // points away; a ray parallel to the plane or starting on it is an
  // InvalidOperationException.
  glm::vec3 RaycastToGridPlane(const Engine::Ray& ray) const;
  glm::vec3 ClampPosByOffset(const glm::vec3& pos, glm::vec2 offset) const;

  void UpdateObjectFitMask(const glm::vec3& desiredPosition, IPlaceableObject& placableObject);
  void UpdateObjectFitMask(glm::ivec2 gridPos, IPlaceableObject& placableObject);

  bool HaveAnyEmptySlotImpl(const V_EnvObject* ignoreObject) const;
  bool HaveAnyEmptySlotFullEntityCheck(const V_EnvObject* ignoreObject) const;

  void AddOccupiedMask(glm::ivec2 gridPos, glm::ivec2 gridSize);
  void RemoveOccupiedMask(glm::ivec2 gridPos, glm::ivec2 gridSize);
  void AddOccupiedMask(IPlaceableObject& envObject);
  void RemoveOccupiedMask(IPlaceableObject& envObject);

  void AddExternalModifiers(const std::vector<ModifySection>& modifySections);
  void RemoveExternalModifiers(const std::vector<ModifySection>& modifySections);

  // Display.
  void UpdateGrid();
  void RefreshGridView();
  void MarkGridByMask();
  void UpdateEditObjectRegion(V_EnvObject* envObject);
  void ResetEditObjectRegion();
  const V_GridRenderer& GridRenderer() const { return gridRenderer; }
  V_EnvGridMeshHidable* MeshHidable() const { return vEnvGridMeshHidable.get(); }
  bool IsEnvObjectsVisible() const { return isEnvObjectsVisible; }
  // Hides the objects on the grid when a camera at `cameraPosition` sees
  // the grid's back, shows them again when it sees its front.
  void UpdateEnvObjectsVisibility(const glm::vec3& cameraPosition);

  // Where an object entering the grid starts: the camera pivot (for a wall
  // object, the camera's ray to the pivot on the grid plane), clamped into
  // the grid.
  glm::vec3 EnterObjectToGrid(const IPlaceableObject& envObject) const;

  // Mask reads (false while never mounted).
  bool IsStartOccupied(int32_t x, int32_t y) const;
  bool IsObjectOccupied(int32_t x, int32_t y) const;
  bool IsNothing(int32_t x, int32_t y) const;

  std::string ToString() const;

  void Describe(Engine::FieldVisitor& v) override;

  // Scene values.
  Engine::Ref<V_EnvGridModifier> gridModifiers;
  std::vector<std::string> gridGroupIds;

 protected:
  void OnConstructed() override;
  void InitialPrepare() override;
  void ClearBeforeDespawn() override;

 private:
  void PaintSlotGrid();
  void ClearPrevModel();
  void UpdateExternalModidiers();
  void OnTagsAdded(const std::vector<std::string>& tags);
  void OnTagsRemoved(const std::vector<std::string>& tags);
  glm::vec3 ToLocal(const glm::vec3& world) const;
  glm::vec3 ToWorld(const glm::vec3& local) const;
  static float CheckedCellSize(float cellSize);

  CoreGame::EventedProperty<V_EnvGrid, GameModels::BM_EnvGrid*> currentModel{
      static_cast<GameModels::BM_EnvGrid*>(nullptr)};
  const client_view_data::ViewData_EnvGridDescr* gridViewDescr = nullptr;
  EnvObjectsTable envObjects;
  // One storage per object on the grid: its edit-flag subscription.
  std::vector<std::pair<uint32_t, std::unique_ptr<CoreGame::WeakCallbacksStorage>>>
      editModeListeners;
  CoreGame::WeakRef<V_EnvBaseEntity> parentBaseEntry;
  glm::ivec2 gridSize{0};
  float tileSize = 0.0f;
  glm::vec2 realSize{0.0f};
  glm::vec2 realSizeOffset{0.0f};
  Engine::BoxCollider* boundCollider = nullptr;
  std::optional<CoreGame::BitMatrix2D> startOccupiedMask;
  std::optional<CoreGame::BitMatrixAdditive2D> objectsMask;
  std::optional<CoreGame::BitMatrix2D> nothingMask;
  std::vector<const ModifySection*> externalModifiers;
  CoreGame::WeakCallbacksStorage modelCallbacks;
  V_GridRenderer gridRenderer;
  std::unique_ptr<V_EnvGridMeshHidable> vEnvGridMeshHidable;
  CoreGame::WeakRef<V_EnvObject> currentEditObject;
  bool isEnvObjectsVisible = true;
};
