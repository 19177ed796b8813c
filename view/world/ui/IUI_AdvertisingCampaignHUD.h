#pragma once
// IUI_AdvertisingCampaignHUD: the HUD button of the advertising-campaign
// spot as the spot drives it. The HUD component in the level implements it.
//
// - IsBlocked: the HUD refuses taps now.
// - OnTap: opens the advertising-campaign screen (AdvertisingCampaign 28).
// - Show: shows or hides the HUD.
// Main thread only.
class IUI_AdvertisingCampaignHUD {
 public:
  virtual ~IUI_AdvertisingCampaignHUD() = default;
  virtual bool IsBlocked() const = 0;
  virtual void OnTap() = 0;
  virtual void Show(bool show) = 0;
};
