/*
 * Completes or skips one sub-task of a running task at the player's request. Both public methods
 * find the task and sub-task by the address in the request, then let a helper test the condition
 * or the price and change the player data. After that they call TryRunWaitSubTask and, for a task
 * marked autocomplete, try to complete the whole task. Returning false is a refusal, while a
 * missing task list or an unsupported kind throws. Serving, completing and skipping also report to
 * UpdateSubTaskProgress under the kind they count for.
 */
#include <algorithm>
#include <string>

#include "config_game/config_env_objects.pb.h"
#include "config_game/config_recipe_types.pb.h"
#include "pdata/pdata_game_base.pb.h"
#include "pdata/task_system.pb.h"
#include "tavrel/tavrel.pb.h"

#include "core/Exceptions.h"
#include "rules/HandlersUtils.h"
#include "rules/RulesSupport.h"
#include "rules/tokens/SimpleTokensChecker.h"
#include "schemas/config_rules/TaskSystemSubTaskKind.h"
#include "shell/analytics/LESpendEarnDetails.h"

namespace CoreGameImpl::Requests::Handlers {
namespace {

using CoreGame::LESpendEarnDetails;

// Kinds 0 to 22 are accepted; TrySatisfySubTaskKind throws for anything else. A new kind needs
// this bound raised and a case in TrySatisfyKind: without the first it throws, and with only the
// first it falls to the default and is refused unless forced.
constexpr int kSubTaskKinds = 23;

// The kind's name without the enum's prefix: "Order", "Wait".
std::string KindName(pdata::SubTaskType kind) {
  // With position 0, rfind can match only at the start, which makes this a prefix test. A name
  // without the prefix is returned whole.
  const std::string& name = pdata::SubTaskType_Name(kind);
  constexpr std::string_view kPrefix = "SubTaskType";
  return name.rfind(kPrefix, 0) == 0 ? name.substr(kPrefix.size()) : name;
}

// Both pointers are set or both are null, so callers test Task alone. They point into the player
// data, which keeps ownership, so changes made through them land there directly.
struct TaskAndSubTask {
  pdata::TaskProgressEntry* Task = nullptr;
  pdata::SubTaskProgressEntry* SubTask = nullptr;
};

// The running, accepted, open task the request names and its sub-task;
// nothing when the request is to be refused. The list itself must exist.
TaskAndSubTask FindTaskAndSubTask(const tavrel::BaseTaskRequest& base,
                                  pdata::PDataGameBase& basePdata) {
  pdata::TasksProgress* tasks = HandlersUtils::GetTasksProgressByRequest(base, basePdata);
  if (tasks == nullptr) {
    throw CoreGame::NullReferenceException(
        "No task list for group '" + base.grouptypeid() + "', entry '" + base.groupentrytypeid() +
        "' in container " + std::to_string(base.taskcontainerid()) + ".");
  }
  pdata::TaskProgressEntry* task = nullptr;
  for (auto& running : *tasks->mutable_runningtasks()) {
    if (running.taskinvid() == base.taskinvid()) {
      task = &running;
      break;
    }
  }
  if (task == nullptr || task->iscompleted() || !task->isaccepted())
    return {};
  // The sub-task id is a position in the task's list. With three sub-tasks, 0 to 2 pass and 3 is
  // refused; a task with none refuses every id.
  if (base.subtaskinvid() >= static_cast<uint32_t>(task->subtasks_size()))
    return {};
  return {task, task->mutable_subtasks(static_cast<int>(base.subtaskinvid()))};
}

template <class T>
const T& Required(bool present, const T& part, const char* name) {
  // The part is read by the caller before this check runs, which works because a protobuf getter
  // returns a default instance for an absent message. Without the check, absent stats would pass
  // for level 0 and absent environments for an empty list.
  if (!present)
    throw CoreGame::NullReferenceException(std::string("The player data has no ") + name + ".");
  return part;
}

// The address goes down to the portion, so a dish cooked for one portion doesn't match another
// portion of the same order.
bool SameTask(const pdata::BaseTask& a, const pdata::BaseTask& b) {
  return a.taskcontainerid() == b.taskcontainerid() && a.taskinvid() == b.taskinvid() &&
         a.subtaskinvid() == b.subtaskinvid() && a.ordersubtaskid() == b.ordersubtaskid() &&
         a.grouptypeid() == b.grouptypeid() && a.groupentrytypeid() == b.groupentrytypeid();
}

// Carries over the same six fields that SameTask compares. One left out here would be compared at
// its default value, and cooked dishes stored with another value would no longer match.
pdata::BaseTask ToBaseTask(const tavrel::BaseTaskRequest& base) {
  pdata::BaseTask task;
  task.set_taskcontainerid(base.taskcontainerid());
  task.set_taskinvid(base.taskinvid());
  task.set_subtaskinvid(base.subtaskinvid());
  task.set_ordersubtaskid(base.ordersubtaskid());
  task.set_grouptypeid(base.grouptypeid());
  task.set_groupentrytypeid(base.groupentrytypeid());
  return task;
}

// Serves one dish to the portion the address names.
bool TrySatisfyOrderEntry(const pdata::BaseTask& baseTask,
                          pdata::OrderEntry& order,
                          pdata::PDataGameBase& basePdata,
                          bool force) {
  if (order.issatisfied() ||
      baseTask.ordersubtaskid() >= static_cast<uint32_t>(order.ordertasks_size()))
    return false;
  pdata::OrderTask& portion =
      *order.mutable_ordertasks(static_cast<int>(baseTask.ordersubtaskid()));
  // The refusals, including the one for a missing cooked dish below, come before the first change,
  // so a refused dish leaves both the order and the hand as they were.
  if (portion.issatisfied() || !basePdata.has_hand())
    return false;

  auto& cooking = *basePdata.mutable_hand()->mutable_cookingitems();
  // Stays -1 when no dish for this portion is ready. A dish whose finish time equals the current
  // time counts as ready, and the first match is taken.
  int cooked = -1;
  for (int i = 0; i < cooking.size(); ++i) {
    if (SameTask(cooking.Get(i).base(), baseTask) &&
        cooking.Get(i).finishtime() <= HandlersUtils::CurrentUtcTime()) {
      cooked = i;
      break;
    }
  }
  // Force only waives the need for a cooked dish. If one is ready it is still used up below, and
  // the earlier refusals apply either way.
  if (cooked < 0 && !force)
    return false;

  const config_game::RecipeType& recipe =
      RulesSupport::Configs().TokenRecipesByResult().Find(portion.resulttokentypeid());
  // Each listed ingredient is reported with a count of 1, so an id the recipe lists twice is
  // reported twice.
  for (const std::string& ingredient : recipe.tokentypeids()) {
    HandlersUtils::UpdateSubTaskProgress(basePdata, pdata::SubTaskTypeUsingIngridients, ingredient,
                                         1, false);
  }
  if (cooked >= 0)
    cooking.erase(cooking.begin() + cooked);

  // One call serves one dish. With a required count of 3, the first two calls raise the progress
  // to 1 and 2, and the third satisfies the portion.
  portion.set_progressvalue(portion.progressvalue() + 1);
  if (portion.progressvalue() >= portion.requiredcount())
    portion.set_issatisfied(true);

  // Has to follow the update above, or the dish that finishes the last portion would not close the
  // order. Tips are paid once, since a satisfied order is refused at the top.
  const bool allServed = std::all_of(order.ordertasks().begin(), order.ordertasks().end(),
                                     [](const pdata::OrderTask& p) { return p.issatisfied(); });
  if (allServed) {
    order.set_issatisfied(true);
    if (order.has_tips()) {
      const LESpendEarnDetails details(LESpendEarnDetails::ecat_tips,
                                       {baseTask.grouptypeid(), baseTask.groupentrytypeid()});
      HandlersUtils::AddReward(basePdata, &order.tips(), &details, false);
    }
  }
  // Every dish served pays the dish's reward, not only the portion's last.
  if (portion.has_rewardforrecipe()) {
    const LESpendEarnDetails details(
        LESpendEarnDetails::ecat_complete_order_portion,
        {baseTask.grouptypeid(), baseTask.groupentrytypeid(), portion.resulttokentypeid()});
    HandlersUtils::AddReward(basePdata, &portion.rewardforrecipe(), &details, false);
  }
  // Progress follows the dish served, not the item cooked, so a forced serving is reported as
  // well.
  HandlersUtils::UpdateSubTaskProgress(basePdata, pdata::SubTaskTypeMakeRecipes,
                                       recipe.resulttokentypeid(), 1, false);
  for (const std::string& tag : recipe.tags())
    HandlersUtils::UpdateSubTaskProgress(basePdata, pdata::SubTaskTypeMakeRecipesByTag, tag, 1,
                                         false);
  return true;
}

// Counts placed objects rather than distinct types, so two objects of the same type give 2.
// Missing environments raise an error instead of giving 0.
int64_t PlacedCount(const pdata::PDataGameBase& basePdata, const std::string& objectTypeId) {
  const auto& placed =
      Required(basePdata.has_environments(), basePdata.environments(), "Environments")
          .placedobjects();
  return std::count_if(placed.begin(), placed.end(), [&](const pdata::EnvObjEntry& object) {
    return object.envobjtypeid() == objectTypeId;
  });
}

int64_t PlacedWithTag(const pdata::PDataGameBase& basePdata, const std::string& tag) {
  const auto& placed =
      Required(basePdata.has_environments(), basePdata.environments(), "Environments")
          .placedobjects();
  const auto& types = RulesSupport::Configs().EnvObjects();
  int64_t count = 0;
  for (const auto& object : placed) {
    // Tags belong to the object's type in the config, not to the placed object. An object adds at
    // most 1, even if its type lists the tag twice.
    const auto& tags = types.Find(object.envobjtypeid()).tags();
    if (std::find(tags.begin(), tags.end(), tag) != tags.end())
      ++count;
  }
  return count;
}

// Whether the sub-task's condition holds (paying a SpendResources price).
bool TrySatisfyKind(const tavrel::CompleteSubTaskRequest& request,
                    pdata::SubTaskProgressEntry& subTask,
                    pdata::PDataGameBase& basePdata) {
  const tavrel::BaseTaskRequest& base = request.base();
  const pdata::SubTaskType kind = subTask.tasktype();
  // Orders are handled before the general force check, so a forced request still serves a single
  // dish and can leave the order open. For the other kinds, force passes at once, and
  // SpendResources then takes no price.
  if (kind == pdata::SubTaskTypeOrder) {
    return TrySatisfyOrderEntry(ToBaseTask(base), *subTask.mutable_order(), basePdata,
                                request.force());
  }
  if (request.force())
    return true;
  switch (kind) {
    // A start of 0 means the wait has not begun. Otherwise entrycount is the end time in
    // milliseconds: with a start of 1,000 and an end of 61,000, the wait passes from 61,000 on.
    case pdata::SubTaskTypeWait:
      return subTask.startentrycount() != 0 &&
             HandlersUtils::CurrentUtcTimeMs() >= subTask.entrycount();
    // For these kinds entrycount is what remains to be done, so the condition holds at 0 or below.
    // It is only read here.
    case pdata::SubTaskTypePlaceObjects:
    case pdata::SubTaskTypeBuyLot:
    case pdata::SubTaskTypeEmpty:
    case pdata::SubTaskTypeMakeRecipes:
    case pdata::SubTaskTypeCompleteTasks:
    case pdata::SubTaskTypeCompleteTasksWithSpices:
    case pdata::SubTaskTypePayResources:
    case pdata::SubTaskTypeUsingIngridients:
    case pdata::SubTaskTypeCompleteSubTasks:
    case pdata::SubTaskTypeGetResources:
    case pdata::SubTaskTypeMakeRecipesByTag:
    case pdata::SubTaskTypeOpenChests:
      return subTask.entrycount() < 1;
    // The one case that changes the player data. The price is one token entry built from the
    // sub-task's id and count, checked first and then taken; once it is taken, the case must
    // return true so that the caller marks the sub-task completed.
    case pdata::SubTaskTypeSpendResources: {
      config_game::Price price;
      config_game::TokenRewardEntry* token = price.add_tokens();
      token->set_tokentypeid(subTask.entrytypeid());
      token->set_count(static_cast<uint32_t>(subTask.entrycount()));
      if (!HandlersUtils::CanBuy(basePdata, &price))
        return false;
      const LESpendEarnDetails details(LESpendEarnDetails::scat_spend_resources_sub_task,
                                       {base.grouptypeid(), base.groupentrytypeid()});
      HandlersUtils::SubPrice(basePdata, price, &details);
      return true;
    }
    // Compares against startentrycount and takes nothing from the player. Absent token data is a
    // refusal, whereas a token missing from existing data is an error.
    case pdata::SubTaskTypeHasResources: {
      if (!basePdata.has_tokens())
        return false;
      const pdata::TokenEntry* held = RulesSupport::FindToken(basePdata, subTask.entrytypeid());
      if (held == nullptr) {
        throw CoreGame::NullReferenceException("The player holds no token '" +
                                               subTask.entrytypeid() + "'.");
      }
      return held->count() >= subTask.startentrycount();
    }
    // Both level kinds keep the level to reach in startentrycount, not in entrycount.
    case pdata::SubTaskTypeGetAccountLevel:
      return Required(basePdata.has_stats(), basePdata.stats(), "Stats").accountlevel() >=
             subTask.startentrycount();
    case pdata::SubTaskTypeGetBeautyLevel:
      return Required(basePdata.has_stats(), basePdata.stats(), "Stats").beautylevel() >=
             subTask.startentrycount();
    // Every listed area must be among the player's areas; an empty list passes.
    case pdata::SubTaskTypeHasAreas: {
      const auto& areas =
          Required(basePdata.has_environments(), basePdata.environments(), "Environments").areas();
      for (const std::string& id : subTask.entrytypeids()) {
        const bool open =
            std::any_of(areas.begin(), areas.end(),
                        [&](const pdata::EnvAreaEntry& a) { return a.areatypeid() == id; });
        if (!open)
          return false;
      }
      return true;
    }
    // Here entrycount is the number of objects to have, not a remainder: with 3, the check holds
    // from three placed objects on.
    case pdata::SubTaskTypeHasEnvObjects:
      return PlacedCount(basePdata, subTask.entrytypeid()) >= subTask.entrycount();
    case pdata::SubTaskTypeHasEnvObjectsByTypeTag:
      return PlacedWithTag(basePdata, subTask.entrytypeid()) >= subTask.entrycount();
    case pdata::SubTaskTypeHasSpiceBoxes:
      return Required(basePdata.has_boxes(), basePdata.boxes(), "Boxes").list_size() >=
             subTask.entrycount();
    case pdata::SubTaskTypeHasSimpleTokens: {
      // Absent simple tokens are passed on as null instead of raising an error, which leaves the
      // answer to the checker.
      SimpleTokensChecker checker(basePdata.has_simpletokens() ? &basePdata.simpletokens()
                                                               : nullptr);
      return checker.IsAllTrue(subTask.entrytypeids());
    }
    default:
      return false;  // Order is served above; larger values are refused before
  }
}

// The kind part of completing a sub-task.
bool TrySatisfySubTaskKind(const tavrel::CompleteSubTaskRequest& request,
                           pdata::SubTaskProgressEntry& subTask,
                           pdata::PDataGameBase& basePdata) {
  if (subTask.iscompleted())
    return false;
  if (static_cast<int>(subTask.tasktype()) >= kSubTaskKinds || subTask.tasktype() < 0) {
    throw CoreGame::NotSupportedException("Sub-task kind " +
                                          std::to_string(static_cast<int>(subTask.tasktype())) +
                                          " is not supported.");
  }
  if (!TrySatisfyKind(request, subTask, basePdata))
    return false;

  const tavrel::BaseTaskRequest& base = request.base();
  // An order completes only when its last portion is satisfied, so this function can return true
  // with the sub-task still open. With two portions of one dish each, the first serving returns
  // true and leaves iscompleted false; the second sets it. The reward follows the flag and is paid
  // once, as a completed sub-task is refused at the top.
  subTask.set_iscompleted(
      subTask.tasktype() == pdata::SubTaskTypeOrder ? subTask.order().issatisfied() : true);
  if (subTask.iscompleted() && subTask.has_reward()) {
    const LESpendEarnDetails details(
        LESpendEarnDetails::ecat_complete_sub_task,
        {base.grouptypeid(), base.groupentrytypeid(), KindName(subTask.tasktype())});
    HandlersUtils::AddReward(basePdata, &subTask.reward(), &details, false);
  }
  // Also for a dish served to an order not yet complete.
  HandlersUtils::UpdateSubTaskProgress(basePdata, pdata::SubTaskTypeCompleteSubTasks,
                                       base.grouptypeid(), 1, false);
  return true;
}

// The price part of skipping a sub-task.
bool TrySkipSubTaskPrice(const tavrel::SkipSubTaskRequest& request,
                         pdata::SubTaskProgressEntry& subTask,
                         pdata::PDataGameBase& basePdata) {
  if (subTask.iscompleted() || !subTask.has_subtaskskipprice())
    return false;
  // A copy, because the scaling below must not alter the price stored in the sub-task.
  config_game::Price price = subTask.subtaskskipprice();
  if (subTask.tasktype() == pdata::SubTaskTypeWait) {
    // A wait that has not begun has no end time to measure against, so it can't be skipped yet.
    if (subTask.startentrycount() == 0)
      return false;
    // Scaled to the remaining time the client shows; a wait of no length
    // raises (there is nothing to scale by).
    if (price.tokens_size() >= 1) {
      // The length is end minus start: 61,000 - 1,000 gives 60,000 ms, so a request with 30,000 ms
      // left stands at half of the wait. The remaining time comes from the request and not from
      // the server's clock.
      price = ConfigRules::WaitSkipPrice(price, request.milliseconds(),
                                         subTask.entrycount() - subTask.startentrycount());
    }
  }
  if (!HandlersUtils::CanBuy(basePdata, &price))
    return false;
  const tavrel::BaseTaskRequest& base = request.base();
  const LESpendEarnDetails details(
      LESpendEarnDetails::scat_skip_sub_task,
      {base.grouptypeid(), base.groupentrytypeid(), KindName(subTask.tasktype())});
  HandlersUtils::SubPrice(basePdata, price, &details);
  HandlersUtils::UpdateSubTaskProgress(basePdata, pdata::SubTaskTypeCompleteSubTasks,
                                       base.grouptypeid(), 1, false);
  // A skipped sub-task pays no reward.
  subTask.set_iscompleted(true);
  return true;
}

}  // namespace

// True means the sub-task step took effect, not that the sub-task or the task is complete: one
// dish served to a larger order is enough. The result of TryCompleteTask is dropped for that
// reason, since a task with other sub-tasks open stays as it is.
bool HandlersUtils::TrySatisfySubTask(const tavrel::CompleteSubTaskRequest& request,
                                      pdata::PDataGameBase& basePdata) {
  const TaskAndSubTask found = FindTaskAndSubTask(request.base(), basePdata);
  if (found.Task == nullptr)
    return false;
  if (!TrySatisfySubTaskKind(request, *found.SubTask, basePdata))
    return false;
  TryRunWaitSubTask(*found.Task);
  if (found.Task->istaskautocomplete())
    TryCompleteTask(request.base(), basePdata);
  return true;
}

// Ends with the same steps as TrySatisfySubTask but never tests the sub-task's condition. An order
// skipped this way is completed with its portions left as they were.
bool HandlersUtils::TrySkipSubTask(const tavrel::SkipSubTaskRequest& request,
                                   pdata::PDataGameBase& basePdata) {
  const TaskAndSubTask found = FindTaskAndSubTask(request.base(), basePdata);
  if (found.Task == nullptr)
    return false;
  if (!TrySkipSubTaskPrice(request, *found.SubTask, basePdata))
    return false;
  TryRunWaitSubTask(*found.Task);
  if (found.Task->istaskautocomplete())
    TryCompleteTask(request.base(), basePdata);
  return true;
}

}  // namespace CoreGameImpl::Requests::Handlers
