/*
 * Walks a document from its container record down to the level an address form asks for, recording
 * a pointer at each step and stopping at the first level that is missing. One const walk serves
 * both kinds of caller, and the mutable overload converts its result afterwards. The pointers
 * refer into the document and own nothing, so they last only as long as the document and the list
 * elements they point to.
 */
#include "schemas/tavrel_rules/TaskAddressResolver.h"

namespace TavrelRules {

using namespace ::tavrel;
namespace {

// Every step reads through the const accessors and checks presence first, so
// the mutable path never creates a record; constness is restored at the end.
const pdata::TaskSystemProgress* FindTaskSystemConst(const pdata::PDataGameBase& document,
                                                     std::uint32_t taskContainerId) {
  // Each container lives in its own field of the document, so a new container id needs a case
  // here. Ids without one, the Groups id included, fall to the default and give null. The presence
  // checks matter because a const getter on an absent record returns protobuf's shared default
  // instance, which would look like a real but empty container.
  switch (taskContainerId) {
    case pdata::TaskContainerType_Visitors:
      return document.has_visitortasksprogress() ? &document.visitortasksprogress() : nullptr;
    case pdata::TaskContainerType_RegularMissions:
      return document.has_regulartasksprogress() ? &document.regulartasksprogress() : nullptr;
    case pdata::TaskContainerType_Narrative:
      return document.has_narrativetasksprogress() ? &document.narrativetasksprogress() : nullptr;
    case pdata::TaskContainerType_PhoneMissions:
      return document.has_phonetasksprogress() ? &document.phonetasksprogress() : nullptr;
    case pdata::TaskContainerType_Events:
      // Events keep their task system one level deeper, so both the outer record and the inner one
      // must be present.
      if (!document.has_eventsprogress() || !document.eventsprogress().has_tasksystemprogress()) {
        return nullptr;
      }
      return &document.eventsprogress().tasksystemprogress();
    case pdata::TaskContainerType_PassiveRevenue:
      return document.has_passiverevenuetasksprogress() ? &document.passiverevenuetasksprogress()
                                                        : nullptr;
    case pdata::TaskContainerType_Competitions:
      if (!document.has_competitionsprogress() ||
          !document.competitionsprogress().has_tasksystemprogress()) {
        return nullptr;
      }
      return &document.competitionsprogress().tasksystemprogress();
    default:
      return nullptr;
  }
}

// `Failure` starts out as NoTaskSystem, so every successful exit has to set None explicitly. The
// form decides how deep the walk goes: each form returns as soon as its last level is found, and
// fields of the address below that level are not read.
ConstTaskAddressTarget Resolve(const pdata::PDataGameBase& document,
                               const BaseTaskRequest& address,
                               eTaskAddressForm form) {
  ConstTaskAddressTarget target;
  target.TaskSystem = FindTaskSystemConst(document, address.taskcontainerid());
  if (target.TaskSystem == nullptr) {
    target.Failure = eTaskAddressFailure::NoTaskSystem;
    return target;
  }

  // The pointer is taken to the list element itself, not to a copy, because the mutable overload
  // hands it out for editing.
  for (const pdata::TaskSystemGroupData& group : target.TaskSystem->groupsdata()) {
    if (group.grouptypeid() == address.grouptypeid()) {
      target.Group = &group;
      break;
    }
  }
  if (target.Group == nullptr) {
    target.Failure = eTaskAddressFailure::NoGroup;
    return target;
  }
  // Only the group form may leave the entry out. In the other forms an empty entry id is searched
  // for like any other text and normally ends in NoEntry.
  if (form == eTaskAddressForm::Group && address.groupentrytypeid().empty()) {
    target.Failure = eTaskAddressFailure::None;
    return target;
  }

  for (const pdata::TaskSystemEntryData& entry : target.Group->groupentries()) {
    if (entry.entrytypeid() == address.groupentrytypeid()) {
      target.Entry = &entry;
      break;
    }
  }
  if (target.Entry == nullptr) {
    target.Failure = eTaskAddressFailure::NoEntry;
    return target;
  }
  if (form == eTaskAddressForm::Group) {
    target.Failure = eTaskAddressFailure::None;
    return target;
  }

  // An entry without a progress record has no running tasks, so it ends in NoTask just like an id
  // that is not in the list.
  if (target.Entry->has_tasksprogress()) {
    for (const pdata::TaskProgressEntry& task : target.Entry->tasksprogress().runningtasks()) {
      if (task.taskinvid() == address.taskinvid()) {
        target.Task = &task;
        break;
      }
    }
  }
  if (target.Task == nullptr) {
    target.Failure = eTaskAddressFailure::NoTask;
    return target;
  }
  if (form == eTaskAddressForm::Task) {
    target.Failure = eTaskAddressFailure::None;
    return target;
  }

  // Positions are unsigned 32-bit; compare in the list's size type without
  // narrowing so an id above INT_MAX cannot wrap into range.
  const auto subTaskCount = static_cast<std::uint64_t>(target.Task->subtasks_size());
  // With 3 sub-tasks, position 2 passes and 3 fails; with none, even 0 fails. The check also has
  // to precede the cast to int below, which is exact only because the position is now known to be
  // less than the list size.
  if (address.subtaskinvid() >= subTaskCount) {
    target.Failure = eTaskAddressFailure::SubTaskOutOfRange;
    return target;
  }
  target.SubTask = &target.Task->subtasks(static_cast<int>(address.subtaskinvid()));
  if (form == eTaskAddressForm::SubTask) {
    target.Failure = eTaskAddressFailure::None;
    return target;
  }

  // A sub-task without an order counts as having 0 portions, so every position, 0 included, gives
  // PortionOutOfRange while SubTask stays set.
  const std::uint64_t portionCount =
      target.SubTask->has_order()
          ? static_cast<std::uint64_t>(target.SubTask->order().ordertasks_size())
          : 0;
  if (address.ordersubtaskid() >= portionCount) {
    target.Failure = eTaskAddressFailure::PortionOutOfRange;
    return target;
  }
  target.Portion = &target.SubTask->order().ordertasks(static_cast<int>(address.ordersubtaskid()));
  target.Failure = eTaskAddressFailure::None;
  return target;
}

// Null stays null, so levels that were not reached need no special treatment. Use it only on
// pointers found in a document that was passed in as non-const; writing through one from a const
// object would be undefined behaviour.
template <class T>
T* Mutable(const T* p) {
  // The pointee lives in a document the caller holds as mutable.
  return const_cast<T*>(p);
}

}  // namespace

// Depends on the id alone, not on a document: a true result does not mean FindTaskSystem will find
// a record. The upper bound must move together with the switch above when a container is added.
bool HasClientTaskContainer(std::uint32_t taskContainerId) {
  return taskContainerId <= 7 && taskContainerId != pdata::TaskContainerType_Groups;
}

const pdata::TaskSystemProgress* FindTaskSystem(const pdata::PDataGameBase& document,
                                                std::uint32_t taskContainerId) {
  return FindTaskSystemConst(document, taskContainerId);
}

// Returns null for an absent record instead of creating it, so a caller that wants to write must
// handle null first.
pdata::TaskSystemProgress* FindTaskSystem(pdata::PDataGameBase& document,
                                          std::uint32_t taskContainerId) {
  return Mutable(FindTaskSystemConst(document, taskContainerId));
}

ConstTaskAddressTarget ResolveTaskAddress(const pdata::PDataGameBase& document,
                                          const BaseTaskRequest& address,
                                          eTaskAddressForm form) {
  return Resolve(document, address, form);
}

TaskAddressTarget ResolveTaskAddress(pdata::PDataGameBase& document,
                                     const BaseTaskRequest& address,
                                     eTaskAddressForm form) {
  // The walk runs on the const view, so protobuf's mutable accessors, which create absent records,
  // are never called.
  const ConstTaskAddressTarget found =
      Resolve(static_cast<const pdata::PDataGameBase&>(document), address, form);
  // The const and mutable targets are separate types, so each level is carried over by hand; a
  // level added to the struct must be added here as well. On failure the levels that did resolve
  // are still passed on, for instance TaskSystem and Group with NoEntry.
  TaskAddressTarget target;
  target.Failure = found.Failure;
  target.TaskSystem = Mutable(found.TaskSystem);
  target.Group = Mutable(found.Group);
  target.Entry = Mutable(found.Entry);
  target.Task = Mutable(found.Task);
  target.SubTask = Mutable(found.SubTask);
  target.Portion = Mutable(found.Portion);
  return target;
}

}  // namespace TavrelRules
