/*
 * Keeps the exchange rates indexed by id and answers the lookups by token with a linear scan in
 * payload order, so the order of the config entries decides between several matches. The pointers
 * returned lead into the config message, while DishReward builds a new value.
 */
#include "schemas/config_rules/ExchangeTable.h"

namespace ConfigRules {

ExchangeTable::ExchangeTable(const config_game::ConfigExchangeTypes& config)
    : byId_(config.exchangetypes(),
            [](const config_game::ExchangeType& e) { return e.exchangetypeid(); }) {}

const config_game::ExchangeType* ExchangeTable::FindGemsExchange(
    std::string_view resultTokenTypeId) const {
  for (const config_game::ExchangeType* e : byId_.Entries()) {
    if (e->resulttokentypeid() == resultTokenTypeId && e->paytokentypeid() == kGemsTokenTypeID) {
      // The first match settles the search: if its id is 0 the answer is nullptr, and a later
      // match with a real id is not tried.
      return e->exchangetypeid() != 0 ? e : nullptr;
    }
  }
  return nullptr;
}

uint32_t ExchangeTable::GemsExchangeTypeId(std::string_view resultTokenTypeId) const {
  const config_game::ExchangeType* e = FindGemsExchange(resultTokenTypeId);
  // 0 is unambiguous as "none" because FindGemsExchange never returns an entry with id 0.
  return e != nullptr ? e->exchangetypeid() : 0;
}

const config_game::ExchangeType* ExchangeTable::FindByPayToken(
    std::string_view payTokenTypeId) const {
  for (const config_game::ExchangeType* e : byId_.Entries()) {
    if (e->paytokentypeid() == payTokenTypeId)
      return e;
  }
  return nullptr;
}

config_game::Reward ExchangeTable::DishReward(std::string_view dishTokenTypeId) const {
  config_game::Reward reward;
  // Only the dish's first exchange counts, for one unit of its rate: the count is ResultTokenCount
  // whatever PayTokenCount says.
  if (const config_game::ExchangeType* e = FindByPayToken(dishTokenTypeId)) {
    config_game::TokenRewardEntry* token = reward.add_tokens();
    token->set_tokentypeid(e->resulttokentypeid());
    token->set_count(e->resulttokencount());
  }
  return reward;
}

LoadedExchanges LoadExchangesPayload(std::string_view bytes) {
  return LoadCommercePayload<config_game::ConfigExchangeTypes>(
      ExchangeTable::kConfigName, bytes,
      [](const config_game::ConfigExchangeTypes& c) { return ExchangeTable(c); });
}

}  // namespace ConfigRules
