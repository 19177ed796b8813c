/*
 * Shows or hides the campaign HUD of a level object and passes taps on to it. The HUD shows while
 * fewer energy tasks than the limit wait to be accepted and edit mode is off; a change of either
 * input leads to UpdateView, which reads both afresh. The edit mode subscription belongs to the
 * component, while the count subscription belongs to the model follower and is made anew for each
 * model.
 */
#include "view/world/environment/V_Interaction_AdvertisingCampaign.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "model/state/BM_Energy.h"
#include "model/state/BM_Root.h"
#include "model/state/GameModelsRoot.h"
#include "view/world/environment/V_EnvManager.h"
#include "view/world/ui/IUI_AdvertisingCampaignHUD.h"
#include "view/world/ui/IUI_HandWidget.h"
#include "view/world/ui/IUI_Manager.h"

V_Interaction_AdvertisingCampaign::V_Interaction_AdvertisingCampaign() = default;

V_Interaction_AdvertisingCampaign::~V_Interaction_AdvertisingCampaign() {
  KillLifeToken();
}

void V_Interaction_AdvertisingCampaign::Describe(Engine::FieldVisitor& v) {
  GameBehaviour::Describe(v);
  v.Field("startedView", startedView);
  v.Field("hud", hud);
}

// Looks the HUD up on each call and gives null when the node is unset or lacks the component; the
// callers treat null as nothing to show or tap.
IUI_AdvertisingCampaignHUD* V_Interaction_AdvertisingCampaign::Hud() const {
  Engine::SceneObject* node = hud.Get();
  return node == nullptr ? nullptr : node->GetComponent<IUI_AdvertisingCampaignHUD>();
}

void V_Interaction_AdvertisingCampaign::InitialPrepare() {
  GameBehaviour::InitialPrepare();
  if (Engine::SceneObject* started = startedView.Get())
    started->SetActive(false);
  // Without a live manager there is no edit mode to follow, and UpdateView then counts it as off.
  if (V_EnvManager::IsAlive()) {
    using EditArg = V_EnvManager::EditModeProperty::EventArg;
    V_EnvManager::Instance().IsEditModeEnabled().ChangeEvent().AddListener(
        WeakCallbacks(), CoreGame::Callback<EditArg>(this, [this](EditArg) { UpdateView(); }),
        true);
  }
  // The level's scene outlives a reload: each new model's count is followed.
  modelFollower.Follow([this] {
    using CountArg = CoreGame::IEventedProperty<GameModels::BM_Energy, int32_t>::EventArg;
    // Registered with the follower's callbacks rather than the component's own, since the count
    // belongs to a model that a reload replaces.
    GameModels::GameModelsRoot::BaseRoot()
        .Energy()
        .NotAcceptedEnergyTasksCount()
        .ChangeEvent()
        .AddListener(modelFollower.Callbacks(),
                     CoreGame::Callback<CountArg>(this, [this](CountArg) { UpdateView(); }), true);
    UpdateView();
  });
}

void V_Interaction_AdvertisingCampaign::ClearBeforeDespawn() {
  // Stopped before the base clears the component, so that no new model is followed during the
  // despawn.
  modelFollower.Stop();
  GameBehaviour::ClearBeforeDespawn();
}

void V_Interaction_AdvertisingCampaign::UpdateView() {
  IUI_AdvertisingCampaignHUD* view = Hud();
  if (view == nullptr)
    return;
  const bool editing =
      V_EnvManager::IsAlive() && V_EnvManager::Instance().IsEditModeEnabled().Value();
  const int32_t waiting =
      GameModels::GameModelsRoot::BaseRoot().Energy().NotAcceptedEnergyTasksCount().Value();
  // The limit itself already hides the HUD: it shows at one task below the limit and not at the
  // limit.
  view->Show(waiting < cMaxWaitingEnergyTasks && !editing);
}

// Refuses taps while the HUD is missing or blocked, or while the hand is open. With no UI manager
// installed the hand counts as closed.
bool V_Interaction_AdvertisingCampaign::IsReadyToTap() {
  IUI_AdvertisingCampaignHUD* view = Hud();
  if (view == nullptr || view->IsBlocked())
    return false;
  CoreGame::IUI_Manager* ui = CoreGame::IUI_Manager::Instance();
  return ui == nullptr || !ui->IsHandOpen();
}

// Doesn't repeat the checks of IsReadyToTap, so the caller has to ask that first; only a missing
// HUD is handled here.
void V_Interaction_AdvertisingCampaign::OnTap() {
  if (IUI_AdvertisingCampaignHUD* view = Hud())
    view->OnTap();
}
