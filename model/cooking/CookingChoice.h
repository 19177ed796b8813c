#pragma once
// How the client fills the choices of a start-cooking request: the id of the
// new cooking item and the cooking slot of the appliance.
//
// Guarantees: both choices are the lowest free number, read from the hand's
// cooking items as given; nothing is allocated and nothing is changed.

#include <cstdint>
#include <optional>
#include <span>

namespace pdata {
class HandEntry;
}  // namespace pdata
namespace tavrel {
class BaseTaskRequest;
class StartCookingRequest;
}  // namespace tavrel

namespace GameModels {

// The smallest number from 0 upward that is not among `usedIds`; ids of
// finished items are reused.
std::uint32_t NextCookingItemID(std::span<const std::uint32_t> usedIds);

// The same over the `ID`s of the hand's cooking items.
std::uint32_t NextCookingItemID(const pdata::HandEntry& hand);

// The lowest slot index below `cookingSlotCount` that no cooking item of the
// appliance `envObjInvId` occupies; none when every slot is taken (or the
// appliance has no slots).
std::optional<std::uint32_t> FreeCookingSlotIdx(const pdata::HandEntry& hand,
                                                std::uint32_t envObjInvId,
                                                std::uint32_t cookingSlotCount);

// A start-cooking request for the order portion `portionAddress` in the
// appliance `envObjInvId`, with the choices above; none when no slot is free.
std::optional<tavrel::StartCookingRequest> MakeStartCookingRequest(
    const tavrel::BaseTaskRequest& portionAddress,
    const pdata::HandEntry& hand,
    std::uint32_t envObjInvId,
    std::uint32_t cookingSlotCount);

}  // namespace GameModels
