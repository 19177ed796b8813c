#pragma once
// A phone task of suppliers written into an offline save, as its generator
// would leave it, for end-to-end tests of the suppliers screen.
#include <cstdint>
#include <initializer_list>

#include "pdata/pdata_game_base.pb.h"

#include "tests/app/client/support/SavedTasks.h"

namespace ClientTest {

// An accepted task `taskInvId` of the group "Phone", entry "Phone": one
// supplier (a spend-resources sub-task) per price, each paid in gold; the
// player holds the entry's tokens.
inline void AddPhoneSuppliers(pdata::PDataGameBase& document,
                              uint32_t taskInvId,
                              std::initializer_list<uint32_t> goldPrices) {
  SetSavedSimpleToken(document, kRestaurantKnownBit, true);
  pdata::TaskSystemGroupData& group = *document.mutable_phonetasksprogress()->add_groupsdata();
  group.set_grouptypeid("Phone");
  pdata::TaskSystemEntryData& entry = *group.add_groupentries();
  entry.set_entrytypeid("Phone");
  pdata::TasksProgress& tasks = *entry.mutable_tasksprogress();
  tasks.set_idcounter(taskInvId);
  pdata::TaskProgressEntry& task = *tasks.add_runningtasks();
  task.set_taskinvid(taskInvId);
  task.set_isaccepted(true);
  for (uint32_t price : goldPrices) {
    pdata::SubTaskProgressEntry& supplier = *task.add_subtasks();
    supplier.set_tasktype(pdata::SubTaskTypeSpendResources);
    supplier.set_entrytypeid("gold");
    supplier.set_startentrycount(price);
    supplier.set_entrycount(price);
  }
}

}  // namespace ClientTest
