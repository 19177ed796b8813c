/*
 * Checks, takes and adds up token prices. CanBuy asks whether the player data covers a price, and
 * SubPrice takes it token by token with the energy, analytics and subtask updates that follow;
 * SubtractPrice joins the two. AccumulatePrice works on price messages alone, and
 * ActualPriceFromDynamic reads the price that a dynamic price gives for a time.
 */
#include <optional>
#include <string>

#include "config_game/config_reward.pb.h"
#include "pdata/pdata_game_base.pb.h"
#include "pdata/task_system.pb.h"

#include "core/Exceptions.h"
#include "rules/HandlersUtils.h"
#include "rules/PDataPriceHolder.h"
#include "rules/RulesSupport.h"
#include "schemas/value_rules/DynamicPriceReader.h"
#include "schemas/value_rules/PriceRules.h"
#include "shell/analytics/FolvanoAnalytics.h"

namespace CoreGameImpl::Requests::Handlers {
namespace {

config_game::TokenRewardEntry& EntryFor(config_game::Price& total, const std::string& tokenTypeId) {
  for (auto& entry : *total.mutable_tokens()) {
    if (entry.tokentypeid() == tokenTypeId)
      return entry;
  }
  // A new entry starts with both counts at 0, so AccumulatePrice can add to it as to an existing
  // one.
  config_game::TokenRewardEntry* entry = total.add_tokens();
  entry->set_tokentypeid(tokenTypeId);
  return *entry;
}

}  // namespace

bool HandlersUtils::CanBuy(const pdata::PDataGameBase& basePdata, const config_game::Price* price) {
  return ValueRules::CanPay(price, PDataPriceHolder(basePdata));
}

void HandlersUtils::SubPrice(pdata::PDataGameBase& basePdata,
                             const config_game::Price& price,
                             const CoreGame::LESpendEarnDetails* spendDetails) {
  if (ValueRules::IsPriceFree(price, PDataPriceHolder(basePdata)))
    return;
  for (const auto& due : price.tokens()) {
    const std::string& tokenTypeId = due.tokentypeid();
    pdata::TokenEntry* entry = RulesSupport::FindToken(basePdata, tokenTypeId);
    if (entry == nullptr && due.count() == 0)
      continue;  // nothing due of a token never held, as CanBuy sees it
    // A shortfall throws rather than taking more than is held. Tokens listed before it have been
    // taken by then, so callers must test the whole price with CanBuy first, as SubtractPrice
    // does.
    if (entry == nullptr || entry->count() < due.count()) {
      throw CoreGame::InvalidOperationException(
          "Cannot pay " + std::to_string(due.count()) + " of '" + tokenTypeId +
          "': the player holds " + std::to_string(entry == nullptr ? 0 : entry->count()) + ".");
    }
    entry->set_count(entry->count() - due.count());
    if (tokenTypeId == cEnergyTokenTypeId)
      RefreshEnergy(basePdata, true);
    // Read after RefreshEnergy, so it reflects any change made there, and copied because the entry
    // is gone once a zero balance is erased below.
    const uint32_t remaining = entry->count();
    if (remaining == 0) {
      auto* tokens = basePdata.mutable_tokens()->mutable_actualtokens();
      for (int i = 0; i < tokens->size(); ++i) {
        // The entry is matched by address, since FindToken gives a pointer and erase needs a
        // position.
        if (&tokens->Get(i) == entry) {
          tokens->erase(tokens->begin() + i);
          break;
        }
      }
    }
    if (IsNeedSendAnalyticsEvents()) {
      CoreGame::FolvanoAnalytics::SpendVirtualCurrency(tokenTypeId, due.count(), remaining,
                                                       spendDetails);
    }
    UpdateSubTaskProgress(basePdata, pdata::SubTaskTypePayResources, tokenTypeId, due.count(),
                          false);
  }
}

bool HandlersUtils::SubtractPrice(pdata::PDataGameBase& basePdata,
                                  const config_game::Price& actualPrice,
                                  const CoreGame::LESpendEarnDetails* spendDetails) {
  if (!CanBuy(basePdata, &actualPrice))
    return false;
  SubPrice(basePdata, actualPrice, spendDetails);
  return true;
}

void HandlersUtils::AccumulatePrice(config_game::Price& totalPrice,
                                    const config_game::Price& price) {
  // Gold 10 in the total plus a price of gold 5 and energy 2 gives gold 15 and energy 2. A token
  // repeated within the price also ends up in one entry.
  for (const auto& entry : price.tokens()) {
    config_game::TokenRewardEntry& sum = EntryFor(totalPrice, entry.tokentypeid());
    sum.set_count(sum.count() + entry.count());
    sum.set_maxcount(sum.maxcount() + entry.maxcount());
  }
}

std::optional<config_game::Price> HandlersUtils::ActualPriceFromDynamic(
    uint32_t time,
    const config_game::DynamicPrice* dynamicPrice) {
  return ValueRules::ReadDynamicPrice(dynamicPrice, time);
}

}  // namespace CoreGameImpl::Requests::Handlers
