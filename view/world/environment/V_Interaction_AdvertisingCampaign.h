#pragma once
// V_Interaction_AdvertisingCampaign: the advertising-campaign spot. Its HUD
// shows while fewer than 11 energy tasks wait to be accepted (10 still
// shows) and the restaurant is not being edited, re-evaluated on every
// change of either. Ready to tap while the HUD is not blocked and the cook's
// hand is not shown; the tap goes to the HUD (which opens the campaign
// screen). The started view is hidden when prepared. The level's scene
// outlives a desync reload: the count followed is the new model's once the
// reload's main part has built it. Main thread only.
#include <cstdint>

#include "core/app/ModelFollower.h"
#include "core/components/GameBehaviour.h"
#include "core/events/WeakEvent.h"
#include "engine/scene/Ref.h"
#include "view/world/ui/IUI_TapHandler.h"
#include "view/world/ui/UI_TapHandlerBase.h"

class IUI_AdvertisingCampaignHUD;

class V_Interaction_AdvertisingCampaign : public CoreGame::GameBehaviour, public UI_TapHandlerBase {
 public:
  static constexpr int32_t cMaxWaitingEnergyTasks = 11;

  V_Interaction_AdvertisingCampaign();
  ~V_Interaction_AdvertisingCampaign() override;

  // IUI_TapHandler
  bool IsReadyToTap() override;
  void OnTap() override;

  void Describe(Engine::FieldVisitor& v) override;

  // Scene values.
  Engine::Ref<Engine::SceneObject> startedView;
  Engine::Ref<Engine::SceneObject> hud;

 protected:
  void InitialPrepare() override;
  void ClearBeforeDespawn() override;

 private:
  IUI_AdvertisingCampaignHUD* Hud() const;
  void UpdateView();

  CoreGame::ModelFollower modelFollower;
};
