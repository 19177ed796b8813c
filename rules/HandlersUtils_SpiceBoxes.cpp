/*
 * Exchanges spices from the unallocated pool for other tokens and opens new spice boxes. An
 * exchange runs in two passes over the same entries, the first only checking and the second paying
 * out, so a request that does not fit is refused as a whole. Opening a box checks the price first,
 * then adds the box and charges for it.
 */
#include <map>
#include <string>

#include "pdata/pdata_game_base.pb.h"
#include "pdata/task_system.pb.h"
#include "tavrel/tavrel.pb.h"

#include "core/Exceptions.h"
#include "rules/HandlersUtils.h"
#include "rules/RulesSupport.h"
#include "schemas/config_rules/BoxesRules.h"
#include "schemas/config_rules/ExchangeBatches.h"
#include "shell/analytics/LESpendEarnDetails.h"

namespace CoreGameImpl::Requests::Handlers {
namespace {

const pdata::UnallocatedSpice* FindPool(const pdata::Boxes& boxes, std::string_view tokenTypeId) {
  for (const auto& spice : boxes.unallocatedspices()) {
    if (spice.tokentypeid() == tokenTypeId)
      return &spice;
  }
  return nullptr;
}

}  // namespace

bool HandlersUtils::TryDispersionUnallocatedSpices(const DispersionEntries& entries,
                                                   pdata::PDataGameBase& basePdata) {
  if (!basePdata.has_boxes())
    return false;
  const auto& exchanges = RulesSupport::Configs().TokensExchangeTypes();
  // Every entry is checked against the pool before anything changes; the
  // entries of one spice together must fit its pool entry.
  std::map<std::string, uint64_t, std::less<>> asked;
  for (const auto& entry : entries) {
    const config_game::ExchangeType& exchange = exchanges.Find(entry.exchangetypeid());
    const pdata::UnallocatedSpice* pool = FindPool(basePdata.boxes(), exchange.paytokentypeid());
    if (pool == nullptr)
      return false;
    // The sum is 64-bit so that several large counts cannot wrap around and pass the check. With
    // 10 in the pool, entries of 6 and 5 reach 11 and the whole request is refused.
    uint64_t& total = asked[exchange.paytokentypeid()];
    total += entry.count();
    if (total > pool->count())
      return false;
  }
  for (const auto& entry : entries) {
    const config_game::ExchangeType& exchange = exchanges.Find(entry.exchangetypeid());
    const uint32_t received =
        RulesSupport::Saturated(ConfigRules::ExchangeYield(exchange, entry.count()));
    const CoreGame::LESpendEarnDetails earn(CoreGame::LESpendEarnDetails::ecat_atomize,
                                            {exchange.paytokentypeid()});
    AddTokenValue(basePdata, exchange.resulttokentypeid(), received, &earn);

    auto* pool = basePdata.mutable_boxes()->mutable_unallocatedspices();
    for (int i = 0; i < pool->size(); ++i) {
      auto* spice = pool->Mutable(i);
      if (spice->tokentypeid() != exchange.paytokentypeid())
        continue;
      // The first pass made sure that the summed counts fit, which keeps this subtraction from
      // going below zero.
      spice->set_count(spice->count() - entry.count());
      // A spice used up leaves the pool entirely. Erasing shifts the later elements, which is
      // harmless here because the loop ends right after.
      if (spice->count() == 0)
        pool->erase(pool->begin() + i);
      break;
    }
    UpdateSubTaskProgress(basePdata, pdata::SubTaskTypeGetResources, exchange.resulttokentypeid(),
                          received, false);
    UpdateAccountLevel(basePdata);
  }
  return true;
}

bool HandlersUtils::TryOpenSpicesBox(pdata::PDataGameBase& basePdata) {
  if (!basePdata.has_boxes())
    throw CoreGame::NullReferenceException("The player data has no spice storage (Boxes).");
  pdata::Boxes& boxes = *basePdata.mutable_boxes();
  // The number of boxes already held selects the price, so it must be read before the new box is
  // added. A null price means that no further box is on offer.
  const config_game::Price* price = ConfigRules::NextBoxPrice(
      RulesSupport::BoxesSettings(), static_cast<uint64_t>(boxes.list_size()));
  if (price == nullptr || !CanBuy(basePdata, price))
    return false;
  pdata::SpicesBoxEntry* box = boxes.add_list();
  // Ids come from a stored counter, not from the list size: with the counter at 4, the new box
  // gets 5. The counter is updated before the spend details are built because they report it as
  // the box id.
  box->set_boxinvid(boxes.boxidcounter() + 1);
  boxes.set_boxidcounter(box->boxinvid());
  const CoreGame::LESpendEarnDetails spend(CoreGame::LESpendEarnDetails::scat_open_spice_box,
                                           {boxes.boxidcounter()});
  SubPrice(basePdata, *price, &spend);
  return true;
}

}  // namespace CoreGameImpl::Requests::Handlers
