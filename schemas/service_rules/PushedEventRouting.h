#pragma once
// Where a received envelope goes, by its Type, and what a group change asks
// of the groups client. Types arrive as plain numbers: proto3 enums are
// open, so a value outside EventType is possible.
// - Ignored (dropped without a word): ETTest, ETResponse (answers are taken
//   by their waiting calls), ETRequest.
// - Unsupported (dropped with kUnsupportedEventTypeWarning and the field
//   "eventType"): every type without a reader, values of 26 and up
//   included.
// - ETDisconnect is the network library's own: the payload is a device id
//   as UTF-8 text, compared case-sensitively with this device's id.
// - Group changes: Joined, Left, Promoted refresh the member list of the
//   held group; Kicked and Deleted drop it; DataUpdated lists the player's
//   groups again; any other value is unsupported
//   ("unsupported group change type {0}").
#include <cstdint>
#include <string>
#include <string_view>

#include "events/base_events.pb.h"

namespace ServiceRules {

inline constexpr std::string_view kUnsupportedEventTypeWarning = "unsupported event type";
inline constexpr std::string_view kEventTypeField = "eventType";

enum class EventReader {
  Ignored,
  Unsupported,
  Profiles,
  Notifications,
  Topics,
  Groups,
  GameLogic,
  Config,
  Disconnect,
};

EventReader ReaderOf(int32_t eventType);

// True when a disconnect push names this device.
bool IsDisconnectForDevice(const events::Event& event, std::string_view deviceId);

enum class GroupChangeReaction {
  RefreshMembers,
  DropGroup,
  RefreshGroups,
  Unsupported,
};

GroupChangeReaction ReactionTo(int32_t changeType);

// "unsupported group change type 9".
std::string UnsupportedGroupChangeWarning(int32_t changeType);

}  // namespace ServiceRules
