#pragma once
// Reading task cards from "view_data_tasks": the record of a sub-task kind
// through its layers, the details entry of a sub-task's targets, and the
// card values of a task from its group look and custom look.
//
// Records. ResolveSubTaskRecord starts from a copy of the first defaults
// record of the kind (or an empty record of that kind), then applies the
// first record of the kind in the group look and then in the custom look:
// skip and go buttons replace when present, PrefabName always replaces, and
// the kind's own Details member replaces when present (a member of another
// kind contributes nothing). Everything is copied: the loaded collection is
// never changed. The result carries the payload order of its member's
// specific keys when a TaskCardKeyOrder is given.
//
// Details entry. No member of the record's kind: none. A default-only kind
// or no target ids: the default entry. Otherwise every specific key, with
// all whitespace removed and split at ",", is compared with the target ids
// as a multiset (ordinal); keys are tried in payload order (keys the order
// does not list follow, sorted) and the last match wins. A match gives the
// default entry with each non-empty field of the match put over it. A member
// without DefaultSubTaskDetails is refused with a NullReferenceException
// naming the kind, so a gap in the data never reads as empty texts.
//
// Looks. FindGroupLook requires the group entry ("Element with {0} not
// found.") and its DefaultTaskDetails. FindCustomLook gives nullptr for an
// empty or missing id. CustomDetailsIdOfUniqueTask gives the narrative
// stage's TaskDetailsName, else the unique id itself, else (no stage) "".
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "client_view_data/view_data_narrative.pb.h"
#include "client_view_data/view_data_tasks.pb.h"
#include "pdata/tasks_progress.pb.h"

#include "schemas/view_rules/TaskCardKeyOrder.h"
#include "schemas/view_rules/TaskCardSubTaskKinds.h"

namespace ViewRules {

struct TaskLooks {
  std::string GroupId;
  const client_view_data::ViewData_Task* Group = nullptr;
  std::string CustomId;
  const client_view_data::ViewData_Task* Custom = nullptr;
};

struct ResolvedSubTask {
  client_view_data::ViewData_SubTask Record;
  // Payload order of the specific keys of Record's member; empty when unknown.
  std::vector<std::string> DetailsKeyOrder;
};

// Index of the first record of the kind, or -1.
int FindSubTaskRecordIndex(
    const google::protobuf::RepeatedPtrField<client_view_data::ViewData_SubTask>& records,
    std::string_view kindName);

// The member of the kind's own number, or nullptr (also for "Empty").
const client_view_data::ViewData_SubTaskDetails* KindMember(
    const client_view_data::ViewData_SubTask& record,
    const SubTaskKindInfo& kind);

ResolvedSubTask ResolveSubTaskRecord(const client_view_data::ViewDataTasksCollection& tasks,
                                     const SubTaskKindInfo& kind,
                                     const TaskLooks& looks,
                                     const TaskCardKeyOrder* order = nullptr);

// True when `key` names exactly the ids of `targets`, each as often.
bool SpecificKeyMatches(std::string_view key, std::span<const std::string> targets);

// The target ids of a sub-task for its kind: EntryTypeID alone, or
// EntryTypeIDs; none for default-only kinds.
std::vector<std::string> DetailsTargetIds(const SubTaskKindInfo& kind,
                                          const pdata::SubTaskProgressEntry& progress);

std::optional<client_view_data::ViewData_SubTaskDetailsEntry> ResolveSubTaskDetailsEntry(
    const client_view_data::ViewData_SubTask& record,
    const SubTaskKindInfo& kind,
    std::span<const std::string> targetIds,
    std::span<const std::string> keyOrder = {});

const client_view_data::ViewData_Task& FindGroupLook(
    const client_view_data::ViewDataTasksCollection& tasks,
    std::string_view groupId);
const client_view_data::ViewData_Task* FindCustomLook(
    const client_view_data::ViewDataTasksCollection& tasks,
    std::string_view customId);
std::string CustomDetailsIdOfUniqueTask(const client_view_data::ViewData_Narrative& narrative,
                                        std::string_view uniqueId);

}  // namespace ViewRules
