/*
 * Maps the numeric types of pushed events and group changes to the part that handles them or the
 * reaction they call for. These are pure lookups without state; acting on the result is left to
 * the caller.
 */
#include "schemas/service_rules/PushedEventRouting.h"

namespace ServiceRules {

// Takes a plain integer, so a number outside the enum is accepted and ends as Unsupported, apart
// from the known types that are Ignored.
EventReader ReaderOf(int32_t eventType) {
  switch (eventType) {
    case events::ETTest:
    case events::ETResponse:
    case events::ETRequest:
      return EventReader::Ignored;
    case events::ETProfilesPDataDiff:
      return EventReader::Profiles;
    case events::ETNotifications:
      return EventReader::Notifications;
    case events::ETTopicMessage:
    case events::ETTopicPresence:
      return EventReader::Topics;
    case events::ETGroupPDataDiff:
    case events::ETGroupChanged:
      return EventReader::Groups;
    case events::ETGLPDataDiff:
      return EventReader::GameLogic;
    case events::ETGlobalRelations:
      return EventReader::Config;
    case events::ETDisconnect:
      return EventReader::Disconnect;
    default:
      return EventReader::Unsupported;
  }
}

// ReaderOf routes a disconnect by type alone; this further test tells whether the payload names
// exactly this device.
bool IsDisconnectForDevice(const events::Event& event, std::string_view deviceId) {
  return event.type() == events::ETDisconnect && event.payload() == deviceId;
}

// Only the change type is seen here, not which user it concerns.
GroupChangeReaction ReactionTo(int32_t changeType) {
  switch (changeType) {
    case events::GroupChangedTypeJoined:
    case events::GroupChangedTypeLeft:
    case events::GroupChangedTypePromoted:
      return GroupChangeReaction::RefreshMembers;
    case events::GroupChangedTypeKicked:
    case events::GroupChangedTypeDeleted:
      return GroupChangeReaction::DropGroup;
    case events::GroupChangedTypeDataUpdated:
      return GroupChangeReaction::RefreshGroups;
    default:
      return GroupChangeReaction::Unsupported;
  }
}

std::string UnsupportedGroupChangeWarning(int32_t changeType) {
  return "unsupported group change type " + std::to_string(changeType);
}

}  // namespace ServiceRules
