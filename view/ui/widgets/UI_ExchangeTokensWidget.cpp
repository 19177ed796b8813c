/*
 * Offers missing currency in exchange for gems, and leads to the bank when the gems fall short.
 * The popup shows one of two views, chosen by whether lack prices were given. The default view
 * turns price pairs into a request and sends it through a shared operation, whose created and
 * completed events drive the buttons and close the popup. If the wallet cannot pay at the moment
 * of the tap, that view asks its parent to switch to the other one. Delegates made for a mount
 * live in modelWeakCallbacks, which a new mount, a finished hide and a despawn all clear.
 */
#include "view/ui/widgets/UI_ExchangeTokensWidget.h"

#include <cstdint>
#include <string>
#include <utility>

#include "core/logging/LogManager.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/RectTransform.h"
#include "model/commerce/BM_TradeLot.h"
#include "model/commerce/M_OperationsMediator.h"
#include "model/inventory/BM_Inventory.h"
#include "model/state/BM_Utils.h"
#include "model/state/GameModelsRoot.h"
#include "requests/Requester.h"
#include "shell/localization/LocalizationManager.h"
#include "view/ui/controls/UI_ButtonClicks.h"
#include "view/ui/framework/UI_Screen.h"
#include "view/ui/shell/IUI_BankScreen_Frame.h"
#include "view/ui/shell/UI_Manager.h"

namespace Client::View::UI::Widgets {

namespace {

constexpr const char* cLackFormat = "{0}{1}";

CoreGame::ILog& ExchangeTokensWidgetLog() {
  static const auto log = CoreGame::LogManager::GetLogger("UI_ExchangeTokensWidget");
  return *log;
}

// Both views close the popup through its frame in the manager, so neither needs a pointer to it.
// Without a manager or frame nothing happens.
void CloseExchangePopup() {
  if (CoreGame::IUI_Manager* ui = CoreGame::IUI_Manager::Instance())
    if (CoreGame::IUI_ScreenWidget* frame =
            ui->GetWidgetFrame(CoreGame::eWidgetType::ExchangeTokens))
      frame->ShowWidget(false);
}

using CoreGame::UiHelpers::OnClick;

// Returns 0 when the model root is gone or the wallet has no gems entry, so any positive price
// then counts as unaffordable.
int64_t GemsInWallet() {
  if (GameModels::GameModelsRoot::WasDestroyed())
    return 0;
  const auto& elements = GameModels::GameModelsRoot::BmInventory().ValuableElements().Elements();
  const auto found = elements.find(std::string(GameModels::BM_ValuableElement::cGemsTypeId));
  return found != elements.end() && found->second ? found->second->Amount().Value() : 0;
}

}  // namespace

// ---- default view ----

UI_ExchangeTokensDefaultWidget::~UI_ExchangeTokensDefaultWidget() {
  MarkDestroyed();
}

void UI_ExchangeTokensDefaultWidget::Describe(Engine::FieldVisitor& visitor) {
  CoreGame::UI_Widget::Describe(visitor);
  visitor.Field("lackPriceText", lackPriceText);
  visitor.Field("confirmButton", confirmButton);
}

void UI_ExchangeTokensDefaultWidget::InitialPrepare() {
  CoreGame::UI_Widget::InitialPrepare();
  if (CoreGame::UI_Button* confirm = confirmButton.Get())
    confirm->EnableBtn(true);
  // The listeners are added here and not in MountData, so a remount swaps the callbacks and the
  // request without stacking listeners on the operation.
  operationData = &GameModels::M_OperationsMediator::Instance().GetOperationData(cOperationUid);
  // Confirm is disabled while a request is under way, which prevents a second one from the same
  // button. The started callback makes the popup disable its close button as well.
  operationData->RequestCreatedEvent().AddListener(
      WeakCallbacks(), {this, [this](CoreGame::Requests::IRequest&) {
                          if (CoreGame::UI_Button* confirm = confirmButton.Get())
                            confirm->EnableBtn(false);
                          if (exchangeStartedCallback)
                            exchangeStartedCallback->TryInvoke();
                        }});
  // Runs for failed requests too: both buttons come back and the popup closes, but only a success
  // reaches the completed callback. That callback goes before the close, because its delegate
  // lives in the popup's modelWeakCallbacks and a finished hide clears those.
  operationData->RequestCompletedEvent().AddListener(
      WeakCallbacks(), {this, [this](CoreGame::Requests::IRequest& done) {
                          if (CoreGame::UI_Button* confirm = confirmButton.Get())
                            confirm->EnableBtn(true);
                          if (UI_ExchangeTokensWidget* parent = parentWidget.Target())
                            parent->EnableCloseButton(true);
                          if (done.IsSuccess() && exchangeCompletedCallback)
                            exchangeCompletedCallback->TryInvoke();
                          CloseExchangePopup();
                        }});
  OnClick(confirmButton.Get(), WeakCallbacks(), this, [this] { OnConfirm(); });
}

void UI_ExchangeTokensDefaultWidget::MountData(UI_ExchangeTokensWidget& parent,
                                               ExchangePairs pairs,
                                               CoreGame::WeakDelegateArgs0 started,
                                               CoreGame::WeakDelegateArgs0 completed) {
  parentWidget = CoreGame::WeakRef<UI_ExchangeTokensWidget>(&parent);
  exchangePrices = std::move(pairs);
  exchangeStartedCallback = std::move(started);
  exchangeCompletedCallback = std::move(completed);

  std::string lackText;
  std::vector<std::shared_ptr<GameModels::BM_Price>> gems;
  // The request is a member reused by every mount; without the clear, entries of the previous
  // mount would be sent again.
  request.Clear();
  for (const auto& [lack, gem] : exchangePrices) {
    // A pair missing either half is left out of the text, the gem list and the request alike, so
    // the three stay in step.
    if (!lack || !gem)
      continue;
    if (!lackText.empty())
      lackText += "\n";
    lackText += lack->GetUiPriceTextFormated(cLackFormat, false);
    gems.push_back(gem);
    // The type stays 0 when the model root is gone or the wallet has no element for the currency;
    // the entry is added all the same.
    uint32_t exchangeType = 0;
    if (!GameModels::GameModelsRoot::WasDestroyed()) {
      const auto& wallet = GameModels::GameModelsRoot::BmInventory().ValuableElements().Elements();
      const auto found = wallet.find(lack->CurrencyTypeId());
      if (found != wallet.end() && found->second)
        exchangeType = found->second->ToGemsExchangeTypeId();
    }
    auto* entry = request.add_entries();
    entry->set_exchangetypeid(exchangeType);
    entry->set_resulttokencount(static_cast<uint32_t>(lack->ScaledAmount()));
  }
  if (Engine::TextLabel* label = lackPriceText.Get())
    label->SetText(lackText);

  const std::string format =
      Kelvra::Game::LocalizationManager::GetText("exchange_tokens_default_conf");
  std::string confirmText;
  // The gem prices go through the correction as one list, so the label follows the prices that
  // come back and not the pairs one by one.
  for (const auto& price : GameModels::BM_Utils::CorrectInGamePrices(gems)) {
    if (!confirmText.empty())
      confirmText += " ";
    confirmText += price->GetUiPriceTextFormated(format, false);
  }
  if (CoreGame::UI_Button* confirm = confirmButton.Get())
    confirm->ChangeLabelTextLocalized(confirmText);

  if (operationData != nullptr) {
    // The delegate keeps its own copy, so clearing or refilling the member in a later mount does
    // not alter what this delegate sends.
    const tavrel::ExchangeTokensRequest prepared = request;
    operationData->UpdateCreateRequestDelegate(
        [prepared]() -> std::shared_ptr<CoreGame::Requests::IRequest> {
          return CoreGame::Requests::Requester::Instance()->Add(prepared);
        });
  }
}

// Checks the wallet at the tap, as it may have changed since the mount. Pairs costing 30 and 50
// gems against a wallet of 60 give 80 > 60, so the other view is shown with a lack of 20; a wallet
// of exactly 80 goes on to the request.
void UI_ExchangeTokensDefaultWidget::OnConfirm() {
  int64_t sum = 0;
  for (const auto& pair : exchangePrices)
    if (pair.second)
      sum += pair.second->ScaledAmount();
  const int64_t wallet = GemsInWallet();
  if (sum > wallet) {
    if (UI_ExchangeTokensWidget* parent = parentWidget.Target())
      parent->ShowExchangeUnavailableWidget({std::make_shared<GameModels::BM_Price_InGame>(
          std::string(GameModels::BM_ValuableElement::cGemsTypeId),
          static_cast<int32_t>(sum - wallet))});
    return;
  }
  // The request is made through the operation and not directly, so that its created and completed
  // events reach the listeners set in InitialPrepare.
  if (operationData != nullptr)
    operationData->CreateRequest();
}

// ---- unavailable view ----

UI_ExchangeUnavailableWidget::~UI_ExchangeUnavailableWidget() {
  MarkDestroyed();
  dynamicCallbacks.Clear();
}

void UI_ExchangeUnavailableWidget::Describe(Engine::FieldVisitor& visitor) {
  CoreGame::UI_Widget::Describe(visitor);
  visitor.Field("lackPriceText", lackPriceText);
  visitor.Field("confirmButton", confirmButton);
}

void UI_ExchangeUnavailableWidget::InitialPrepare() {
  CoreGame::UI_Widget::InitialPrepare();
  OnClick(confirmButton.Get(), WeakCallbacks(), this, [this] { OnConfirm(); });
}

// Keeps copies because the prices are needed again after the popup has closed, when OnBankReady
// looks for a lot. Null prices are dropped here, so later loops over lacks can dereference each
// one.
void UI_ExchangeUnavailableWidget::MountData(const LackPrices& lackPrices) {
  lacks.clear();
  for (const auto& price : lackPrices)
    if (price)
      lacks.push_back(std::static_pointer_cast<GameModels::BM_Price_InGame>(price->GetCopy()));
  dynamicCallbacks.Clear();
  std::string text;
  for (const auto& price : lacks)
    text += price->GetUiPriceTextFormated(cLackFormat, false);
  if (Engine::TextLabel* label = lackPriceText.Get())
    label->SetText(text);
}

void UI_ExchangeUnavailableWidget::OnConfirm() {
  CloseExchangePopup();
  if (!CoreGame::UI_Manager::IsAlive())
    return;
  CoreGame::UI_Manager& ui = CoreGame::UI_Manager::Instance();
  ui.ShowScreen(CoreGame::eScreenType::Bank);
  auto* bank = dynamic_cast<CoreGame::UI_Screen*>(ui.GetScreenFrame(CoreGame::eScreenType::Bank));
  if (bank == nullptr)
    return;
  // The lot search waits for the bank's content. The event also reports changes to not ready,
  // which are passed over.
  bank->IsContentLoadedAndReady().ChangeEvent().AddListener(
      PoolCycleWeakCallbacks(), {this, [this](CoreGame::UI_BaseWidget::IFlag* ready) {
                                   if (ready->Value())
                                     OnBankReady();
                                 }});
}

// Runs some time after the tap, so the manager and the bank frame are looked up again and not
// carried over from OnConfirm.
void UI_ExchangeUnavailableWidget::OnBankReady() {
  if (!CoreGame::UI_Manager::IsAlive())
    return;
  auto* bank = dynamic_cast<CoreGame::IUI_BankScreen_Frame*>(
      CoreGame::UI_Manager::Instance().GetScreenFrame(CoreGame::eScreenType::Bank));
  if (bank == nullptr) {
    ExchangeTokensWidgetLog().Info(
        "The bank screen cannot highlight a lot yet: it opens without one");
    return;
  }
  // The search works on its own list, so a mount that refills lacks meanwhile does not change what
  // is being looked for.
  const LackPrices wanted = lacks;
  const auto lots = bank->FindLots([&wanted](GameModels::BM_TradeLot& lot) {
    for (const auto& token : lot.RewardList().RewardsTokens())
      for (const auto& lack : wanted)
        if (token && token->ItemTypeId() == lack->CurrencyTypeId())
          return true;
    return false;
  });
  if (GameModels::BM_TradeLot* chosen = ChooseBankLot(lots, wanted))
    bank->ShowAndGlowLot(*chosen);
}

// Narrows the lots that reward a lacking currency, then takes the first that covers a lack in
// full, or else the last one left. For a lack of 100 and single-reward lots of 50, 80 and 120 it
// returns the 120 lot; for a lack of 200 none is enough, and the 120 lot is returned as the last
// in the given order.
GameModels::BM_TradeLot* UI_ExchangeUnavailableWidget::ChooseBankLot(
    const std::vector<GameModels::BM_TradeLot*>& lots,
    const LackPrices& lackPrices) {
  const auto rewardsLack = [&lackPrices](const GameModels::BM_Reward& token) {
    for (const auto& lack : lackPrices)
      if (lack && token.ItemTypeId() == lack->CurrencyTypeId())
        return true;
    return false;
  };
  std::vector<GameModels::BM_TradeLot*> candidates;
  for (GameModels::BM_TradeLot* lot : lots) {
    if (lot == nullptr)
      continue;
    for (const auto& token : lot->RewardList().RewardsTokens())
      if (token && rewardsLack(*token)) {
        candidates.push_back(lot);
        // Stops at the first match, so a lot rewarding two lacking currencies is listed once.
        break;
      }
  }
  if (candidates.empty())
    return nullptr;

  // One real price in the list is enough to count. A lot without a price list counts as having
  // none.
  const auto hasRealPrice = [](const GameModels::BM_TradeLot& lot) {
    if (const GameModels::BM_PriceList* prices = lot.PriceList())
      for (const auto& price : prices->Prices())
        if (price && price->IsReal())
          return true;
    return false;
  };
  // Lots with exactly one reward token win outright: if there is one, a bundle is not considered,
  // however much it gives. Failing that come the lots without a real price, and then all
  // candidates.
  std::vector<GameModels::BM_TradeLot*> group;
  for (GameModels::BM_TradeLot* lot : candidates)
    if (lot->RewardList().RewardsTokens().size() == 1)
      group.push_back(lot);
  if (group.empty())
    for (GameModels::BM_TradeLot* lot : candidates)
      if (!hasRealPrice(*lot))
        group.push_back(lot);
  if (group.empty())
    group = candidates;

  // Covering a single lack is enough, even when several currencies are lacking; the order of the
  // lots decides between equals.
  for (GameModels::BM_TradeLot* lot : group)
    for (const auto& token : lot->RewardList().RewardsTokens())
      for (const auto& lack : lackPrices)
        if (token && lack && token->ItemTypeId() == lack->CurrencyTypeId() &&
            token->Count() >= lack->ScaledAmount())
          return lot;
  // The group cannot be empty here, because it falls back to the candidates and those were checked
  // above.
  return group.back();
}

// ---- the popup ----

UI_ExchangeTokensWidget::~UI_ExchangeTokensWidget() {
  MarkDestroyed();
  modelWeakCallbacks.Clear();
}

void UI_ExchangeTokensWidget::Describe(Engine::FieldVisitor& visitor) {
  CoreGame::UI_Widget_Content::Describe(visitor);
  visitor.Field("closeButton", closeButton);
  visitor.Field("background", background);
  visitor.Field("defaultWidget", defaultWidget);
  visitor.Field("lackPricesWidget", lackPricesWidget);
}

void UI_ExchangeTokensWidget::InitialPrepare() {
  CoreGame::UI_Widget_Content::InitialPrepare();
  OnClick(closeButton.Get(), WeakCallbacks(), this, [this] { ShowWidget(false); });
}

// Dropping the delegates once the popup is hidden means a completion arriving later no longer
// reaches the caller.
void UI_ExchangeTokensWidget::OnCompleteHiding() {
  CoreGame::UI_Widget_Content::OnCompleteHiding();
  modelWeakCallbacks.Clear();
}

// Covers a despawn that comes without a finished hide, and drops the delegates before the base
// class clears its own state.
void UI_ExchangeTokensWidget::ClearBeforeDespawn() {
  modelWeakCallbacks.Clear();
  CoreGame::UI_Widget_Content::ClearBeforeDespawn();
}

void UI_ExchangeTokensWidget::EnableCloseButton(bool enable) {
  if (CoreGame::UI_Button* close = closeButton.Get())
    close->EnableBtn(enable);
}

void UI_ExchangeTokensWidget::FitBackground(CoreGame::UI_Widget& shown) {
  Engine::Image* image = background.Get();
  Engine::RectTransform* from = shown.GetSceneObject().GetRectTransform();
  if (image == nullptr || from == nullptr)
    return;
  if (Engine::RectTransform* to = image->GetSceneObject().GetRectTransform())
    to->SetSizeDelta(from->SizeDelta());
}

// Any lack price selects the unavailable view, and the pairs and the callback are then unused.
// Clearing first cuts off the delegates of the previous mount.
void UI_ExchangeTokensWidget::MountData(
    const ExchangePairs& exchangePrices,
    const LackPrices& lackPrices,
    std::optional<CoreGame::WeakDelegateArgs0> exchangeCompletedCallback) {
  modelWeakCallbacks.Clear();
  if (lackPrices.empty())
    ShowDefaultWidget(exchangePrices, std::move(exchangeCompletedCallback));
  else
    ShowExchangeUnavailableWidget(lackPrices);
}

void UI_ExchangeTokensWidget::ShowDefaultWidget(
    const ExchangePairs& exchangePrices,
    std::optional<CoreGame::WeakDelegateArgs0> exchangeCompletedCallback) {
  UI_ExchangeTokensDefaultWidget* view = defaultWidget.Get();
  if (view == nullptr)
    return;
  // Both views sit in the same popup, so the other one is hidden before this one is shown and the
  // background takes its size.
  if (UI_ExchangeUnavailableWidget* other = lackPricesWidget.Get())
    other->ShowWidget(false);
  view->EnableWidget();
  view->ShowWidget(true);
  FitBackground(*view);
  // Registered in modelWeakCallbacks and not in WeakCallbacks, so these delegates end with this
  // mount and not with the widget.
  CoreGame::WeakDelegateArgs0 started(modelWeakCallbacks,
                                      {this, [this] { EnableCloseButton(false); }});
  // Wraps the optional callback so that the view receives a delegate in either case; without a
  // callback, invoking it does nothing.
  CoreGame::WeakDelegateArgs0 completed(modelWeakCallbacks,
                                        {this, [callback = std::move(exchangeCompletedCallback)] {
                                           if (callback)
                                             callback->TryInvoke();
                                         }});
  view->MountData(*this, exchangePrices, std::move(started), std::move(completed));
}

// Reached from MountData and also from the default view's confirm when gems fall short, so it has
// to hide a view that may be showing.
void UI_ExchangeTokensWidget::ShowExchangeUnavailableWidget(const LackPrices& lackPrices) {
  UI_ExchangeUnavailableWidget* view = lackPricesWidget.Get();
  if (view == nullptr)
    return;
  if (UI_ExchangeTokensDefaultWidget* other = defaultWidget.Get())
    other->ShowWidget(false);
  view->EnableWidget();
  view->ShowWidget(true);
  FitBackground(*view);
  view->MountData(lackPrices);
}

}  // namespace Client::View::UI::Widgets
