#pragma once
// BM_PriceListMediator: whether the wallet covers a whole price list: one
// price mediator per price of the list at Init (prices added later get
// none); IsNotEnoughMoney when the list is not free and some price is short,
// with the (lack, gems) exchange pairs of the short prices that have one and
// the lack prices of those that have none. The list is held weakly.
#include <memory>
#include <utility>
#include <vector>

#include "core/events/WeakCallbacksStorage.h"
#include "core/events/WeakRef.h"
#include "core/properties/EventedProperty.h"
#include "engine/scene/LifeToken.h"
#include "model/commerce/BM_PriceList.h"
#include "model/commerce/BM_PriceMediator.h"

namespace GameModels {

class BM_PriceListMediator : public CoreGame::WeakCallbacksStorage,
                             public Engine::WeakReferenceable {
 public:
  BM_PriceListMediator();
  ~BM_PriceListMediator() override;

  BM_PriceListMediator& Init(BM_PriceList& priceList);
  void UpdateData();
  void UpdateNotEnoughState();

  CoreGame::IEventedProperty<BM_PriceListMediator, bool>& IsNotEnoughMoney() {
    return isNotEnoughMoney;
  }
  bool IsNotEnoughMoneyNow() const { return isNotEnoughMoney.Value(); }
  const std::vector<BM_PriceMediator::ExchangePair>& ExchangePrices() const {
    return exchangePrices;
  }
  const std::vector<std::shared_ptr<BM_Price_InGame>>& LackPrices() const { return lackPrices; }
  const std::vector<std::unique_ptr<BM_PriceMediator>>& PriceMediators() const {
    return priceMediators;
  }

 private:
  CoreGame::WeakRef<BM_PriceList> weakPriceList;
  std::vector<std::unique_ptr<BM_PriceMediator>> priceMediators;
  CoreGame::EventedProperty<BM_PriceListMediator, bool> isNotEnoughMoney;
  std::vector<BM_PriceMediator::ExchangePair> exchangePrices;
  std::vector<std::shared_ptr<BM_Price_InGame>> lackPrices;
};

}  // namespace GameModels
