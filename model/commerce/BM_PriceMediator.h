#pragma once
// BM_PriceMediator: one price watched against the wallet entry of its
// currency (a missing entry is an error). While the wallet holds less than
// the price, IsNotEnoughMoney is set, CurrencyLack is the missing amount
// (price minus wallet; negative when the wallet holds more) and, when the
// currency has a to-gems exchange, ExchangePrice is the pair (lack price,
// gems price). A real-money price is never short. The price is held weakly:
// once it is gone the mediator is inert.
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

#include "core/events/WeakCallbacksStorage.h"
#include "core/events/WeakEvent.h"
#include "core/events/WeakRef.h"
#include "core/properties/EventedProperty.h"
#include "engine/scene/LifeToken.h"
#include "model/commerce/BM_Price.h"
#include "model/commerce/BM_Price_InGame.h"

namespace GameModels {

class BM_PriceMediator : public CoreGame::WeakCallbacksStorage, public Engine::WeakReferenceable {
 public:
  using ExchangePair =
      std::pair<std::shared_ptr<BM_Price_InGame>, std::shared_ptr<BM_Price_InGame>>;

  BM_PriceMediator();
  ~BM_PriceMediator() override;

  BM_PriceMediator& Init(BM_Price& price);
  void UpdateData();

  CoreGame::IWeakEventArgs0& OnDataChanges() { return onDataChanges; }
  BM_Price* TargetPrice() const { return weakPrice.Target(); }
  CoreGame::IEventedProperty<BM_PriceMediator, bool>& IsNotEnoughMoney() {
    return isNotEnoughMoney;
  }
  bool IsNotEnoughMoneyNow() const { return isNotEnoughMoney.Value(); }
  const std::optional<ExchangePair>& ExchangePrice() const { return exchangePrice; }
  int32_t CurrencyLack() const { return currencyLack; }

 private:
  CoreGame::WeakEventArgs0 onDataChanges;
  CoreGame::WeakRef<BM_Price> weakPrice;
  CoreGame::EventedProperty<BM_PriceMediator, bool> isNotEnoughMoney;
  std::optional<ExchangePair> exchangePrice;
  int32_t currencyLack = 0;
};

}  // namespace GameModels
