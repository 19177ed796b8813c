/*
 * Holds what the price lists share: lookup by currency, display texts, disposal and the wait for
 * the lobby. Lookup and texts read through the virtual Prices(), so a subclass may supply another
 * collection, while disposal works on the `prices` member itself. Both flags start false and are
 * left to the subclasses to set.
 */
#include "model/commerce/BM_PriceList.h"

#include "core/app/AppState_Lobby.h"

namespace GameModels {

BM_PriceList::BM_PriceList() : isReady{false, this}, isFree{false, this} {}

BM_PriceList::~BM_PriceList() {
  KillLifeToken();
  DisposePrices();
}

std::optional<int64_t> BM_PriceList::AmountOf(std::string_view currency) const {
  for (const auto& price : Prices()) {
    if (price->CurrencyTypeId() == currency)
      return price->Amount().WholePart();
  }
  return std::nullopt;
}

void BM_PriceList::DisposePrices() {
  for (auto& price : prices)
    price->Dispose();
}

std::vector<std::string> BM_PriceList::GetUiPricesText(std::string_view priceFormat,
                                                       bool includeAllInOne,
                                                       bool roundToInt) const {
  std::vector<std::string> texts;
  texts.reserve(Prices().size());
  for (const auto& price : Prices()) {
    texts.push_back(priceFormat.empty() ? price->GetUiPriceText(roundToInt)
                                        : price->GetUiPriceTextFormated(priceFormat, roundToInt));
  }
  if (!includeAllInOne)
    return texts;
  std::string joined;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (i != 0)
      joined += ' ';
    joined += texts[i];
  }
  // One element in this form: the texts "5" and "3" give "5 3", and a list without prices gives
  // one empty text, where the split form above gives no element.
  return {joined};
}

std::string BM_PriceList::GetUiFreePriceText(std::string_view priceFormat) const {
  if (Prices().empty())
    return {};
  const auto& first = Prices().front();
  return priceFormat.empty() ? first->GetUiFreePriceText()
                             : first->GetUiFreePriceTextFormated(priceFormat);
}

// The callback may run before this returns, so a caller must have its own state ready first. With
// no lobby yet it waits, just as with one that is still loading.
void BM_PriceList::WhenMainPartLoaded(CoreGame::WeakCallbacksStorage& storage,
                                      CoreGame::Callback<> callback) {
  const auto* lobby = CoreGame::AppState_Lobby::Instance();
  if (lobby != nullptr && lobby->IsMainPartLoadingComplete()) {
    callback();
    return;
  }
  // Copies of the listener share this one callback.
  auto shared = std::make_shared<CoreGame::Callback<>>(std::move(callback));
  CoreGame::AppState::StateMainPartLoadingEvent().AddListener(
      storage, [shared](CoreGame::AppState*) { (*shared)(); });
}

}  // namespace GameModels
