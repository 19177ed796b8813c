/*
 * Shows one trade lot and drives its purchase, from the tap to the result message. Mounting a lot
 * subscribes to its price list, and each change there runs UpdateView again, which sets the button
 * state and chooses between content and placeholder. TryBuyObj either goes straight to Buy or puts
 * a question in front of it. Buy listens for the request's completion, and OnCompleteBuyRequest
 * reports a failure. Listeners tied to the lot are kept in ModelCallbacks(), the one for a running
 * request in buyRequestCallbacks.
 */
#include "view/ui/bank/UI_BankLotWidget.h"

#include <algorithm>

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "model/commerce/BM_Price.h"
#include "model/commerce/BM_PriceList.h"
#include "model/commerce/BM_RewardList.h"
#include "model/commerce/BM_RewardToken.h"
#include "model/commerce/BM_TradeLot.h"
#include "model/commerce/BM_TradeLotContent.h"
#include "model/commerce/M_AbstractOperationData.h"
#include "shell/localization/LocalizationManager.h"
#include "view/ui/controls/UI_PurchaseStateButton.h"
#include "view/ui/shell/IUI_MessageBoxWidget_Frame.h"
#include "view/world/ui/IUI_Manager.h"

namespace CoreGame {

using Kelvra::Game::LocalizationManager;

namespace {

std::string SubjectName(const GameModels::BM_TradeLot& lot) {
  return LocalizationManager::GetText(lot.LotContent().GetUiLotSubjectName().value_or(""));
}

// Replaces the first "{0}" only; the 3 below is the length of that mark. "Buy {0}?" with "Chest"
// gives "Buy Chest?", and a text without the mark is returned unchanged.
std::string Formatted(const char* key, const std::string& arg) {
  std::string text = LocalizationManager::GetText(key);
  if (auto at = text.find("{0}"); at != std::string::npos)
    text.replace(at, 3, arg);
  return text;
}

}  // namespace

UI_BankLotWidget::~UI_BankLotWidget() {
  MarkDestroyed();
}

void UI_BankLotWidget::Describe(Engine::FieldVisitor& visitor) {
  UI_TradeLot::Describe(visitor);
  visitor.Field("PlaceholderView", PlaceholderView);
  visitor.Field("ContentView", ContentView);
  // The one field here marked Required, even though UpdateView still checks it for null.
  visitor.Field("BadgeView", BadgeView, Engine::FieldFlag::Required);
  visitor.Field("BadgeLabel", BadgeLabel);
}

// True if at least one price is real money. A lot with no price list, an empty list or only null
// entries gives false.
bool UI_BankLotWidget::HasRealPrice(const GameModels::BM_TradeLot& lot) {
  const GameModels::BM_PriceList* prices = lot.PriceList();
  if (prices == nullptr)
    return false;
  return std::any_of(prices->Prices().begin(), prices->Prices().end(),
                     [](const auto& price) { return price != nullptr && price->IsReal(); });
}

// Needs a gems price first, then looks at the rewards. Gold alone for gems gives false; gold plus
// one other reward gives true. An empty reward list counts as gold only, because all_of is true
// for an empty range.
bool UI_BankLotWidget::AsksBeforeBuying(const GameModels::BM_TradeLot& lot) {
  const GameModels::BM_PriceList* prices = lot.PriceList();
  const bool inGems =
      prices != nullptr &&
      std::any_of(prices->Prices().begin(), prices->Prices().end(),
                  [](const auto& price) { return price != nullptr && price->IsGems(); });
  if (!inGems)
    return false;
  const auto& rewards = lot.RewardList().RewardsAll();
  // Only gold tokens buy at once; any other reward kind counts as not gold.
  const bool goldOnly = std::all_of(rewards.begin(), rewards.end(), [](const auto& reward) {
    // The cast yields null for a null entry too, and the && then stops before reward is
    // dereferenced.
    return dynamic_cast<const GameModels::BM_RewardToken*>(reward.get()) != nullptr &&
           reward->ItemTypeId() == "gold";
  });
  return !goldOnly;
}

void UI_BankLotWidget::MountData(GameModels::BM_TradeLot& lotModel,
                                 const std::string& defaultStyleName,
                                 const std::string& lockedStyleName) {
  UI_TradeLot::MountData(lotModel, defaultStyleName, lockedStyleName);
  // The Custom state is the one UpdateView switches on while prices are not ready, so this
  // listener answers taps made in that state.
  if (UI_PurchaseStateButton* button = BuyButton())
    button->AddListener_OnClick(static_cast<int>(eBuyButtonViewState::Custom), ModelCallbacks(),
                                {this, [this](UI_Button*) { ShowCantBuyReason(); }});
  if (GameModels::BM_PriceList* prices = lotModel.PriceList())
    prices->IsReady().ChangeEvent().AddListener(
        ModelCallbacks(),
        {this, [this](IEventedProperty<GameModels::BM_PriceList, bool>*) { UpdateView(); }});
}

// The model is cleared first, because UpdateView chooses the placeholder by finding no current
// model.
void UI_BankLotWidget::MountPlaceholder() {
  UI_TradeLot::ClearModel();
  UpdateView();
}

void UI_BankLotWidget::UpdateView() {
  // The badge is switched off on each update, for a lot and for a placeholder alike.
  if (Engine::SceneObject* badge = BadgeView.Get())
    badge->SetActive(false);
  GameModels::BM_TradeLot* lot = CurrentModel();
  if (lot != nullptr) {
    // The base update and the button need a lot, so both are skipped for a placeholder. A lot
    // without a price list counts as not ready and gets the Custom state.
    UI_TradeLot::UpdateView();
    const GameModels::BM_PriceList* prices = lot->PriceList();
    if (UI_PurchaseStateButton* button = BuyButton())
      button->EnableCustomState(prices == nullptr || !prices->IsReadyNow());
  }
  if (Engine::SceneObject* content = ContentView.Get())
    content->SetActive(lot != nullptr);
  if (Engine::SceneObject* placeholder = PlaceholderView.Get())
    placeholder->SetActive(lot == nullptr);
}

// Returns true on each path, also when there is nothing to buy or the question is still open. The
// result therefore does not tell whether a purchase began.
bool UI_BankLotWidget::TryBuyObj(GameModels::M_AbstractOperationData* operationData) {
  GameModels::BM_TradeLot* lot = CurrentModel();
  if (operationData == nullptr || lot == nullptr)
    return true;
  if (!AsksBeforeBuying(*lot)) {
    Buy(*operationData);
    return true;
  }
  // The lot outlives a box left open; its operation is the one buying it.
  WeakRef<GameModels::BM_TradeLot> asked(lot);
  ShowMessage(Formatted("msgbox_purchasing_by_gems_desc", SubjectName(*lot)), true,
              WeakDelegateArgs1<bool>(ModelCallbacks(), {this, [this, asked](bool confirmed) {
                                                           if (!confirmed)
                                                             return;
                                                           // The lot is looked up again when the answer
                                                           // arrives. If it is gone, a yes buys nothing.
                                                           if (auto* l = asked.Target())
                                                             Buy(l->GetOperationData());
                                                         }}));
  return true;
}

void UI_BankLotWidget::Buy(GameModels::M_AbstractOperationData& operationData) {
  auto request = operationData.CreateRequest();
  if (request == nullptr)
    return;
  // Cleared before the new listener is added, so an earlier request no longer reports to this
  // widget. If no request was created, the return above leaves the earlier listener in place.
  buyRequestCallbacks.Clear();
  request->CompleteEvent().AddListener(
      buyRequestCallbacks, {this, [this](Requests::IRequest& r) { OnCompleteBuyRequest(r); }});
}

void UI_BankLotWidget::OnCompleteBuyRequest(Requests::IRequest& request) {
  if (!request.IsSuccess()) {
    // The widget may have become a placeholder while the request ran; the message then gets an
    // empty name.
    const GameModels::BM_TradeLot* lot = CurrentModel();
    ShowMessage(Formatted("msgbox_inapp_purchase_failed", lot ? SubjectName(*lot) : ""), false,
                WeakDelegateArgs1<bool>());
  }
  buyRequestCallbacks.Clear();
}

bool UI_BankLotWidget::ShowCantBuyReason() {
  // The base may explain the reason itself; the store message is used when it does not.
  if (UI_TradeLot::ShowCantBuyReason())
    return true;
  ShowMessage(LocalizationManager::GetText("msgbox_inapp_purchase_na"), false,
              WeakDelegateArgs1<bool>());
  return true;
}

void UI_BankLotWidget::ShowMessage(const std::string& localizedText,
                                   bool withCancel,
                                   WeakDelegateArgs1<bool> answer) {
  IUI_Manager* ui = IUI_Manager::Instance();
  IUI_ScreenWidget* frame = ui != nullptr ? ui->GetWidgetFrame(eWidgetType::MessageBox) : nullptr;
  auto* box = dynamic_cast<IUI_MessageBoxWidget_Frame*>(frame);
  // Covers a missing manager, a missing frame and a frame of another type, since the cast of null
  // is null. The message is then dropped and the answer is not called here.
  if (box == nullptr)
    return;
  box->MountData(localizedText, LocalizationManager::GetText("msg_box_default_header"),
                 LocalizationManager::GetText("msg_box_default_conf"),
                 withCancel ? LocalizationManager::GetText("msg_box_default_cancel") : "",
                 std::move(answer));
  // The texts and the answer are mounted before the box is shown.
  frame->ShowWidget(true);
}

}  // namespace CoreGame
