/*
 * Turns a cooking entry of the hand into links to live model objects: the task, then the order
 * within it, then the portion within that, and the recipe. The times feed finishTime, whose update
 * event recalculates the skip price. IsValidData checks the task alone, while UpdateData throws
 * when one of the links can't be resolved. The skip operation reads the item only when its request
 * is created.
 */
#include "model/inventory/BM_InvCookingItem.h"

#include <limits>

#include "config_game/config_env_areas.pb.h"
#include "config_game/config_events_types.pb.h"
#include "config_game/config_recipe_types.pb.h"
#include "config_game/config_task_system.pb.h"
#include "pdata/inventory.pb.h"
#include "tavrel/tavrel.pb.h"

#include "core/Exceptions.h"
#include "core/events/WeakRef.h"
#include "core/text/CompositeFormatter.h"
#include "model/commerce/BM_DynamicPriceList.h"
#include "model/commerce/M_OperationsMediator.h"
#include "model/state/BM_Productions.h"
#include "model/state/BM_Recipe.h"
#include "model/state/BM_Root.h"
#include "model/state/GameModelsRoot.h"
#include "model/subtasks/BM_SubTask_Order.h"
#include "model/subtasks/BM_SubTask_OrderPortion.h"
#include "model/tasks/BM_CombinedTaskGroup.h"
#include "model/tasks/BM_CombinedTaskGroupEntry.h"
#include "model/tasks/BM_Task.h"
#include "model/tasks/BM_Tasks.h"
#include "requests/Requester.h"
#include "shell/styles/SD_EnvObject.h"

namespace GameModels {

namespace {

using Base::Tasks::BM_CombinedTaskGroupEntry;
using Base::Tasks::BM_Task;

// Null when either the group or the entry is unknown; IsValidData turns that into false,
// UpdateData into an exception.
BM_CombinedTaskGroupEntry* FindEntry(const pdata::BaseTask& address) {
  auto* group = GameModelsRoot::BaseRoot().Tasks().TryFindTasksGroup(address.grouptypeid());
  return group ? group->TryFindTasksEntry(address.groupentrytypeid()) : nullptr;
}

[[noreturn]] void NotFound(const std::string& what) {
  throw CoreGame::NullReferenceException("Element with " + what + " not found.");
}

}  // namespace

BM_InvCookingItem::BM_InvCookingItem()
    : finishTime(std::make_unique<CoreGame::TimeStamp>()),
      skipPrice(std::make_unique<BM_DynamicPriceList>()) {
  using Arg = CoreGame::TimeStamp*;
  finishTime->TimeUpdatedEvent().AddListener(
      WeakCallbacks(), CoreGame::Callback<Arg>(this, [this](Arg) { UpdateSkipPrice(); }), false);
}

BM_InvCookingItem::~BM_InvCookingItem() {
  KillLifeToken();
}

bool BM_InvCookingItem::IsValidData(const pdata::CookingItem& data) {
  BM_CombinedTaskGroupEntry* entry = FindEntry(data.base());
  if (entry == nullptr)
    return false;
  // A known entry is not enough, since the task itself may have gone from it.
  for (const auto& held : entry->EntryTasks().Elements()) {
    if (held->TaskInvId() == data.base().taskinvid())
      return true;
  }
  return false;
}

void BM_InvCookingItem::UpdateData(const pdata::CookingItem& data) {
  const pdata::BaseTask& address = data.base();
  id = data.id();
  BM_CombinedTaskGroupEntry* entry = FindEntry(address);
  if (entry == nullptr)
    NotFound(address.groupentrytypeid());
  // Cleared first so that a failed search shows as null instead of leaving the task of an earlier
  // update.
  task.reset();
  for (const auto& held : entry->EntryTasks().Elements()) {
    if (held->TaskInvId() == address.taskinvid()) {
      task = held;
      break;
    }
  }
  if (!task)
    NotFound(std::to_string(address.taskinvid()));

  subTaskOrder.reset();
  // The first non-optional order with that id (walked in place: no list).
  for (const auto& subTask : task->SubTasksToUpdate().Elements()) {
    auto order = std::dynamic_pointer_cast<BM_SubTask_Order>(subTask);
    if (order && !order->IsOptional() && order->SubTaskId() == address.subtaskinvid()) {
      subTaskOrder = std::move(order);
      break;
    }
  }
  if (!subTaskOrder)
    NotFound(std::to_string(address.subtaskinvid()));
  const auto& portions = subTaskOrder->OrderPortions().Elements();
  // The portion is addressed by position from 0, so with three portions the valid ids are 0 to 2
  // and 3 throws.
  if (address.ordersubtaskid() >= portions.size())
    NotFound(std::to_string(address.ordersubtaskid()));
  orderPortion = portions[address.ordersubtaskid()];

  envObjectInvId = data.envobjinvid();
  envObjectSlotIdx = data.envobjslotidx();

  // The search runs only when the recipe type changes or none is held. A miss leaves recipe null,
  // which is reported further down, where the price needs it.
  if (!recipe || recipe->RecipeTypeId() != data.recipetypeid()) {
    recipe.reset();
    for (const auto& candidate : GameModelsRoot::BaseRoot().Productions().RecipesInConfigOrder()) {
      if (candidate->RecipeTypeId() == data.recipetypeid()) {
        recipe = candidate;
        break;
      }
    }
  }

  if (timesApplied && appliedStart == data.starttime() && appliedFinish == data.finishtime() &&
      appliedRecipe == data.recipetypeid())
    return;
  // Guards the unsigned subtraction: start 100 and finish 160 give 60 seconds, while finish 90
  // gives 0 instead of wrapping to a huge number.
  const uint32_t duration =
      data.finishtime() > data.starttime() ? data.finishtime() - data.starttime() : 0;
  // Must come before ApplyModel, which takes the remaining time from finishTime.
  finishTime->UpdateData(CoreGame::TimeData::FromUnixTime(data.starttime()), duration);
  if (!recipe)
    NotFound(std::to_string(data.recipetypeid()));
  skipPrice->ApplyModel(recipe->StaticData().skipcookingprice(),
                        finishTime->RemainingTimeMilliseconds());
  // Recorded last: if the recipe was missing, the exception leaves the old values, so the next
  // pass does not take this data as already applied.
  timesApplied = true;
  appliedStart = data.starttime();
  appliedFinish = data.finishtime();
  appliedRecipe = data.recipetypeid();
}

void BM_InvCookingItem::UpdateSkipPrice() {
  // UpdateData sets finishTime before it applies the price model, so a time event can arrive while
  // there is nothing to recalculate.
  if (!skipPrice || !skipPrice->Initialized())
    return;
  skipPrice->UpdatePrices(finishTime->IsTimeCome() ? 0 : finishTime->RemainingTimeMilliseconds());
}

M_AbstractOperationData& BM_InvCookingItem::GetOperationData_SkipCooking() {
  // The operation outlives this item; its factory must not.
  CoreGame::WeakRef<BM_InvCookingItem> self(this);
  return M_OperationsMediator::Instance().GetOperationData(
      CoreGame::CompositeFormatter::Format("SkipCooking:{0}", {GetGameCycleUniqueId()}),
      [self]() -> std::shared_ptr<CoreGame::Requests::IRequest> {
        // Looked up afresh on each call; the raw pointer is not kept beyond it, and the item id is
        // read here because UpdateData may have changed it.
        BM_InvCookingItem* item = self.Target();
        if (item == nullptr)
          return nullptr;
        tavrel::SkipCookingRequest request;
        request.set_cookingitemid(item->Id());
        request.set_remainingcookingtimems(item->FinishTime().RemainingTimeMilliseconds());
        return CoreGame::Requests::Requester::Instance()->Add(std::move(request));
      });
}

void BM_InvCookingItem::OnDisposed() {
  finishTime->Dispose();
}

}  // namespace GameModels
