#pragma once
// UI_AdvertisingCampaignHUD: the button over the advertising-campaign spot
// (also used inside the visitors-flow details). The spot decides when it
// shows (fewer than 11 energy tasks waiting, outside edit mode).
//
// - IsBlocked: a reset of task generation (default or special queue) is
//   being requested.
// - IsReadyToTap: not blocked and the cook's hand is closed.
// - OnTap: opens AdvertisingCampaign, then ClickEvent.
// Main thread only.
#include "core/events/WeakEvent.h"
#include "view/ui/framework/UI_Widget.h"
#include "view/ui/hud/UI_ShowSeamBridge.h"
#include "view/world/ui/IUI_AdvertisingCampaignHUD.h"

namespace CoreGame {

class UI_AdvertisingCampaignHUD : public UI_Widget,
                                  public UI_ShowSeamBridge<IUI_AdvertisingCampaignHUD> {
 public:
  // IUI_AdvertisingCampaignHUD
  bool IsBlocked() const override;
  void OnTap() override;

  bool IsReadyToTap() const;
  void PlayTapEffects() {}
  IWeakEventArgs0& ClickEvent() { return clickEvent; }

 protected:
  void ShowFromSeam(bool show) override { ShowWidget(show); }

 private:
  WeakEventArgs0 clickEvent;
};

}  // namespace CoreGame
