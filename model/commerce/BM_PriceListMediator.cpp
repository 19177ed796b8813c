/*
 * Sums up the shortages of a price list in one flag and two lists of what is missing. Init makes
 * the mediators; a wallet change reaches one of them, and its event rebuilds the summary, while a
 * change of the price list refreshes the mediators first. Init appends, so it is meant to be
 * called once per object.
 */
#include "model/commerce/BM_PriceListMediator.h"

namespace GameModels {

BM_PriceListMediator::BM_PriceListMediator() : isNotEnoughMoney{false, this} {}

BM_PriceListMediator::~BM_PriceListMediator() {
  KillLifeToken();
  Clear();
}

BM_PriceListMediator& BM_PriceListMediator::Init(BM_PriceList& priceList) {
  weakPriceList = CoreGame::WeakRef<BM_PriceList>(&priceList);
  for (const auto& price : priceList.Prices()) {
    auto& mediator = priceMediators.emplace_back(std::make_unique<BM_PriceMediator>());
    mediator->Init(*price);
    // Listed first: the listener is called at once and reads the list.
    mediator->OnDataChanges().AddListener(*this, [this] { UpdateNotEnoughState(); });
  }
  priceList.OnPriceChanged().AddListener(*this, [this] { UpdateData(); });
  return *this;
}

void BM_PriceListMediator::UpdateData() {
  for (const auto& mediator : priceMediators)
    mediator->UpdateData();
  // Needed even after the mediators' own events: the price list reports a change of its free state
  // the same way, and that changes no mediator.
  UpdateNotEnoughState();
}

void BM_PriceListMediator::UpdateNotEnoughState() {
  exchangePrices.clear();
  lackPrices.clear();
  BM_PriceList* list = weakPriceList.Target();
  if (list == nullptr || list->IsFreeNow()) {
    // Both lists were emptied above, so a free or vanished list leaves no shortage behind.
    isNotEnoughMoney.SetValue(false);
    return;
  }
  bool shortOfMoney = false;
  for (const auto& mediator : priceMediators) {
    if (!mediator->IsNotEnoughMoneyNow())
      continue;
    shortOfMoney = true;
    if (mediator->ExchangePrice()) {
      exchangePrices.push_back(*mediator->ExchangePrice());
    } else if (BM_Price* price = mediator->TargetPrice()) {
      // A short price lands in one list at most: with 30 held of 50 and no exchange, a price of 20
      // is added here.
      lackPrices.push_back(
          std::make_shared<BM_Price_InGame>(price->CurrencyTypeId(), mediator->CurrencyLack()));
    }
  }
  isNotEnoughMoney.SetValue(shortOfMoney);
}

}  // namespace GameModels
