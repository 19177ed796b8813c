#include "view/world/environment/V_EnvObject.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "core/Exceptions.h"
#include "core/helpers/TransformExtension.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "model/state/GameModelsRoot.h"
#include "model/state/environment/BM_EnvObject.h"
#include "model/state/environment/BM_Environments.h"
#include "shell/config/ClientConfigsAccessor.h"
#include "shell/styles/SD_EnvObject.h"
#include "view/world/environment/V_ConstantStorage.h"
#include "view/world/environment/V_EnvGrid.h"

V_EnvObject::V_EnvObject() = default;

V_EnvObject::~V_EnvObject() {
  KillLifeToken();
}

void V_EnvObject::Describe(Engine::FieldVisitor& v) {
  V_EnvBaseEntity::Describe(v);
  v.Field("hudOffset", hudOffset);
  v.Field("interactionCollidersContainer", interactionCollidersContainer);
  v.Field("grids", grids);
}

std::string V_EnvObject::EnvObjectTag(const std::string& typeId) {
  return "EnvObject_" + typeId;
}

void V_EnvObject::OnConstructed() {
  V_EnvBaseEntity::OnConstructed();
  childContentTransform =
      CoreGame::TransformExtension::FindRecursive(GetTransform(), cContentChildName);
}

void V_EnvObject::ClearBeforeDespawn() {
  V_EnvBaseEntity::ClearBeforeDespawn();
}

void V_EnvObject::InitStatic(const std::string& typeId, const CoreGameImpl::SD_EnvObject& data) {
  staticData = &data;
  envObjectTypeId = typeId;
  const config_game::EnvObjType& config = data.ConfigData();
  const int32_t sizeX = static_cast<int32_t>(config.sizex());
  const int32_t sizeY = static_cast<int32_t>(config.sizey());
  fitMask.emplace(sizeX, sizeY);
  initialGridSize = {sizeX, sizeY};
  const float cell = CoreGameImpl::ClientConfigsAccessor::GetGridCellSize(config.grouptype());
  initialRealSizeOffset =
      glm::vec2(cell * static_cast<float>(sizeX), cell * static_cast<float>(sizeY)) * 0.5f;
}

void V_EnvObject::MountData(GameModels::BM_EnvObject& model) {
  currentModel = CoreGame::WeakRef<GameModels::BM_EnvObject>(&model);

  const std::vector<uint32_t>& gridIds = model.EnvGridInvIDs();
  const size_t count = std::min(gridIds.size(), grids.Size());
  if (count > 0) {
    auto& modelGrids = GameModels::GameModelsRoot::BaseRoot().EnvironmentsModel().Grids();
    for (size_t i = 0; i < count; ++i) {
      const auto& elements = modelGrids.Elements();
      auto it = elements.find(gridIds[i]);
      if (it == elements.end())
        throw CoreGame::NullReferenceException("Element with " + std::to_string(gridIds[i]) +
                                               " not found.");
      if (V_EnvGrid* grid = grids[i])
        grid->MountData(it->second.get());
    }
  }

  RotationOnGrid = model.Rotation().Value();
  ApplyLocalRotation(RotationOnGrid);

  using TypeArg = GameModels::BM_EnvObject::IProp<std::string>::EventArg;
  model.EnvObjTypeId().ChangeEvent().AddListener(
      WeakCallbacks(),
      CoreGame::Callback<TypeArg>(
          this,
          [this](TypeArg changed) { OnTypeIdChanged(changed->PrevValue(), changed->Value()); }),
      false);

  const CoreGameImpl::SD_EnvObject& data = model.StaticData();
  std::vector<std::string> tags{EnvObjectTag(data.StyledTypeId())};
  if (data.StyledTypeId() != model.EnvObjTypeId().Value())
    tags.push_back(EnvObjectTag(data.TypeId()));
  RegisterDynamicGameTag(tags);
}

void V_EnvObject::OnTypeIdChanged(const std::string& previous, const std::string& current) {
  if (!previous.empty())
    UnregisterDynamicGameTag({EnvObjectTag(previous)});
  // The object stays findable under its new type.
  if (!current.empty())
    RegisterDynamicGameTag({EnvObjectTag(current)});
}

void V_EnvObject::ApplyLocalRotation(int32_t steps) {
  GetTransform().SetLocalRotation(
      glm::angleAxis(glm::radians(90.0f * static_cast<float>(steps)), glm::vec3(0, 1, 0)));
}

void V_EnvObject::EnableEditMode() {
  if (isEditModeEnabled.Value())
    return;
  const std::string edited(V_ConstantStorage::cEditedEnvObjectGameTag);
  RegisterDynamicGameTag({edited, edited + "_" + envObjectTypeId});
  isEditModeEnabled.SetValue(true);
}

void V_EnvObject::DisableEditMode() {
  if (!isEditModeEnabled.Value())
    return;
  const std::string edited(V_ConstantStorage::cEditedEnvObjectGameTag);
  UnregisterDynamicGameTag({edited, edited + "_" + envObjectTypeId});
  isEditModeEnabled.SetValue(false);
}

void V_EnvObject::ChangePosition(const glm::vec3& position,
                                 V_EnvGrid* grid,
                                 int32_t rotationStepsCount,
                                 bool isRealChange) {
  parentGrid = CoreGame::WeakRef<V_EnvGrid>(grid);
  GetTransform().SetPosition(position);
  RotationOnGrid = rotationStepsCount;
  ApplyLocalRotation(rotationStepsCount);
  if (isRealChange)
    InvokeChangePositionEvent();
}

void V_EnvObject::InvokeChangePositionEvent() {
  changePositionEvent.Invoke(this);
  for (size_t i = 0; i < grids.Size(); ++i) {
    V_EnvGrid* grid = grids[i];
    if (grid == nullptr)
      continue;
    // A listener may move objects off the grid: walk a copy.
    const V_EnvGrid::EnvObjectsTable standing = grid->EnvObjects();
    for (const auto& [id, view] : standing)
      view->InvokeChangePositionEvent();
  }
}

bool V_EnvObject::CanMove() const {
  GameModels::BM_EnvObject* model = CurrentModel();
  return model != nullptr && model->CanMove().Value();
}

glm::ivec2 V_EnvObject::GridSize() const {
  return IsSideways() ? glm::ivec2(initialGridSize.y, initialGridSize.x) : initialGridSize;
}

glm::vec2 V_EnvObject::RealSizeOffset() const {
  return IsSideways() ? glm::vec2(initialRealSizeOffset.y, initialRealSizeOffset.x)
                      : initialRealSizeOffset;
}

Engine::Transform& V_EnvObject::PlaceableTransform() const {
  return GetTransform();
}

config_game::EnvGridGroupType V_EnvObject::EnvGridGroupType() const {
  if (staticData == nullptr)
    throw CoreGame::NullReferenceException("The object view has no static data.");
  return staticData->ConfigData().grouptype();
}

V_EnvFitMask& V_EnvObject::FitMask() {
  if (!fitMask)
    throw CoreGame::NullReferenceException("The object view has no fit mask.");
  return *fitMask;
}

glm::ivec2 V_EnvObject::CorrectPosByRotate(int32_t x, int32_t y) const {
  return IsSideways() ? glm::ivec2(y, x) : glm::ivec2(x, y);
}

void V_EnvObject::MarkOccupiedMask(uint32_t gridUniqueId, glm::ivec2 gridPos, glm::ivec2 size) {
  occupiedMasksInfo.push_back(OccipiedMaskInfo{gridUniqueId, gridPos, size});
}

bool V_EnvObject::IsPlacedInSlotableGrid() const {
  return staticData != nullptr && staticData->IsPlacedInSlotableGrid();
}

bool V_EnvObject::AnyGrid(const std::function<bool(V_EnvGrid&)>& predicate) {
  for (size_t i = 0; i < grids.Size(); ++i)
    if (V_EnvGrid* grid = grids[i]; grid != nullptr && predicate(*grid))
      return true;
  return false;
}
