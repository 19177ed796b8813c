/*
 * Gives one object two faces: an order task, for cooking and serving, and a sub-task, for the
 * visible list. Both read the same evented counts, and the sub-task getters forward to the
 * order-task ones with cooking left out. The identity, the reward and the view data are fixed at
 * construction; after that UpdateData, Reset and the cooking listener change the counts.
 */
#pragma once
// BM_SubTask_OrderPortion: one ordered dish of an order sub-task, shown in
// the task's visible list like a sub-task. ProgressValue counts the units
// served, ProgressMax the units required; it is completed when they are all
// served. InCookingValue counts the player's cooking items cooked for this
// very portion (cooking, or cooked and not yet served), recounted at each
// batch of cooking items; a completed portion counts none.
// The dish's token view data must exist.
#include <cstdint>
#include <optional>
#include <string>

#include "core/events/WeakRef.h"
#include "core/properties/EventedProperty.h"
#include "core/properties/IUpdatableObject.h"
#include "core/properties/UpdatableObject.h"
#include "model/commerce/BM_RewardList.h"
#include "model/subtasks/IBM_OrderTask.h"
#include "model/subtasks/IBM_SubTask.h"

namespace client_view_data {
class ViewData_SubTaskDetailsEntry;
class ViewData_Token;
}  // namespace client_view_data
namespace config_game {
class Reward;
}  // namespace config_game
namespace pdata {
class OrderTask;
// An enum can be declared ahead like this only with its underlying type, which must match the one
// in its definition.
enum SubTaskType : int;
}  // namespace pdata

namespace GameModels::Base::Tasks {
class BM_Task;
}  // namespace GameModels::Base::Tasks

namespace GameModels {

// The interfaces share getter names that differ only in the includeInCooking parameter, so both
// overloads are overridden here.
class BM_SubTask_OrderPortion final : public CoreGame::UpdatableObject,
                                      public CoreGame::IUpdatableObject<pdata::OrderTask>,
                                      public IBM_OrderTask,
                                      public IBM_SubTask {
 public:
  using Count = CoreGame::EventedProperty<CoreGame::UpdatableObject, uint32_t>;
  using Flag = CoreGame::EventedProperty<CoreGame::UpdatableObject, bool>;

  BM_SubTask_OrderPortion(uint32_t parentSubTaskId,
                          bool parentIsOptional,
                          uint32_t portionIdx,
                          std::string entryTypeId,
                          const config_game::Reward& reward,
                          Base::Tasks::BM_Task& parentTask);
  // Defined in the source file, where the forward-declared view data type is complete; the owning
  // pointer below needs that to delete its object.
  ~BM_SubTask_OrderPortion() override;

  uint32_t PortionIndex() const { return portionIndex; }
  // Held weakly, so this is null once the task is gone.
  Base::Tasks::BM_Task* ParentTask() const { return parentTask.Target(); }
  const client_view_data::ViewData_Token& ResultTokenViewData() const {
    return *resultTokenViewData;
  }
  bool IsCompletedNow() const { return isCompleted.Value(); }
  uint32_t ProgressValueNow() const { return progressValue.Value(); }
  uint32_t ProgressMaxNow() const { return progressMax.Value(); }
  uint32_t InCookingValueNow() const { return inCookingValue.Value(); }

  // ---- IUpdatableObject ----
  bool IsValidData(const pdata::OrderTask&) override { return true; }
  void UpdateData(const pdata::OrderTask& orderTask) override;
  bool Reset() override;

  // ---- IBM_OrderTask ----
  bool IsSpecial() const override;
  // Null when the dish had no recipe at construction or the recipe has since gone.
  BM_Recipe* RecipeModel() const override { return recipeModel.Target(); }
  bool IsNotCompletelyCooked() const override;
  CountProperty& InCookingValue() override { return inCookingValue; }
  std::string GetUiProgressValue(bool includeInCooking) const override;
  float GetUiProgressPercent(bool includeInCooking) const override;
  std::string GetUiProgress(bool includeInCooking) const override;

  // ---- IBM_SubTask ----
  uint32_t SubTaskId() const override { return subTaskId; }
  const std::string& EntryTypeId() const override { return entryTypeId; }
  CountProperty& ProgressValue() override { return progressValue; }
  CountProperty& ProgressMax() override { return progressMax; }
  FlagProperty& IsCompleted() override { return isCompleted; }
  pdata::SubTaskType SubTaskType() const override;
  std::optional<std::string> GetUiSubjectName() const override;
  // With 1 served and 1 cooking of 3, GetUiProgress() gives 1/3, while GetUiProgress(true) gives
  // 2/3.
  std::string GetUiProgressValue() const override { return GetUiProgressValue(false); }
  std::string GetUiProgressMax() const override;
  std::string GetUiProgress() const override { return GetUiProgress(false); }
  float GetUiProgressPercent() const override { return GetUiProgressPercent(false); }
  std::optional<std::string> GetUiSmallIconName() const override;
  bool IsOptional() const override { return isOptional; }
  const BM_RewardList& RewardList() const override { return rewardList; }
  const ViewRules::ResolvedSubTask* ViewData() const override { return viewData.get(); }
  const client_view_data::ViewData_SubTaskDetailsEntry* ViewDataSubTaskDetails() const override {
    return viewDataSubTaskDetails.get();
  }

  bool IsAvailable() const;
  std::string GetUiRemainingProgressValue(bool includeInCooking) const;

 private:
  void OnCookingItemsUpdated();

  // The id of the order sub-task, the same for all its portions; portionIndex tells them apart.
  uint32_t subTaskId;
  uint32_t portionIndex;
  // Must stay declared before resultTokenViewData, whose initializer looks up the token by this
  // member.
  std::string entryTypeId;
  // Units being cooked for this portion; kept apart from progressValue because they are not served
  // yet.
  Count inCookingValue;
  Count progressValue;
  Count progressMax;
  Flag isCompleted;
  // Points into the client configuration and is not owned; it is set from a reference, so it is
  // not null.
  const client_view_data::ViewData_Token* resultTokenViewData;
  BM_RewardList rewardList;
  bool isOptional;
  // Weak references, because the portion uses the recipe and the task without keeping either
  // alive.
  CoreGame::WeakRef<BM_Recipe> recipeModel;
  CoreGame::WeakRef<Base::Tasks::BM_Task> parentTask;
  std::unique_ptr<ViewRules::ResolvedSubTask> viewData;
  // Owned copy of the details for this dish, null when the view data has none.
  std::unique_ptr<const client_view_data::ViewData_SubTaskDetailsEntry> viewDataSubTaskDetails;
};

}  // namespace GameModels
