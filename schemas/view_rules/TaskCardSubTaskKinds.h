#pragma once
// The sub-task kinds as task cards know them: the kind's name (the text form
// of pdata SubTaskType without its prefix), the number of its member of
// ViewData_SubTask.Details, what its specific details keys are matched
// against, and whether it shows a go button and a go-button tip.
// - FindSubTaskKind: by name, case-sensitive; nullptr for an unknown name.
// - SubTaskKindOf: by kind value; nullptr for a value outside the table.
// - "Empty" has no member (MemberNumber 0).
#include <cstdint>
#include <span>
#include <string_view>

namespace ViewRules {

enum class SubTaskDetailsKeyFrom {
  None,          // "Empty": no details at all
  DefaultOnly,   // the default entry is always used
  EntryTypeId,   // the sub-task's single EntryTypeID
  EntryTypeIds,  // the sub-task's EntryTypeIDs
};

struct SubTaskKindInfo {
  std::string_view Name;
  int32_t Value = 0;
  int MemberNumber = 0;
  SubTaskDetailsKeyFrom KeyFrom = SubTaskDetailsKeyFrom::None;
  bool GoButton = false;
  bool Tip = false;
};

std::span<const SubTaskKindInfo> SubTaskKinds();
const SubTaskKindInfo* FindSubTaskKind(std::string_view name);
const SubTaskKindInfo* SubTaskKindOf(int32_t value);

}  // namespace ViewRules
