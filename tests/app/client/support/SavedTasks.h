#pragma once
// Tasks written into an offline save, as their generators leave them, for
// end-to-end tests of screens that no generator feeds yet.
#include <initializer_list>

#include "pdata/pdata_game_base.pb.h"

#include "tests/app/client/support/SavedSimpleTokens.h"

namespace ClientTest {

// The bit of "restaurant_known", the simple token of the second level that
// the phone's entry needs beside its line.
constexpr int32_t kRestaurantKnownBit = 5;

// An accepted task (inventory id 1) of group `groupTypeId`, entry "Regular",
// with one order sub-task of one portion per dish; paying one wooden chest
// when `withChest`.
inline void AddAcceptedOrdersTask(pdata::PDataGameBase& document,
                                  const char* groupTypeId,
                                  std::initializer_list<const char*> dishes,
                                  bool withChest) {
  pdata::TaskSystemGroupData& group = *document.mutable_regulartasksprogress()->add_groupsdata();
  group.set_grouptypeid(groupTypeId);
  pdata::TaskSystemEntryData& entry = *group.add_groupentries();
  entry.set_entrytypeid("Regular");
  pdata::TasksProgress& tasks = *entry.mutable_tasksprogress();
  tasks.set_idcounter(1);
  pdata::TaskProgressEntry& task = *tasks.add_runningtasks();
  task.set_taskinvid(1);
  task.set_isaccepted(true);
  for (const char* dish : dishes) {
    pdata::SubTaskProgressEntry& order = *task.add_subtasks();
    order.set_tasktype(pdata::SubTaskTypeOrder);
    auto* portion = order.mutable_order()->add_ordertasks();
    portion->set_resulttokentypeid(dish);
    portion->set_requiredcount(1);
  }
  if (withChest) {
    auto* chest = task.mutable_reward()->add_chests();
    chest->set_chesttypeid(1);
    chest->set_count(1);
  }
}

// A food truck task of two orders (one pizza, one garlic bread) paying a
// wooden chest.
inline void AddFoodTruck(pdata::PDataGameBase& document) {
  AddAcceptedOrdersTask(document, "FoodTruck", {"pizza_margherita", "garlic_bread"}, true);
}

// Two pending revenue tasks of the cash register, as its generator leaves
// them: 150 and 250 gold (in hundredths), each with its empty sub-task.
inline void AddPendingRevenue(pdata::PDataGameBase& document) {
  pdata::TaskSystemGroupData& group =
      *document.mutable_passiverevenuetasksprogress()->add_groupsdata();
  group.set_grouptypeid("PassiveRevenue");
  pdata::TaskSystemEntryData& entry = *group.add_groupentries();
  entry.set_entrytypeid("CashRegister");
  pdata::TasksProgress& tasks = *entry.mutable_tasksprogress();
  tasks.set_idcounter(2);
  uint32_t id = 0;
  for (uint32_t gold : {150u, 250u}) {
    pdata::TaskProgressEntry& task = *tasks.add_runningtasks();
    task.set_taskinvid(++id);
    task.set_isaccepted(true);
    task.set_istaskautocomplete(true);
    task.add_subtasks()->set_tasktype(pdata::SubTaskTypeEmpty);
    auto* reward = task.mutable_reward()->add_tokens();
    reward->set_tokentypeid("gold");
    reward->set_count(gold);
  }
}

// An accepted phone task (entry "Phone" of the group "Phone") of gold
// payments, one per entry of `done`, completed as it says; the player holds
// the entry's tokens, as a phone task's generator needs.
inline void AddPhoneTask(pdata::PDataGameBase& document, std::initializer_list<bool> done) {
  SetSavedSimpleToken(document, kRestaurantKnownBit, true);
  pdata::TaskSystemGroupData& group = *document.mutable_phonetasksprogress()->add_groupsdata();
  group.set_grouptypeid("Phone");
  pdata::TaskSystemEntryData& entry = *group.add_groupentries();
  entry.set_entrytypeid("Phone");
  pdata::TasksProgress& tasks = *entry.mutable_tasksprogress();
  tasks.set_idcounter(1);
  pdata::TaskProgressEntry& task = *tasks.add_runningtasks();
  task.set_taskinvid(1);
  task.set_isaccepted(true);
  for (bool completed : done) {
    pdata::SubTaskProgressEntry& pay = *task.add_subtasks();
    pay.set_tasktype(pdata::SubTaskTypeSpendResources);
    pay.set_entrytypeid("gold");
    pay.set_entrycount(300);
    pay.set_iscompleted(completed);
  }
}

}  // namespace ClientTest
