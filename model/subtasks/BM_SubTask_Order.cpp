/*
 * Turns an order entry into portions with their rewards and passes served dishes on as completion
 * requests, one at a time. The constructor builds the portions once; UpdateData then pushes new
 * counts into those same objects. TrySatisfy and SendServing share the waiting queue and the
 * base's pending request: a serving goes out at once, or waits until the completion listener of an
 * earlier one sends it. The finders walk the portions in entry order and return raw pointers to
 * objects that the portion list holds.
 */
#include "model/subtasks/BM_SubTask_Order.h"

#include <algorithm>
#include <cstdio>

#include "pdata/events_progress.pb.h"
#include "pdata/tasks_progress.pb.h"

#include "core/text/CompositeFormatter.h"
#include "model/state/BM_Recipe.h"
#include "model/state/BM_Root.h"
#include "model/state/BM_Utils.h"
#include "model/state/GameModelsRoot.h"
#include "model/tasks/BM_Task.h"
#include "model/tasks/BM_TaskGroup.h"
#include "model/tasks/BM_TaskGroupEntry.h"

namespace GameModels {

// Portions start with zero counts here; their served and required numbers arrive through
// UpdateData. They are added in the order of the entry's tasks, and that order must hold: the
// positional update and the index sent with a serving both rely on it.
BM_SubTask_Order::BM_SubTask_Order(uint32_t id,
                                   const pdata::SubTaskProgressEntry& entry,
                                   CoreGame::TimeStamp* taskCompleteTime,
                                   Base::Tasks::BM_Task& task)
    : BM_SubTask(id, entry, taskCompleteTime, task), orderPortions{this} {
  const std::vector<std::string> one{EntryTypeId()};
  MountDetails(&one);
  BM_Utils& utils = GameModelsRoot::BaseRoot().Utils();
  config_game::Reward total;
  const auto& orderTasks = entry.order().ordertasks();
  for (int i = 0; i < orderTasks.size(); ++i) {
    const pdata::OrderTask& orderTask = orderTasks.Get(i);
    // The worth of one dish is multiplied by the required count: a unit reward of 5 tokens with 3
    // dishes required gives 15. Both count and maxcount are set from the unit's count, so they are
    // equal in the portion's reward.
    const config_game::Reward unit = utils.RecipeResult2Reward(orderTask.resulttokentypeid());
    config_game::Reward portionReward;
    for (const auto& token : unit.tokens()) {
      auto* scaled = portionReward.add_tokens();
      scaled->set_tokentypeid(token.tokentypeid());
      scaled->set_count(token.count() * orderTask.requiredcount());
      scaled->set_maxcount(token.count() * orderTask.requiredcount());
    }
    // The scaled reward is used twice, once in the order's total and once as the portion's own
    // reward.
    utils.AccumulateReward(total, portionReward);
    orderPortions.Add(std::make_shared<BM_SubTask_OrderPortion>(
        SubTaskId(), IsOptional(), static_cast<uint32_t>(i), orderTask.resulttokentypeid(),
        portionReward, task));
  }
  // One special portion makes the whole order special. The flag is worked out here once, from the
  // recipes as they are now.
  isSpecial = std::any_of(orderPortions.Elements().begin(), orderPortions.Elements().end(),
                          [](const auto& portion) { return portion->IsSpecial(); });
  portionsRewardList = BM_RewardList(total);
  tipsRewardList = BM_RewardList(entry.order().tips());
}

BM_SubTask_Order::~BM_SubTask_Order() {
  KillLifeToken();
}

void BM_SubTask_Order::UpdateData(const pdata::SubTaskProgressEntry& entry) {
  BM_SubTask::UpdateData(entry);
  // Only the portions' counts and the tips follow new data; the summed portion reward and
  // isSpecial stay as the constructor set them.
  orderPortions.UpdateDataNoCreate(entry.order().ordertasks());
  tipsRewardList = BM_RewardList(entry.order().tips());
}

IBM_OrderTask* BM_SubTask_Order::OrderPortionAt(std::size_t index) const {
  return index < orderPortions.Count() ? orderPortions.Elements()[index].get() : nullptr;
}

// Compares addresses, not dish ids, so two portions of the same dish keep separate indexes. A null
// pointer or a portion of another order gives -1.
int32_t BM_SubTask_Order::IndexOf(const BM_SubTask_OrderPortion* portion) const {
  const auto& portions = orderPortions.Elements();
  for (std::size_t i = 0; i < portions.size(); ++i) {
    if (portions[i].get() == portion)
      return static_cast<int32_t>(i);
  }
  return -1;
}

void BM_SubTask_Order::TrySatisfy(IBM_OrderTask& orderTask,
                                  uint32_t recipeTypeId,
                                  SatisfyCallback callback) {
  const int32_t index = IndexOf(dynamic_cast<const BM_SubTask_OrderPortion*>(&orderTask));
  Serving serving{static_cast<uint32_t>(index), recipeTypeId, std::move(callback)};
  // The queue is tested as well as the request, because the pending request is already cleared
  // while its completion listener runs. A dish served from inside a callback at that moment joins
  // the back of the queue instead of overtaking older servings.
  if (CompleteRequest() != nullptr || !waitingServings.empty()) {
    waitingServings.push_back(std::move(serving));
    return;
  }
  SendServing(std::move(serving));
}

void BM_SubTask_Order::SendServing(Serving serving) {
  RequestPtr request = CompleteSubTask(serving.portionIndex, false);
  if (request == nullptr)
    return;
  // The index above is read before the serving is moved from. Shared ownership keeps the callback
  // and the recipe id alive until the request completes, and lets copies of the listener refer to
  // the same serving.
  auto held = std::make_shared<Serving>(std::move(serving));
  request->CompleteEvent().AddListener(
      WeakCallbacks(),
      [this, held](CoreGame::Requests::IRequest& completed) {
        const bool accepted = completed.IsSuccess();
        // The receiver may have gone while the request was in flight, so the callback is checked
        // before use. It hears of refusals too, while the event below is raised only for accepted
        // servings.
        if (held->callback && held->callback->IsAlive())
          held->callback->Invoke(accepted);
        if (accepted)
          onRecipeSatisfy.Invoke(held->recipeTypeId);
        // The base cleared the pending request first; the next serving goes now.
        if (!waitingServings.empty() && CompleteRequest() == nullptr) {
          // The front serving is taken out before it is sent, so it cannot be sent twice. With
          // dishes A, B and C served quickly, A is sent at once and B and C wait; when A
          // completes, B leaves the queue and C stays until B completes.
          Serving next = std::move(waitingServings.front());
          waitingServings.pop_front();
          SendServing(std::move(next));
        }
      },
      false);
}

BM_SubTask_OrderPortion* BM_SubTask_Order::TryFindActiveOrderTaskWithResult(
    const std::string& resultTokenTypeId) const {
  if (IsCompletedNow())
    return nullptr;
  for (const auto& portion : orderPortions.Elements()) {
    // The first unfinished match wins: if two portions ask for the same dish and the first is
    // fully served, the second is returned. Only completion counts here, so a portion whose
    // missing units are already cooking still matches.
    if (!portion->IsCompletedNow() && portion->EntryTypeId() == resultTokenTypeId)
      return portion.get();
  }
  return nullptr;
}

BM_SubTask_OrderPortion* BM_SubTask_Order::TryFindActiveOrderTask(
    const std::string& tasksGroupTypeId,
    bool onlySpecial) const {
  if (IsCompletedNow())
    return nullptr;
  Base::Tasks::BM_Task* task = ParentTask();
  // Each link up to the group may be null, and a task outside any group matches no group id.
  Base::Tasks::BM_TaskGroupEntry* entry = task != nullptr ? task->ParentGroupEntry() : nullptr;
  Base::Tasks::BM_TaskGroup* group = entry != nullptr ? entry->ParentTaskGroup() : nullptr;
  if (group == nullptr || group->TaskGroupId() != tasksGroupTypeId)
    return nullptr;
  for (const auto& portion : orderPortions.Elements()) {
    // Without onlySpecial the first unfinished portion is returned; with it, unfinished ordinary
    // portions are passed over.
    if (!portion->IsCompletedNow() && (!onlySpecial || portion->IsSpecial()))
      return portion.get();
  }
  return nullptr;
}

BM_SubTask_OrderPortion* BM_SubTask_Order::TryFindActiveOrderTaskWithIngredient(
    const std::string& ingredientTokenTypeId) const {
  if (IsCompletedNow())
    return nullptr;
  for (const auto& portion : orderPortions.Elements()) {
    if (portion->IsCompletedNow())
      continue;
    // The portion holds its recipe weakly, and a portion without one cannot be matched by
    // ingredient, so the search moves on.
    BM_Recipe* recipe = portion->RecipeModel();
    if (recipe == nullptr)
      continue;
    const auto& ingredients = recipe->SortedIngridients();
    if (std::find(ingredients.begin(), ingredients.end(), ingredientTokenTypeId) !=
        ingredients.end())
      return portion.get();
  }
  return nullptr;
}

// Unlike the active-task finders, this one passes over a portion once enough units are cooking to
// cover what is missing.
BM_SubTask_OrderPortion* BM_SubTask_Order::TryFindAnyNotCompletelyCookedPortion() const {
  if (IsCompletedNow())
    return nullptr;
  for (const auto& portion : orderPortions.Elements()) {
    if (portion->IsNotCompletelyCooked())
      return portion.get();
  }
  return nullptr;
}

bool BM_SubTask_Order::HasAnyOtherNotCompletlyCookedPortions(
    const BM_SubTask_OrderPortion* exceptPortion) const {
  if (IsCompletedNow())
    return false;
  return std::any_of(orderPortions.Elements().begin(), orderPortions.Elements().end(),
                     [&](const auto& portion) {
                       // A null exceptPortion excludes nothing, so the call then tells whether any
                       // portion still needs cooking.
                       return portion.get() != exceptPortion && portion->IsNotCompletelyCooked();
                     });
}

BM_SubTask_OrderPortion* BM_SubTask_Order::TryFindAnyNotCompletelyCookedPortion_Next(
    const BM_SubTask_OrderPortion* portion,
    bool isLoop) const {
  if (IsCompletedNow())
    return nullptr;
  const auto& portions = orderPortions.Elements();
  const int32_t n = static_cast<int32_t>(portions.size());
  const int32_t i = portion != nullptr ? IndexOf(portion) : -1;
  auto check = [&](int32_t k) -> BM_SubTask_OrderPortion* {
    return portions[static_cast<std::size_t>(k)]->IsNotCompletelyCooked()
               ? portions[static_cast<std::size_t>(k)].get()
               : nullptr;
  };
  // A null or foreign portion gives no starting place, so the search runs from the first portion
  // to the last.
  if (i < 0) {
    for (int32_t k = 0; k < n; ++k) {
      if (auto* found = check(k))
        return found;
    }
    return nullptr;
  }
  const int32_t steps = isLoop ? n - 1 - i : n - 1;
  for (int32_t s = 1; s <= steps; ++s) {
    // The remainder carries the index past the end: with 4 portions, starting at 2, step 2 checks
    // index 0. There are at most n - 1 steps, so the starting portion itself is never returned.
    if (auto* found = check((i + s) % n))
      return found;
  }
  return nullptr;
}

BM_SubTask_OrderPortion* BM_SubTask_Order::TryFindAnyNotCompletelyCookedPortion_Prev(
    const BM_SubTask_OrderPortion* portion,
    bool isLoop) const {
  if (IsCompletedNow())
    return nullptr;
  const auto& portions = orderPortions.Elements();
  const int32_t n = static_cast<int32_t>(portions.size());
  const int32_t i = portion != nullptr ? IndexOf(portion) : -1;
  auto check = [&](int32_t k) -> BM_SubTask_OrderPortion* {
    return portions[static_cast<std::size_t>(k)]->IsNotCompletelyCooked()
               ? portions[static_cast<std::size_t>(k)].get()
               : nullptr;
  };
  // Without a starting place the backward search begins at the last portion.
  if (i < 0) {
    for (int32_t k = n - 1; k >= 0; --k) {
      if (auto* found = check(k))
        return found;
    }
    return nullptr;
  }
  const int32_t steps = isLoop ? i : n - 1;
  for (int32_t s = 1; s <= steps; ++s) {
    // In C++ the remainder of a negative number is not positive, so n is added before the second
    // remainder. With i = 0, s = 1 and n = 4, -1 becomes 3, the last portion.
    if (auto* found = check(((i - s) % n + n) % n))
      return found;
  }
  return nullptr;
}

std::string BM_SubTask_Order::GetDebugInfo() const {
  std::string info;
  if (CoreGame::TimeStamp* time = CompleteTime()) {
    // The count is divided down to whole seconds: 3725000 gives 3725, shown as 01:02:05. Hours are
    // not wrapped into days, so they can pass 24.
    const int64_t seconds = time->RemainingTime().count() / 1000;
    info += CoreGame::CompositeFormatter::Format(
        "{0:D2}:{1:D2}:{2:D2}", {seconds / 3600, (seconds / 60) % 60, seconds % 60});
  }
  Base::Tasks::BM_Task* task = ParentTask();
  if (task == nullptr)
    return info;
  info += "\nStart: " + std::to_string(task->DynamicData().starttime());
  info += "\nFinish: " + std::to_string(task->DynamicData().finishtime());
  info += "\nUniqueId: " + task->UniqueID();
  Base::Tasks::BM_TaskGroupEntry* entry = task->ParentGroupEntry();
  Base::Tasks::BM_TaskGroup* group = entry != nullptr ? entry->ParentTaskGroup() : nullptr;
  // A missing group or entry leaves its side of the dot blank.
  info += "\nGroup.Entry: " + (group ? group->TaskGroupId() : std::string()) + "." +
          (entry ? entry->TaskGroupEntryId() : std::string());
  return info;
}

}  // namespace GameModels
