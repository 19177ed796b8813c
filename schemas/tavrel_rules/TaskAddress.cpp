/*
 * Builds task addresses of growing depth and converts or compares them. The sub-task builder
 * extends the task builder and the portion builder extends the sub-task one, so a change to the
 * task form reaches all three, while the group form is built on its own.
 */
#include "schemas/tavrel_rules/TaskAddress.h"

#include <string>

namespace TavrelRules {

using namespace ::tavrel;

// The string views are copied into the message, so the callers' text need not outlive the call.
BaseTaskRequest MakeTaskAddress(std::uint32_t taskContainerId,
                                std::uint32_t taskInvId,
                                std::string_view groupTypeId,
                                std::string_view groupEntryTypeId) {
  BaseTaskRequest address;
  address.set_taskcontainerid(taskContainerId);
  address.set_taskinvid(taskInvId);
  address.set_grouptypeid(std::string(groupTypeId));
  address.set_groupentrytypeid(std::string(groupEntryTypeId));
  return address;
}

BaseTaskRequest MakeSubTaskAddress(std::uint32_t taskContainerId,
                                   std::uint32_t taskInvId,
                                   std::string_view groupTypeId,
                                   std::string_view groupEntryTypeId,
                                   std::uint32_t subTaskInvId) {
  BaseTaskRequest address =
      MakeTaskAddress(taskContainerId, taskInvId, groupTypeId, groupEntryTypeId);
  // Position 0 is a valid first sub-task, yet it reads the same as a position never set; the
  // reader has to know which form it was given.
  address.set_subtaskinvid(subTaskInvId);
  return address;
}

BaseTaskRequest MakePortionAddress(std::uint32_t taskContainerId,
                                   std::uint32_t taskInvId,
                                   std::string_view groupTypeId,
                                   std::string_view groupEntryTypeId,
                                   std::uint32_t subTaskInvId,
                                   std::uint32_t orderSubTaskId) {
  BaseTaskRequest address =
      MakeSubTaskAddress(taskContainerId, taskInvId, groupTypeId, groupEntryTypeId, subTaskInvId);
  address.set_ordersubtaskid(orderSubTaskId);
  return address;
}

// Task id stays 0 and the entry id stays empty. The empty entry is what makes a resolver reading
// the group form stop at the whole group.
BaseTaskRequest MakeGroupAddress(std::uint32_t taskContainerId, std::string_view groupTypeId) {
  BaseTaskRequest address;
  address.set_taskcontainerid(taskContainerId);
  address.set_grouptypeid(std::string(groupTypeId));
  return address;
}

// The two message types are unrelated in C++, so the fields are copied one by one. An address
// field added to both later has to be added here too, or it is dropped without an error. Unset
// positions arrive as 0.
pdata::BaseTask ToBaseTask(const BaseTaskRequest& address) {
  pdata::BaseTask stored;
  stored.set_taskcontainerid(address.taskcontainerid());
  stored.set_taskinvid(address.taskinvid());
  stored.set_subtaskinvid(address.subtaskinvid());
  stored.set_ordersubtaskid(address.ordersubtaskid());
  stored.set_grouptypeid(address.grouptypeid());
  stored.set_groupentrytypeid(address.groupentrytypeid());
  return stored;
}

bool IsNonRefreshableTask(const LevelUpRequest& request,
                          std::string_view groupTypeId,
                          std::string_view groupEntryTypeId,
                          std::uint32_t taskInvId) {
  // An empty list gives false. All three values must match within one listed address; a match of
  // the task id in one and of the group in another does not count.
  for (const BaseTaskRequest& listed : request.nonrefreshabletasks()) {
    if (listed.taskinvid() == taskInvId && listed.grouptypeid() == groupTypeId &&
        listed.groupentrytypeid() == groupEntryTypeId) {
      return true;
    }
  }
  return false;
}

}  // namespace TavrelRules
