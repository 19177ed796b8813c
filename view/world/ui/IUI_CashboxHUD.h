#pragma once
// IUI_CashboxHUD: the cash register's HUD as the register's view feeds it.
// The HUD template's component implements it; the view finds it on the
// loaded HUD.
//
// - SetProgress(p): how full the register is, 0 to 1.
// - SetPassiveRevenueNumber(text): the revenue waiting, as shown.
// - Show: shows or hides the HUD (it enters its revenue look when shown).
// Main thread only.
#include <string>

class IUI_CashboxHUD {
 public:
  virtual ~IUI_CashboxHUD() = default;
  virtual void SetProgress(float progress) = 0;
  virtual void SetPassiveRevenueNumber(const std::string& countString) = 0;
  virtual void Show(bool show) = 0;
};
