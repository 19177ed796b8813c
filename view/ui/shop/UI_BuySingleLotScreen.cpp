/*
 * Offers one trade lot for purchase, with its header, price and buy button, and returns to the
 * main screen when closed or when a purchase request is created. The frame holds the lot and
 * passes it on as soon as both the lot and the loaded content exist, whichever comes first.
 * Mounting a lot clears the previous one, and listeners on a lot sit in modelCallbacks so that
 * Clear can drop them together. Both classes hold the lot weakly and must expect it to be gone.
 */
#include "view/ui/shop/UI_BuySingleLotScreen.h"

#include <string>
#include <vector>

#include "client_view_data/view_data_trade_lots.pb.h"

#include "engine/scene/FieldVisitor.h"
#include "model/commerce/BM_PriceList.h"
#include "model/commerce/BM_TradeLot.h"
#include "model/commerce/BM_TradeLotContent.h"
#include "model/commerce/M_AbstractOperationData.h"
#include "shell/localization/LocalizationManager.h"
#include "view/ui/framework/UiHelpers.h"
#include "view/world/ui/IUI_Manager.h"

namespace CoreGame {

using Kelvra::Game::LocalizationManager;

namespace {

using UiHelpers::ShowMainScreen;

}  // namespace

void UI_BuySingleLotScreen::Describe(Engine::FieldVisitor& visitor) {
  UI_Widget_Content::Describe(visitor);
  visitor.Field("headerLabel", headerLabel, Engine::FieldFlag::Required);
  visitor.Field("priceLabel", priceLabel, Engine::FieldFlag::Required);
  visitor.Field("closeButton", closeButton, Engine::FieldFlag::Required);
  visitor.Field("purchaseButton", purchaseButton, Engine::FieldFlag::Required);
}

// Null before a lot is mounted, after Clear, and once the lot itself is gone.
GameModels::BM_TradeLot* UI_BuySingleLotScreen::Model() const {
  return model.Target();
}

// The close listener belongs to the content, not to a lot: it is kept out of modelCallbacks, so
// Clear leaves it working.
void UI_BuySingleLotScreen::InitialPrepare() {
  UI_Widget_Content::InitialPrepare();
  if (UI_Button* close = closeButton.Get())
    close->TapClickEvent().AddListener(WeakCallbacks(),
                                       {this, [](IUI_TapHandler*) { ShowMainScreen(); }});
}

void UI_BuySingleLotScreen::OnCompleteHiding() {
  UI_Widget_Content::OnCompleteHiding();
  Clear();
}

void UI_BuySingleLotScreen::MountModel(GameModels::BM_TradeLot& tradeLot) {
  // Must come first: a listener left on the previous lot could send this screen away when that
  // lot's request is created.
  Clear();
  model = WeakRef<GameModels::BM_TradeLot>(&tradeLot);
  const auto* viewData = tradeLot.LotContent().TradeLotViewData();
  // The view data holds a text key, not the text; missing data or an empty key selects the default
  // header.
  const std::string header = viewData != nullptr && !viewData->textname().empty()
                                 ? viewData->textname()
                                 : std::string("buy_single_lot_screen_header_default");
  if (Engine::TextLabel* label = headerLabel.Get())
    label->SetText(LocalizationManager::GetText(header));
  if (UI_PurchaseStateButton* button = purchaseButton.Get())
    button->MountModel(tradeLot, std::nullopt, std::nullopt);
  // The screen goes once the purchase exists, not at the tap: a hide that
  // clears the button before its own action would lose the purchase.
  tradeLot.GetOperationData().RequestCreatedEvent().AddListener(
      modelCallbacks,
      {this, [](GameModels::M_AbstractOperationData::IRequest&) { ShowMainScreen(); }}, false);
  if (GameModels::BM_PriceList* prices = tradeLot.PriceList())
    prices->OnPriceChanged().AddListener(modelCallbacks, {this, [this] { UpdatePriceLabel(); }});
  // The label was emptied by Clear and is filled here at once. This needs `model` to be set
  // already, since the method reads the lot from there.
  UpdatePriceLabel();
}

void UI_BuySingleLotScreen::UpdatePriceLabel() {
  Engine::TextLabel* label = priceLabel.Get();
  GameModels::BM_TradeLot* lot = model.Target();
  // A lot without a price list leaves the label as Clear left it, empty.
  if (label == nullptr || lot == nullptr || lot->PriceList() == nullptr)
    return;
  const GameModels::BM_PriceList& prices = *lot->PriceList();
  if (prices.IsFreeNow()) {
    label->SetText(prices.GetUiFreePriceText("{0}{1}"));
    return;
  }
  std::string text;
  // Joins the price parts with single spaces and none in front: "10" and "5" become "10 5". No
  // parts give an empty label.
  for (const std::string& part : prices.GetUiPricesText("{0}{1}", false, false)) {
    if (!text.empty())
      text += ' ';
    text += part;
  }
  label->SetText(text);
}

// Also runs when nothing is mounted, as on the first MountModel. The header is not reset here,
// because each mount writes it anew.
void UI_BuySingleLotScreen::Clear() {
  modelCallbacks.Clear();
  model = nullptr;
  if (UI_PurchaseStateButton* button = purchaseButton.Get())
    button->ClearModel();
  if (Engine::TextLabel* label = priceLabel.Get())
    label->SetText("");
}

UI_BuySingleLotScreen_Frame::~UI_BuySingleLotScreen_Frame() {
  MarkDestroyed();
}

GameModels::BM_TradeLot* UI_BuySingleLotScreen_Frame::LotModel() const {
  return lotModel.Target();
}

// Called before the content has loaded, this only stores the lot; OnSpecificContentLoaded then
// mounts it.
void UI_BuySingleLotScreen_Frame::MountModel(GameModels::BM_TradeLot& lot) {
  lotModel = WeakRef<GameModels::BM_TradeLot>(&lot);
  UpdateLoadedContent();
}

// Does nothing until both sides exist, and also when the lot has gone while the content was
// loading. Repeating it for the same lot adds no second listeners, as the content clears itself
// first.
void UI_BuySingleLotScreen_Frame::UpdateLoadedContent() {
  UI_BuySingleLotScreen* loaded = Content().Value();
  GameModels::BM_TradeLot* lot = lotModel.Target();
  if (loaded != nullptr && lot != nullptr)
    loaded->MountModel(*lot);
}

void UI_BuySingleLotScreen_Frame::OnSpecificContentLoaded(UI_BuySingleLotScreen* loaded) {
  UI_Screen_Specific<UI_BuySingleLotScreen>::OnSpecificContentLoaded(loaded);
  UpdateLoadedContent();
}

}  // namespace CoreGame
