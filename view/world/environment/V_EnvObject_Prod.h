#pragma once
// V_EnvObject_Prod: the view of a cooking appliance (a placed object whose
// type has production details).
//
// Mounting needs a BM_EnvObject_Prod (any other model is an
// InvalidCastException). The cooking HUD (view data PrefabEnvObjProdHud) is
// loaded once under the content node and kept at hudOffset every cycle:
// - while the level is being built (app state not loaded) at once, locked
//   or not, so a locked appliance present at start-up has its HUD;
// - when placed in play, only after the drop clip's "DropObjectAnimEnd"
//   event and once the object is opened.
// The HUD is hidden while the restaurant is edited. Busy cooking slots swap
// the default and working views and feed the slot group. Each report of the
// production timer's running flag plays the cooldown clip stretched to the
// time left, or the reset clip at once when the timer has stopped. A
// successful use raises OnUseObjSuccess and plays the use clip and sound; a
// successful cooldown skip raises OnSkipEnvObjCooldown; failures do
// nothing. Ready to tap only once the HUD is there and not blocked. Main
// thread only.
#include <cstdint>
#include <string>

#include "core/events/WeakEvent.h"
#include "core/events/WeakRef.h"
#include "view/world/environment/V_EnvObject.h"
#include "view/world/ui/IUI_EnvObjProdHUD.h"

class V_CustomGroupController;
class IV_VisualController;
namespace GameModels {
class BM_EnvObject_Prod;
}
namespace client_view_data {
class Prod;
}

class V_EnvObject_Prod : public V_EnvObject {
 public:
  static constexpr std::string_view cProdHudTagFormat = "UI_ProdHud_";

  V_EnvObject_Prod();
  ~V_EnvObject_Prod() override;

  void InitStatic(const std::string& envObjectTypeId,
                  const CoreGameImpl::SD_EnvObject& staticData) override;
  void MountData(GameModels::BM_EnvObject& model) override;

  eImportanceLevel ImportanceLevel() const override { return eImportanceLevel::First; }
  int32_t GetTapPriority() const override;
  bool IsAppliance() const override { return true; }
  bool IsReadyToTap() override;
  void OnTap() override;
  void PlayTapEffects() override;

  void ShowCookingItems(const IUI_EnvObjProdHUD::CookingItemMatch& match);

  CoreGame::IWeakEventArgs1<V_EnvObject_Prod*>& OnUseObjSuccess() { return onUseObjSuccess; }
  CoreGame::IWeakEventArgs1<V_EnvObject_Prod*>& OnSkipEnvObjCooldown() {
    return onSkipEnvObjCooldown;
  }
  Engine::Transform* UseEffectsHolder() const;
  IUI_EnvObjProdHUD* ProgressHUD() const;
  Engine::SceneObject* ProgressHUDObject() const { return progressHud.Target(); }
  GameModels::BM_EnvObject_Prod* CurrentProdModel() const { return currentProd.Target(); }

  void Describe(Engine::FieldVisitor& v) override;

  // Template values.
  Engine::Ref<Engine::SceneObject> productionAnimationController;
  Engine::Ref<V_CustomGroupController> slotsViewController;
  Engine::Ref<Engine::SceneObject> slotsView_default;
  Engine::Ref<Engine::SceneObject> slotsView_working;
  Engine::Ref<Engine::SceneObject> useEffectsHolder;

 protected:
  void OnConstructed() override;
  void OnUpdate() override;

 private:
  void LoadHud();
  void OnHudLoaded(Engine::SceneObject* hud);
  void UpdateSlotsWorkingState();
  void OnProductionRunning(bool isRunning);
  void OnUseResponse(bool isSuccess);
  void OnSkipCooldownResponse(bool isSuccess);
  void ApplyEditMode(bool isEditMode);
  IV_VisualController* ContentVisualController() const;
  const client_view_data::Prod* ProdAnimData() const;

  CoreGame::WeakRef<GameModels::BM_EnvObject_Prod> currentProd;
  CoreGame::WeakRef<Engine::SceneObject> progressHud;
  bool hudLoading = false;
  bool waitingForOpen = false;
  CoreGame::WeakEventArgs1<V_EnvObject_Prod*> onUseObjSuccess;
  CoreGame::WeakEventArgs1<V_EnvObject_Prod*> onSkipEnvObjCooldown;
};
