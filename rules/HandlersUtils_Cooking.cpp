/*
 * Turns the cards in the hand into a dish bound to one portion of an order, and sells ways to
 * speed this up: finishing a dish early, adding a cooking slot, ending an appliance's cooldown.
 * Dishes live in the hand's cooking items, which starting, skipping and cleanup share. Each dish
 * started here stores the address of its portion, from task container down to order subtask.
 * Skipping follows that address back to the portion, while cleanup compares its task-level fields
 * to drop the dishes of ended tasks.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "pdata/pdata_game_base.pb.h"
#include "tavrel/tavrel.pb.h"

#include "rules/HandlersUtils.h"
#include "rules/RulesSupport.h"
#include "schemas/config_rules/WorldObjectTypes.h"
#include "schemas/config_rules/WorldRecipeBook.h"
#include "shell/analytics/LESpendEarnDetails.h"

namespace CoreGameImpl::Requests::Handlers {
namespace {

using CoreGame::LESpendEarnDetails;

// Copies the address into its stored form, so the dish can be traced to its portion after the
// request is gone.
pdata::BaseTask DishAddress(const tavrel::BaseTaskRequest& request) {
  pdata::BaseTask base;
  base.set_taskcontainerid(request.taskcontainerid());
  base.set_taskinvid(request.taskinvid());
  base.set_subtaskinvid(request.subtaskinvid());
  base.set_ordersubtaskid(request.ordersubtaskid());
  base.set_grouptypeid(request.grouptypeid());
  base.set_groupentrytypeid(request.groupentrytypeid());
  return base;
}

// All six fields must agree. Two portions of the same subtask differ only in the order subtask id,
// and their dishes must be counted apart.
bool SameAddress(const pdata::BaseTask& a, const pdata::BaseTask& b) {
  return a.taskcontainerid() == b.taskcontainerid() && a.taskinvid() == b.taskinvid() &&
         a.subtaskinvid() == b.subtaskinvid() && a.ordersubtaskid() == b.ordersubtaskid() &&
         a.grouptypeid() == b.grouptypeid() && a.groupentrytypeid() == b.groupentrytypeid();
}

// The hand must hold exactly the ingredients, in any order; a recipe
// without ingredients takes any hand.
bool HandHoldsRecipe(const pdata::HandEntry& hand, const config_game::RecipeType& recipe) {
  if (recipe.tokentypeids().empty())
    return true;
  // One entry per item, so a token held twice appears twice in the list to match.
  std::vector<std::string> held;
  held.reserve(static_cast<std::size_t>(hand.items_size()));
  for (const auto& item : hand.items())
    held.push_back(item.tokentypeid());
  return ConfigRules::HandMatches(recipe, held);
}

}  // namespace

// Works through the task, the subtask, the order portion, the appliance slot and the recipe in
// turn. The hand is changed only after the last check, so a refusal leaves its items and dishes as
// they were.
bool HandlersUtils::TryStartCooking(const tavrel::StartCookingRequest& request,
                                    pdata::PDataGameBase& basePdata) {
  const tavrel::BaseTaskRequest& base = request.base();
  pdata::TaskProgressEntry* task = GetTaskProgressByRequest(base, basePdata);
  if (task == nullptr || task->iscompleted() || !task->isaccepted())
    return false;
  // The index comes from the request and is used for direct access just below, so it must be in
  // range first: with two subtasks, index 2 is refused.
  if (base.subtaskinvid() >= static_cast<uint32_t>(task->subtasks_size()))
    return false;
  const pdata::SubTaskProgressEntry& subTask =
      task->subtasks(static_cast<int>(base.subtaskinvid()));
  if (subTask.iscompleted() || !subTask.has_order() || subTask.order().issatisfied())
    return false;
  if (base.ordersubtaskid() >= static_cast<uint32_t>(subTask.order().ordertasks_size()))
    return false;
  const pdata::OrderTask& portion =
      subTask.order().ordertasks(static_cast<int>(base.ordersubtaskid()));
  if (portion.issatisfied() || !basePdata.has_hand())
    return false;
  pdata::HandEntry& hand = *basePdata.mutable_hand();
  // A dish is found again by its id: a second dish must not take one in use.
  for (const auto& dish : hand.cookingitems()) {
    if (dish.id() == request.cookingitemid())
      return false;
  }

  // The first item with a nonzero appliance id decides for the whole dish. Zero after the loop
  // means no item names an appliance, and the slot checks are skipped.
  uint32_t appliance = 0;
  for (const auto& item : hand.items()) {
    if (item.envobjinvid() != 0) {
      appliance = item.envobjinvid();
      break;
    }
  }
  if (appliance != 0) {
    const pdata::EnvObjEntry* object = RulesSupport::FindPlacedObject(basePdata, appliance);
    if (object == nullptr)
      return false;
    // A slot count of zero switches off both the clash check and the limit. With a count of 2 and
    // dishes in slots 0 and 1, a request for slot 0 fails on the clash, and one for another slot
    // fails on the limit.
    if (object->cookingslotcount() != 0) {
      uint32_t onObject = 0;
      for (const auto& dish : hand.cookingitems()) {
        if (dish.envobjinvid() != appliance)
          continue;
        ++onObject;
        if (dish.envobjslotidx() == request.envobjslotidx())
          return false;
      }
      if (onObject >= object->cookingslotcount())
        return false;
    }
  }

  const pdata::BaseTask address = DishAddress(base);
  // Dishes already cooking for this portion count against what it still needs. With 3 required and
  // 1 done, 2 remain, so a third dish is refused while two are cooking.
  uint32_t forPortion = 0;
  for (const auto& dish : hand.cookingitems()) {
    if (SameAddress(dish.base(), address))
      ++forPortion;
  }
  // Unsigned, as the portion keeps it.
  if (forPortion >= portion.requiredcount() - portion.progressvalue())
    return false;

  // The recipe follows from the portion's result token; the request has no say in it.
  const config_game::RecipeType& recipe =
      RulesSupport::Configs().TokenRecipesByResult().Find(portion.resulttokentypeid());
  if (!HandHoldsRecipe(hand, recipe))
    return false;

  pdata::CookingItem dish;
  dish.set_id(request.cookingitemid());
  *dish.mutable_base() = address;
  dish.set_starttime(CurrentUtcTime());
  dish.set_finishtime(CurrentUtcTime() + recipe.cookingtime());
  // Kept on the dish because the loop below zeroes the id on the items.
  dish.set_envobjinvid(appliance);
  dish.set_envobjslotidx(request.envobjslotidx());
  dish.set_recipetypeid(recipe.recipetypeid());
  for (auto& item : *hand.mutable_items()) {
    item.set_envobjinvid(0);
    *dish.add_items() = std::move(item);
  }
  // Removes the moved-from entries, which would otherwise still count as items in the hand. Dishes
  // are a separate list and stay.
  hand.clear_items();
  *hand.add_cookingitems() = std::move(dish);
  return true;
}

// Gathers the appliance, portion and recipe before charging, since the spend record and the price
// need them. The finish time moves only once the price has been subtracted.
bool HandlersUtils::TrySkipCooking(const tavrel::SkipCookingRequest& request,
                                   pdata::PDataGameBase& basePdata) {
  // Values below 1 must stop here: the time is cast to unsigned further down, where -1 would
  // become 4294967295.
  if (request.remainingcookingtimems() < 1 || !basePdata.has_hand())
    return false;
  pdata::CookingItem* dish = nullptr;
  for (auto& item : *basePdata.mutable_hand()->mutable_cookingitems()) {
    if (item.id() == request.cookingitemid()) {
      dish = &item;
      break;
    }
  }
  if (dish == nullptr)
    return false;
  const pdata::EnvObjEntry* object = RulesSupport::FindPlacedObject(basePdata, dish->envobjinvid());
  if (object == nullptr)
    return false;
  const GameConfigsAccessor& configs = RulesSupport::Configs();
  const config_game::EnvObjType* type = configs.EnvObjects().TryFind(object->envobjtypeid());
  if (type == nullptr || !type->has_prod())
    return false;
  const pdata::BaseTask& base = dish->base();
  pdata::TaskProgressEntry* task =
      GetTaskProgress(base.taskcontainerid(), base.grouptypeid(), base.groupentrytypeid(),
                      base.taskinvid(), basePdata);
  // The dish holds indexes, not pointers, so they are checked again against the task as it is now.
  if (task == nullptr || base.subtaskinvid() >= static_cast<uint32_t>(task->subtasks_size()))
    return false;
  const pdata::OrderEntry& order = task->subtasks(static_cast<int>(base.subtaskinvid())).order();
  if (base.ordersubtaskid() >= static_cast<uint32_t>(order.ordertasks_size()))
    return false;
  const pdata::OrderTask& portion = order.ordertasks(static_cast<int>(base.ordersubtaskid()));
  const LESpendEarnDetails spend(LESpendEarnDetails::scat_skip_cooking,
                                 {object->envobjtypeid(), portion.resulttokentypeid()});
  const config_game::RecipeType* recipe = configs.TokenRecipes().TryFind(dish->recipetypeid());
  if (recipe == nullptr)
    return false;
  // An unset protobuf message field reads as a default message, so a recipe without a skip price
  // is passed as null to keep the two cases apart.
  const auto price = ActualPriceFromDynamic(
      static_cast<uint32_t>(request.remainingcookingtimems()),
      recipe->has_skipcookingprice() ? &recipe->skipcookingprice() : nullptr);
  if (!price || !SubtractPrice(basePdata, *price, &spend))
    return false;
  const uint32_t now = CurrentUtcTime();
  // One unit in the past, so the dish counts as finished whether a reader tests with < or <=. At
  // time 0 the subtraction would wrap to the largest value, hence the guard.
  dish->set_finishtime(now > 0 ? now - 1 : 0);
  return true;
}

// Sells one slot per call. The price depends on the current slot count, so raising the count also
// moves the next purchase to its own price.
bool HandlersUtils::TryOpenCookingSlot(const tavrel::OpenCookingSlotRequest& request,
                                       pdata::PDataGameBase& basePdata) {
  pdata::EnvObjEntry* object = RulesSupport::FindPlacedObject(basePdata, request.envobjinvid());
  if (object == nullptr)
    return false;
  const config_game::EnvObjType* type =
      RulesSupport::Configs().EnvObjects().TryFind(object->envobjtypeid());
  if (type == nullptr || !type->has_prod())
    return false;
  // Null at the maximum, past the listed prices, or below the default
  // slot count (no slot price is defined there).
  const config_game::Price* price =
      ConfigRules::CookingSlotPrice(type->prod(), object->cookingslotcount());
  if (price == nullptr || !CanBuy(basePdata, price))
    return false;
  // Records the slot being bought: with 2 slots open it logs 3. Built before the count is raised,
  // or it would log 4.
  const LESpendEarnDetails spend(LESpendEarnDetails::scat_open_cooking_slot,
                                 {object->envobjtypeid(), object->cookingslotcount() + 1});
  SubPrice(basePdata, *price, &spend);
  object->set_cookingslotcount(object->cookingslotcount() + 1);
  return true;
}

bool HandlersUtils::TrySkipEnvObjCooldown(pdata::PDataGameBase& basePdata,
                                          uint32_t inventoryId,
                                          int64_t remainingCooldownTimeMs) {
  if (remainingCooldownTimeMs < 1)
    return false;
  const pdata::EnvObjEntry* object = RulesSupport::FindPlacedObject(basePdata, inventoryId);
  if (object == nullptr)
    return false;
  const std::string typeId = object->envobjtypeid();
  const config_game::EnvObjType& type = RulesSupport::Configs().EnvObjects().Find(typeId);
  // Checked explicitly because reading an unset section yields a default message, which would hide
  // the gap in the config.
  if (!type.has_prod()) {
    RulesSupport::Log().Error("config issue, pls, check .json, not found 'Prod'; EnvObjTypeID=" +
                              typeId);
    return false;
  }
  if (!type.prod().has_skipcooldownprice()) {
    RulesSupport::Log().Error(
        "config issue, pls, check .json, not found 'SkipCooldownPrice'; EnvObjTypeID=" + typeId);
    return false;
  }
  const auto price = ActualPriceFromDynamic(static_cast<uint32_t>(remainingCooldownTimeMs),
                                            &type.prod().skipcooldownprice());
  const LESpendEarnDetails spend(LESpendEarnDetails::scat_skip_env_obj_cooldown, {typeId});
  if (!SubtractPrice(basePdata, *price, &spend)) {
    RulesSupport::Log().Error("Can't Subtract price for skip cooldown");
    return false;
  }
  if (!basePdata.has_production())
    return false;
  for (auto& entry : *basePdata.mutable_production()->mutable_list()) {
    if (entry.envobjinvid() == inventoryId) {
      // Cooldowns are kept in milliseconds, unlike dish times, which use CurrentUtcTime.
      entry.set_finishcooldowntimems(CurrentUtcTimeMs());
      return true;
    }
  }
  return false;
}

void HandlersUtils::CleanupAllTasksCookingItems(pdata::PDataGameBase& basePdata) {
  for (uint32_t container : std::initializer_list<uint32_t>{
           pdata::TaskContainerType_Visitors, pdata::TaskContainerType_RegularMissions,
           pdata::TaskContainerType_PhoneMissions, pdata::TaskContainerType_Narrative,
           pdata::TaskContainerType_PassiveRevenue}) {
    CleanupTasksCookingItems(GetTaskSystemByType(container, basePdata), container, basePdata);
  }
  // Events are visited only when their progress exists; the containers above have no such
  // condition.
  if (basePdata.has_eventsprogress()) {
    CleanupTasksCookingItems(GetTaskSystemByType(pdata::TaskContainerType_Events, basePdata),
                             pdata::TaskContainerType_Events, basePdata);
  }
}

void HandlersUtils::CleanupTasksCookingItems(const pdata::TaskSystemProgress* taskSystemProgress,
                                             uint32_t taskContainerId,
                                             pdata::PDataGameBase& basePdata) {
  if (taskSystemProgress == nullptr)
    return;
  const uint32_t now = CurrentUtcTime();
  for (const auto& group : taskSystemProgress->groupsdata()) {
    for (const auto& entry : group.groupentries()) {
      if (!entry.has_tasksprogress())
        continue;
      for (const auto& task : entry.tasksprogress().runningtasks()) {
        // A set finish time decides alone: with 500, dishes stay at 499 and go at 500, even if the
        // task was completed earlier. Zero means no time limit, and the completed flag decides.
        const bool ended = task.finishtime() != 0 ? now >= task.finishtime() : task.iscompleted();
        if (ended) {
          CleanupTaskCookingItems(taskContainerId, group.grouptypeid(), entry.entrytypeid(),
                                  task.taskinvid(), basePdata);
        }
      }
    }
  }
}

// Removes the dishes of every subtask and portion of the task, as those fields are not compared.
// The string views must not point into a dish in the hand, since erasing would invalidate them.
void HandlersUtils::CleanupTaskCookingItems(uint32_t containerId,
                                            std::string_view groupTypeId,
                                            std::string_view groupEntryTypeId,
                                            uint32_t taskInvId,
                                            pdata::PDataGameBase& basePdata) {
  if (!basePdata.has_hand() || basePdata.hand().cookingitems().empty())
    return;
  auto* dishes = basePdata.mutable_hand()->mutable_cookingitems();
  // The index advances only when nothing is erased. If dishes 0 and 1 both match, erasing 0 moves
  // the other into its place, and an increment would skip it.
  for (int i = 0; i < dishes->size();) {
    const pdata::BaseTask& base = dishes->Get(i).base();
    if (base.taskcontainerid() == containerId && base.grouptypeid() == groupTypeId &&
        base.groupentrytypeid() == groupEntryTypeId && base.taskinvid() == taskInvId) {
      dishes->erase(dishes->begin() + i);
    } else {
      ++i;
    }
  }
}

// Does not compare the container, unlike CleanupTaskCookingItems, so a dish from any container
// with the same group, entry and task id counts.
bool HandlersUtils::TaskHasCookingItems(const pdata::PDataGameBase& basePdata,
                                        std::string_view taskGroupTypeId,
                                        std::string_view taskEntryTypeId,
                                        uint32_t taskInvId) {
  if (!basePdata.has_hand())
    return false;
  for (const auto& dish : basePdata.hand().cookingitems()) {
    const pdata::BaseTask& base = dish.base();
    if (base.grouptypeid() == taskGroupTypeId && base.groupentrytypeid() == taskEntryTypeId &&
        base.taskinvid() == taskInvId) {
      return true;
    }
  }
  return false;
}

}  // namespace CoreGameImpl::Requests::Handlers
