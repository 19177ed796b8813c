/*
 * Chooses what a buy button shows and what a tap on it does. MountModel wires a price list, a
 * mediator that compares it with the wallet and an operation, and their change events lead back to
 * UpdateBtn, which picks one view state. OnClicked then acts on that state alone, either buying
 * through BuyStep or going through the token exchange, which ends in BuyStep too. The label is
 * composed separately from the state's text and the prices, and a record of its inputs tells when
 * it has to be composed again.
 */
#include "view/ui/controls/UI_BuyStateButton.h"

#include <algorithm>
#include <cctype>

#include "core/logging/LogManager.h"
#include "core/text/CompositeFormatter.h"
#include "engine/scene/FieldVisitor.h"
#include "shell/localization/LocalizationManager.h"
#include "view/ui/controls/IUI_ExchangeTokensWidget_Frame.h"
#include "view/ui/framework/UI_ScreenWidget.h"
#include "view/ui/framework/UiTextHelpers.h"
#include "view/world/ui/IUI_Manager.h"

namespace CoreGame {

namespace {

using UiHelpers::IsBlank;

// The accessors return references, so the empty answer has to be an object that outlives the call;
// a function-local static does.
const std::vector<GameModels::BM_PriceMediator::ExchangePair>& NoExchange() {
  static const std::vector<GameModels::BM_PriceMediator::ExchangePair> none;
  return none;
}

const std::vector<std::shared_ptr<GameModels::BM_Price_InGame>>& NoLack() {
  static const std::vector<std::shared_ptr<GameModels::BM_Price_InGame>> none;
  return none;
}

}  // namespace

// The listeners capture this and sit in an inherited storage, which outlives this class's own
// members. Clearing it here drops them before the mediator and the label record are destroyed.
UI_BuyStateButton::~UI_BuyStateButton() {
  MarkDestroyed();
  ModelCallbacks().Clear();
}

void UI_BuyStateButton::Describe(Engine::FieldVisitor& visitor) {
  UI_RequestStateButton::Describe(visitor);
  DescribeViewState(visitor, "notEnoughMoneyState.styleName", "notEnoughMoneyState.textKey",
                    notEnoughMoneyState);
  visitor.Field("priceFormat", priceFormat);
  visitor.Field("includeAllPricesInOne", includeAllPricesInOne);
  visitor.Field("roundPriceToInt", roundPriceToInt);
  visitor.Field("useShortEmptyPrice", useShortEmptyPrice);
}

// No list counts as not ready, so a button without prices lands in NotReady and never reaches the
// money check in UpdateBtn.
bool UI_BuyStateButton::IsPriceReady() const {
  const GameModels::BM_PriceList* list = PriceList();
  return list != nullptr && list->IsReadyNow();
}

bool UI_BuyStateButton::IsNotEnoughMoney() const {
  return priceListMediator != nullptr && priceListMediator->IsNotEnoughMoneyNow();
}

// Without a mediator the answer is the shared empty vector, so callers can iterate without a null
// check.
const std::vector<GameModels::BM_PriceMediator::ExchangePair>& UI_BuyStateButton::ExchangePrices()
    const {
  return priceListMediator != nullptr ? priceListMediator->ExchangePrices() : NoExchange();
}

const std::vector<std::shared_ptr<GameModels::BM_Price_InGame>>& UI_BuyStateButton::LackPrices()
    const {
  return priceListMediator != nullptr ? priceListMediator->LackPrices() : NoLack();
}

void UI_BuyStateButton::ClearModel() {
  // Dropped first: a cleared button (pooled, or left shown) reads as not
  // ready and keeps no price of the old model in its label.
  SetPriceList(nullptr);
  UI_RequestStateButton::ClearModel();
  // Unsubscribed from the prices, the label no longer hears their changes.
  ForgetShownLabel();
  priceChangedListener.reset();
  // Released only after the base call, because the listener on its IsNotEnoughMoney is kept in the
  // same ModelCallbacks() as the others.
  priceListMediator.reset();
  customBuyInGameCallback.reset();
  customExchangeTokensCallback.reset();
}

void UI_BuyStateButton::MountModel(GameModels::BM_PriceList* list,
                                   GameModels::M_AbstractOperationData* operation,
                                   std::optional<BuyCallback> buyCallback,
                                   std::optional<ExchangeCallback> exchangeCallback) {
  // Has to come before the assignments below: ClearModel resets both callbacks and the price list,
  // so calling it later would wipe what was just mounted.
  ClearModel();
  customBuyInGameCallback = std::move(buyCallback);
  customExchangeTokensCallback = std::move(exchangeCallback);
  SetPriceList(list);
  SetOperationData(operation);
  if (list != nullptr) {
    priceListMediator = std::make_unique<GameModels::BM_PriceListMediator>();
    // Init runs before the listener is added, so its first verdict is picked up by the UpdateBtn
    // at the end of this method, not by the event.
    priceListMediator->Init(*list);
    priceListMediator->IsNotEnoughMoney().ChangeEvent().AddListener(
        ModelCallbacks(), {this, [this](auto*) { UpdateBtn(); }});
    list->IsReady().ChangeEvent().AddListener(ModelCallbacks(),
                                              {this, [this](auto*) {
                                                 UpdateBtn();
                                                 // A state that stays (Custom, Disabled) does
                                                 // not apply its look again: prices that
                                                 // became known still reach the label.
                                                 if (!LabelInputsUnchanged())
                                                   ApplyStateLabel(currentViewState != nullptr
                                                                       ? currentViewState->textKey
                                                                       : std::string());
                                               }});
  }
  // The listeners report only later changes, so the first state is set by hand. It precedes
  // SubscribeUpdate, which reads the text key of the state chosen here.
  UpdateBtn();
  SubscribeUpdate();
}

// Listens for changed amounts and composes the label at once. Both MountModel and Show call it, so
// the earlier listener is disposed first: a mount followed by two shows leaves one listener, not
// three composing the same label.
void UI_BuyStateButton::SubscribeUpdate() {
  GameModels::BM_PriceList* list = PriceList();
  if (list == nullptr)
    return;
  if (priceChangedListener)
    priceChangedListener->Dispose();
  priceChangedListener = list->OnPriceChanged().AddListener(
      ModelCallbacks(),
      {this, [this] {
         // Comes first because both calls below may reach the label, and the recorded inputs hold
         // no amounts that would reveal the change.
         ForgetShownLabel();  // the amounts changed
         UpdateBtn();
         ApplyStateLabel(currentViewState != nullptr ? currentViewState->textKey : std::string());
       }});
  ApplyStateLabel(currentViewState != nullptr ? currentViewState->textKey : std::string());
}

bool UI_BuyStateButton::Show(bool isInstant) {
  const bool shown = UI_RequestStateButton::Show(isInstant);
  SubscribeUpdate();
  return shown;
}

// The first matching test wins, so the order is the priority. A disabled button with too little
// money shows Disabled, and while the prices are unknown the mediator's verdict is not even asked
// for.
void UI_BuyStateButton::UpdateBtn() {
  if (!IsEnabled().Value())
    ChangeState(static_cast<int>(eBuyButtonViewState::Disabled), disabledState);
  else if (IsCustomStateEnabled())
    ChangeState(static_cast<int>(eBuyButtonViewState::Custom), customState);
  else if (!IsRequestReady() || !IsPriceReady())
    ChangeState(static_cast<int>(eBuyButtonViewState::NotReady), notReadyState);
  else if (IsNotEnoughMoney())
    ChangeState(static_cast<int>(eBuyButtonViewState::NotEnoughMoney), notEnoughMoneyState);
  else
    ChangeState(static_cast<int>(eBuyButtonViewState::Normal), normalState);
}

void UI_BuyStateButton::OnClicked() {
  switch (CurrentBuyState()) {
    case eBuyButtonViewState::Normal:
      BuyStep(OperationData());
      break;
    case eBuyButtonViewState::NotEnoughMoney:
      // With a custom callback nothing opens yet. The owner gets a continuation, and the prices
      // and operation are read when it is invoked, not at the tap.
      if (customExchangeTokensCallback)
        customExchangeTokensCallback->Invoke(WeakDelegateArgs0(
            PoolCycleWeakCallbacks(), {this, [this] { ExchangeOperationImpl(); }}));
      else
        ExchangeOperationImpl();
      break;
    default:
      break;
  }
}

// A custom callback replaces the request entirely and is invoked even with a null operation, so it
// must cope with one. Only the default path checks for null.
void UI_BuyStateButton::BuyStep(GameModels::M_AbstractOperationData* operation) {
  if (customBuyInGameCallback) {
    customBuyInGameCallback->Invoke(operation);
    return;
  }
  if (operation != nullptr)
    operation->CreateRequest();
}

void UI_BuyStateButton::ExchangeOperationImpl() {
  IUI_Manager* ui = IUI_Manager::Instance();
  // A dynamic_cast of null gives null, so a missing manager, a missing frame and a frame of
  // another type all end in the single check below.
  auto* widget = dynamic_cast<UI_ScreenWidget*>(
      ui != nullptr ? ui->GetWidgetFrame(eWidgetType::ExchangeTokens) : nullptr);
  auto* exchange = dynamic_cast<IUI_ExchangeTokensWidget_Frame*>(widget);
  if (exchange == nullptr) {
    static const auto log = LogManager::GetLogger("UI_BuyStateButton");
    log->Warn("No exchange tokens widget to open");
    return;
  }
  // Captured now, so a later ChangeOperationData does not redirect the purchase that follows this
  // exchange.
  GameModels::M_AbstractOperationData* operation = OperationData();
  exchange->MountData(ExchangePrices(), LackPrices(),
                      WeakDelegateArgs0(PoolCycleWeakCallbacks(),
                                        {this, [this, operation] { BuyStep(operation); }}));
  widget->ShowElement(true);
}

void UI_BuyStateButton::MountViewData(const client_view_data::ViewData_Button& viewData) {
  // View data without this state leaves the current style and text key as they are.
  if (viewData.has_notenoughmoneystate())
    notEnoughMoneyState.MountStateData(viewData.notenoughmoneystate().stylename(),
                                       viewData.notenoughmoneystate().textname());
  UI_RequestStateButton::MountViewData(viewData);
}

// Compares the list by address and the settings by value. Before the first record the stored
// format is empty while priceFormat defaults to "{0}{1}", so an unrecorded label counts as
// changed.
bool UI_BuyStateButton::LabelInputsUnchanged() const {
  const GameModels::BM_PriceList* list = PriceList();
  return labelInputs.list == list && labelInputs.ready == (list != nullptr && list->IsReadyNow()) &&
         labelInputs.free == (list != nullptr && list->IsFreeNow()) &&
         labelInputs.priceFormat == priceFormat && labelInputs.allInOne == includeAllPricesInOne &&
         labelInputs.roundToInt == roundPriceToInt && labelInputs.shortEmpty == useShortEmptyPrice;
}

// Must cover the same fields as LabelInputsUnchanged. One compared but not recorded could make
// every check fail, and one recorded but not compared would let its changes pass unnoticed.
void UI_BuyStateButton::RecordLabelInputs() {
  const GameModels::BM_PriceList* list = PriceList();
  labelInputs.list = list;
  labelInputs.ready = list != nullptr && list->IsReadyNow();
  labelInputs.free = list != nullptr && list->IsFreeNow();
  labelInputs.priceFormat = priceFormat;
  labelInputs.allInOne = includeAllPricesInOne;
  labelInputs.roundToInt = roundPriceToInt;
  labelInputs.shortEmpty = useShortEmptyPrice;
}

std::string UI_BuyStateButton::LabelFormat(const std::string& text, bool useLocalization) {
  return useLocalization ? Kelvra::Game::LocalizationManager::GetText(text) : text;
}

// Two formats meet here: the state's text is filled in by this method, while priceFormat is handed
// to the list to shape each price. Free is tested before empty, so a list that is both gets the
// free wording.
void UI_BuyStateButton::ChangeLabelTextImpl(const std::string& textKeyOrLocalizedText,
                                            bool useLocalization) {
  const GameModels::BM_PriceList* list = PriceList();
  if (list == nullptr) {
    UI_RequestStateButton::ChangeLabelTextImpl(textKeyOrLocalizedText, useLocalization);
    return;
  }
  if (Label() == nullptr)
    return;
  const std::string format = LabelFormat(textKeyOrLocalizedText, useLocalization);
  std::string text;
  if (list->IsFreeNow()) {
    // Tries the text with nothing in its placeholder and keeps it if words remain. "Get {0}" stays
    // "Get ", while a bare "{0}" comes out blank and takes the list's free text instead.
    text = CompositeFormatter::Format(format, {TextValue("")});
    if (IsBlank(text))
      text = CompositeFormatter::Format(format, {TextValue(list->GetUiFreePriceText(priceFormat))});
  } else if (list->IsEmpty()) {
    text = CompositeFormatter::Format(format, {TextValue("")});
    if (IsBlank(text))
      text = Kelvra::Game::LocalizationManager::GetText(useShortEmptyPrice ? "price_empty_short"
                                                                           : "price_empty");
  } else {
    const std::vector<std::string> prices =
        list->GetUiPricesText(priceFormat, includeAllPricesInOne, roundPriceToInt);
    // Price texts become arguments in list order, so a second one appears only where the state's
    // text has {1}.
    std::vector<TextValue> args(prices.begin(), prices.end());
    text = CompositeFormatter::Format(format, std::span<const TextValue>(args));
  }
  SetLabelText(text);
}

}  // namespace CoreGame
