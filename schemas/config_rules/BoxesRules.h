#pragma once
// Reading the spice box settings ("boxes", config id 29), the one record
// that all readers share.
//
// - Boxes are numbered from 1. A player owning n boxes opens box n + 1 at
//   the price OpenSpicesBoxPrices[n + 1]; key 0 is never looked up.
// - Opening is possible only while n < MaxSpicesBoxesCount and a price for
//   n + 1 exists; a price without token entries opens the box for nothing.
//   Whether the player can pay is the price rule's test.
// - Slots 1..MaxSpicesBoxesCount: the owned boxes fill the first slots, the
//   slot right after them can be unlocked, the rest are locked.
// An absent BoxesSettings reads as all zeros: no slots and no box to open.
#include <cstdint>

#include "config_game/config_boxes.pb.h"

namespace ConfigRules {

enum class BoxSlotState { Owned, Unlockable, Locked };

// The price under box number `boxNumber`, or nullptr (also for 0).
const config_game::Price* FindOpenBoxPrice(const config_game::BoxesSettings& settings,
                                           uint64_t boxNumber);

// The price of opening the next box for a player owning `ownedBoxes`, or
// nullptr when no further box can be opened (the maximum is reached or no
// price is configured for it).
const config_game::Price* NextBoxPrice(const config_game::BoxesSettings& settings,
                                       uint64_t ownedBoxes);

bool CanOpenAnotherBox(const config_game::BoxesSettings& settings, uint64_t ownedBoxes);

// State of slot `slotNumber` (1-based); numbers outside 1..max read as Locked.
BoxSlotState SlotState(const config_game::BoxesSettings& settings,
                       uint64_t ownedBoxes,
                       uint64_t slotNumber);

}  // namespace ConfigRules
