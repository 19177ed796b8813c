/*
 * Keeps the player's hand in the player data: one method appends a token up to the configured
 * limit, the other removes chosen items or empties the whole hand. Spices that leave the hand are
 * offered to the storage through TryAddSpice, while other tokens are simply dropped. Both methods
 * report a refusal by returning false.
 */
#include "config_game/config_token_types.pb.h"
#include "pdata/pdata_game_base.pb.h"
#include "tavrel/tavrel.pb.h"

#include "rules/HandlersUtils.h"
#include "rules/RulesSupport.h"

namespace CoreGameImpl::Requests::Handlers {
namespace {

bool IsSpice(const std::string& tokenTypeId) {
  return RulesSupport::Configs().Tokens().Find(tokenTypeId).groupid() ==
         config_game::TokenGroupID_Spices;
}

}  // namespace

bool HandlersUtils::AddTokenToHand(std::string_view tokenTypeId,
                                   uint32_t envObjInvID,
                                   pdata::PDataGameBase& basePdata) {
  basePdata.mutable_inventory();
  pdata::HandEntry& hand = *basePdata.mutable_hand();
  const uint32_t limit = RulesSupport::GlobalSettings().gamesettings().maxobjectsinhand();
  // The limit applies to the number of items, and each call appends a new item of count 1:
  // starting from an empty hand with a limit of 5, the sixth call is refused.
  if (static_cast<uint64_t>(hand.items_size()) >= limit)
    return false;
  pdata::HandItem* item = hand.add_items();
  item->set_tokentypeid(std::string(tokenTypeId));
  item->set_count(1);
  item->set_envobjinvid(envObjInvID);
  return true;
}

bool HandlersUtils::RemoveTokenFromHand(const HandItemEntries& tokenIdxs,
                                        pdata::PDataGameBase& basePdata) {
  if (!basePdata.has_hand())
    return false;
  pdata::HandEntry& hand = *basePdata.mutable_hand();
  if (!tokenIdxs.empty()) {
    for (const auto& entry : tokenIdxs) {
      if (entry.itemidx() >= static_cast<uint32_t>(hand.items_size()))
        return false;
    }
    // Runs only after all indexes have passed, so a bad one changes nothing. Items are marked with
    // count 0 and swept afterwards, because erasing item 0 at once would move item 2 to index 1.
    for (const auto& entry : tokenIdxs) {
      pdata::HandItem& item = *hand.mutable_items(static_cast<int>(entry.itemidx()));
      // The entry's count goes back to the storage, whatever the item held.
      if (IsSpice(item.tokentypeid()))
        TryAddSpice(basePdata, item.tokentypeid(), entry.count());
      item.set_count(0);
    }
    auto* items = hand.mutable_items();
    for (int i = 0; i < items->size();) {
      if (items->Get(i).count() == 0) {
        items->erase(items->begin() + i);
      } else {
        ++i;
      }
    }
    return true;
  }
  // An empty index list means the whole hand.
  for (const auto& item : hand.items()) {
    if (IsSpice(item.tokentypeid()))
      TryAddSpice(basePdata, item.tokentypeid(), item.count());
  }
  hand.clear_items();
  return true;
}

}  // namespace CoreGameImpl::Requests::Handlers
