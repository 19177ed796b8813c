#pragma once
// The carried-item views and character messages of "ai_data".
// - FindItemView: nullptr for an item data id without an entry (the item
//   has no view and never goes into a slot).
// - FirstSlotFor: the first empty slot whose type the item's
//   EquipmentGroups lists; none when the list is empty or names no slot.
// - SlotCarryType: the item's CarryAnimType only when it names a props
//   group and the slot's props view holds that group; else Default.
// - The animator takes the number as the float parameter "CarryType" and
//   the carry layer's weight 1 for Up and Down, 0 for Default.
// - DishItemDataId: "pizza" when the dish's specific groups list
//   "Prod_Pizza" before any "Prod_Snacks", "snack" when "Prod_Snacks" comes
//   first, "" when neither is listed.
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "client_ai_data/ai_data.pb.h"

namespace ViewRules {

inline constexpr float AiMessageShowSeconds = 3.0f;
inline constexpr std::string_view DestinationBlockedMessageId = "DestinationBlocked";
inline constexpr std::string_view CarryTypeParameterName = "CarryType";
inline constexpr std::string_view DeliveryBoxItemDataId = "box";

const client_ai_data::AIData_Item* FindItemView(const client_ai_data::AIData& data,
                                                std::string_view itemDataId);
const client_ai_data::AIData_CharacterMessage* FindCharacterMessage(
    const client_ai_data::AIData& data,
    std::string_view messageId);

struct EquipmentSlotInfo {
  std::string Type;
  bool IsEmpty = true;
};

std::optional<std::size_t> FirstSlotFor(const client_ai_data::AIData_Item& item,
                                        std::span<const EquipmentSlotInfo> slots);

client_ai_data::AIData_Item::eCarryAnimationType SlotCarryType(
    const client_ai_data::AIData_Item& item,
    bool propsViewHoldsGroup);

inline float CarryTypeParameter(client_ai_data::AIData_Item::eCarryAnimationType type) {
  return static_cast<float>(type);
}

inline float CarryLayerWeight(client_ai_data::AIData_Item::eCarryAnimationType type) {
  return type == client_ai_data::AIData_Item::Up || type == client_ai_data::AIData_Item::Down
             ? 1.0f
             : 0.0f;
}

std::string_view DishItemDataId(std::span<const std::string> specificGroups);

}  // namespace ViewRules
