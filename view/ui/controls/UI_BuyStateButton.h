#pragma once
// UI_BuyStateButton: a request button with a price list. Its label composes
// the prices into the state's text (the text's {0} takes them, through our
// formatter); it shows NotReady while a request is in flight or the prices
// are not known, NotEnoughMoney while the wallet lacks a price. A tap in
// Normal buys (the owner's custom buy callback when set, else the
// operation's request); a tap in NotEnoughMoney opens the exchange-tokens
// popup (or hands the owner a continuation that does), and a completed
// exchange buys with the operation mounted when the exchange opened. The
// continuation and the exchange callback belong to the button's pool cycle:
// they stop working once it has gone back to its pool. Main thread only.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/events/WeakRef.h"
#include "model/commerce/BM_PriceList.h"
#include "model/commerce/BM_PriceListMediator.h"
#include "view/ui/controls/UI_RequestStateButton.h"

namespace CoreGame {

enum class eBuyButtonViewState : int32_t {
  Normal = 0,
  Custom = 1,
  Disabled = 2,
  NotReady = 3,
  NotEnoughMoney = 4,
};

class UI_BuyStateButton : public UI_RequestStateButton {
 public:
  using BuyCallback = WeakDelegateArgs1<GameModels::M_AbstractOperationData*>;
  using ExchangeCallback = WeakDelegateArgs1<WeakDelegateArgs0>;

  ~UI_BuyStateButton() override;
  void Describe(Engine::FieldVisitor& visitor) override;

  void MountModel(GameModels::BM_PriceList* priceList,
                  GameModels::M_AbstractOperationData* operation,
                  std::optional<BuyCallback> customBuyInGameCallback,
                  std::optional<ExchangeCallback> customExchangeTokensCallback);
  void ChangeOperationData(GameModels::M_AbstractOperationData* operation) {
    SetOperationData(operation);
  }
  void ClearModel() override;

  GameModels::BM_PriceList* PriceList() const { return priceList.Target(); }
  void SetPriceList(GameModels::BM_PriceList* list) {
    priceList = WeakRef<GameModels::BM_PriceList>(list);
    ForgetShownLabel();
  }
  bool IsPriceReady() const;
  virtual bool IsNotEnoughMoney() const;
  const std::vector<GameModels::BM_PriceMediator::ExchangePair>& ExchangePrices() const;
  const std::vector<std::shared_ptr<GameModels::BM_Price_InGame>>& LackPrices() const;
  const ButtonViewState& NotEnoughMoneyState() const { return notEnoughMoneyState; }
  eBuyButtonViewState CurrentBuyState() const {
    return static_cast<eBuyButtonViewState>(CurrentState());
  }

  bool ClickEventEnabled() const override {
    return CurrentState() == static_cast<int>(eBuyButtonViewState::Normal) ||
           CurrentState() == static_cast<int>(eBuyButtonViewState::NotEnoughMoney);
  }
  void MountViewData(const client_view_data::ViewData_Button& viewData) override;
  bool Show(bool isInstant) override;

  // ---- editor settings ----
  ButtonViewState notEnoughMoneyState;
  std::string priceFormat = "{0}{1}";
  bool includeAllPricesInOne = true;
  bool roundPriceToInt = false;
  bool useShortEmptyPrice = false;

 protected:
  void UpdateBtn() override;
  void OnClicked() override;
  void ChangeLabelTextImpl(const std::string& textKeyOrLocalizedText,
                           bool useLocalization) override;
  // The localised text of the key, or the text itself.
  static std::string LabelFormat(const std::string& text, bool useLocalization);
  bool LabelInputsUnchanged() const override;
  void RecordLabelInputs() override;

 private:
  void SubscribeUpdate();
  void BuyStep(GameModels::M_AbstractOperationData* operation);
  void ExchangeOperationImpl();

  WeakRef<GameModels::BM_PriceList> priceList;
  std::unique_ptr<GameModels::BM_PriceListMediator> priceListMediator;
  std::optional<BuyCallback> customBuyInGameCallback;
  std::optional<ExchangeCallback> customExchangeTokensCallback;
  std::optional<WeakDelegateArgs0> priceChangedListener;
  // What the label was composed from besides its key (the amounts: their
  // change event forgets the label).
  struct LabelInputs {
    const GameModels::BM_PriceList* list = nullptr;
    bool ready = false;
    bool free = false;
    std::string priceFormat;
    bool allInOne = false;
    bool roundToInt = false;
    bool shortEmpty = false;
  };
  LabelInputs labelInputs;
};

}  // namespace CoreGame
