/*
 * Answers questions about spice boxes from two sources, the configured maximum and the price map.
 * NextBoxPrice and CanOpenAnotherBox consult both, while SlotState compares counts only and never
 * looks at prices.
 */
#include "schemas/config_rules/BoxesRules.h"

#include <limits>

namespace ConfigRules {

const config_game::Price* FindOpenBoxPrice(const config_game::BoxesSettings& settings,
                                           uint64_t boxNumber) {
  // The map has 32-bit keys: without the upper bound, box 4294967297 would be cast to 1 and get
  // the price of box 1.
  if (boxNumber == 0 || boxNumber > std::numeric_limits<uint32_t>::max())
    return nullptr;
  const auto& prices = settings.openspicesboxprices();
  auto it = prices.find(static_cast<uint32_t>(boxNumber));
  return it == prices.end() ? nullptr : &it->second;
}

bool CanOpenAnotherBox(const config_game::BoxesSettings& settings, uint64_t ownedBoxes) {
  // Testing the maximum first also means ownedBoxes + 1 cannot wrap to 0.
  return ownedBoxes < settings.maxspicesboxescount() &&
         FindOpenBoxPrice(settings, ownedBoxes + 1) != nullptr;
}

const config_game::Price* NextBoxPrice(const config_game::BoxesSettings& settings,
                                       uint64_t ownedBoxes) {
  if (ownedBoxes >= settings.maxspicesboxescount())
    return nullptr;
  return FindOpenBoxPrice(settings, ownedBoxes + 1);
}

BoxSlotState SlotState(const config_game::BoxesSettings& settings,
                       uint64_t ownedBoxes,
                       uint64_t slotNumber) {
  if (slotNumber == 0 || slotNumber > settings.maxspicesboxescount())
    return BoxSlotState::Locked;
  if (slotNumber <= ownedBoxes)
    return BoxSlotState::Owned;
  // With 2 boxes owned and a maximum of 4, slots 1 and 2 are Owned, 3 is Unlockable and 4 is
  // Locked.
  if (slotNumber == ownedBoxes + 1)
    return BoxSlotState::Unlockable;
  return BoxSlotState::Locked;
}

}  // namespace ConfigRules
