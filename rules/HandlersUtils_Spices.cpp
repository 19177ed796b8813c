/*
 * Stores spices in boxes of limited capacity and keeps what does not fit in an unallocated pool.
 * TryAddSpice fills matching boxes, then empty ones, then the pool; the move methods shift spices
 * between pool and box or between two boxes. An emptied box stays in the list with count 0 and no
 * token id, while an emptied pool entry is removed. Apart from new spices coming in through
 * TryAddSpice, the moves keep the total of each spice unchanged.
 */
#include <algorithm>

#include "config_game/config_token_types.pb.h"
#include "pdata/pdata_game_base.pb.h"

#include "core/Exceptions.h"
#include "rules/HandlersUtils.h"
#include "rules/RulesSupport.h"

namespace CoreGameImpl::Requests::Handlers {
namespace {

bool IsEmptyBox(const pdata::SpicesBoxEntry& box) {
  return box.count() == 0 || box.tokentypeid().empty();
}

// The pointer refers into the player data, so writes through it are stored at once. An unknown id
// gives nullptr.
pdata::SpicesBoxEntry* FindBox(pdata::Boxes& boxes, uint32_t boxInvId) {
  for (auto& box : *boxes.mutable_list()) {
    if (box.boxinvid() == boxInvId)
      return &box;
  }
  return nullptr;
}

int FindPoolIndex(const pdata::Boxes& boxes, std::string_view tokenTypeId) {
  for (int i = 0; i < boxes.unallocatedspices_size(); ++i) {
    if (boxes.unallocatedspices(i).tokentypeid() == tokenTypeId)
      return i;
  }
  return -1;
}

// Adds to the spice's existing entry when there is one, so that lookups, which stop at the first
// match, see the full amount.
void AddToPool(pdata::Boxes& boxes, std::string_view tokenTypeId, uint32_t count) {
  const int i = FindPoolIndex(boxes, tokenTypeId);
  if (i >= 0) {
    auto* entry = boxes.mutable_unallocatedspices(i);
    entry->set_count(entry->count() + count);
    return;
  }
  auto* entry = boxes.add_unallocatedspices();
  entry->set_tokentypeid(std::string(tokenTypeId));
  entry->set_count(count);
}

// The entry is matched by address, so the reference must point into this very pool; a copy would
// never be found. After an erase the reference is dead and must not be used again.
void RemovePoolEntryIfEmpty(pdata::Boxes& boxes, const pdata::UnallocatedSpice& entry) {
  if (entry.count() != 0)
    return;
  auto* pool = boxes.mutable_unallocatedspices();
  for (int i = 0; i < pool->size(); ++i) {
    if (&pool->Get(i) == &entry) {
      pool->erase(pool->begin() + i);
      return;
    }
  }
}

// A box at or above capacity has room 0; the comparison keeps the unsigned subtraction from
// wrapping, for example with 12 spices and a capacity of 10.
uint32_t RoomIn(const pdata::Boxes& boxes, const pdata::SpicesBoxEntry& box) {
  return box.count() >= boxes.boxescapacity() ? 0 : boxes.boxescapacity() - box.count();
}

}  // namespace

bool HandlersUtils::TryAddSpice(pdata::PDataGameBase& basePdata,
                                std::string_view tokenTypeId,
                                uint32_t count) {
  const config_game::TokenType* type = RulesSupport::Configs().Tokens().TryFind(tokenTypeId);
  // False means that the token is not a spice and nothing was stored. For a spice the result is
  // true even if all of it ends up in the pool.
  if (type == nullptr || type->groupid() != config_game::TokenGroupID_Spices)
    return false;
  if (!basePdata.has_boxes()) {
    throw CoreGame::NullReferenceException("The player data has no spice storage (Boxes) for " +
                                           std::string(tokenTypeId) + ".");
  }
  pdata::Boxes& boxes = *basePdata.mutable_boxes();
  // With capacity 10, a box of this spice holding 7, one empty box and a count of 15, the first
  // pass adds 3, the second 10, and the last 2 go to the pool.
  uint32_t remaining = count;
  // Top up the boxes of this spice.
  for (auto& box : *boxes.mutable_list()) {
    if (remaining == 0)
      break;
    if (box.tokentypeid() != tokenTypeId || box.count() >= boxes.boxescapacity())
      continue;
    const uint32_t add = std::min(remaining, RoomIn(boxes, box));
    box.set_count(box.count() + add);
    remaining -= add;
  }
  // Fill empty boxes, one pass in list order.
  for (auto& box : *boxes.mutable_list()) {
    if (remaining == 0)
      break;
    if (box.count() != 0)
      continue;
    // An empty box may still carry an old token id, so it is overwritten here.
    box.set_tokentypeid(std::string(tokenTypeId));
    const uint32_t add = std::min(remaining, boxes.boxescapacity());
    box.set_count(add);
    remaining -= add;
  }
  if (remaining > 0)
    AddToPool(boxes, tokenTypeId, remaining);
  return true;
}

bool HandlersUtils::TryMoveUnallocatedSpices(uint32_t inSpiceBoxInvID,
                                             std::string_view tokenTypeID,
                                             pdata::PDataGameBase& basePdata) {
  if (!basePdata.has_boxes())
    return false;
  pdata::Boxes& boxes = *basePdata.mutable_boxes();
  const int poolIndex = FindPoolIndex(boxes, tokenTypeID);
  pdata::SpicesBoxEntry* box = FindBox(boxes, inSpiceBoxInvID);
  if (poolIndex < 0 || box == nullptr)
    return false;
  pdata::UnallocatedSpice& entry = *boxes.mutable_unallocatedspices(poolIndex);
  const uint32_t capacity = boxes.boxescapacity();

  // The box holds another spice: its content goes to the pool first, under a different entry, so
  // the count of `entry` is not affected. With capacity 10 and 14 in the pool, the box gets 10 and
  // 4 remain.
  if (box->count() != 0 && !box->tokentypeid().empty() &&
      box->tokentypeid() != entry.tokentypeid()) {
    // Pool entries never move, so `entry` stays valid while the box empties.
    TryMoveSpicesToUnallocatedRequest(inSpiceBoxInvID, basePdata);
    box->set_tokentypeid(entry.tokentypeid());
    if (entry.count() > capacity) {
      box->set_count(capacity);
      entry.set_count(entry.count() - capacity);
    } else {
      box->set_count(entry.count());
      entry.set_count(0);
      RemovePoolEntryIfEmpty(boxes, entry);
    }
    return true;
  }
  // Same spice: only the free room is filled. A full box takes 0, and the call still returns true.
  if (box->count() != 0 && box->tokentypeid() == entry.tokentypeid()) {
    SetBoxSpicesCounts(entry, *box, RoomIn(boxes, *box), basePdata);
    return true;
  }
  // With the box at count 0, the whole capacity is room. The token id is set first because
  // SetBoxSpicesCounts only changes counts and may remove the pool entry the id is read from.
  box->set_tokentypeid(entry.tokentypeid());
  SetBoxSpicesCounts(entry, *box, capacity, basePdata);
  return true;
}

void HandlersUtils::SetBoxSpicesCounts(pdata::UnallocatedSpice& unallocatedSpice,
                                       pdata::SpicesBoxEntry& boxEntry,
                                       uint32_t canMax,
                                       pdata::PDataGameBase& basePdata) {
  // With room for 3 and 5 in the pool, 3 move and 2 stay. When everything moves, the pool entry is
  // erased, so callers must not touch unallocatedSpice afterwards.
  const uint32_t moved = std::min(canMax, unallocatedSpice.count());
  boxEntry.set_count(boxEntry.count() + moved);
  unallocatedSpice.set_count(unallocatedSpice.count() - moved);
  RemovePoolEntryIfEmpty(*basePdata.mutable_boxes(), unallocatedSpice);
}

bool HandlersUtils::TryMoveSpicesToUnallocatedRequest(uint32_t outSpiceBoxInvID,
                                                      pdata::PDataGameBase& basePdata) {
  if (!basePdata.has_boxes())
    return false;
  pdata::Boxes& boxes = *basePdata.mutable_boxes();
  pdata::SpicesBoxEntry* box = FindBox(boxes, outSpiceBoxInvID);
  if (box == nullptr)
    return false;
  // The pool must take over the spice before the box is cleared, since both the id and the count
  // are read from the box.
  AddToPool(boxes, box->tokentypeid(), box->count());
  box->set_count(0);
  box->clear_tokentypeid();
  return true;
}

bool HandlersUtils::TryMoveSpices(uint32_t outSpiceBoxInvID,
                                  uint32_t inSpiceBoxInvID,
                                  uint32_t /*count*/,
                                  pdata::PDataGameBase& basePdata) {
  if (!basePdata.has_boxes())
    return false;
  pdata::Boxes& boxes = *basePdata.mutable_boxes();
  pdata::SpicesBoxEntry* target = FindBox(boxes, inSpiceBoxInvID);
  pdata::SpicesBoxEntry* source = FindBox(boxes, outSpiceBoxInvID);
  if (target == nullptr || source == nullptr)
    return false;
  // Moving a box onto itself would empty it; it keeps its spices instead.
  if (target == source)
    return false;
  if (!IsEmptyBox(*target)) {
    if (target->tokentypeid() != source->tokentypeid()) {
      // Two different spices cannot share a box, so the boxes trade contents, ids and counts
      // alike, while their own box ids stay in place.
      std::swap(*target->mutable_tokentypeid(), *source->mutable_tokentypeid());
      const uint32_t targetCount = target->count();
      target->set_count(source->count());
      source->set_count(targetCount);
      return true;
    }
    const uint32_t room = RoomIn(boxes, *target);
    // With capacity 10, a target of 7 and a source of 5, the room is 3: the target becomes full
    // and the source keeps 2 along with its token id.
    if (source->count() > room) {
      source->set_count(source->count() - room);
      target->set_count(target->count() + room);
      return true;
    }
    target->set_count(target->count() + source->count());
  } else {
    target->set_count(source->count());
    target->set_tokentypeid(source->tokentypeid());
  }
  // Reached when the target took everything, by merging or into an empty box. Clearing the source
  // keeps the spices from existing twice.
  source->set_count(0);
  source->clear_tokentypeid();
  return true;
}

}  // namespace CoreGameImpl::Requests::Handlers
