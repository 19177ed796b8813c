/*
 * Compares one price with the wallet and publishes the shortage, with a gems exchange where the
 * currency has one. Init ties UpdateData to changes of the wallet entry; a change of the price
 * itself must be passed on by calling UpdateData, as BM_PriceListMediator does. Results are stored
 * before onDataChanges is raised, because its listeners read them back.
 */
#include "model/commerce/BM_PriceMediator.h"

#include "config_game/config_exchange_types.pb.h"

#include "core/helpers/StandardContainersExtension.h"
#include "model/inventory/BM_ValuableElement.h"
#include "model/state/BM_Utils.h"
#include "model/state/ModelLookups.h"
#include "shell/config/GameConfigsAccessor.h"

namespace GameModels {

BM_PriceMediator::BM_PriceMediator() : isNotEnoughMoney{false, this} {
  onDataChanges.InitAddedEvent([](const CoreGame::WeakDelegate<>& listener) { listener.Invoke(); });
}

BM_PriceMediator::~BM_PriceMediator() {
  KillLifeToken();
  Clear();
}

BM_PriceMediator& BM_PriceMediator::Init(BM_Price& price) {
  weakPrice = CoreGame::WeakRef<BM_Price>(&price);
  // Must come before the wallet lookup, where a missing entry is an error.
  if (price.IsReal())
    return *this;
  BM_ValuableElement& wallet = FindValuableElement(price.CurrencyTypeId());
  wallet.Amount().ChangeEvent().AddListener(*this,
                                            [this](BM_ValuableElement::IAmount*) { UpdateData(); });
  return *this;
}

void BM_PriceMediator::UpdateData() {
  BM_Price* price = weakPrice.Target();
  // A real-money price has no wallet entry: it is never short.
  if (price == nullptr || price->IsReal())
    return;
  BM_ValuableElement& wallet = FindValuableElement(price->CurrencyTypeId());
  const int64_t priceAmount = price->Amount().WholePart();
  const int64_t held = wallet.Amount().Value();
  // Price 50 with 30 held gives 20; with 80 held it gives -30, so the value is a shortage only
  // while isNotEnoughMoney is set.
  currencyLack = static_cast<int32_t>(priceAmount - held);
  if (held < priceAmount) {
    exchangePrice.reset();
    // The lack is a price of its own only as half of an exchange.
    if (const uint32_t exchangeId = wallet.ToGemsExchangeTypeId(); exchangeId != 0) {
      auto lack = std::make_shared<BM_Price_InGame>(price->CurrencyTypeId(), currencyLack);
      const config_game::ExchangeType& exchange =
          CoreGameImpl::GameConfigsAccessor::Instance()->TokensExchangeTypes().Find(exchangeId);
      // Only the missing part is exchanged: with 30 held of 50, the gems are worked out for 20.
      const uint32_t gems =
          BM_Utils::CalculatePayTokenCount(exchange, static_cast<uint32_t>(currencyLack));
      exchangePrice = ExchangePair(
          lack, std::make_shared<BM_Price_InGame>(std::string(BM_ValuableElement::cGemsTypeId),
                                                  static_cast<int32_t>(gems)));
    }
    isNotEnoughMoney.SetValue(true);
    // Raised on each update while short, even if the flag was set already, since the lack and the
    // gems price may have moved, say from 20 to 15.
    onDataChanges.Invoke();
  } else {
    // A pair left from an earlier shortage must not outlive it.
    exchangePrice.reset();
    isNotEnoughMoney.SetValue(false);
  }
  if (isNotEnoughMoney.IsChanged())
    onDataChanges.Invoke();
}

}  // namespace GameModels
