#pragma once
// IUI_EnvObjProdHUD: the cooking HUD above an appliance, as the appliance
// view needs it. The HUD template's component implements it; the view finds
// it on the loaded HUD.
//
// - MountData: the appliance model the HUD shows.
// - IsBlocked: while set the appliance takes no taps.
// - OnTap: the tap on the appliance (use it, show the HUD, or press the
//   skip-cooldown or add-slot button).
// - ShowCookingItems: shows the cooking items that match.
// - UseObjResponseEvent / SkipCooldownResponseEvent: the outcome (success
//   flag) of the use and skip-cooldown requests the HUD sent.
// Main thread only.
#include <functional>

#include "core/events/IWeakEvent.h"

namespace GameModels {
class BM_EnvObject_Prod;
class BM_InvCookingItem;
}  // namespace GameModels

class IUI_EnvObjProdHUD {
 public:
  using CookingItemMatch = std::function<bool(GameModels::BM_InvCookingItem&)>;

  virtual ~IUI_EnvObjProdHUD() = default;
  virtual void MountData(GameModels::BM_EnvObject_Prod& model) = 0;
  virtual bool IsBlocked() const = 0;
  virtual void OnTap() = 0;
  virtual void ShowCookingItems(const CookingItemMatch& match) = 0;
  virtual CoreGame::IWeakEventArgs1<bool>& UseObjResponseEvent() = 0;
  virtual CoreGame::IWeakEventArgs1<bool>& SkipCooldownResponseEvent() = 0;
};
