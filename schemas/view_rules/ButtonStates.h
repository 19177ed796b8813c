#pragma once
// How a ViewData_Button ("view_data_tasks" cards) dresses the button widgets.
// - MountButtonStates: each state message that is present and that the
//   widget reads sets that state's style name and text id; absent states
//   keep the widget's own look.
// - CurrentButtonState: the first rule that applies, per widget kind:
//   plain buttons and toggles are always Normal; state buttons are Disabled
//   while not enabled, Custom while the custom state is on, else Normal;
//   request buttons add NotReady while the request is not ready; buy buttons
//   are NotReady while the request or the price is not ready and
//   NotEnoughMoney while the player cannot pay.
// - ButtonStyleToApply: the style name to look up, or nullptr for an empty
//   name (never looked up: plain buttons keep their style, state buttons
//   take their default).
#include <string>

#include "client_view_data/view_data_ui_settings.pb.h"

namespace ViewRules {

enum class eButtonWidget { Button, Toggle, StateButton, RequestStateButton, BuyStateButton };
enum class eButtonState { Normal, Custom, Disabled, NotReady, NotEnoughMoney };

struct ButtonLook {
  std::string StyleName;
  std::string TextName;
};

struct ButtonLooks {
  ButtonLook Normal;
  ButtonLook Custom;
  ButtonLook Disabled;
  ButtonLook NotReady;
  ButtonLook NotEnoughMoney;

  const ButtonLook& Of(eButtonState state) const;
};

struct ButtonConditions {
  bool Enabled = true;
  bool CustomOn = false;
  bool RequestReady = true;
  bool PriceReady = true;
  bool CanPay = true;
};

bool WidgetReadsState(eButtonWidget widget, eButtonState state);

void MountButtonStates(const client_view_data::ViewData_Button& button,
                       eButtonWidget widget,
                       ButtonLooks& looks);

eButtonState CurrentButtonState(eButtonWidget widget, const ButtonConditions& conditions);

inline const std::string* ButtonStyleToApply(const ButtonLook& look) {
  return look.StyleName.empty() ? nullptr : &look.StyleName;
}

// The text of the style lookup's failure.
std::string ButtonStyleNotFoundText(const std::string& styleName);

}  // namespace ViewRules
