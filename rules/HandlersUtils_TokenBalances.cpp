/*
 * Changes a token's balance in the player document. An addition is offered to the spice storage
 * first and goes to the token entry only when TryAddSpice declines it; setting a value goes
 * straight to the token entry. Both share one find-or-create step, and an addition ends by
 * reporting the resulting balance to analytics when the current run sends them.
 */
#include "pdata/pdata_game_base.pb.h"

#include "rules/HandlersUtils.h"
#include "rules/RulesSupport.h"
#include "shell/analytics/FolvanoAnalytics.h"

namespace CoreGameImpl::Requests::Handlers {
namespace {

// Everything of one spice in the storage: its boxes and its pool entries.
uint32_t StoredSpice(const pdata::PDataGameBase& basePdata, std::string_view tokenTypeId) {
  // Summed in 64 bits so the addition does not wrap: two boxes of 3,000,000,000 make
  // 6,000,000,000, which Saturated then holds to 4,294,967,295.
  uint64_t total = 0;
  for (const auto& box : basePdata.boxes().list()) {
    if (box.tokentypeid() == tokenTypeId)
      total += box.count();
  }
  for (const auto& spice : basePdata.boxes().unallocatedspices()) {
    if (spice.tokentypeid() == tokenTypeId)
      total += spice.count();
  }
  return RulesSupport::Saturated(total);
}

}  // namespace

void HandlersUtils::AddTokenValue(pdata::PDataGameBase& basePdata,
                                  std::string_view tokenTypeId,
                                  uint32_t value,
                                  const CoreGame::LESpendEarnDetails* earnDetails) {
  uint32_t remaining = 0;
  if (TryAddSpice(basePdata, tokenTypeId, value)) {
    // Counted after the add, because analytics wants the balance that results from it.
    remaining = StoredSpice(basePdata, tokenTypeId);
  } else {
    pdata::TokenEntry& entry = GetOrAddTokeEntry(basePdata, tokenTypeId);
    entry.set_count(entry.count() + value);
    remaining = entry.count();
  }
  if (IsNeedSendAnalyticsEvents())
    CoreGame::FolvanoAnalytics::EarnVirtualCurrency(tokenTypeId, value, remaining, earnDetails);
}

void HandlersUtils::SetTokenValue(pdata::PDataGameBase& basePdata,
                                  std::string_view tokenTypeId,
                                  uint32_t value) {
  GetOrAddTokeEntry(basePdata, tokenTypeId).set_count(value);
}

pdata::TokenEntry& HandlersUtils::GetOrAddTokeEntry(pdata::PDataGameBase& basePdata,
                                                    std::string_view tokenTypeId) {
  // Makes the tokens message present, so FindToken gets past its has_tokens check.
  basePdata.mutable_tokens();
  if (pdata::TokenEntry* entry = RulesSupport::FindToken(basePdata, tokenTypeId))
    return *entry;
  pdata::TokenEntry* entry = basePdata.mutable_tokens()->add_actualtokens();
  entry->set_tokentypeid(std::string(tokenTypeId));
  return *entry;
}

}  // namespace CoreGameImpl::Requests::Handlers
