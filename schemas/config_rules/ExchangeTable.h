#pragma once
// ExchangeTable: the exchange rates ("exchanges", config id 38) keyed by
// ExchangeTypeID, in payload order, and the three first-match lookups that
// readers use instead of an id.
//
// - An ExchangeTypeID met twice raises DuplicateKeyException; through
//   LoadExchangesPayload the payload fails with "Error in parsing binary
//   stream data for config 'exchanges'.".
// - FindGemsExchange: the first exchange, in table order, that yields the
//   token for "gems". Id 0 reads as "no gems exchange", so an entry with id 0
//   never counts as one.
// - FindByPayToken: the first exchange paid with the token (how unallocated
//   spices disperse, and what a dish pays as an order reward).
// - DishReward: ResultTokenCount of ResultTokenTypeID of the dish's first
//   exchange; a reward with no tokens when the dish pays for none.
// Points into the ConfigExchangeTypes it was built from.
#include <cstdint>
#include <string_view>

#include "config_game/config_exchange_types.pb.h"
#include "config_game/config_reward.pb.h"

#include "schemas/config_rules/CommercePayload.h"
#include "schemas/config_rules/TaskSystemKeyedIndex.h"

namespace ConfigRules {

inline constexpr std::string_view kGemsTokenTypeID = "gems";

class ExchangeTable {
 public:
  static constexpr std::string_view kConfigName = "exchanges";

  ExchangeTable() = default;
  explicit ExchangeTable(const config_game::ConfigExchangeTypes& config);

  const config_game::ExchangeType& Find(uint32_t exchangeTypeId) const {
    return byId_.Find(exchangeTypeId);
  }
  const config_game::ExchangeType* TryFind(uint32_t exchangeTypeId) const {
    return byId_.TryFind(exchangeTypeId);
  }
  const TaskSystemKeyedIndex<uint32_t, config_game::ExchangeType>& Exchanges() const {
    return byId_;
  }

  const config_game::ExchangeType* FindGemsExchange(std::string_view resultTokenTypeId) const;
  // The gems exchange's id, 0 when the token has none.
  uint32_t GemsExchangeTypeId(std::string_view resultTokenTypeId) const;

  const config_game::ExchangeType* FindByPayToken(std::string_view payTokenTypeId) const;

  config_game::Reward DishReward(std::string_view dishTokenTypeId) const;

 private:
  TaskSystemKeyedIndex<uint32_t, config_game::ExchangeType> byId_;
};

using LoadedExchanges = CommerceLoaded<config_game::ConfigExchangeTypes, ExchangeTable>;

LoadedExchanges LoadExchangesPayload(std::string_view bytes);

}  // namespace ConfigRules
