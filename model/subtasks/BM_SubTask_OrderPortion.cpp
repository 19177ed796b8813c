/*
 * Keeps the counts of one ordered dish and turns them into progress texts and the answer to
 * whether more must be cooked. Served and required numbers come in through UpdateData, while the
 * cooking count is rebuilt from the inventory when cooking items are added or removed. The
 * progress getters combine the two sources on request and treat completion as overriding both.
 */
#include "model/subtasks/BM_SubTask_OrderPortion.h"

#include "client_view_data/view_data_tasks.pb.h"
#include "client_view_data/view_data_tokens.pb.h"
#include "config_game/config_reward.pb.h"
#include "pdata/orders.pb.h"
#include "pdata/tasks_progress.pb.h"

#include "core/text/TextValue.h"
#include "model/inventory/BM_InvCookingItem.h"
#include "model/inventory/BM_Inventory.h"
#include "model/state/BM_Productions.h"
#include "model/state/BM_Recipe.h"
#include "model/state/BM_Root.h"
#include "model/state/GameModelsRoot.h"
#include "model/state/ModelLookups.h"
#include "model/tasks/BM_Task.h"
#include "model/tasks/BM_TaskDetails.h"
#include "schemas/view_rules/TaskCardLayers.h"
#include "shell/config/ClientConfigsAccessor.h"

namespace GameModels {

namespace {

// A float written as a number: whole values without a fraction.
std::string NumberText(float value) {
  return CoreGame::TextValue(static_cast<double>(value)).ToString();
}

}  // namespace

// The view data lookup uses the member entryTypeId, because the parameter has already been moved
// from. This works since entryTypeId is declared, and so initialized, before resultTokenViewData.
BM_SubTask_OrderPortion::BM_SubTask_OrderPortion(uint32_t parentSubTaskId,
                                                 bool parentIsOptional,
                                                 uint32_t portionIdx,
                                                 std::string dishTokenTypeId,
                                                 const config_game::Reward& reward,
                                                 Base::Tasks::BM_Task& task)
    : subTaskId(parentSubTaskId),
      portionIndex(portionIdx),
      entryTypeId(std::move(dishTokenTypeId)),
      inCookingValue{0u, this},
      progressValue{0u, this},
      progressMax{0u, this},
      isCompleted{false, this},
      resultTokenViewData(
          &CoreGameImpl::ClientConfigsAccessor::Instance()->TokensData().Find(entryTypeId)),
      rewardList(reward),
      isOptional(parentIsOptional),
      parentTask(&task) {
  BM_Root& root = GameModelsRoot::BaseRoot();
  // A dish without a recipe is accepted: the weak reference stays empty, and IsSpecial and
  // IsAvailable then answer false.
  if (BM_Recipe* recipe = root.Productions().TryFindRecipeByResult(entryTypeId))
    recipeModel = CoreGame::WeakRef<BM_Recipe>(recipe);
  viewData = task.TaskDetails().GetSubTaskViewData(pdata::SubTaskTypeOrder);
  const std::string ids[] = {entryTypeId};
  auto details = Base::Tasks::BM_TaskDetails::GetSubTaskDetailsViewDataEntry(
      viewData.get(), pdata::SubTaskTypeOrder, ids);
  // The details are moved into an object this portion owns, or the pointer stays null when there
  // are none for the dish.
  viewDataSubTaskDetails =
      details ? std::make_unique<const client_view_data::ViewData_SubTaskDetailsEntry>(
                    std::move(*details))
              : nullptr;

  // Both events lead to the same full recount, so it does not matter which items a batch touched.
  auto& cookingItems = root.Inventory().TokenPackage().Value()->CookingItems();
  using Map = std::remove_reference_t<decltype(cookingItems)>::Map;
  cookingItems.AddedEvent().AddListener(WeakCallbacks(),
                                        [this](const Map&) { OnCookingItemsUpdated(); });
  cookingItems.RemoveEvent().AddListener(WeakCallbacks(),
                                         [this](const Map&) { OnCookingItemsUpdated(); });
}

BM_SubTask_OrderPortion::~BM_SubTask_OrderPortion() {
  // The listeners capture this, so the life token is ended here, before the members they use are
  // destroyed.
  KillLifeToken();
}

void BM_SubTask_OrderPortion::UpdateData(const pdata::OrderTask& orderTask) {
  progressValue.SetValue(orderTask.progressvalue());
  progressMax.SetValue(orderTask.requiredcount());
  // Set last, so whoever reacts to completion reads the new counts. A required count of 0 counts
  // as completed, since 0 >= 0.
  isCompleted.SetValue(orderTask.progressvalue() >= orderTask.requiredcount());
}

bool BM_SubTask_OrderPortion::Reset() {
  progressValue.SetValue(0);
  progressMax.SetValue(0);
  inCookingValue.SetValue(0);
  return true;
}

void BM_SubTask_OrderPortion::OnCookingItemsUpdated() {
  if (isCompleted.Value()) {
    inCookingValue.SetValue(0);
    return;
  }
  // Counted afresh each time instead of adjusted, so errors cannot build up; without an inventory
  // the count is 0.
  uint32_t cooking = 0;
  if (BM_Inventory* inventory = TryInventory()) {
    // An item counts only if it points to this very object, so two portions of the same dish do
    // not share cooking items.
    for (const auto& [id, item] : inventory->TokenPackage().Value()->CookingItems().Elements())
      cooking += item->OrderPortion().get() == this ? 1u : 0u;
  }
  inCookingValue.SetValue(cooking);
  // The served count has not changed here, but texts that include cooking have, so listeners of
  // the progress are notified explicitly.
  progressValue.EmitChangeEventNow(true);
}

bool BM_SubTask_OrderPortion::IsSpecial() const {
  BM_Recipe* recipe = recipeModel.Target();
  return recipe != nullptr && recipe->IsSpecial();
}

bool BM_SubTask_OrderPortion::IsAvailable() const {
  BM_Recipe* recipe = recipeModel.Target();
  return recipe != nullptr && recipe->IsAvailable();
}

bool BM_SubTask_OrderPortion::IsNotCompletelyCooked() const {
  if (isCompleted.Value())
    return false;
  // Signed 64-bit values let a served count above the required one go negative instead of wrapping
  // to a huge number. With 3 required and 1 served, 2 are missing: 1 cooking gives true, 2 cooking
  // gives false.
  const int64_t missing =
      static_cast<int64_t>(progressMax.Value()) - static_cast<int64_t>(progressValue.Value());
  return static_cast<int64_t>(inCookingValue.Value()) < missing;
}

std::string BM_SubTask_OrderPortion::GetUiProgressValue(bool includeInCooking) const {
  // A completed portion shows its maximum, so the text reads 3/3 whatever is still counted as
  // cooking.
  if (isCompleted.Value())
    return GetUiProgressMax();
  const float value = static_cast<float>(progressValue.Value()) +
                      (includeInCooking ? static_cast<float>(inCookingValue.Value()) : 0.0f);
  return NumberText(value);
}

std::string BM_SubTask_OrderPortion::GetUiRemainingProgressValue(bool includeInCooking) const {
  if (isCompleted.Value())
    return "0";
  const float done = static_cast<float>(progressValue.Value()) +
                     (includeInCooking ? static_cast<float>(inCookingValue.Value()) : 0.0f);
  // With 3 required, 1 served and 1 cooking, this gives 1 when cooking is included and 2 when it
  // is not.
  return NumberText(static_cast<float>(progressMax.Value()) - done);
}

std::string BM_SubTask_OrderPortion::GetUiProgressMax() const {
  return std::to_string(progressMax.Value());
}

float BM_SubTask_OrderPortion::GetUiProgressPercent(bool includeInCooking) const {
  if (isCompleted.Value())
    return 1.0f;
  // The required count is 0 until the first UpdateData, so this guards the division. With 1 served
  // and 1 cooking of 4, the result is 0.5 with cooking included and 0.25 without.
  if (progressMax.Value() == 0)
    return 0.0f;
  const float done = static_cast<float>(progressValue.Value()) +
                     (includeInCooking ? static_cast<float>(inCookingValue.Value()) : 0.0f);
  return done / static_cast<float>(progressMax.Value());
}

std::string BM_SubTask_OrderPortion::GetUiProgress(bool includeInCooking) const {
  return GetUiProgressValue(includeInCooking) + "/" + GetUiProgressMax();
}

std::optional<std::string> BM_SubTask_OrderPortion::GetUiSubjectName() const {
  return resultTokenViewData->textname();
}

std::optional<std::string> BM_SubTask_OrderPortion::GetUiSmallIconName() const {
  return resultTokenViewData->iconsdata().small_icon();
}

pdata::SubTaskType BM_SubTask_OrderPortion::SubTaskType() const {
  return pdata::SubTaskTypeOrder;
}

}  // namespace GameModels
