/*
 * Fills in a start-cooking request by scanning the hand's cooking items: first the lowest free
 * slot of the appliance, then the lowest unused item id. Both id overloads share one scan and
 * differ only in how they test a candidate. Slots are counted per appliance, ids across the whole
 * hand.
 */
#include "model/cooking/CookingChoice.h"

#include <algorithm>
#include <limits>

#include "pdata/inventory.pb.h"
#include "tavrel/tavrel.pb.h"

namespace GameModels {

using namespace ::tavrel;
namespace {

// The first number from 0 for which `isUsed` is false. With n used values the
// answer is at most n, so the scan ends after n + 1 candidates; the search is
// quadratic in the hand's few cooking items and allocates nothing.
template <class IsUsed>
std::uint32_t LowestUnused(std::uint64_t usedCount, IsUsed isUsed) {
  // Capped so that each candidate fits the 32-bit id. Duplicate ids only raise this bound and do
  // not change the answer.
  const std::uint64_t last =
      std::min<std::uint64_t>(usedCount, std::numeric_limits<std::uint32_t>::max());
  // The 64-bit counter can step past the largest 32-bit value, so the loop ends even at the cap.
  // Used ids 0, 1 and 3 give 2; no used ids give 0.
  for (std::uint64_t candidate = 0; candidate <= last; ++candidate) {
    if (!isUsed(static_cast<std::uint32_t>(candidate)))
      return static_cast<std::uint32_t>(candidate);
  }
  // Reached only when the cap cut the range short and every 32-bit number is used.
  return static_cast<std::uint32_t>(last);
}

}  // namespace

std::uint32_t NextCookingItemID(std::span<const std::uint32_t> usedIds) {
  return LowestUnused(usedIds.size(), [&](std::uint32_t id) {
    return std::find(usedIds.begin(), usedIds.end(), id) != usedIds.end();
  });
}

std::uint32_t NextCookingItemID(const pdata::HandEntry& hand) {
  const auto& items = hand.cookingitems();
  return LowestUnused(static_cast<std::uint64_t>(items.size()), [&](std::uint32_t id) {
    return std::any_of(items.begin(), items.end(),
                       [id](const pdata::CookingItem& item) { return item.id() == id; });
  });
}

std::optional<std::uint32_t> FreeCookingSlotIdx(const pdata::HandEntry& hand,
                                                std::uint32_t envObjInvId,
                                                std::uint32_t cookingSlotCount) {
  const auto& items = hand.cookingitems();
  for (std::uint32_t slot = 0; slot < cookingSlotCount; ++slot) {
    // Both fields must match: slot 0 of another appliance does not block slot 0 here.
    const bool taken = std::any_of(items.begin(), items.end(), [&](const pdata::CookingItem& item) {
      return item.envobjinvid() == envObjInvId && item.envobjslotidx() == slot;
    });
    if (!taken)
      return slot;
  }
  return std::nullopt;
}

std::optional<StartCookingRequest> MakeStartCookingRequest(const BaseTaskRequest& portionAddress,
                                                           const pdata::HandEntry& hand,
                                                           std::uint32_t envObjInvId,
                                                           std::uint32_t cookingSlotCount) {
  const std::optional<std::uint32_t> slot = FreeCookingSlotIdx(hand, envObjInvId, cookingSlotCount);
  // Checked before anything is built, so no request is returned without a slot.
  if (!slot)
    return std::nullopt;
  StartCookingRequest request;
  *request.mutable_base() = portionAddress;
  request.set_envobjslotidx(*slot);
  request.set_cookingitemid(NextCookingItemID(hand));
  return request;
}

}  // namespace GameModels
