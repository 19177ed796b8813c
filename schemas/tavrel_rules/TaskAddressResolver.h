#pragma once
// Resolving a task address (`BaseTaskRequest`) inside a game-base document:
// container, group, group entry, running task, sub-task and order portion,
// in that order, each the first match in list order.
//
// Guarantees: resolving never changes the document, the mutable overloads
// included (no absent record is created on the way); a failed resolution
// names the first level that did not resolve and leaves the pointers of that
// level and below null. String keys compare exactly (case-sensitive).

#include <cstdint>
#include <type_traits>

#include "pdata/pdata_game_base.pb.h"
#include "tavrel/tavrel.pb.h"

#include "schemas/tavrel_rules/TaskAddress.h"

namespace TavrelRules {

using tavrel::BaseTaskRequest;

enum class eTaskAddressFailure : std::uint8_t {
  None,
  NoTaskSystem,  // container id without a container, or its record absent
  NoGroup,
  NoEntry,
  NoTask,
  SubTaskOutOfRange,  // SubTaskInvID not below the number of sub-tasks
  PortionOutOfRange,  // OrderSubTaskID not below the number of portions (none without an order)
};

// Whether the client keeps a task container for this id: 0 to 4, 6 and 7.
// Groups (5) and ids above 7 have none.
bool HasClientTaskContainer(std::uint32_t taskContainerId);

// The task system the container id selects, or null when the id has no
// container or the record that holds it is absent.
const pdata::TaskSystemProgress* FindTaskSystem(const pdata::PDataGameBase& document,
                                                std::uint32_t taskContainerId);
pdata::TaskSystemProgress* FindTaskSystem(pdata::PDataGameBase& document,
                                          std::uint32_t taskContainerId);

template <bool IsConst>
struct BasicTaskAddressTarget {
  template <class T>
  using Ptr = std::conditional_t<IsConst, const T*, T*>;

  eTaskAddressFailure Failure = eTaskAddressFailure::NoTaskSystem;
  Ptr<pdata::TaskSystemProgress> TaskSystem = nullptr;
  Ptr<pdata::TaskSystemGroupData> Group = nullptr;
  Ptr<pdata::TaskSystemEntryData> Entry = nullptr;  // null for a group form without an entry
  Ptr<pdata::TaskProgressEntry> Task = nullptr;
  Ptr<pdata::SubTaskProgressEntry> SubTask = nullptr;
  Ptr<pdata::OrderTask> Portion = nullptr;

  bool IsResolved() const { return Failure == eTaskAddressFailure::None; }
};

using TaskAddressTarget = BasicTaskAddressTarget<false>;
using ConstTaskAddressTarget = BasicTaskAddressTarget<true>;

// Resolves `address` read in `form`:
// - Task: down to the running task.
// - SubTask: and the sub-task at position SubTaskInvID.
// - Portion: and the order portion at position OrderSubTaskID.
// - Group: the group; with a non-empty GroupEntryTypeID also that entry,
//   with an empty one the whole group (Entry stays null).
ConstTaskAddressTarget ResolveTaskAddress(const pdata::PDataGameBase& document,
                                          const BaseTaskRequest& address,
                                          eTaskAddressForm form);
TaskAddressTarget ResolveTaskAddress(pdata::PDataGameBase& document,
                                     const BaseTaskRequest& address,
                                     eTaskAddressForm form);

}  // namespace TavrelRules
