#pragma once
// Building task addresses (`BaseTaskRequest`) in the four forms the client
// sends, copying an address into its stored twin `pdata::BaseTask`, and
// matching the task list of a flow level-up.
//
// Guarantees: each builder sets exactly the fields of its form and leaves the
// others at their defaults (0 or empty), so equal inputs give byte-identical
// messages; the copy carries exactly the six address fields.

#include <cstdint>
#include <string_view>

#include "pdata/production.pb.h"
#include "tavrel/tavrel.pb.h"

namespace TavrelRules {

using tavrel::BaseTaskRequest;
using tavrel::LevelUpRequest;

// Which fields of an address a reader takes. Position 0 and an unset position
// look the same on the wire, so the form is the reader's, not the message's.
enum class eTaskAddressForm : std::uint8_t {
  Task,     // container, task id, group, group entry
  SubTask,  // task form and the sub-task position
  Portion,  // sub-task form and the order portion position
  Group,    // container and group only; a non-empty entry narrows it
};

BaseTaskRequest MakeTaskAddress(std::uint32_t taskContainerId,
                                std::uint32_t taskInvId,
                                std::string_view groupTypeId,
                                std::string_view groupEntryTypeId);

BaseTaskRequest MakeSubTaskAddress(std::uint32_t taskContainerId,
                                   std::uint32_t taskInvId,
                                   std::string_view groupTypeId,
                                   std::string_view groupEntryTypeId,
                                   std::uint32_t subTaskInvId);

BaseTaskRequest MakePortionAddress(std::uint32_t taskContainerId,
                                   std::uint32_t taskInvId,
                                   std::string_view groupTypeId,
                                   std::string_view groupEntryTypeId,
                                   std::uint32_t subTaskInvId,
                                   std::uint32_t orderSubTaskId);

BaseTaskRequest MakeGroupAddress(std::uint32_t taskContainerId, std::string_view groupTypeId);

// The address as a cooking item stores it: all six fields, nothing else.
pdata::BaseTask ToBaseTask(const BaseTaskRequest& address);

// Whether a flow level-up keeps the running task `taskInvId` of the group
// entry `groupEntryTypeId` in group `groupTypeId`: some listed address has
// the same group, entry and task id; its other fields are not compared.
bool IsNonRefreshableTask(const LevelUpRequest& request,
                          std::string_view groupTypeId,
                          std::string_view groupEntryTypeId,
                          std::uint32_t taskInvId);

}  // namespace TavrelRules
