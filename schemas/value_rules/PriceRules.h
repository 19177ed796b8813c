#pragma once
// Paying a Price, and testing it as a requirement, by its simple-token rule:
// - an absent price (nullptr) is never met: the action it guards is refused;
// - a price with no token entries is free;
// - a price is free while any simple token of IsPriceNonZeroRequredSimpleTokens
//   is not set (nothing is tested or taken);
// - otherwise every entry is due: TokenTypeID and Count (MaxCount and the
//   strategy fields play no part).
// Entries naming the same token type are due together: the holder must have
// their sum, so taking them all can never overdraw a balance.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "config_game/config_reward.pb.h"

namespace ValueRules {

// What the rule reads of the payer.
class IPriceHolder {
 public:
  virtual ~IPriceHolder() = default;
  virtual bool IsSimpleTokenSet(const std::string& simpleTokenName) const = 0;
  virtual uint64_t TokenCount(const std::string& tokenTypeId) const = 0;
};

// A payer the rule can also take from.
class IPriceWallet : public IPriceHolder {
 public:
  virtual void TakeTokens(const std::string& tokenTypeId, uint64_t count) = 0;
};

// One token type's due amount; token types in order of first entry.
using DueAmounts = std::vector<std::pair<std::string, uint64_t>>;

// True when paying `price` takes nothing (no entries, or a listed simple
// token is not set).
bool IsPriceFree(const config_game::Price& price, const IPriceHolder& holder);

// What paying `price` takes, summed per token type; empty when free.
DueAmounts PriceDueAmounts(const config_game::Price& price, const IPriceHolder& holder);

// The check of paying and of requirements: false for an absent price.
bool CanPay(const config_game::Price* price, const IPriceHolder& holder);

// Checks and, when met, takes the due amounts. False (and nothing taken)
// when the price is absent or cannot be paid.
bool TryCharge(const config_game::Price* price, IPriceWallet& wallet);

}  // namespace ValueRules
