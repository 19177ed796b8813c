// Specific-details key order of the task card view data, against protobuf's
// parser: for any payload the parser takes, every sub-task record of every
// layer (defaults, group looks, custom looks) has its details member's keys
// listed once each, exactly the parsed map's keys, under the member the
// parser kept, and no other member; a payload the parser refuses may be
// refused only with CoreGame::Exception.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>

#include <google/protobuf/descriptor.h>

#include "client_view_data/view_data_tasks.pb.h"

#include "core/Exceptions.h"
#include "fuzz/support/MessageChecks.h"
#include "schemas/view_rules/TaskCardKeyOrder.h"

using namespace FuzzSupport;
using client_view_data::ViewData_SubTask;
using ViewRules::TaskCardKeyOrder;
using ViewRules::TaskLookLayer;
using ViewRules::TaskRecordPlace;

namespace {

constexpr int kFirstMember = 10;
constexpr int kLastMember = 31;

void CheckRecord(const TaskCardKeyOrder& order,
                 const ViewData_SubTask& record,
                 const TaskRecordPlace& place) {
  const int kept = static_cast<int>(record.Details_case());
  for (int member = kFirstMember; member <= kLastMember; ++member) {
    const auto* keys = order.Keys(place, member);
    if (member != kept) {
      Check(keys == nullptr, "no keys under a member the parser did not keep");
      continue;
    }
    const auto* field = ViewData_SubTask::descriptor()->FindFieldByNumber(member);
    const auto& details = static_cast<const client_view_data::ViewData_SubTaskDetails&>(
        record.GetReflection()->GetMessage(record, field));
    std::set<std::string> held;
    for (const auto& [key, entry] : details.specificsubtaskdetails())
      held.insert(key);
    Check(keys != nullptr, "the kept member has its list");
    const std::set<std::string> listed(keys->begin(), keys->end());
    Check(listed.size() == keys->size(), "each key once");
    Check(listed == held, "the listed keys are the parsed map's");
  }
}

void CheckTask(const TaskCardKeyOrder& order,
               const client_view_data::ViewData_Task& task,
               TaskLookLayer layer,
               const std::string& lookKey) {
  for (int i = 0; i < task.subtasksdata_size(); ++i)
    CheckRecord(order, task.subtasksdata(i), {layer, lookKey, i});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view payload = Text(data, size);
  client_view_data::ViewDataTasksCollection tasks;
  const bool parsed = Parse(payload, tasks);
  TaskCardKeyOrder order;
  try {
    order = TaskCardKeyOrder::FromPayload(payload);
  } catch (const CoreGame::Exception&) {
    Check(!parsed, "a payload the parser takes is walked");
    return 0;
  }
  if (!parsed)
    return 0;
  for (int i = 0; i < tasks.subtasksdefaultdata_size(); ++i)
    CheckRecord(order, tasks.subtasksdefaultdata(i), {TaskLookLayer::Defaults, "", i});
  for (const auto& [key, group] : tasks.groupstaskdetails())
    CheckTask(order, group.defaulttaskdetails(), TaskLookLayer::Group, key);
  for (const auto& [key, task] : tasks.customtaskdetails())
    CheckTask(order, task, TaskLookLayer::Custom, key);
  return 0;
}
