/*
 * Builds the player's progress records for tasks from static config: sub-tasks, the orders inside
 * them and the reward of the task they go into. GenerateSubTasks drives the flow: it works out a
 * target count, draws config entries and hands each to MergeSubTasksAndReward, which appends
 * sub-tasks through CreateSubTask, which calls CreateOrder when order details are present. The
 * by-value overloads wrap the ones that fill a record in place. Random choices take their
 * generator from Rnd(), while the player data supplies the beauty grade and feeds the count
 * target.
 */
#include <limits>
#include <vector>

#include "config_game/config_beauty_level_grades.pb.h"
#include "config_game/config_order_types.pb.h"
#include "config_game/config_task_system.pb.h"
#include "config_game/config_tasks.pb.h"
#include "pdata/pdata_game_base.pb.h"
#include "pdata/tasks_progress.pb.h"

#include "engine/platform/Random.h"
#include "rules/HandlersUtils.h"
#include "rules/PDataPriceHolder.h"
#include "rules/RulesSupport.h"
#include "rules/tasks/TaskSystemOrders.h"
#include "rules/tasks/TaskSystemWeightedDraw.h"
#include "rules/values/RewardRules.h"
#include "schemas/config_rules/TaskSystemGroups.h"
#include "schemas/config_rules/TaskSystemSubTaskKind.h"

namespace CoreGameImpl::Requests::Handlers {

pdata::SubTaskProgressEntry HandlersUtils::CreateSubTask(
    const config_game::SubTask& staticDataSubTask,
    pdata::PDataGameBase& basePdata) {
  pdata::SubTaskProgressEntry entry;
  CreateSubTask(staticDataSubTask, basePdata, entry);
  return entry;
}

// Expects a fresh record in into: the entry ids, like the portions in CreateOrder, are appended,
// so a record filled before would keep its old ones.
void HandlersUtils::CreateSubTask(const config_game::SubTask& staticDataSubTask,
                                  pdata::PDataGameBase& basePdata,
                                  pdata::SubTaskProgressEntry& into) {
  ConfigRules::SubTaskSeed seed = ConfigRules::SubTaskSeedOf(staticDataSubTask);
  into.set_tasktype(seed.Kind);
  into.set_entrytypeid(std::move(seed.EntryTypeID));
  for (std::string& id : seed.EntryTypeIDs)
    into.add_entrytypeids(std::move(id));
  into.set_startentrycount(seed.StartEntryCount);
  into.set_entrycount(seed.EntryCount);
  if (staticDataSubTask.has_order())
    CreateOrder(staticDataSubTask.order(), basePdata, *into.mutable_order());
  // Optional parts are copied only when the config has them, so their presence carries over.
  // Skipping later refuses a sub-task without a skip price, and completion pays a reward only if
  // one is present.
  if (staticDataSubTask.has_subtaskskipprice())
    *into.mutable_subtaskskipprice() = staticDataSubTask.subtaskskipprice();
  if (staticDataSubTask.has_reward())
    *into.mutable_reward() = staticDataSubTask.reward();
  into.set_isoptional(staticDataSubTask.isoptional());
  into.set_isautocomplete(staticDataSubTask.isautocomplete());
}

pdata::OrderEntry HandlersUtils::CreateOrder(
    const config_game::SubTaskDetails_Order& orderTaskStaticData,
    pdata::PDataGameBase& basePdata) {
  pdata::OrderEntry order;
  CreateOrder(orderTaskStaticData, basePdata, order);
  return order;
}

void HandlersUtils::CreateOrder(const config_game::SubTaskDetails_Order& orderTaskStaticData,
                                pdata::PDataGameBase& basePdata,
                                pdata::OrderEntry& into) {
  const std::string& orderTypeId = ConfigRules::ChooseOrderTypeId(orderTaskStaticData, Rnd());
  const config_game::OrderType& orderType = RulesSupport::Configs().Orders().Find(orderTypeId);
  // The grade is used for the tips at the end. They come after the loop because OrderTips is
  // handed the order with its portions already in place.
  const config_game::BeautyLevelGradeEntry& grade = GetBeautyLevelGradeInfo(basePdata);
  for (const auto& recipe : orderType.recipes()) {
    // One portion per recipe, in config order. The position matters: a request's ordersubtaskid is
    // used as an index into this list.
    pdata::OrderTask* portion = into.add_ordertasks();
    portion->set_resulttokentypeid(recipe.resulttokentypeid());
    portion->set_requiredcount(recipe.counts());
    *portion->mutable_rewardforrecipe() = RecipeResult2Reward(recipe.resulttokentypeid());
  }
  *into.mutable_tips() = ConfigRules::OrderTips(into, grade.tips());
}

int HandlersUtils::CalculateSubTaskCountToCreate(
    const pdata::PDataGameBase& basePdata,
    const config_game::TaskSystem_Group& taskSystemGroup) {
  // The target is 64 bits wide and is capped before narrowing: 3,000,000,000 becomes
  // 2,147,483,647. A bare cast would turn it negative, and the loop in GenerateSubTasks would then
  // add nothing.
  const uint64_t target =
      ConfigRules::SubTaskCountTarget(taskSystemGroup, PDataPriceHolder(basePdata));
  return target > static_cast<uint64_t>(std::numeric_limits<int>::max())
             ? std::numeric_limits<int>::max()
             : static_cast<int>(target);
}

void HandlersUtils::GenerateSubTasks(pdata::TaskProgressEntry& task,
                                     TasksEntries tasks,
                                     const config_game::TaskSystem_Group& groupStaticData,
                                     std::vector<int>* usedIndices,
                                     pdata::PDataGameBase& basePdata) {
  std::vector<int> local;
  // A caller that passes a list carries the used indices from one call to the next; with null,
  // they are remembered for this call only.
  std::vector<int>& used = usedIndices != nullptr ? *usedIndices : local;
  const int target = CalculateSubTaskCountToCreate(basePdata, groupStaticData);
  // The target counts sub-tasks, not entries, and includes those the task already has. An entry is
  // merged whole, so the total can pass the target: with a target of 3 and entries of two
  // sub-tasks, the size goes 0, 2, 4.
  while (task.subtasks_size() < target) {
    const std::size_t index = ConfigRules::DrawMergedTaskEntry(tasks, used, Rnd());
    // Recorded before the next round, so the next draw sees this index among the used ones.
    used.push_back(static_cast<int>(index));
    MergeSubTasksAndReward(basePdata, task, *tasks[index]);
  }
}

void HandlersUtils::MergeSubTasksAndReward(pdata::PDataGameBase& basePdata,
                                           pdata::TaskProgressEntry& task,
                                           const config_game::TasksEntry& entryForAdd) {
  for (const auto& subTask : entryForAdd.subtasks())
    CreateSubTask(subTask, basePdata, *task.add_subtasks());
  // The first entry with a reward gives the task its reward; later ones are
  // dropped.
  if (!task.has_reward() && entryForAdd.has_reward()) {
    // The choice is applied to the task's own copy, which leaves the config entry unchanged for
    // later draws.
    config_game::Reward& reward = *task.mutable_reward();
    reward = entryForAdd.reward();
    ValueRules::ApplyOneOfChoice(reward, Rnd());
  }
}

}  // namespace CoreGameImpl::Requests::Handlers
