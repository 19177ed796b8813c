/*
 * Looks up item views and character messages in the AI data and picks the slot, carry animation
 * and item id for carried things. The functions keep no state and work on their arguments alone.
 */
#include "schemas/view_rules/AiItemViews.h"

#include <algorithm>

namespace ViewRules {

const client_ai_data::AIData_Item* FindItemView(const client_ai_data::AIData& data,
                                                std::string_view itemDataId) {
  // The lookup takes a std::string key, hence the temporary. The returned pointer refers into
  // `data` and is valid only while that entry exists.
  auto it = data.itemsaidata().find(std::string(itemDataId));
  return it == data.itemsaidata().end() ? nullptr : &it->second;
}

const client_ai_data::AIData_CharacterMessage* FindCharacterMessage(
    const client_ai_data::AIData& data,
    std::string_view messageId) {
  auto it = data.charactermessagesaidata().find(std::string(messageId));
  return it == data.charactermessagesaidata().end() ? nullptr : &it->second;
}

// Slot order decides, not group order: with slots hand (occupied), back, belt and groups belt,
// back, the result is 1, the back slot.
std::optional<std::size_t> FirstSlotFor(const client_ai_data::AIData_Item& item,
                                        std::span<const EquipmentSlotInfo> slots) {
  const auto& groups = item.equipmentgroups();
  for (std::size_t i = 0; i < slots.size(); ++i) {
    if (!slots[i].IsEmpty)
      continue;
    if (std::find(groups.begin(), groups.end(), slots[i].Type) != groups.end())
      return i;
  }
  return std::nullopt;
}

client_ai_data::AIData_Item::eCarryAnimationType SlotCarryType(
    const client_ai_data::AIData_Item& item,
    bool propsViewHoldsGroup) {
  if (item.propstypeid().empty() || !propsViewHoldsGroup)
    return client_ai_data::AIData_Item::Default;
  return item.carryanimtype();
}

std::string_view DishItemDataId(std::span<const std::string> specificGroups) {
  for (const std::string& group : specificGroups) {
    if (group == "Prod_Pizza")
      return "pizza";
    if (group == "Prod_Snacks")
      return "snack";
  }
  return "";
}

}  // namespace ViewRules
