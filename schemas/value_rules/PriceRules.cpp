/*
 * Works out what a price costs a holder and charges it. CanPay and TryCharge share one path:
 * PriceDueAmounts yields nothing for a free price or one sum per token, and Holds compares the
 * sums with the holder. An absent price is refused, while a free one succeeds.
 */
#include "schemas/value_rules/PriceRules.h"

#include <algorithm>

namespace ValueRules {

bool IsPriceFree(const config_game::Price& price, const IPriceHolder& holder) {
  if (price.tokens().empty())
    return true;
  // One listed token that is not set is enough to make the whole price free.
  for (const std::string& name : price.ispricenonzerorequredsimpletokens()) {
    if (!holder.IsSimpleTokenSet(name))
      return true;
  }
  return false;
}

DueAmounts PriceDueAmounts(const config_game::Price& price, const IPriceHolder& holder) {
  DueAmounts due;
  if (IsPriceFree(price, holder))
    return due;
  for (const auto& entry : price.tokens()) {
    auto it = std::find_if(due.begin(), due.end(),
                           [&](const auto& d) { return d.first == entry.tokentypeid(); });
    if (it == due.end()) {
      due.emplace_back(entry.tokentypeid(), entry.count());
    } else {
      // Merging makes two entries of 3 for one token require 6, not 3 twice.
      it->second += entry.count();
    }
  }
  return due;
}

namespace {

bool Holds(const DueAmounts& due, const IPriceHolder& holder) {
  return std::all_of(due.begin(), due.end(),
                     [&](const auto& d) { return holder.TokenCount(d.first) >= d.second; });
}

}  // namespace

bool CanPay(const config_game::Price* price, const IPriceHolder& holder) {
  if (price == nullptr)
    return false;
  return Holds(PriceDueAmounts(*price, holder), holder);
}

bool TryCharge(const config_game::Price* price, IPriceWallet& wallet) {
  if (price == nullptr)
    return false;
  // The full check comes before the first take, so a shortage of one token takes nothing.
  const DueAmounts due = PriceDueAmounts(*price, wallet);
  if (!Holds(due, wallet))
    return false;
  for (const auto& [token, count] : due) {
    if (count > 0)
      wallet.TakeTokens(token, count);
  }
  return true;
}

}  // namespace ValueRules
