#include "view/world/visual/V_VisualSystem.h"

#include <algorithm>

#include "core/Exceptions.h"
#include "core/view/CameraManager.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Transform.h"
#include "schemas/view_rules/VisualEffects.h"
#include "shell/config/ClientConfigsAccessor.h"
#include "shell/resources/ResourceManager.h"
#include "view/world/ui/IUI_Manager.h"
#include "view/world/visual/SD_VisualEffectsData.h"
#include "view/world/visual/V_BezierCurveVisualEffect.h"
#include "view/world/visual/V_SimpleMoveVisualEffect.h"

namespace {

const glm::quat cIdentity(1.0f, 0.0f, 0.0f, 0.0f);

const client_visualEffect_data::ViewDataVisualEffectsCollection& ViewData() {
  const auto* accessor = CoreGameImpl::ClientConfigsAccessor::Instance();
  const auto* effects = accessor == nullptr ? nullptr : accessor->VisualEffectsData();
  if (effects == nullptr)
    throw CoreGame::NullReferenceException("The client configs hold no visual effects data.");
  return *effects;
}

}  // namespace

V_VisualSystem::V_VisualSystem() = default;

V_VisualSystem::~V_VisualSystem() {
  if (IV_VisualSystem::Instance() == this)
    IV_VisualSystem::SetInstance(nullptr);
}

void V_VisualSystem::InitialPrepare() {
  targetsCache.clear();
  for (V_VisualEffectTarget& target : targets) {
    if (!targetsCache.emplace(target.Name, &target).second)
      throw CoreGame::DuplicateKeyException(target.Name);
  }
  visualEffectsTypes.clear();
  RegisterVisualEffect<SD_VisualEffect, V_VisualEffect>();
  RegisterVisualEffect<SD_SimpleMoveVisualEffect, V_SimpleMoveVisualEffect>();
  RegisterVisualEffect<SD_BezierCurveVisualEffect, V_BezierCurveVisualEffect>();
  IV_VisualSystem::SetInstance(this);
}

void V_VisualSystem::ClearBeforeDestroy() {
  if (IV_VisualSystem::Instance() == this)
    IV_VisualSystem::SetInstance(nullptr);
  SceneComponentSingleton::ClearBeforeDestroy();
}

void V_VisualSystem::OnUpdate() {
  UpdateEffects();
}

void V_VisualSystem::UpdateEffects() {
  std::erase_if(visualEffects,
                [](const std::unique_ptr<V_VisualEffect>& e) { return e->IsCompleted(); });
  // By index: a completing effect may append the effect it chains to.
  for (size_t i = 0; i < visualEffects.size(); ++i)
    visualEffects[i]->Update();
  std::erase_if(moves, [](const V_EffectMove& move) { return move.IsDone(); });
}

void V_VisualSystem::StartMove(Engine::SceneObject& object,
                               std::vector<glm::vec3> wayPoints,
                               float delay,
                               float duration,
                               VisualEffectEase ease) {
  V_EffectMove move(object, std::move(wayPoints), delay, duration, ease);
  if (!move.IsDone())
    moves.push_back(std::move(move));
}

void V_VisualSystem::CreateVisualEffect(const std::string& visualEffectId,
                                        const glm::vec3& position,
                                        const glm::quat& rotation,
                                        eSpace effectSpace,
                                        Engine::SceneObject* parent,
                                        std::optional<SpawnedCallback> callback) {
  const auto& data = ViewRules::FindVisualEffect(ViewData(), visualEffectId);
  if (parent == nullptr)
    parent = effectSpace == eSpace::World ? &GetSceneObject() : VisualEffectsCanvas();
  std::string staticDataId = data.staticdataid();
  std::string targetId = data.targetid();
  CoreGameImpl::ResourceManager::Load<Engine::SceneObject>(
      data.prefabpath(), WeakCallbacks(),
      [this, position, rotation, staticDataId = std::move(staticDataId),
       targetId = std::move(targetId), callback = std::move(callback)](Engine::SceneObject* go) {
        if (go == nullptr)
          return;
        Engine::Transform& node = go->GetTransform();
        node.SetPosition(position);
        node.SetRotation(rotation);
        CreateVisualEffect_Impl(staticDataId, *go,
                                targetId.empty() ? nullptr : GetTarget(targetId));
        if (callback)
          callback->Invoke(go);
      },
      parent);
}

void V_VisualSystem::CreateVisualEffect_Impl(const std::string& staticDataId,
                                             Engine::SceneObject& visualObject,
                                             V_VisualEffectTarget* target) {
  const SD_VisualEffect& record = SD_VisualEffectsData::Find(staticDataId);
  const auto it = visualEffectsTypes.find(std::type_index(typeid(record)));
  if (it == visualEffectsTypes.end())
    throw CoreGame::Exception("Visual effect type didn't register for '" +
                              std::string(typeid(record).name()) + "'!");
  visualEffects.push_back(it->second(record, visualObject, target));
}

V_VisualEffectTarget* V_VisualSystem::GetTarget(const std::string& name) {
  const auto it = targetsCache.find(name);
  return it == targetsCache.end() ? nullptr : it->second;
}

Engine::SceneObject* V_VisualSystem::VisualEffectsCanvas() const {
  CoreGame::IUI_Manager* ui = CoreGame::IUI_Manager::Instance();
  return ui == nullptr ? nullptr : ui->VisualEffectsCanvas();
}

void V_VisualSystem::SpawnBeforeOpenChestEffect(Engine::Transform& node) {
  CreateVisualEffect(cChestEffect_BeforeOpen, node.Position(), node.Rotation(), eSpace::World,
                     &node.GetSceneObject());
}
void V_VisualSystem::SpawnOpenChestEffect(Engine::Transform& node) {
  CreateVisualEffect(cChestEffect_Open, node.Position(), node.Rotation(), eSpace::World,
                     &node.GetSceneObject());
}
void V_VisualSystem::SpawnChestGiftsBottomGlowEffect(Engine::Transform& node) {
  CreateVisualEffect(cChestGiftEffect_BottomGlow, node.Position(), node.Rotation(), eSpace::World,
                     &node.GetSceneObject());
}
void V_VisualSystem::SpawnClickChestEffect(Engine::Transform& node) {
  CreateVisualEffect(cChestEffect_Click, node.Position(), node.Rotation(), eSpace::World,
                     &node.GetSceneObject());
}
void V_VisualSystem::SpawnEnvObjDropEffect(const glm::vec3& position) {
  CreateVisualEffect(cEnvObjEffect_Drop, position, cIdentity, eSpace::World);
}
void V_VisualSystem::SpawnAddIngredientToHandEffect(const glm::vec3& position) {
  CreateVisualEffect(cAddIngredientToHand, position, cIdentity, eSpace::UI);
}
void V_VisualSystem::SpawnOrderCompletedVisualEffect(
    const CoreGame::WeakRef<Engine::Transform>& owner) {
  Engine::Transform* node = owner.Target();
  if (node == nullptr)
    return;
  CreateVisualEffect(cOrderCompleted, node->Position(), cIdentity, eSpace::World);
}

void V_VisualSystem::SpawnWorldEffect(const std::string& effectId, const glm::vec3& position) {
  CreateVisualEffect(effectId, position, cIdentity, eSpace::World);
}

glm::vec3 V_VisualSystem::WorldToScreenPosition(const glm::vec3& world) const {
  return CoreGame::CameraManager::Instance().MainCamera().WorldToScreenPoint(world);
}

glm::vec3 V_VisualSystem::ScreenToUIPosition(const glm::vec3& screen) const {
  CoreGame::IUI_Manager* ui = CoreGame::IUI_Manager::Instance();
  if (ui != nullptr)
    return ui->ScreenToUIPosition(screen);
  // No UI camera: the overlay UI lives in screen space.
  return glm::vec3(screen.x, screen.y, 1.0f);
}

glm::vec3 V_VisualSystem::WorldToUIPosition(const glm::vec3& world) const {
  return ScreenToUIPosition(WorldToScreenPosition(world));
}

glm::vec2 V_VisualSystem::UIToScreenPosition(const glm::vec3& ui) const {
  Engine::Camera* camera = CoreGame::CameraManager::Instance().UiCamera();
  if (camera == nullptr)
    return glm::vec2(ui);
  return glm::vec2(camera->WorldToScreenPoint(ui));
}

bool V_VisualSystem::ScreenPointIsOnLeftScreenSide(const glm::vec3& screen) {
  return screen.x <= static_cast<float>(Engine::Screen::Width()) * 0.5f;
}

bool V_VisualSystem::UiPointIsOnLeftScreenSide(const glm::vec3& ui) const {
  return ScreenPointIsOnLeftScreenSide(glm::vec3(UIToScreenPosition(ui), 0.0f));
}

std::vector<glm::vec3> V_VisualSystem::GetBezier2Path(const glm::vec3& start,
                                                      const glm::vec3& end,
                                                      float curveValue,
                                                      const glm::vec3& curveAxis,
                                                      int wayPointsCount) {
  const float c = std::clamp(curveValue, 0.0f, 1.0f);
  const glm::vec3 middle = start + (end - start) * c;
  const float axisLength = glm::length(curveAxis);
  const glm::vec3 unit = axisLength > 0.00001f ? curveAxis / axisLength : glm::vec3(0.0f);
  const glm::vec3 control = middle + unit * glm::length(middle - start);
  std::vector<glm::vec3> points;
  if (wayPointsCount <= 0)
    return points;
  points.reserve(static_cast<size_t>(wayPointsCount));
  const float step = 1.0f / static_cast<float>(wayPointsCount);
  float t = 0.0f;
  for (int i = 0; i < wayPointsCount; ++i) {
    t += step;
    points.push_back(Bezier2Lerp(start, end, control, t));
  }
  return points;
}

glm::vec3 V_VisualSystem::Bezier2Lerp(const glm::vec3& start,
                                      const glm::vec3& end,
                                      const glm::vec3& curvePoint,
                                      float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  const float u = 1.0f - t;
  return u * u * start + 2.0f * t * u * curvePoint + t * t * end;
}

void V_VisualSystem::RegisterGlowEffect(V_GlowEffect& glow) {
  if (std::find(glowEffects.begin(), glowEffects.end(), &glow) == glowEffects.end())
    glowEffects.push_back(&glow);
}

void V_VisualSystem::UnregisterGlowEffect(V_GlowEffect& glow) {
  std::erase(glowEffects, &glow);
}
