/*
 * Fills the message box and turns its button clicks into a single bool answer. InitialPrepare
 * binds the buttons, and each handler ends in Close, which reads closeCallback at the time of the
 * click, so MountData can run again without rebinding them. Both a new mount and a despawn go
 * through ClearModel, so the callback and Buy model of one message don't reach the next. The
 * listener that belongs to one mount lives in dynamicCallbacks, apart from the click handlers in
 * WeakCallbacks().
 */
#include "view/ui/widgets/UI_MessageBoxWidget.h"

#include <utility>

#include "engine/scene/FieldVisitor.h"
#include "view/ui/controls/UI_ButtonClicks.h"

namespace Client::View::UI::Widgets {

namespace {

using CoreGame::UiHelpers::OnClick;

// Shows the button with the label as it stands, or hides it without one.
void MountAnswer(CoreGame::UI_Button* button, const std::string& label) {
  if (button == nullptr)
    return;
  if (label.empty()) {
    button->DisableWidget();
    return;
  }
  button->EnableWidget();
  button->ChangeLabelTextLocalized(label);
}

}  // namespace

UI_MessageBoxWidget::~UI_MessageBoxWidget() {
  MarkDestroyed();
  dynamicCallbacks.Clear();
}

void UI_MessageBoxWidget::Describe(Engine::FieldVisitor& visitor) {
  CoreGame::UI_Widget_Content::Describe(visitor);
  visitor.Field("closeButton", closeButton);
  visitor.Field("cancelButton", cancelButton);
  visitor.Field("okButton", okButton);
  visitor.Field("buyButton", buyButton);
  visitor.Field("descriptionText", descriptionText);
  visitor.Field("headerText", headerText);
}

void UI_MessageBoxWidget::InitialPrepare() {
  CoreGame::UI_Widget_Content::InitialPrepare();
  OnClick(closeButton.Get(), WeakCallbacks(), this, [this] { Close(false); });
  OnClick(cancelButton.Get(), WeakCallbacks(), this, [this] { Close(false); });
  OnClick(okButton.Get(), WeakCallbacks(), this, [this] { Close(true); });
  // Only a buy in Normal answers; NotEnoughMoney opens the exchange instead.
  if (CoreGame::UI_BuyStateButton* buy = buyButton.Get())
    buy->AddListener_OnClick(static_cast<int>(CoreGame::eBuyButtonViewState::Normal),
                             WeakCallbacks(),
                             {this, [this](CoreGame::UI_Button*) { Close(true); }});
}

void UI_MessageBoxWidget::ClearBeforeDespawn() {
  ClearModel();
  CoreGame::UI_Widget_Content::ClearBeforeDespawn();
}

void UI_MessageBoxWidget::ClearModel() {
  if (CoreGame::UI_BuyStateButton* buy = buyButton.Get())
    buy->ClearModel();
  // Without this, a second mount would leave the earlier label listener in place, and the old Buy
  // text could be written over the new one at the next state change.
  dynamicCallbacks.Clear();
  closeCallback.reset();
}

void UI_MessageBoxWidget::MountData(
    const std::string& messageLocalizedText,
    const std::string& headerLocalizedText,
    const std::string& okButtonLocalizedText,
    const std::string& buyButtonLocalizedText,
    const std::string& cancelButtonLocalizedText,
    GameModels::BM_PriceList* priceList,
    GameModels::M_AbstractOperationData* operationData,
    std::optional<CoreGame::WeakDelegateArgs1<bool>> closeButtonCallback) {
  // Has to come before closeCallback is assigned: ClearModel resets that field and would throw the
  // new callback away.
  ClearModel();
  closeCallback = std::move(closeButtonCallback);
  if (Engine::TextLabel* header = headerText.Get())
    header->SetText(headerLocalizedText);
  if (Engine::TextLabel* description = descriptionText.Get())
    description->SetText(messageLocalizedText);
  MountAnswer(cancelButton.Get(), cancelButtonLocalizedText);
  MountAnswer(okButton.Get(), okButtonLocalizedText);

  CoreGame::UI_BuyStateButton* buy = buyButton.Get();
  if (buy == nullptr)
    return;
  // A purchase needs both pointers; with just one of them the Buy button is hidden as if there
  // were none.
  if (priceList == nullptr || operationData == nullptr) {
    buy->DisableWidget();
    return;
  }
  buy->EnableWidget();
  buy->MountModel(priceList, operationData, std::nullopt, std::nullopt);
  if (buyButtonLocalizedText.empty())
    return;
  // A change of view state puts the state's own label back: ours wins.
  buy->ButtonState().ChangeEvent().AddListener(
      dynamicCallbacks, {this, [buy, buyButtonLocalizedText](auto*) {
                           buy->ChangeLabelTextLocalized(buyButtonLocalizedText);
                         }});
}

// Hides the box before running the callback, and takes the callback out of the field first. A
// callback that mounts and shows the next message on this same box therefore keeps its new
// closeCallback and isn't hidden again.
void UI_MessageBoxWidget::Close(bool confirm) {
  ShowWidget(false);
  std::optional<CoreGame::WeakDelegateArgs1<bool>> callback = std::move(closeCallback);
  // Moving from an optional leaves it engaged, so without the reset HasCallback() would stay true
  // and a second Close would invoke a moved-from callback.
  closeCallback.reset();
  if (callback)
    callback->TryInvoke(confirm);
}

}  // namespace Client::View::UI::Widgets
