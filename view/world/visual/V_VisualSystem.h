#pragma once
// V_VisualSystem: the scene's visual-effect service (a scene component
// singleton that the simulation reaches through IV_VisualSystem while it
// lives).
//
// CreateVisualEffect spawns an effect id's object template (view data
// "VisualEffects") under a parent (the system's own node in World space,
// the UI manager's effects canvas in UI space, unless one is given), and
// once the object has arrived places it and builds its scripted effect from
// the record the view data names (CreateVisualEffect_Impl). The resource
// callback is held in the system's own callback storage, so an object that
// arrives after the system is gone is never turned into an effect.
//
// The effect class of a record is chosen by the record's exact kind in the
// registry filled at initialisation (a kind with no class raises "Visual
// effect type didn't register for '<kind>'!"). OnUpdate (one game cycle)
// first drops the effects that completed before, then updates every effect
// in creation order; an effect chained during the walk is appended and
// updated in the same cycle. The system never destroys a running effect's
// object itself.
//
// Glows register here while they live (RegisterGlowEffect keeps no
// duplicates). The scene settings (Describe) are the fly targets, the
// default glow profile and the two UI glow materials. GetBezier2Path and
// Bezier2Lerp are the quadratic path maths of the curve effects, in single
// precision. It answers IV_RewardListEffects, the UI's way to fly a claimed
// reward list to the HUD; the client installs it while the level is loaded.
// The level's scene outlives a desync reload: the tasks whose rewards and
// completions it shows are the new model's once the reload's main part has
// built it. Main thread only.
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "core/app/ModelFollower.h"
#include "core/components/SceneComponentSingleton.h"
#include "core/events/WeakDelegate.h"
#include "engine/effects/HighlightEffect.h"
#include "engine/scene/RecordList.h"
#include "engine/ui/UiGlow.h"
#include "simulation/motion/IV_VisualSystem.h"
#include "view/world/services/IV_RewardListEffects.h"
#include "view/world/visual/V_EffectMove.h"
#include "view/world/visual/V_VisualEffect.h"
#include "view/world/visual/V_VisualEffectTarget.h"

class V_GlowEffect;
class V_EnvObject;
class V_EnvObject_Prod;
namespace GameModels {
class BM_RewardList;
}
namespace GameModels::Base::Tasks {
class BM_Task;
}

class V_VisualSystem : public CoreGame::SceneComponentSingleton<V_VisualSystem,
                                                                CoreGame::GameBehaviour,
                                                                IV_VisualSystem>,
                       public IV_VisualSystem,
                       public CoreGame::IV_RewardListEffects {
 public:
  static constexpr const char* cChestEffect_BeforeOpen = "chest_before_open";
  static constexpr const char* cChestEffect_Open = "chest_open";
  static constexpr const char* cChestEffect_Click = "chest_click";
  static constexpr const char* cChestGiftEffect_BottomGlow = "chestGift_bottomGlow";
  static constexpr const char* cEnvObjEffect_Drop = "envObj_Drop";
  static constexpr const char* cAddIngredientToHand = "Puff";
  static constexpr const char* cSpiceToken = "spice";
  static constexpr const char* cOrderCompleted = "OrderCompleted";
  static constexpr const char* cBeautyEffect = "beauty_to_hud";
  static constexpr const char* cEnergy_DecreaseEffect = "energy_from_hud";
  static constexpr uint32_t cBeautyEffectValue = 10;
  static constexpr uint32_t cBeautyMaxEffectsCount = 5;

  // The scene singleton (the simulation's seam has its own Instance).
  using CoreGame::
      SceneComponentSingleton<V_VisualSystem, CoreGame::GameBehaviour, IV_VisualSystem>::Instance;

  using SpawnedCallback = CoreGame::WeakDelegateArgs1<Engine::SceneObject*>;

  V_VisualSystem();
  ~V_VisualSystem() override;

  void CreateVisualEffect(const std::string& visualEffectId,
                          const glm::vec3& position,
                          const glm::quat& rotation,
                          eSpace effectSpace,
                          Engine::SceneObject* parent = nullptr,
                          std::optional<SpawnedCallback> callback = std::nullopt);
  void CreateVisualEffect_Impl(const std::string& staticDataId,
                               Engine::SceneObject& visualObject,
                               V_VisualEffectTarget* target);

  V_VisualEffectTarget* GetTarget(const std::string& name);
  Engine::SceneObject* VisualEffectsCanvas() const;

  // Ready-made effects.
  void SpawnBeforeOpenChestEffect(Engine::Transform& node);
  void SpawnOpenChestEffect(Engine::Transform& node);
  void SpawnChestGiftsBottomGlowEffect(Engine::Transform& node);
  void SpawnClickChestEffect(Engine::Transform& node);
  void SpawnEnvObjDropEffect(const glm::vec3& position) override;
  void SpawnAddIngredientToHandEffect(const glm::vec3& position);
  void SpawnWorldEffect(const std::string& effectId, const glm::vec3& position) override;
  // The burst over a completed order's character; the owner is held
  // weakly and a gone one spawns nothing.
  void SpawnOrderCompletedVisualEffect(const CoreGame::WeakRef<Engine::Transform>& owner);

  void SpawnTestVisualEffect(const std::string& effectId, const glm::vec3& screenPoint);
  // UI effects labelled with the count once they arrive.
  void SpawnEnergyDecreaseEffect(int32_t count, Engine::Transform* node);
  void SpawnBeautyVisualEffect(uint32_t count, const glm::vec3& uiPosition);
  // Appliance effects by object type ("UseEnvObjEffects",
  // "SkipEnvObjCooldownEffects"); a type without one logs and spawns
  // nothing.
  void SpawnUseEnvObjVisualEffect(const std::string& objectTypeId,
                                  const glm::vec3& position,
                                  Engine::Transform* parent);
  void SpawnSkipEnvObjCooldownVisualEffect(const std::string& objectTypeId,
                                           const glm::vec3& position);

  // Reward fly effects: one per token reward with an effect (spices share
  // "spice"), labelled with the reward's display count and showing its small
  // icon from the common icons.
  void SpawnRewardListVisualEffects(const GameModels::BM_RewardList* rewardList,
                                    const glm::vec3& uiStart);
  void SpawnRewardListVisualEffects(const GameModels::BM_RewardList& rewards,
                                    const glm::vec3& uiStart) override {
    SpawnRewardListVisualEffects(&rewards, uiStart);
  }
  void SpawnRewardFromObject(const GameModels::BM_RewardList* rewardList, Engine::Transform* node);
  void SpawnRecipeBasedReward(uint32_t recipeTypeId, Engine::Transform* node);

  // Beauty points of a newly placed decoration fly to the HUD in portions
  // (BeautyPortions).
  void TrySpawnBeautyEffect(V_EnvObject& view);
  // Below 60 points portions of 10, else five equal portions (the step in
  // single precision, truncated) and what is left.
  static std::vector<uint32_t> BeautyPortions(uint32_t beauty);
  void TrySetProdObjectEffect(V_EnvObject& view);
  // A task's satisfied recipes fly their rewards from the task's owner;
  // once it completes with a main order, each completed order's reward and
  // tips, one order-completed burst, then the task's own reward.
  // Its records leave with the task.
  void AddTaskListeners(GameModels::Base::Tasks::BM_Task& task);
  // Records of the system's model listeners: the task lists', and one for
  // each followed task (its going; it holds the task's other records).
  size_t ModelListenerCount() { return modelFollower.Callbacks().Count(); }
  void OnUseEnvObj(V_EnvObject_Prod& appliance);
  void OnSkipEnvObjCooldown(V_EnvObject_Prod& appliance);

  // Coordinates.
  // No node: the screen centre; a UI rectangle: its own position; any
  // other node: its world position projected to UI space.
  glm::vec3 GetObjectUIPosition(Engine::Transform* node) const;
  glm::vec3 WorldToScreenPosition(const glm::vec3& world) const;
  glm::vec3 ScreenToUIPosition(const glm::vec3& screen) const;
  glm::vec3 WorldToUIPosition(const glm::vec3& world) const;
  glm::vec2 UIToScreenPosition(const glm::vec3& ui) const;
  static bool ScreenPointIsOnLeftScreenSide(const glm::vec3& screen);
  bool UiPointIsOnLeftScreenSide(const glm::vec3& ui) const;

  static std::vector<glm::vec3> GetBezier2Path(const glm::vec3& start,
                                               const glm::vec3& end,
                                               float curveValue,
                                               const glm::vec3& curveAxis,
                                               int wayPointsCount);
  // The same points written into `into` (its storage kept).
  static void GetBezier2Path(const glm::vec3& start,
                             const glm::vec3& end,
                             float curveValue,
                             const glm::vec3& curveAxis,
                             int wayPointsCount,
                             Engine::PathPoints& into);
  static glm::vec3 Bezier2Lerp(const glm::vec3& start,
                               const glm::vec3& end,
                               const glm::vec3& curvePoint,
                               float t);

  // One walk of the game cycle's update: drops the completed effects,
  // updates the others in order, then forgets the moves that are over.
  void UpdateEffects();

  // Starts a move of an effect object (V_EffectMove: the tween step drives
  // it, after the game cycle, until it ends).
  void StartMove(Engine::SceneObject& object,
                 Engine::PathPoints wayPoints,
                 float delay,
                 float duration,
                 VisualEffectEase ease);
  // Stops the running moves of an effect object that is done with (a pooled
  // one is not destroyed, so its moves would run on).
  void EndMovesOf(const Engine::SceneObject& object);
  size_t RunningMovesCount() const {
    return static_cast<size_t>(std::count_if(moves.begin(), moves.end(),
                                             [](const V_EffectMove& m) { return !m.IsDone(); }));
  }

  // Glow registry.
  void RegisterGlowEffect(V_GlowEffect& glow);
  void UnregisterGlowEffect(V_GlowEffect& glow);
  const std::vector<V_GlowEffect*>& GlowEffects() const { return glowEffects; }
  const Engine::HighlightProfile& DefaultGlowProfile() const { return glowProfile; }
  const std::string& UIGlowMaterial() const { return uiGlowMaterial; }
  const std::string& UIGlowMaterial_BW() const { return uiGlowMaterial_BW; }
  // Scene settings.
  void SetGlowSettings(Engine::HighlightProfile profile,
                       std::string uiMaterial,
                       std::string uiMaterialBW) {
    glowProfile = std::move(profile);
    uiGlowMaterial = std::move(uiMaterial);
    uiGlowMaterial_BW = std::move(uiMaterialBW);
  }

  const std::vector<std::unique_ptr<V_VisualEffect>>& VisualEffects() const {
    return visualEffects;
  }
  // Scene settings.
  std::vector<V_VisualEffectTarget>& Targets() { return targets.items; }

  // Editor fields: targets, glowProfile (its name and fade times) and the
  // UI glow materials.
  void Describe(Engine::FieldVisitor& visitor) override;

  // The effect class built for records of kind TRecord.
  template <class TRecord, class TEffect>
  void RegisterVisualEffect() {
    const auto [at, added] = visualEffectsTypes.emplace(
        std::type_index(typeid(TRecord)),
        [](const SD_VisualEffect& record, Engine::SceneObject& object,
           V_VisualEffectTarget* target) -> std::unique_ptr<V_VisualEffect> {
          return std::make_unique<TEffect>(record, object, target);
        });
    if (!added)
      throw CoreGame::DuplicateKeyException(typeid(TRecord).name());
  }

 protected:
  void InitialPrepare() override;
  void Validate() override;
  void OnUpdate() override;
  void ClearBeforeDestroy() override;

 private:
  // Spawns a UI effect whose element, if it has one, takes the label and,
  // given an icon name, that sprite of the common icons (none installed: the
  // label alone) once it arrives.
  void LabelOnArrival(const std::string& effectId,
                      const glm::vec3& uiPosition,
                      std::string label,
                      std::optional<std::string> icon = std::nullopt);
  void OnEnvObjectsAdded();
  void FollowTasks();

  using EffectMaker = std::unique_ptr<V_VisualEffect> (*)(const SD_VisualEffect&,
                                                          Engine::SceneObject&,
                                                          V_VisualEffectTarget*);

  std::vector<std::unique_ptr<V_VisualEffect>> visualEffects;
  std::map<std::type_index, EffectMaker> visualEffectsTypes;
  std::vector<V_EffectMove> moves;
  std::vector<V_GlowEffect*> glowEffects;
  Engine::HighlightProfile glowProfile;
  // The drawing's glow materials until the scene names others.
  std::string uiGlowMaterial{Engine::kGlowMaterial};
  std::string uiGlowMaterial_BW{Engine::kGlowMaterialBlackAndWhite};
  Engine::RecordList<V_VisualEffectTarget> targets;
  std::map<std::string, V_VisualEffectTarget*, std::less<>> targetsCache;
  CoreGame::ModelFollower modelFollower;
  // The records of effect loads and of what their effects are given on
  // arrival: emptied whenever no load is waiting, so that effects do not
  // leave their records behind for the session.
  CoreGame::WeakCallbacksStorage effectLoads;
  int waitingEffectLoads = 0;
};
