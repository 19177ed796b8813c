#pragma once
// The seen mask of a new-item badge storage.
// - ParseStoredMask: the stored value is the decimal digits of an unsigned
//   32-bit number; absent or empty is 0, and so is anything else (a value
//   the client never writes), which the next write then replaces.
// - MaskBit: the entry's MaskIndex, low five bits only (32 is bit 0).
// - IsAvailableForNotification: the storage has an entry for the item and
//   its bit is clear.
// - MarkSeen: sets the bit of every available item; true when at least one
//   bit was newly set, which is when the mask must be written back
//   (FormatMask) and the store flushed.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "client_view_data/view_data_notifications.pb.h"

namespace ViewRules {

inline constexpr std::string_view NotificationsFlowGradeKey = "notifications_flow_grade";
inline constexpr std::string_view NotificationsShopKey = "notifications_shop";
inline constexpr std::string_view NotificationsBankKey = "notifications_bank";
inline constexpr std::string_view NotificationsChaptersKey = "notifications_chapters";

uint32_t ParseStoredMask(std::optional<std::string_view> stored);
std::string FormatMask(uint32_t mask);

inline uint32_t MaskBit(const client_view_data::ViewData_NotificationEntry& entry) {
  return uint32_t{1} << (entry.maskindex() & 31u);
}

bool IsAvailableForNotification(const client_view_data::ViewData_NotificationsStorage& storage,
                                uint32_t mask,
                                std::string_view itemId);

bool MarkSeen(const client_view_data::ViewData_NotificationsStorage& storage,
              uint32_t& mask,
              std::span<const std::string> itemIds);

}  // namespace ViewRules
