/*
 * Checks the two halves of button display: copying the configured looks into a button, and
 * choosing which state is current. MountButtonStates overwrites only looks that the widget kind
 * reads and the config contains, so the template's values survive elsewhere. CurrentButtonState
 * then works from the widget kind and a set of condition flags, without touching the looks.
 */
#include <gtest/gtest.h>

#include "schemas/view_rules/ButtonStates.h"

namespace {

using ViewRules::eButtonState;
using ViewRules::eButtonWidget;

// A button with all five states configured. The not-ready state has a text but no style, which the
// style lookup test relies on.
client_view_data::ViewData_Button FullButton() {
  client_view_data::ViewData_Button b;
  b.set_prefabname("UI/Buttons/skip");
  auto set = [](client_view_data::ViewData_ButtonState* s, const char* style, const char* text) {
    s->set_stylename(style);
    s->set_textname(text);
  };
  set(b.mutable_normalstate(), "green", "btn_skip");
  set(b.mutable_customstate(), "blue", "btn_fix");
  set(b.mutable_disabledstate(), "grey", "btn_skip_off");
  set(b.mutable_notreadystate(), "", "btn_wait");
  set(b.mutable_notenoughmoneystate(), "red", "btn_no_money");
  return b;
}

TEST(ButtonStates, WidgetsMountOnlyTheStatesTheyRead) {
  const auto button = FullButton();
  // The looks are listed as Normal, Custom, Disabled, NotReady, NotEnoughMoney. Distinct
  // placeholder values make it visible which of them were overwritten.
  ViewRules::ButtonLooks plain{{"own", "own_text"}, {"c", "c"}, {"d", "d"}, {"n", "n"}, {"m", "m"}};
  ViewRules::MountButtonStates(button, eButtonWidget::Button, plain);
  EXPECT_EQ(plain.Normal.StyleName, "green");
  EXPECT_EQ(plain.Custom.StyleName, "c");  // a plain button never reads it
  EXPECT_EQ(plain.NotEnoughMoney.TextName, "m");

  ViewRules::ButtonLooks request;
  ViewRules::MountButtonStates(button, eButtonWidget::RequestStateButton, request);
  EXPECT_EQ(request.Custom.TextName, "btn_fix");
  EXPECT_EQ(request.NotReady.TextName, "btn_wait");
  // The request button reads Custom and NotReady but not the money state, so that look keeps its
  // default text although the config has one.
  EXPECT_EQ(request.NotEnoughMoney.TextName, "");

  ViewRules::ButtonLooks buy;
  ViewRules::MountButtonStates(button, eButtonWidget::BuyStateButton, buy);
  EXPECT_EQ(buy.NotEnoughMoney.StyleName, "red");
  // An empty style is never looked up.
  EXPECT_EQ(ViewRules::ButtonStyleToApply(buy.NotReady), nullptr);
  // Stops the test before the dereference below if no style is returned.
  ASSERT_NE(ViewRules::ButtonStyleToApply(buy.Normal), nullptr);
  EXPECT_EQ(*ViewRules::ButtonStyleToApply(buy.Normal), "green");
}

TEST(ButtonStates, AbsentStatesKeepTheTemplatesLook) {
  client_view_data::ViewData_Button button;
  button.set_prefabname("UI/Buttons/claim");
  // Only Normal and Disabled start with a look, standing for what the template itself brings.
  ViewRules::ButtonLooks looks{{"own", "own_text"}, {}, {"grey", "off"}, {}, {}};
  ViewRules::MountButtonStates(button, eButtonWidget::BuyStateButton, looks);
  // The config sets no states at this point, so mounting leaves the template's look in place.
  EXPECT_EQ(looks.Normal.StyleName, "own");
  EXPECT_EQ(looks.Disabled.TextName, "off");
  // A normal state with only a text changes the label and clears the style.
  button.mutable_normalstate()->set_textname("btn_claim");
  ViewRules::MountButtonStates(button, eButtonWidget::Button, looks);
  EXPECT_EQ(looks.Normal.TextName, "btn_claim");
  EXPECT_EQ(ViewRules::ButtonStyleToApply(looks.Normal), nullptr);
}

TEST(ButtonStates, CurrentStateFollowsTheFirstRuleThatApplies) {
  struct Case {
    eButtonWidget widget;
    ViewRules::ButtonConditions conditions;
    eButtonState expected;
  };
  using W = eButtonWidget;
  using S = eButtonState;
  // A false first flag gives Disabled even when the second is true; with the first true, the
  // second selects Custom ahead of readiness. After that a request button needs only the third
  // flag. A buy button needs the third and fourth, otherwise it is NotReady, and then the fifth,
  // otherwise it is NotEnoughMoney. The Button and Toggle rows stay Normal even with the first
  // flag false.
  const Case cases[] = {
      {W::Button, {false, true, false, false, false}, S::Normal},
      {W::Toggle, {false, true, false, false, false}, S::Normal},
      {W::StateButton, {false, true, true, true, true}, S::Disabled},
      {W::StateButton, {true, true, true, true, true}, S::Custom},
      {W::StateButton, {true, false, false, false, false}, S::Normal},
      {W::RequestStateButton, {true, false, false, true, true}, S::NotReady},
      {W::RequestStateButton, {true, false, true, false, false}, S::Normal},
      {W::RequestStateButton, {true, true, false, true, true}, S::Custom},
      {W::BuyStateButton, {false, true, false, false, false}, S::Disabled},
      {W::BuyStateButton, {true, false, true, false, false}, S::NotReady},
      {W::BuyStateButton, {true, false, false, true, false}, S::NotReady},
      {W::BuyStateButton, {true, false, true, true, false}, S::NotEnoughMoney},
      {W::BuyStateButton, {true, false, true, true, true}, S::Normal},
  };
  for (const auto& c : cases) {
    // Widget and expected state are printed as numbers to identify the failing row.
    EXPECT_EQ(ViewRules::CurrentButtonState(c.widget, c.conditions), c.expected)
        << static_cast<int>(c.widget) << " -> " << static_cast<int>(c.expected);
  }
}

TEST(ButtonStates, MissingStyleText) {
  EXPECT_EQ(ViewRules::ButtonStyleNotFoundText("gold"),
            "Not found buttons Style with name: 'gold'");
}

}  // namespace
