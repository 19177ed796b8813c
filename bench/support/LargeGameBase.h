/*
 * Builds one protobuf document in memory from loop indices alone, with no clock or random source,
 * so equal token callbacks give equal documents. LargeGameBase fills the sections in turn and
 * hands each running task to FillTask, which writes into the entry it is given. Ids are derived
 * from the loop counters, so changing a count also moves the id counters stored beside the data.
 */
#pragma once
// The large game-base document of the document benchmarks: 300 tasks over
// three containers (each with an order of two dishes, a wait and a placing
// sub-task), 40 tokens, 500 inventory entries, 300 grids and placed
// objects, five spice boxes.
#include <cstdint>
#include <string>

#include "pdata/pdata_game_base.pb.h"

namespace BenchSupport {

inline constexpr int kTasks = 300;
inline constexpr int kInventoryEntries = 500;
inline constexpr int kPlacedObjects = 300;

// Expects a freshly added entry: the sub-tasks and reward tokens are appended, so a second call on
// the same entry would double them.
inline void FillTask(pdata::TaskProgressEntry& task, uint32_t id) {
  task.set_taskinvid(id);
  task.set_starttime(1700000000 + id);
  task.set_finishtime(1700003600 + id);
  // Even ids are accepted; as ids are dealt out in threes, each container gets 50 accepted and 50
  // unaccepted tasks.
  task.set_isaccepted(id % 2 == 0);
  auto* order = task.add_subtasks();
  order->set_tasktype(pdata::SubTaskTypeOrder);
  for (int p = 0; p < 2; ++p) {
    auto* portion = order->mutable_order()->add_ordertasks();
    portion->set_requiredcount(2);
    portion->set_resulttokentypeid("pizza_" + std::to_string(p));
    auto* r = portion->mutable_rewardforrecipe()->add_tokens();
    r->set_tokentypeid("coins");
    r->set_count(15);
  }
  auto* wait = task.add_subtasks();
  wait->set_tasktype(pdata::SubTaskTypeWait);
  wait->set_entrycount(60000);
  wait->mutable_subtaskskipprice()->add_tokens()->set_tokentypeid("gems");
  auto* place = task.add_subtasks();
  place->set_tasktype(pdata::SubTaskTypePlaceObjects);
  place->set_entrytypeid("chair_" + std::to_string(id % 7));
  place->set_startentrycount(3);
  place->set_entrycount(1);
  auto* reward = task.mutable_reward()->add_tokens();
  reward->set_tokentypeid("xp");
  reward->set_count(40);
}

// `tokenName` and `tokenCount` give the i-th of the 40 tokens (each
// benchmark names the one its requests pay with).
template <class TokenName, class TokenCount>
pdata::PDataGameBase LargeGameBase(TokenName tokenName, TokenCount tokenCount) {
  pdata::PDataGameBase d;
  d.mutable_stats()->set_accountlevel(12);
  d.mutable_stats()->set_accountcreationtime(1600000000);
  for (int i = 0; i < 40; ++i) {
    // Each callback is called once per index, 0 to 39, and its results must suit the token's id
    // and count setters.
    auto* t = d.mutable_tokens()->add_actualtokens();
    t->set_tokentypeid(tokenName(i));
    t->set_count(tokenCount(i));
  }
  for (int i = 0; i < kInventoryEntries; ++i) {
    auto* e = d.mutable_inventory()->add_envobjects();
    e->set_envobjtypeid("object_type_" + std::to_string(i));
    e->set_count(static_cast<uint32_t>(1 + i % 5));
  }
  auto& env = *d.mutable_environments();
  for (int i = 0; i < kPlacedObjects; ++i) {
    auto* grid = env.add_grids();
    // Grids take odd ids and objects even ones, so the two never collide: i = 0 gives 1 and 2, i =
    // 299 gives 599 and 600.
    grid->set_gridinvid(static_cast<uint32_t>(2 * i + 1));
    grid->set_gridtypeid("grid_floor");
    auto* obj = env.add_placedobjects();
    obj->set_envobjtypeid("object_type_" + std::to_string(i));
    obj->set_envobjinvid(static_cast<uint32_t>(2 * i + 2));
    // Every object hangs on the first grid, whose id is 1; the other grids stay empty.
    obj->set_parentgridinvid(1);
    obj->set_posx(i % 20);
    obj->set_posy(i / 20);
    obj->set_rotation(i % 4);
  }
  // Equals the highest id given out above, 600.
  env.set_environmentidcounter(2 * kPlacedObjects);
  pdata::TaskSystemProgress* containers[] = {
      d.mutable_visitortasksprogress(), d.mutable_regulartasksprogress(),
      d.mutable_eventsprogress()->mutable_tasksystemprogress()};
  for (int i = 0; i < kTasks; ++i) {
    pdata::TaskSystemProgress& c = *containers[i % 3];
    // The group and its entry are made on a container's first task, since the indexed access below
    // needs element 0 to exist.
    if (c.groupsdata_size() == 0) {
      auto* g = c.add_groupsdata();
      g->set_grouptypeid("group");
      g->add_groupentries()->set_entrytypeid("entry");
    }
    auto* progress = c.mutable_groupsdata(0)->mutable_groupentries(0)->mutable_tasksprogress();
    FillTask(*progress->add_runningtasks(), static_cast<uint32_t>(i + 1));
    // Overwritten by each task, so it ends at the container's last id: 298, 299 and 300.
    progress->set_idcounter(static_cast<uint32_t>(i + 1));
  }
  for (int i = 0; i < 5; ++i)
    d.mutable_boxes()->add_list()->set_boxinvid(static_cast<uint32_t>(i + 1));
  return d;
}

}  // namespace BenchSupport
