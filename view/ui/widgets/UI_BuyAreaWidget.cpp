/*
 * Sells one closed area at a time. MountData hands the area's trade lot to the price list and the
 * buy button and follows the lot's availability, which switches button state, button width and
 * locked text together. Click handlers are registered once in InitialPrepare and look up the area
 * when tapped, whereas listeners on the lot sit in modelCallbacks and go with each ClearPrevModel.
 */
#include "view/ui/widgets/UI_BuyAreaWidget.h"

#include <string>

#include "core/Exceptions.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/LayoutRebuilder.h"
#include "model/commerce/BM_TradeLot.h"
#include "model/inventory/BM_SimpleToken.h"
#include "model/state/environment/BM_EnvArea.h"
#include "view/ui/controls/UI_ButtonStateIds.h"
#include "view/world/ui/IUI_Notifications.h"

namespace Client::View::UI::Widgets {

namespace {

using CoreGame::BuyButtonIds::kCustom;
using CoreGame::BuyButtonIds::kNormal;
// Cast to int so that it can share one list of state ids with kNormal in InitialPrepare.
constexpr int kNotEnoughMoney = static_cast<int>(CoreGame::eBuyButtonViewState::NotEnoughMoney);

// Gives null when the component's transform is not a RectTransform, so callers test the result
// before using it.
Engine::RectTransform* RectOf(Engine::Component& component) {
  return dynamic_cast<Engine::RectTransform*>(&component.GetTransform());
}

}  // namespace

UI_BuyAreaWidget::~UI_BuyAreaWidget() {
  MarkDestroyed();
}

void UI_BuyAreaWidget::Describe(Engine::FieldVisitor& visitor) {
  CoreGame::UI_Widget_Content::Describe(visitor);
  visitor.Field("priceList", priceList);
  visitor.Field("buyButton", buyButton);
  visitor.Field("lockState_BuyBtn_Width", lockState_BuyBtn_Width);
  visitor.Field("lockedTextWidget", lockedTextWidget);
}

void UI_BuyAreaWidget::OnConstructed() {
  CoreGame::UI_Widget_Content::OnConstructed();
  // Read before MountData can narrow the button; taken later, it could record the locked width as
  // the normal one.
  if (CoreGame::UI_PurchaseStateButton* button = buyButton.Get())
    if (Engine::RectTransform* rect = RectOf(*button))
      buyButtonStartWidth = rect->SizeDelta().x;
}

void UI_BuyAreaWidget::InitialPrepare() {
  CoreGame::UI_Widget_Content::InitialPrepare();
  CoreGame::UI_PurchaseStateButton* button = buyButton.Get();
  if (button == nullptr)
    return;
  // These handlers live in WeakCallbacks, not modelCallbacks, so they survive a change of area.
  // That is why the lot is fetched from the weak reference at the tap: the area may have been
  // replaced or dropped since.
  button->AddListener_OnClick(
      kCustom, WeakCallbacks(),
      {this, [this](CoreGame::UI_Button*) {
         GameModels::BM_EnvArea* shown = area.Target();
         GameModels::BM_TradeLot* lot = shown != nullptr ? shown->TradeLot() : nullptr;
         const GameModels::BM_SimpleToken* missing =
             lot != nullptr ? lot->GetNotEnoughSimpleToken() : nullptr;
         auto* notes = CoreGame::IUI_Notifications::Instance();
         if (missing == nullptr || notes == nullptr)
           return;
         notes->ShowTextNotification(missing->GetNotHaveReasonLocalizedText(),
                                     CoreGame::eNotificationStyleType::Notification_Default);
       }});
  // Hiding is all these handlers do; the purchase or token exchange comes from the lot bound to
  // the button in MountData.
  for (int state : {kNormal, kNotEnoughMoney})
    button->AddListener_OnClick(state, WeakCallbacks(),
                                {this, [this](CoreGame::UI_Button*) { ShowWidget(false); }});
}

void UI_BuyAreaWidget::ClearPrevModel() {
  modelCallbacks.Clear();
  area = nullptr;
}

// Only the width changes; the height is kept as it is at that moment.
void UI_BuyAreaWidget::SetButtonWidth(float width) {
  if (CoreGame::UI_PurchaseStateButton* button = buyButton.Get())
    if (Engine::RectTransform* rect = RectOf(*button))
      rect->SetSizeDelta({width, rect->SizeDelta().y});
}

void UI_BuyAreaWidget::MountData(GameModels::BM_EnvArea& model) {
  // Must come first: a listener left from the previous lot could lock or unlock the button for an
  // area no longer shown.
  ClearPrevModel();
  area = CoreGame::WeakRef<GameModels::BM_EnvArea>(&model);
  GameModels::BM_TradeLot* lot = model.TradeLot();
  if (lot == nullptr)
    throw CoreGame::NullReferenceException("The area '" + model.EnvAreaTypeId() +
                                           "' has no trade lot to sell it.");
  if (CoreGame::UI_PriceListWidget* prices = priceList.Get())
    if (GameModels::BM_PriceList* list = lot->PriceList())
      prices->MountData(*list);
  CoreGame::UI_PurchaseStateButton* button = buyButton.Get();
  if (button != nullptr)
    button->MountModel(*lot, std::nullopt, std::nullopt);
  lot->IsAvailable().ChangeEvent().AddListener(
      modelCallbacks,
      {this,
       [this, button](CoreGame::IEventedProperty<GameModels::BM_TradeLot, bool>* available) {
         const bool open = available->Value();
         if (button != nullptr)
           button->EnableCustomState(!open);
         // With a start width of 240 and a locked width of 100, the button goes to 100 while the
         // lot is unavailable and back to 240 once it opens.
         SetButtonWidth(open ? buyButtonStartWidth : lockState_BuyBtn_Width);
         if (Engine::SceneObject* locked = lockedTextWidget.Get())
           locked->SetActive(!open);
       }},
      true);
}

// The mounted price and the locked text can change the content's size, so the layout is rebuilt at
// once instead of waiting for a later layout pass.
void UI_BuyAreaWidget::OnStartShowing(bool isInstant) {
  CoreGame::UI_Widget_Content::OnStartShowing(isInstant);
  if (Engine::RectTransform* rect = RectOf(*this))
    Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
}

void UI_BuyAreaWidget::OnCompleteHiding() {
  CoreGame::UI_Widget_Content::OnCompleteHiding();
  // Dropped only when hiding is complete, so price and button keep following the lot while the
  // popup closes. Afterwards Model() is null until the next MountData.
  ClearPrevModel();
}

}  // namespace Client::View::UI::Widgets
