/*
 * Chooses a button's state from its conditions and fills the look of each state from view data.
 * MountButtonStates uses WidgetReadsState to leave out states the widget kind doesn't use;
 * CurrentButtonState then names the state whose look ButtonLooks::Of returns.
 */
#include "schemas/view_rules/ButtonStates.h"

namespace ViewRules {

namespace {

// A present state replaces both names, even with empty ones; an absent state touches neither.
void Mount(bool present, const client_view_data::ViewData_ButtonState& state, ButtonLook& look) {
  if (!present)
    return;
  look.StyleName = state.stylename();
  look.TextName = state.textname();
}

}  // namespace

// The returned reference points into this object, so it must not outlive it.
const ButtonLook& ButtonLooks::Of(eButtonState state) const {
  switch (state) {
    case eButtonState::Custom:
      return Custom;
    case eButtonState::Disabled:
      return Disabled;
    case eButtonState::NotReady:
      return NotReady;
    case eButtonState::NotEnoughMoney:
      return NotEnoughMoney;
    case eButtonState::Normal:
      break;
  }
  return Normal;
}

// The sets grow with the widget kind: buttons and toggles read one state, state buttons three,
// request buttons four and buy buttons all five.
bool WidgetReadsState(eButtonWidget widget, eButtonState state) {
  switch (state) {
    case eButtonState::Normal:
      return true;
    case eButtonState::Custom:
    case eButtonState::Disabled:
      return widget == eButtonWidget::StateButton || widget == eButtonWidget::RequestStateButton ||
             widget == eButtonWidget::BuyStateButton;
    case eButtonState::NotReady:
      return widget == eButtonWidget::RequestStateButton || widget == eButtonWidget::BuyStateButton;
    case eButtonState::NotEnoughMoney:
      return widget == eButtonWidget::BuyStateButton;
  }
  return false;
}

void MountButtonStates(const client_view_data::ViewData_Button& button,
                       eButtonWidget widget,
                       ButtonLooks& looks) {
  using S = eButtonState;
  Mount(button.has_normalstate() && WidgetReadsState(widget, S::Normal), button.normalstate(),
        looks.Normal);
  Mount(button.has_customstate() && WidgetReadsState(widget, S::Custom), button.customstate(),
        looks.Custom);
  Mount(button.has_disabledstate() && WidgetReadsState(widget, S::Disabled), button.disabledstate(),
        looks.Disabled);
  Mount(button.has_notreadystate() && WidgetReadsState(widget, S::NotReady), button.notreadystate(),
        looks.NotReady);
  Mount(button.has_notenoughmoneystate() && WidgetReadsState(widget, S::NotEnoughMoney),
        button.notenoughmoneystate(), looks.NotEnoughMoney);
}

// The order of the tests is the priority, so a disabled button stays Disabled even with its custom
// state on.
eButtonState CurrentButtonState(eButtonWidget widget, const ButtonConditions& c) {
  switch (widget) {
    case eButtonWidget::Button:
    case eButtonWidget::Toggle:
      return eButtonState::Normal;
    case eButtonWidget::StateButton:
    case eButtonWidget::RequestStateButton:
    case eButtonWidget::BuyStateButton:
      break;
  }
  if (!c.Enabled)
    return eButtonState::Disabled;
  if (c.CustomOn)
    return eButtonState::Custom;
  if (widget == eButtonWidget::StateButton)
    return eButtonState::Normal;
  if (widget == eButtonWidget::RequestStateButton) {
    return c.RequestReady ? eButtonState::Normal : eButtonState::NotReady;
  }
  // Payment is considered only once the price is ready: with PriceReady and CanPay both false the
  // result is NotReady, not NotEnoughMoney.
  if (!c.RequestReady || !c.PriceReady)
    return eButtonState::NotReady;
  if (!c.CanPay)
    return eButtonState::NotEnoughMoney;
  return eButtonState::Normal;
}

std::string ButtonStyleNotFoundText(const std::string& styleName) {
  return "Not found buttons Style with name: '" + styleName + "'";
}

}  // namespace ViewRules
