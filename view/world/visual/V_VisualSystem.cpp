/*
 * Spawns effects from config ids and ticks them until they complete. The Spawn methods choose an
 * id, a position and a space and lead to CreateVisualEffect, which loads the prefab and, on
 * arrival, builds the effect through the factory registered for its record type. InitialPrepare
 * has to run first: it fills the target lookup and the factories, and subscribes to placed objects
 * and the model's tasks, whose events then trigger spawns. Weak callback storages end those
 * subscriptions with this system, the model or the task.
 */
#include "view/world/visual/V_VisualSystem.h"

#include <algorithm>

#include "config_game/config_env_objects.pb.h"
#include "config_game/config_events_types.pb.h"
#include "config_game/config_recipe_types.pb.h"
#include "config_game/config_task_system.pb.h"

#include "core/Exceptions.h"
#include "core/app/AppState.h"
#include "core/logging/LogManager.h"
#include "core/view/CameraManager.h"
#include "engine/platform/Clock.h"
#include "engine/platform/RecycledBlocks.h"
#include "engine/platform/Screen.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "model/commerce/BM_RewardList.h"
#include "model/commerce/BM_RewardToken.h"
#include "model/state/BM_Productions.h"
#include "model/state/BM_Recipe.h"
#include "model/state/BM_Root.h"
#include "model/state/GameModelsRoot.h"
#include "model/subtasks/BM_SubTask_Order.h"
#include "model/tasks/BM_CombinedTaskGroup.h"
#include "model/tasks/BM_CombinedTaskGroupEntry.h"
#include "model/tasks/BM_CombinedTaskGroups.h"
#include "model/tasks/BM_Task.h"
#include "model/tasks/BM_TaskDetails.h"
#include "model/tasks/BM_Tasks.h"
#include "schemas/view_rules/VisualEffects.h"
#include "shell/config/ClientConfigsAccessor.h"
#include "shell/config/GameConfigsAccessor.h"
#include "shell/resources/ResourceManager.h"
#include "shell/styles/SD_EnvObject.h"
#include "view/world/environment/V_EnvGrid.h"
#include "view/world/environment/V_EnvManager.h"
#include "view/world/environment/V_EnvObject.h"
#include "view/world/environment/V_EnvObject_Prod.h"
#include "view/world/ui/IUI_CommonIcons.h"
#include "view/world/ui/IUI_Element.h"
#include "view/world/ui/IUI_Manager.h"
#include "view/world/visual/SD_VisualEffectsData.h"
#include "view/world/visual/V_BezierCurveVisualEffect.h"
#include "view/world/visual/V_SimpleMoveVisualEffect.h"

namespace {

// glm::quat takes w first, so this is no rotation.
const glm::quat cIdentity(1.0f, 0.0f, 0.0f, 0.0f);

// Throws when the client configs are not there yet or hold no effects, so callers can use the
// reference without a check.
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
  // Gone from the seam's slot before anything else goes.
  KillLifeToken();
}

void V_VisualSystem::Describe(Engine::FieldVisitor& visitor) {
  SceneComponentSingleton::Describe(visitor);
  visitor.Field("targets", targets);
  visitor.Field("glowProfile", glowProfile.name);
  visitor.Field("glowProfileFadeIn", glowProfile.fadeInDuration);
  visitor.Field("glowProfileFadeOut", glowProfile.fadeOutDuration);
  visitor.Field("uiGlowMaterial", uiGlowMaterial);
  visitor.Field("uiGlowMaterial_BW", uiGlowMaterial_BW);
}

void V_VisualSystem::Validate() {
  SceneComponentSingleton::Validate();
  for (V_VisualEffectTarget& target : targets)
    target.Validate(Name());
}

void V_VisualSystem::InitialPrepare() {
  // The map stores pointers to the elements of targets, so that list must not be resized or
  // reordered while the map is in use.
  targetsCache.clear();
  for (V_VisualEffectTarget& target : targets) {
    // emplace refuses a name already present; throwing here keeps one of two equal names from
    // being ignored silently.
    if (!targetsCache.emplace(target.Name, &target).second)
      throw CoreGame::DuplicateKeyException(target.Name);
  }
  visualEffectsTypes.clear();
  // Each line pairs a record type with the effect class built for it. A new record type needs its
  // line here, or CreateVisualEffect_Impl throws when it meets one.
  RegisterVisualEffect<SD_VisualEffect, V_VisualEffect>();
  RegisterVisualEffect<SD_SimpleMoveVisualEffect, V_SimpleMoveVisualEffect>();
  RegisterVisualEffect<SD_BezierCurveVisualEffect, V_BezierCurveVisualEffect>();
  // The level's scene outlives a reload: each new model's tasks are followed.
  modelFollower.Follow([this] { FollowTasks(); });
  if (V_EnvManager::IsAlive()) {
    using Views = V_EnvManager::EnvObjectsDictionary::Map;
    V_EnvManager::Instance().EnvObjects().AddedEvent().AddListener(
        WeakCallbacks(), CoreGame::Callback<const Views&>(this, [this](const Views& added) {
          for (const auto& [id, view] : added) {
            if (view == nullptr)
              continue;
            // Stays ahead of the loaded-state check: appliances built while loading still need
            // their use and skip listeners.
            TrySetProdObjectEffect(*view);
            // Objects built while loading give no beauty effect.
            if (CoreGame::AppState::IsStateLoaded())
              TrySpawnBeautyEffect(*view);
          }
        }));
  }
}

// Walks down from groups to entries to tasks by nesting listeners: each added group gets a
// listener for its entries, and each added entry one for its tasks. All three levels register in
// the follower's storage, so one release of that storage drops the whole chain. A null element is
// skipped at each level.
void V_VisualSystem::FollowTasks() {
  namespace Tasks = GameModels::Base::Tasks;
  using Groups = std::vector<std::shared_ptr<Tasks::BM_CombinedTaskGroup>>;
  using Entries = std::vector<std::shared_ptr<Tasks::BM_CombinedTaskGroupEntry>>;
  using TaskList = std::vector<std::shared_ptr<Tasks::BM_Task>>;
  if (!GameModels::GameModelsRoot::WasDestroyed())
    GameModels::GameModelsRoot::BaseRoot()
        .Tasks()
        .TasksGroups()
        .TaskGroups()
        .AddedEvent()
        .AddListener(
            modelFollower.Callbacks(),
            CoreGame::Callback<const Groups&>(this, [this](const Groups& groups) {
              for (const auto& group : groups)
                if (group != nullptr)
                  group->GroupEntries().AddedEvent().AddListener(
                      modelFollower.Callbacks(),
                      CoreGame::Callback<const Entries&>(this, [this](const Entries& entries) {
                        for (const auto& entry : entries)
                          if (entry != nullptr)
                            entry->EntryTasks().AddedEvent().AddListener(
                                modelFollower.Callbacks(), CoreGame::Callback<const TaskList&>(
                                                               this, [this](const TaskList& tasks) {
                                                                 for (const auto& task : tasks)
                                                                   if (task != nullptr)
                                                                     AddTaskListeners(*task);
                                                               }));
                      }));
            }));
}

void V_VisualSystem::ClearBeforeDestroy() {
  // The model subscriptions and the pending loads go before the base class cleans up, because
  // their callbacks capture this.
  modelFollower.Stop();
  effectLoads.Clear();
  // Cleared loads no longer call back to lower the count, so it is reset by hand; a leftover count
  // would keep later loads from reaching zero.
  waitingEffectLoads = 0;
  SceneComponentSingleton::ClearBeforeDestroy();
}

void V_VisualSystem::OnUpdate() {
  UpdateEffects();
}

void V_VisualSystem::UpdateEffects() {
  // Effects that completed in the last cycle are removed here, before the loop, so the list does
  // not shrink while it is being walked. The list holds pointers, so an append that reallocates it
  // does not move the effect whose Update is running.
  std::erase_if(visualEffects,
                [](const std::unique_ptr<V_VisualEffect>& e) { return e->IsCompleted(); });
  // By index: a completing effect may append the effect it chains to.
  for (size_t i = 0; i < visualEffects.size(); ++i)
    visualEffects[i]->Update();
  std::erase_if(moves, [](const V_EffectMove& move) { return move.IsDone(); });
}

void V_VisualSystem::StartMove(Engine::SceneObject& object,
                               Engine::PathPoints wayPoints,
                               float delay,
                               float duration,
                               VisualEffectEase ease) {
  V_EffectMove move(object, std::move(wayPoints), delay, duration, ease);
  // A move that is done as soon as it is built is not stored.
  if (!move.IsDone())
    moves.push_back(std::move(move));
}

// Kills the moves but leaves the entries in place; UpdateEffects erases those that report being
// done. This lets an effect call it from inside its own Update.
void V_VisualSystem::EndMovesOf(const Engine::SceneObject& object) {
  for (V_EffectMove& move : moves)
    if (move.Moves(object))
      move.Kill();
}

// Starts a prefab load and finishes the spawn when the object arrives, which may be after this
// call returns. The position is applied as a world transform position, so for UI space it must
// already be a UI position. An explicit parent overrides the choice made from effectSpace.
void V_VisualSystem::CreateVisualEffect(const std::string& visualEffectId,
                                        const glm::vec3& position,
                                        const glm::quat& rotation,
                                        eSpace effectSpace,
                                        Engine::SceneObject* parent,
                                        std::optional<SpawnedCallback> callback) {
  const auto& data = ViewRules::FindVisualEffect(ViewData(), visualEffectId);
  if (parent == nullptr)
    parent = effectSpace == eSpace::World ? &GetSceneObject() : VisualEffectsCanvas();
  // Copied out of the config record, so the callback does not depend on that record still being
  // there when the load ends.
  std::string staticDataId = data.staticdataid();
  std::string targetId = data.targetid();
  // Raised before Load, so a callback that runs inside Load finds itself counted. With two loads
  // waiting, the first arrival lowers 2 to 1 and clears nothing; the second reaches 0 and empties
  // the storage.
  ++waitingEffectLoads;
  try {
    CoreGameImpl::ResourceManager::Load<Engine::SceneObject>(
        data.prefabpath(), effectLoads,
        [this, position, rotation, staticDataId = std::move(staticDataId),
         targetId = std::move(targetId), callback = std::move(callback)](Engine::SceneObject* go) {
          if (go != nullptr) {
            Engine::Transform& node = go->GetTransform();
            // Placed before the effect is built, so code that reads the object's position sees the
            // spawn point.
            node.SetPosition(position);
            node.SetRotation(rotation);
            // An unnamed target and a name missing from the lookup both give null; the base effect
            // then uses its own position as the target point.
            CreateVisualEffect_Impl(staticDataId, *go,
                                    targetId.empty() ? nullptr : GetTarget(targetId));
            // Runs after the effect exists, and only for an object that did load, so the callback
            // may use the pointer without a check.
            if (callback)
              callback->Invoke(go);
          }
          // Last: clearing ends this record too.
          if (--waitingEffectLoads == 0)
            effectLoads.Clear();
        },
        parent);
  } catch (...) {
    // No arrival will lower the count for a load that failed to start, so it is taken back before
    // the error goes on to the caller.
    --waitingEffectLoads;
    throw;
  }
}

// Builds the effect for an object that already exists. Both a finished load and a chained effect
// come through here, the latter with the object and target of the effect before it.
void V_VisualSystem::CreateVisualEffect_Impl(const std::string& staticDataId,
                                             Engine::SceneObject& visualObject,
                                             V_VisualEffectTarget* target) {
  const SD_VisualEffect& record = SD_VisualEffectsData::Find(staticDataId);
  // typeid on a reference to a polymorphic record gives its real type, not SD_VisualEffect, and
  // that type selects the factory.
  const auto it = visualEffectsTypes.find(std::type_index(typeid(record)));
  if (it == visualEffectsTypes.end())
    throw CoreGame::Exception("Visual effect type didn't register for '" +
                              std::string(typeid(record).name()) + "'!");
  // May run in the middle of UpdateEffects; the loop there reads the size on each step, so the new
  // effect gets its first update in the same cycle.
  visualEffects.push_back(it->second(record, visualObject, target));
}

// Null for an unknown name, which callers treat as an effect without a target.
V_VisualEffectTarget* V_VisualSystem::GetTarget(const std::string& name) {
  const auto it = targetsCache.find(name);
  return it == targetsCache.end() ? nullptr : it->second;
}

// Without a UI manager this is null, and a UI effect is then loaded with a null parent.
Engine::SceneObject* V_VisualSystem::VisualEffectsCanvas() const {
  CoreGame::IUI_Manager* ui = CoreGame::IUI_Manager::Instance();
  return ui == nullptr ? nullptr : ui->VisualEffectsCanvas();
}

// The chest effects are parented to the node's own object, so they follow it and go with it. World
// space plays no part in choosing the parent here, since one is given.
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
// With no parent given, a world effect hangs under this system's object and does not depend on
// what was dropped.
void V_VisualSystem::SpawnEnvObjDropEffect(const glm::vec3& position) {
  CreateVisualEffect(cEnvObjEffect_Drop, position, cIdentity, eSpace::World);
}
// The position is taken as a UI position; no conversion happens on the way to the canvas.
void V_VisualSystem::SpawnAddIngredientToHandEffect(const glm::vec3& position) {
  CreateVisualEffect(cAddIngredientToHand, position, cIdentity, eSpace::UI);
}
void V_VisualSystem::SpawnOrderCompletedVisualEffect(
    const CoreGame::WeakRef<Engine::Transform>& owner) {
  // The owner is held weakly and may be gone by now; there is then no place to show the effect.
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

// Goes through the screen: the main camera projects the point, then the UI manager places it in UI
// space.
glm::vec3 V_VisualSystem::WorldToUIPosition(const glm::vec3& world) const {
  return ScreenToUIPosition(WorldToScreenPosition(world));
}

// The way back from UI to screen. Without a UI camera the UI already lives in screen space, so
// only the depth is dropped.
glm::vec2 V_VisualSystem::UIToScreenPosition(const glm::vec3& ui) const {
  Engine::Camera* camera = CoreGame::CameraManager::Instance().UiCamera();
  if (camera == nullptr)
    return glm::vec2(ui);
  return glm::vec2(camera->WorldToScreenPoint(ui));
}

// The exact middle counts as left: on a screen 1920 wide, 960 is left and 961 is right.
bool V_VisualSystem::ScreenPointIsOnLeftScreenSide(const glm::vec3& screen) {
  return screen.x <= static_cast<float>(Engine::Screen::Width()) * 0.5f;
}

bool V_VisualSystem::UiPointIsOnLeftScreenSide(const glm::vec3& ui) const {
  return ScreenPointIsOnLeftScreenSide(glm::vec3(UIToScreenPosition(ui), 0.0f));
}

namespace {

// Samples a quadratic curve whose control point stands off the line from start to end. From
// (0,0,0) to (10,0,0) with curveValue 0.5 and axis (0,2,0), middle is (5,0,0) and control (5,5,0);
// two way points then give (5,2.5,0) and (10,0,0). The template lets both output containers share
// this code.
template <class Points>
void FillBezier2Path(const glm::vec3& start,
                     const glm::vec3& end,
                     float curveValue,
                     const glm::vec3& curveAxis,
                     int wayPointsCount,
                     Points& points) {
  points.clear();
  const float c = std::clamp(curveValue, 0.0f, 1.0f);
  const glm::vec3 middle = start + (end - start) * c;
  const float axisLength = glm::length(curveAxis);
  // Only the direction of the axis counts. One of nearly zero length would divide by almost
  // nothing, so it becomes zero and the path runs along the straight line.
  const glm::vec3 unit = axisLength > 0.00001f ? curveAxis / axisLength : glm::vec3(0.0f);
  // The bulge grows with the distance from start to middle, so a curveValue of 0 gives no bulge
  // and 1 the widest.
  const glm::vec3 control = middle + unit * glm::length(middle - start);
  // points was cleared before this, so a count of zero or less gives an empty path and the
  // division below is not reached.
  if (wayPointsCount <= 0)
    return;
  points.reserve(static_cast<size_t>(wayPointsCount));
  const float step = 1.0f / static_cast<float>(wayPointsCount);
  float t = 0.0f;
  for (int i = 0; i < wayPointsCount; ++i) {
    // Stepped before sampling: the start point is left out, as the object is already there, and
    // the last sample is the end. Four points use t 0.25, 0.5, 0.75 and 1.
    t += step;
    points.push_back(V_VisualSystem::Bezier2Lerp(start, end, control, t));
  }
}

}  // namespace

std::vector<glm::vec3> V_VisualSystem::GetBezier2Path(const glm::vec3& start,
                                                      const glm::vec3& end,
                                                      float curveValue,
                                                      const glm::vec3& curveAxis,
                                                      int wayPointsCount) {
  std::vector<glm::vec3> points;
  FillBezier2Path(start, end, curveValue, curveAxis, wayPointsCount, points);
  return points;
}

// Fills a container the caller supplies; what it held before is replaced.
void V_VisualSystem::GetBezier2Path(const glm::vec3& start,
                                    const glm::vec3& end,
                                    float curveValue,
                                    const glm::vec3& curveAxis,
                                    int wayPointsCount,
                                    Engine::PathPoints& into) {
  FillBezier2Path(start, end, curveValue, curveAxis, wayPointsCount, into);
}

glm::vec3 V_VisualSystem::Bezier2Lerp(const glm::vec3& start,
                                      const glm::vec3& end,
                                      const glm::vec3& curvePoint,
                                      float t) {
  // Also catches a sum of steps that rounding has pushed slightly above 1.
  t = std::clamp(t, 0.0f, 1.0f);
  const float u = 1.0f - t;
  // The three weights add up to 1, so the point stays within the triangle of start, control and
  // end. At t 0.25 they are 0.5625, 0.375 and 0.0625.
  return u * u * start + 2.0f * t * u * curvePoint + t * t * end;
}

// Stores a plain pointer and takes no ownership, so a glow has to unregister before it is
// destroyed. Registering twice keeps one entry.
void V_VisualSystem::RegisterGlowEffect(V_GlowEffect& glow) {
  if (std::find(glowEffects.begin(), glowEffects.end(), &glow) == glowEffects.end())
    glowEffects.push_back(&glow);
}

// Does nothing for a glow that is not in the list.
void V_VisualSystem::UnregisterGlowEffect(V_GlowEffect& glow) {
  std::erase(glowEffects, &glow);
}

namespace {

CoreGame::ILog& VisualSystemLog() {
  static const auto log = CoreGame::LogManager::GetLogger("V_VisualSystem");
  return *log;
}

}  // namespace

// Spawns a UI effect and writes its label once the object has loaded. Label and icon name are
// moved into the callback because the load can end after the caller's strings are gone. The
// callback lives in effectLoads too, which is why that storage is emptied only when no load is
// waiting.
void V_VisualSystem::LabelOnArrival(const std::string& effectId,
                                    const glm::vec3& uiPosition,
                                    std::string label,
                                    std::optional<std::string> icon) {
  CreateVisualEffect(
      effectId, uiPosition, cIdentity, eSpace::UI, nullptr,
      SpawnedCallback(effectLoads,
                      [label = std::move(label), icon = std::move(icon)](Engine::SceneObject* go) {
                        auto* element = go->GetComponent<CoreGame::IUI_Element>();
                        // A prefab without a UI element still plays, just without a label.
                        if (element == nullptr)
                          return;
                        CoreGame::IUI_CommonIcons* icons = CoreGame::IUI_CommonIcons::Instance();
                        // The sprite is looked up on arrival; with no icon name or no icon source
                        // the label is mounted alone.
                        if (icon && icons != nullptr)
                          element->MountData(label, icons->GetSprite(*icon));
                        else
                          element->MountData(label);
                      }));
}

// The point comes in screen pixels and is converted first, as UI effects expect UI positions.
void V_VisualSystem::SpawnTestVisualEffect(const std::string& effectId,
                                           const glm::vec3& screenPoint) {
  CreateVisualEffect(effectId, ScreenToUIPosition(screenPoint), cIdentity, eSpace::UI);
}

void V_VisualSystem::SpawnEnergyDecreaseEffect(int32_t count, Engine::Transform* node) {
  LabelOnArrival(cEnergy_DecreaseEffect, GetObjectUIPosition(node), std::to_string(count));
}

void V_VisualSystem::SpawnBeautyVisualEffect(uint32_t count, const glm::vec3& uiPosition) {
  LabelOnArrival(cBeautyEffect, uiPosition, std::to_string(count));
}

// The effect is placed at position but parented to parent when one is given, so the two may
// differ. An object type with no effect id spawns nothing.
void V_VisualSystem::SpawnUseEnvObjVisualEffect(const std::string& objectTypeId,
                                                const glm::vec3& position,
                                                Engine::Transform* parent) {
  const std::string* id = ViewRules::UseEnvObjEffectId(ViewData(), objectTypeId, VisualSystemLog());
  if (id == nullptr)
    return;
  CreateVisualEffect(*id, position, cIdentity, eSpace::World,
                     parent != nullptr ? &parent->GetSceneObject() : nullptr);
}

void V_VisualSystem::SpawnSkipEnvObjCooldownVisualEffect(const std::string& objectTypeId,
                                                         const glm::vec3& position) {
  const std::string* id =
      ViewRules::SkipEnvObjCooldownEffectId(ViewData(), objectTypeId, VisualSystemLog());
  if (id == nullptr)
    return;
  // No parent is passed, so the effect stays under this system's object, unlike the use effect,
  // which can follow a holder.
  CreateVisualEffect(*id, position, cIdentity, eSpace::World);
}

// Sends out one labelled effect per reward token, all from the same UI point. A null or empty list
// does nothing, and a token without an effect is skipped while the others still fly.
void V_VisualSystem::SpawnRewardListVisualEffects(const GameModels::BM_RewardList* rewardList,
                                                  const glm::vec3& uiStart) {
  if (rewardList == nullptr || rewardList->IsEmpty())
    return;
  const auto& tokens = CoreGameImpl::GameConfigsAccessor::Instance()->Tokens();
  for (const auto& reward : rewardList->RewardsTokens()) {
    if (reward == nullptr)
      continue;
    const config_game::TokenType& token = tokens.Find(reward->ItemTypeId());
    const std::string* effectId = ViewRules::TokenRewardEffectId(ViewData(), token);
    if (effectId == nullptr) {
      // A reward with no flight is said, so that a token added later does
      // not go unseen.
      VisualSystemLog().Info("The reward token '" + reward->ItemTypeId() + "' has no fly effect.");
      continue;
    }
    const auto effect = ViewData().visualeffects().find(*effectId);
    // This only writes to the log: the effect is spawned below all the same.
    if (effect != ViewData().visualeffects().end() &&
        GetTarget(effect->second.targetid()) == nullptr)
      VisualSystemLog().Info("The reward token '" + reward->ItemTypeId() + "' flies to no target.");
    // The icon's name is taken now: the reward may be gone when the effect
    // arrives.
    LabelOnArrival(*effectId, uiStart, reward->GetUiCount(), reward->IconsData().small_icon());
  }
}

void V_VisualSystem::SpawnRewardFromObject(const GameModels::BM_RewardList* rewardList,
                                           Engine::Transform* node) {
  SpawnRewardListVisualEffects(rewardList, GetObjectUIPosition(node));
}

// Looks the recipe up in the current model; an id that is not there gives no effect.
void V_VisualSystem::SpawnRecipeBasedReward(uint32_t recipeTypeId, Engine::Transform* node) {
  const auto& recipes = GameModels::GameModelsRoot::BaseRoot().Productions().Recipes().Elements();
  const auto it = recipes.find(recipeTypeId);
  if (it == recipes.end() || it->second == nullptr)
    return;
  SpawnRewardFromObject(&it->second->RewardList(), node);
}

// Splits a beauty value into portions that add up to it, one effect each. With a step of 10, a
// value of 25 gives 10, 10 and 5. Zero gives an empty list.
std::vector<uint32_t> V_VisualSystem::BeautyPortions(uint32_t beauty) {
  std::vector<uint32_t> portions;
  if (beauty == 0)
    return portions;
  // Small values use a fixed step, so their number of effects grows with the value. From 60 on the
  // step itself grows instead, which holds the count down.
  const uint32_t step = beauty < 60
                            ? cBeautyEffectValue
                            : static_cast<uint32_t>(static_cast<float>(beauty) /
                                                    static_cast<float>(cBeautyMaxEffectsCount));
  while (beauty > 0) {
    // The last portion is cut to what is left; this also keeps the unsigned subtraction from
    // wrapping below zero.
    const uint32_t portion = std::min(beauty, step);
    portions.push_back(portion);
    beauty -= portion;
  }
  return portions;
}

// Objects with no static data, no decor part or a beauty of zero give nothing.
void V_VisualSystem::TrySpawnBeautyEffect(V_EnvObject& view) {
  const CoreGameImpl::SD_EnvObject* data = view.StaticData();
  if (data == nullptr || !data->ConfigData().has_decor())
    return;
  const std::vector<uint32_t> portions = BeautyPortions(data->ConfigData().decor().beauty());
  if (portions.empty())
    return;
  // Computed once, so all the portions start from the same point.
  const glm::vec3 start = GetObjectUIPosition(&view.GetTransform());
  for (uint32_t portion : portions)
    SpawnBeautyVisualEffect(portion, start);
}

// Only production objects have the use and skip events; for other objects the cast gives null and
// nothing is wired. The listeners sit in this system's own storage, so they end with it and not
// with a model reload.
void V_VisualSystem::TrySetProdObjectEffect(V_EnvObject& view) {
  auto* appliance = dynamic_cast<V_EnvObject_Prod*>(&view);
  if (appliance == nullptr)
    return;
  appliance->OnUseObjSuccess().AddListener(
      WeakCallbacks(), CoreGame::Callback<V_EnvObject_Prod*>(this, [this](V_EnvObject_Prod* used) {
        if (used != nullptr)
          OnUseEnvObj(*used);
      }));
  appliance->OnSkipEnvObjCooldown().AddListener(
      WeakCallbacks(),
      CoreGame::Callback<V_EnvObject_Prod*>(this, [this](V_EnvObject_Prod* skipped) {
        if (skipped != nullptr)
          OnSkipEnvObjCooldown(*skipped);
      }));
}

// The effect starts at the appliance's position but hangs under its effects holder; a null holder
// falls back to this system's object.
void V_VisualSystem::OnUseEnvObj(V_EnvObject_Prod& appliance) {
  SpawnUseEnvObjVisualEffect(appliance.EnvObjectTypeId(), appliance.GetTransform().Position(),
                             appliance.UseEffectsHolder());
}

void V_VisualSystem::OnSkipEnvObjCooldown(V_EnvObject_Prod& appliance) {
  SpawnSkipEnvObjCooldownVisualEffect(appliance.EnvObjectTypeId(),
                                      appliance.GetTransform().Position());
}

// Gives a start point in UI space for whatever node a caller has. Null means the centre of the
// screen, a RectTransform is taken to be in UI space already, and another node is projected
// through the main camera.
glm::vec3 V_VisualSystem::GetObjectUIPosition(Engine::Transform* node) const {
  if (node == nullptr)
    return ScreenToUIPosition(glm::vec3(static_cast<float>(Engine::Screen::Width()) * 0.5f,
                                        static_cast<float>(Engine::Screen::Height()) * 0.5f, 0.0f));
  if (dynamic_cast<Engine::RectTransform*>(node) != nullptr)
    return node->Position();
  return WorldToUIPosition(node->Position());
}

// Wires one task to the reward effects: each satisfied recipe of its orders shows that recipe's
// reward, and completion shows the order rewards, the tips and the task's own reward. The
// listeners reach the task through a weak reference, so they do not keep it alive.
void V_VisualSystem::AddTaskListeners(GameModels::Base::Tasks::BM_Task& task) {
  namespace Tasks = GameModels::Base::Tasks;
  using Order = GameModels::BM_SubTask_Order;
  CoreGame::WeakRef<Tasks::BM_Task> held(&task);
  // Asked at the time of the event, not now, so the effect starts from the owner the task has
  // then. A task that is gone gives null, and rewards then start from the screen centre.
  const auto owner = [held]() -> Engine::Transform* {
    Tasks::BM_Task* t = held.Target();
    return t == nullptr ? nullptr : t->TaskDetails().OwnerTransform();
  };
  // The task's records live in a storage of its own (a recycled block),
  // held by its one-shot going-listener: they end when the task goes, or
  // with the follower's storage, and nothing keeps a list of them.
  auto own = std::allocate_shared<CoreGame::WeakCallbacksStorage>(
      Engine::RecycledAllocator<CoreGame::WeakCallbacksStorage>());
  for (Order* order : task.TryFindSubTasks<Order>(true))
    order->OnRecipeSatisfy().AddListener(
        *own, CoreGame::Callback<uint32_t>(this, [this, owner](uint32_t recipeTypeId) {
          SpawnRecipeBasedReward(recipeTypeId, owner());
        }));
  using DoneArg = CoreGame::IEventedProperty<Tasks::BM_Task, bool>::EventArg;
  task.IsCompleted().ChangeEvent().AddListener(
      *own,
      CoreGame::Callback<DoneArg>(this,
                                  [this, held, owner](DoneArg done) {
                                    Tasks::BM_Task* completed = held.Target();
                                    // The event reports changes in both directions; only a change
                                    // to true shows rewards.
                                    if (!done->Value() || completed == nullptr)
                                      return;
                                    // A task without an order skips this block, and its own reward
                                    // is still shown below.
                                    if (completed->TryFindSubTask<Order>(false) != nullptr) {
                                      for (Order* order : completed->TryFindSubTasks<Order>(true)) {
                                        // The task can be completed while one of its orders is
                                        // not; such an order pays nothing, so it shows nothing.
                                        if (!order->IsCompleted().Value())
                                          continue;
                                        SpawnRewardFromObject(&order->RewardList(), owner());
                                        SpawnRewardFromObject(&order->TipsRewardList(), owner());
                                      }
                                      Engine::Transform* node = owner();
                                      // The owner may be null here; the spawn method then returns
                                      // without an effect, while the rewards above still fly from
                                      // the centre.
                                      SpawnOrderCompletedVisualEffect(
                                          CoreGame::WeakRef<Engine::Transform>(node));
                                    }
                                    SpawnRewardFromObject(&completed->RewardList(), owner());
                                  }),
      false);
  // Has to come last: the registrations above still use own, and this moves it into the listener,
  // which becomes its only holder.
  task.DestroyEvent().AddOnceListener(
      modelFollower.Callbacks(),
      [own = std::move(own)](CoreGame::UpdatableObject*) mutable { own.reset(); });
}
