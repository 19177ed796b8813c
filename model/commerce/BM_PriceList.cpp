#include "model/commerce/BM_PriceList.h"

#include <algorithm>
#include <limits>

#include "schemas/value_rules/DynamicPriceReader.h"

namespace GameModels {

namespace {

int32_t ToAmount(uint32_t count) {
  return static_cast<int32_t>(
      std::min<uint32_t>(count, static_cast<uint32_t>(std::numeric_limits<int32_t>::max())));
}

uint32_t ToRemainingMs(int64_t timeMs) {
  if (timeMs <= 0)
    return 0;
  return static_cast<uint32_t>(
      std::min<int64_t>(timeMs, static_cast<int64_t>(std::numeric_limits<uint32_t>::max())));
}

}  // namespace

BM_PriceList::~BM_PriceList() {
  for (auto& price : prices)
    price->Dispose();
}

std::optional<int64_t> BM_PriceList::AmountOf(const std::string& currency) const {
  for (const auto& price : prices) {
    if (price->CurrencyTypeId() == currency)
      return price->Amount();
  }
  return std::nullopt;
}

bool BM_PriceList::ApplyTokens(const config_game::Price& price) {
  bool changed = false;
  for (const config_game::TokenRewardEntry& token : price.tokens()) {
    auto it = std::find_if(prices.begin(), prices.end(), [&](const auto& p) {
      return p->CurrencyTypeId() == token.tokentypeid();
    });
    const int32_t amount = ToAmount(token.count());
    if (it == prices.end()) {
      prices.push_back(std::make_shared<BM_Price_InGame>(token.tokentypeid(), amount));
      changed = true;
    } else if ((*it)->Amount() != amount) {
      (*it)->UpdateAmount(amount);
      changed = true;
    }
  }
  for (auto it = prices.begin(); it != prices.end();) {
    const bool named = std::any_of(price.tokens().begin(), price.tokens().end(),
                                   [&](const config_game::TokenRewardEntry& token) {
                                     return token.tokentypeid() == (*it)->CurrencyTypeId();
                                   });
    if (named) {
      ++it;
    } else {
      (*it)->Dispose();
      it = prices.erase(it);
      changed = true;
    }
  }
  return changed;
}

bool BM_PriceList::RemoveAll() {
  if (prices.empty())
    return false;
  for (auto& price : prices)
    price->Dispose();
  prices.clear();
  return true;
}

BM_PriceList_InGame::BM_PriceList_InGame(const config_game::Price* price) {
  if (price != nullptr) {
    staticData = *price;
    ApplyTokens(*price);
  }
}

void BM_PriceList_InGame::UpdatePrice(const config_game::Price& price) {
  staticData = price;
  ApplyTokens(price);
  FirePriceChanged();
}

void BM_PriceList_InGame::ClearPrice() {
  staticData.reset();
  if (RemoveAll())
    FirePriceChanged();
}

BM_DynamicPriceList::BM_DynamicPriceList(const config_game::DynamicPrice& price, int64_t timeMs) {
  ApplyModel(price, timeMs);
}

void BM_DynamicPriceList::ApplyModel(const config_game::DynamicPrice& price, int64_t timeMs) {
  model = price;
  UpdatePrices(timeMs);
}

void BM_DynamicPriceList::UpdatePrices(int64_t timeMs) {
  if (!model)
    return;
  const std::optional<config_game::Price> due =
      ValueRules::ReadDynamicPrice(&*model, ToRemainingMs(timeMs));
  if (due && ApplyTokens(*due))
    FirePriceChanged();
}

}  // namespace GameModels
