/*
 * Chooses the class for a progress entry by its sub-task type, builds it and registers what the
 * player's list should show. The returned object and the listed ones are not always the same: an
 * order lists its portions in its place, and an empty sub-task is returned without being listed.
 * The other supported types share one ending that both lists and returns the object. Callers must
 * therefore keep the returned pointer and not rely on the list to hold it.
 */
#include "model/subtasks/BM_SubTaskFactory.h"

#include "pdata/tasks_progress.pb.h"

#include "core/Exceptions.h"
#include "core/text/CompositeFormatter.h"
#include "model/subtasks/BM_SubTask_BuyLot.h"
#include "model/subtasks/BM_SubTask_CompleteSubTasks.h"
#include "model/subtasks/BM_SubTask_CompleteTasks.h"
#include "model/subtasks/BM_SubTask_CompleteTasksWithSpices.h"
#include "model/subtasks/BM_SubTask_Empty.h"
#include "model/subtasks/BM_SubTask_GetAccountLevel.h"
#include "model/subtasks/BM_SubTask_GetBeautyLevel.h"
#include "model/subtasks/BM_SubTask_GetResources.h"
#include "model/subtasks/BM_SubTask_HasAreas.h"
#include "model/subtasks/BM_SubTask_HasEnvObjects.h"
#include "model/subtasks/BM_SubTask_HasEnvObjectsByTypeTag.h"
#include "model/subtasks/BM_SubTask_HasResources.h"
#include "model/subtasks/BM_SubTask_HasSimpleTokens.h"
#include "model/subtasks/BM_SubTask_HasSpiceBoxes.h"
#include "model/subtasks/BM_SubTask_MakeRecipes.h"
#include "model/subtasks/BM_SubTask_MakeRecipesByTag.h"
#include "model/subtasks/BM_SubTask_OpenChests.h"
#include "model/subtasks/BM_SubTask_Order.h"
#include "model/subtasks/BM_SubTask_PayResources.h"
#include "model/subtasks/BM_SubTask_PlaceObjects.h"
#include "model/subtasks/BM_SubTask_SpendResources.h"
#include "model/subtasks/BM_SubTask_UsingIngridients.h"
#include "model/subtasks/BM_SubTask_Wait.h"
#include "model/tasks/BM_Task.h"

namespace GameModels {

namespace {

// T must derive from BM_SubTask and take these four arguments. The task's complete time is passed
// by address, so it must stay valid for as long as the sub-task uses it.
template <class T>
std::shared_ptr<BM_SubTask> Make(uint32_t id,
                                 const pdata::SubTaskProgressEntry& entry,
                                 Base::Tasks::BM_Task& task) {
  return std::make_shared<T>(id, entry, &task.CompleteTime(), task);
}

}  // namespace

std::shared_ptr<BM_SubTask> BM_SubTaskFactory::CreateSubTask(
    uint32_t id,
    const pdata::SubTaskProgressEntry& entry,
    Base::Tasks::BM_Task& task,
    VisibleList& subTasksList) {
  std::shared_ptr<BM_SubTask> subTask;
  switch (entry.tasktype()) {
    // Built without Make, because the concrete type is needed to reach the portions; Make returns
    // only the base pointer.
    case pdata::SubTaskTypeOrder: {
      auto order = std::make_shared<BM_SubTask_Order>(id, entry, &task.CompleteTime(), task);
      // Copies the portions as interface pointers, the element type of the list, and shares their
      // ownership with the order. Three portions give three listed items and none for the order
      // itself. Only portions present right after construction are taken.
      std::vector<std::shared_ptr<IBM_SubTask>> portions(order->OrderPortions().Elements().begin(),
                                                         order->OrderPortions().Elements().end());
      subTasksList.AddRange(portions);
      return order;
    }
    // Returns before the shared ending, so the object exists for the task but never enters the
    // visible list.
    case pdata::SubTaskTypeEmpty:
      return Make<BM_SubTask_Empty>(id, entry, task);
    // From here on a case only picks the class and breaks to the shared ending. A new type needs
    // the same two steps: without the break it would fall into the next case and its object would
    // be replaced.
    case pdata::SubTaskTypeWait:
      subTask = Make<BM_SubTask_Wait>(id, entry, task);
      break;
    case pdata::SubTaskTypePlaceObjects:
      subTask = Make<BM_SubTask_PlaceObjects>(id, entry, task);
      break;
    case pdata::SubTaskTypeBuyLot:
      subTask = Make<BM_SubTask_BuyLot>(id, entry, task);
      break;
    case pdata::SubTaskTypeSpendResources:
      subTask = Make<BM_SubTask_SpendResources>(id, entry, task);
      break;
    case pdata::SubTaskTypeMakeRecipes:
      subTask = Make<BM_SubTask_MakeRecipes>(id, entry, task);
      break;
    case pdata::SubTaskTypeCompleteTasks:
      subTask = Make<BM_SubTask_CompleteTasks>(id, entry, task);
      break;
    case pdata::SubTaskTypeCompleteTasksWithSpices:
      subTask = Make<BM_SubTask_CompleteTasksWithSpices>(id, entry, task);
      break;
    case pdata::SubTaskTypePayResources:
      subTask = Make<BM_SubTask_PayResources>(id, entry, task);
      break;
    case pdata::SubTaskTypeHasResources:
      subTask = Make<BM_SubTask_HasResources>(id, entry, task);
      break;
    case pdata::SubTaskTypeUsingIngridients:
      subTask = Make<BM_SubTask_UsingIngridients>(id, entry, task);
      break;
    case pdata::SubTaskTypeGetAccountLevel:
      subTask = Make<BM_SubTask_GetAccountLevel>(id, entry, task);
      break;
    case pdata::SubTaskTypeHasAreas:
      subTask = Make<BM_SubTask_HasAreas>(id, entry, task);
      break;
    case pdata::SubTaskTypeHasEnvObjects:
      subTask = Make<BM_SubTask_HasEnvObjects>(id, entry, task);
      break;
    // The tag variants here and for recipes are types with classes of their own, not options of
    // the plain ones, so a change to one does not reach the other.
    case pdata::SubTaskTypeHasEnvObjectsByTypeTag:
      subTask = Make<BM_SubTask_HasEnvObjectsByTypeTag>(id, entry, task);
      break;
    case pdata::SubTaskTypeGetBeautyLevel:
      subTask = Make<BM_SubTask_GetBeautyLevel>(id, entry, task);
      break;
    case pdata::SubTaskTypeCompleteSubTasks:
      subTask = Make<BM_SubTask_CompleteSubTasks>(id, entry, task);
      break;
    case pdata::SubTaskTypeGetResources:
      subTask = Make<BM_SubTask_GetResources>(id, entry, task);
      break;
    case pdata::SubTaskTypeMakeRecipesByTag:
      subTask = Make<BM_SubTask_MakeRecipesByTag>(id, entry, task);
      break;
    case pdata::SubTaskTypeHasSpiceBoxes:
      subTask = Make<BM_SubTask_HasSpiceBoxes>(id, entry, task);
      break;
    case pdata::SubTaskTypeHasSimpleTokens:
      subTask = Make<BM_SubTask_HasSimpleTokens>(id, entry, task);
      break;
    case pdata::SubTaskTypeOpenChests:
      subTask = Make<BM_SubTask_OpenChests>(id, entry, task);
      break;
    // A type without a case throws before the list is touched. The number goes into the message: a
    // value of 99 with no case would read "Not supported sub task type: 99".
    default:
      throw CoreGame::NotImplementedException(CoreGame::CompositeFormatter::Format(
          "Not supported sub task type: {0}", {static_cast<int64_t>(entry.tasktype())}));
  }
  // Reached only through a break, and each break follows an assignment, so the pointer is set.
  // Adding comes after construction, so a constructor that throws leaves the list unchanged. The
  // list and the caller share one object, and updates through the returned pointer show in the
  // list.
  subTasksList.Add(subTask);
  return subTask;
}

}  // namespace GameModels
