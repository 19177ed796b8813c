/*
 * Decides whether the campaign button may be tapped and carries out the tap; readiness is worked
 * out on each call and not stored.
 */
#include "view/ui/hud/UI_AdvertisingCampaignHUD.h"

#include "model/commerce/M_AbstractOperationData.h"
#include "model/state/BM_Energy.h"
#include "model/state/BM_Root.h"
#include "model/state/GameModelsRoot.h"
#include "view/world/ui/IUI_Manager.h"

namespace CoreGame {

bool UI_AdvertisingCampaignHUD::IsBlocked() const {
  GameModels::BM_Energy& energy = GameModels::GameModelsRoot::BaseRoot().Energy();
  return energy.GetOperationData_ResetTaskGeneration_Default().IsBusy() ||
         energy.GetOperationData_ResetTaskGeneration_Special().IsBusy();
}

bool UI_AdvertisingCampaignHUD::IsReadyToTap() const {
  if (IsBlocked())
    return false;
  IUI_Manager* ui = IUI_Manager::Instance();
  // Without a UI manager there is no open hand to wait for, so the button counts as ready.
  return ui == nullptr || !ui->IsHandOpen();
}

// Readiness is not checked here, and ClickEvent is raised even without a UI manager.
void UI_AdvertisingCampaignHUD::OnTap() {
  if (IUI_Manager* ui = IUI_Manager::Instance())
    ui->ShowScreen(eScreenType::AdvertisingCampaign);
  clickEvent.Invoke();
}

}  // namespace CoreGame
