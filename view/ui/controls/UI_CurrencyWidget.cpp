/*
 * Binds a label and an icon to one currency element: MountData subscribes to its amount, and each
 * change redraws both parts from the model.
 */
#include "view/ui/controls/UI_CurrencyWidget.h"

#include "client_view_data/view_data_tokens.pb.h"

#include "engine/scene/FieldVisitor.h"
#include "model/inventory/BM_ValuableElement.h"
#include "view/ui/controls/UI_Button.h"
#include "view/ui/controls/UI_CommonIconsStorage.h"

namespace CoreGame {

UI_CurrencyWidget::~UI_CurrencyWidget() {
  MarkDestroyed();
}

void UI_CurrencyWidget::Describe(Engine::FieldVisitor& visitor) {
  UI_Widget::Describe(visitor);
  visitor.Field("label", label);
  visitor.Field("icon", icon);
  visitor.Field("actionButton", actionButton);
}

void UI_CurrencyWidget::MountData(GameModels::BM_ValuableElement& currency) {
  // Drops the listener on the previous element, which would otherwise go on triggering redraws
  // after the switch.
  Clear();
  model = &currency;
  currency.Amount().ChangeEvent().AddListener(
      modelCallbacks,
      {this, [this](GameModels::BM_ValuableElement::IAmount::EventArg) { Redraw(); }});
}

void UI_CurrencyWidget::Redraw() {
  if (model == nullptr)
    return;
  if (Engine::TextLabel* l = label.Get())
    l->SetText(model->GetUiCount(false));
  if (Engine::Image* i = icon.Get())
    if (const auto* view = model->ViewDataToken())
      i->SetSpriteName(UI_CommonIconsStorage::GetSprite(view->iconsdata().small_icon()).Path());
}

void UI_CurrencyWidget::Clear() {
  if (model == nullptr)
    return;
  // The model pointer is not owned; only the subscription is given up here.
  modelCallbacks.Clear();
  model = nullptr;
}

IWeakEventArgs1<IUI_TapHandler*>* UI_CurrencyWidget::ClickEvent() {
  UI_Button* b = actionButton.Get();
  return b != nullptr ? &b->TapClickEvent() : nullptr;
}

}  // namespace CoreGame
