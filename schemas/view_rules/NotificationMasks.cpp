/*
 * Turns a stored decimal text into a bit mask and back, and tests or sets the bits that belong to
 * items. Item ids resolve to storage entries first, so an id without an entry is neither available
 * nor ever marked. The mask lives with the caller, who parses it, passes it in and writes it back.
 */
#include "schemas/view_rules/NotificationMasks.h"

namespace ViewRules {
namespace {

const client_view_data::ViewData_NotificationEntry* EntryOf(
    const client_view_data::ViewData_NotificationsStorage& storage,
    std::string_view itemId) {
  auto it = storage.notificationentries().find(std::string(itemId));
  return it == storage.notificationentries().end() ? nullptr : &it->second;
}

}  // namespace

uint32_t ParseStoredMask(std::optional<std::string_view> stored) {
  // Ten digits are enough for 4294967295 and keep the sum below far inside 64 bits, so the range
  // test after the loop sees the true value.
  if (!stored || stored->empty() || stored->size() > 10)
    return 0;
  uint64_t v = 0;
  for (char c : *stored) {
    if (c < '0' || c > '9')
      return 0;
    v = v * 10 + static_cast<uint64_t>(c - '0');
  }
  return v > UINT32_MAX ? 0 : static_cast<uint32_t>(v);
}

std::string FormatMask(uint32_t mask) {
  return std::to_string(mask);
}

bool IsAvailableForNotification(const client_view_data::ViewData_NotificationsStorage& storage,
                                uint32_t mask,
                                std::string_view itemId) {
  const auto* entry = EntryOf(storage, itemId);
  return entry != nullptr && (mask & MaskBit(*entry)) == 0;
}

bool MarkSeen(const client_view_data::ViewData_NotificationsStorage& storage,
              uint32_t& mask,
              std::span<const std::string> itemIds) {
  bool changed = false;
  for (const auto& id : itemIds) {
    const auto* entry = EntryOf(storage, id);
    // The mask is reread for each id, so a repeated id or two entries sharing a bit count as one
    // change.
    if (entry == nullptr || (mask & MaskBit(*entry)) != 0)
      continue;
    mask |= MaskBit(*entry);
    changed = true;
  }
  return changed;
}

}  // namespace ViewRules
