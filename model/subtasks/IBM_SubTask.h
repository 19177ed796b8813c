#pragma once
// IBM_SubTask: every element of a task's visible sub-task list, sub-tasks
// and order portions alike: ids, progress, completion, the kind and the
// texts of its card.
#include <cstdint>
#include <optional>
#include <string>

#include "core/properties/EventedProperty.h"
#include "core/properties/UpdatableObject.h"

namespace ViewRules {
struct ResolvedSubTask;
}  // namespace ViewRules

namespace client_view_data {
class ViewData_SubTaskDetailsEntry;
}  // namespace client_view_data
namespace pdata {
enum SubTaskType : int;
}  // namespace pdata

namespace GameModels {
class BM_RewardList;
}

namespace GameModels {

class IBM_SubTask {
 public:
  using CountProperty = CoreGame::IEventedProperty<CoreGame::UpdatableObject, uint32_t>;
  using FlagProperty = CoreGame::IEventedProperty<CoreGame::UpdatableObject, bool>;

  virtual ~IBM_SubTask() = default;

  virtual uint32_t SubTaskId() const = 0;
  virtual const std::string& EntryTypeId() const = 0;
  virtual CountProperty& ProgressValue() = 0;
  virtual CountProperty& ProgressMax() = 0;
  virtual FlagProperty& IsCompleted() = 0;
  virtual pdata::SubTaskType SubTaskType() const = 0;
  virtual std::optional<std::string> GetUiSubjectName() const = 0;
  virtual std::string GetUiProgressValue() const = 0;
  virtual std::string GetUiProgressMax() const = 0;
  virtual std::string GetUiProgress() const = 0;
  virtual float GetUiProgressPercent() const = 0;
  virtual std::optional<std::string> GetUiSmallIconName() const = 0;
  virtual bool IsOptional() const = 0;
  virtual const BM_RewardList& RewardList() const = 0;
  // The sub-task's own layered view data; null when there is none.
  virtual const ViewRules::ResolvedSubTask* ViewData() const = 0;
  // The kind's details entry; null when there is none.
  virtual const client_view_data::ViewData_SubTaskDetailsEntry* ViewDataSubTaskDetails() const = 0;
};

}  // namespace GameModels
