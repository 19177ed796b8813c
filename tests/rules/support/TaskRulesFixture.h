/*
 * Builds the task configuration and progress data that task rule tests run on. The free functions
 * make single config messages by value, which are then copied into pools, while the group,
 * template, order type and dish builders add to the fixture's configs and reach the rules once the
 * test calls Install(). The pool and generator builders write into a message the caller passes
 * instead. Most builders return a reference to what they added, so a test can set further fields
 * on it. The remaining helpers wrap or search progress data without copying it.
 */
#pragma once
// The frame of the task rule tests: RulesFixture with builders for task
// groups, templates, order types, pools and config sub-tasks, the simple
// tokens as bits, and task containers outside the document.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "config_game/config_order_types.pb.h"
#include "config_game/config_task_system.pb.h"
#include "config_game/config_task_template_types.pb.h"
#include "config_game/config_tasks.pb.h"
#include "pdata/task_system.pb.h"
#include "pdata/tasks_progress.pb.h"

#include "tests/rules/support/RulesFixture.h"

namespace RulesTest {

// The task containers the task rules are tested on.
inline constexpr uint32_t kVisitors = pdata::TaskContainerType_Visitors;
inline constexpr uint32_t kPhone = pdata::TaskContainerType_PhoneMissions;

inline cg::SubTask WaitSub(uint32_t seconds) {
  cg::SubTask s;
  s.mutable_wait()->set_duration(seconds);
  return s;
}

inline cg::SubTask EmptySub() {
  cg::SubTask s;
  // Touching the field is enough: it becomes present though nothing in it is set.
  s.mutable_empty();
  return s;
}

inline cg::SubTask OrderSub(std::initializer_list<const char*> orderTypeIds) {
  cg::SubTask s;
  // Ids are kept in the given order with repeats, and a repeat raises the chance of that id. An
  // empty list never touches the order field, so the sub-task then stays without one.
  for (const char* id : orderTypeIds)
    s.mutable_order()->add_ordertypeids(id);
  return s;
}

inline cg::SubTask HasObjectsSub(const std::string& objectType, uint32_t count) {
  cg::SubTask s;
  s.mutable_hasenvobjects()->set_envobjtypeid(objectType);
  s.mutable_hasenvobjects()->set_count(count);
  return s;
}

inline cg::TasksEntry TaskEntry(uint32_t weight, std::initializer_list<cg::SubTask> subTasks) {
  cg::TasksEntry e;
  e.set_balancevalue(weight);
  for (const auto& s : subTasks)
    *e.add_subtasks() = s;
  return e;
}

class TaskRulesFixture : public RulesFixture {
 protected:
  TaskRulesFixture() { configs.BeautyGrade(0); }

  cg::TaskSystem_Group& Group(const std::string& id,
                              std::initializer_list<const char*> entries = {"Regular"}) {
    // Finds the group or creates it, so a second call with the same id adds entries to the same
    // group instead of replacing it.
    cg::TaskSystem_Group& group = (*configs.taskSystem.mutable_groups())[id];
    // Indexing the map creates the entry with default contents; the unused result is intended.
    for (const char* entry : entries)
      (*group.mutable_entries())[entry];
    return group;
  }

  cg::TaskTemplateType& Template(const std::string& id,
                                 uint32_t maxCount,
                                 uint32_t lifeMin = 0,
                                 uint32_t lifeMax = 0) {
    // Appended without looking for the id, so calling this twice with one id gives two templates.
    cg::TaskTemplateType* t = configs.templates.add_tasktemplatetypes();
    t->set_tasktemplateid(id);
    t->set_maxcount(maxCount);
    t->set_lifetimemin(lifeMin);
    t->set_lifetimemax(lifeMax);
    return *t;
  }

  cg::OrderType& OrderType(const std::string& id,
                           std::initializer_list<std::pair<const char*, uint32_t>> dishes) {
    cg::OrderType* o = configs.orders.add_ordertypes();
    o->set_ordertypeid(id);
    for (const auto& [dish, count] : dishes) {
      auto* r = o->add_recipes();
      r->set_resulttokentypeid(dish);
      r->set_counts(count);
    }
    return *o;
  }

  // A dish: its recipe (eat time) and the exchange that pays for one.
  void Dish(uint32_t recipeId, const std::string& dish, uint32_t eatTime, uint32_t gold) {
    configs.Recipe(recipeId, dish, {}).set_eattime(eatTime);
    configs.Exchange(recipeId, dish, 1, "gold", gold);
  }

  static cg::TaskSystemPool_EntryData& PoolList(cg::TaskSystemPool& pool,
                                                const std::string& group,
                                                const std::string& entry,
                                                std::initializer_list<cg::TasksEntry> tasks) {
    cg::TaskSystemPool_EntryData* list = pool.add_entries();
    list->add_grouptypeids(group);
    list->add_entrytypeids(entry);
    // The tasks are copied in, so later changes to the pool go through the returned list and not
    // through the messages passed.
    for (const auto& t : tasks)
      *list->add_tasks() = t;
    return *list;
  }

  static cg::TaskSystemGenerator_EntryData& GeneratorEntry(
      cg::TaskSystemGenerator& generator,
      std::initializer_list<const char*> groups,
      std::initializer_list<const char*> entries,
      const std::string& templateId) {
    cg::TaskSystemGenerator_EntryData* e = generator.add_entries();
    for (const char* g : groups)
      e->add_grouptypeids(g);
    for (const char* en : entries)
      e->add_entrytypeids(en);
    e->set_templatetypeid(templateId);
    return *e;
  }

  // Simple tokens by bit: bit i (below 31) of the first literal word.
  void SetSimpleTokenBits(std::initializer_list<uint32_t> bits) {
    // Bits count down from bit 30 of the word: bit 0 is 0x40000000 and bit 30 is 1. For {0, 2} the
    // word is 0x40000000 | 0x10000000 = 0x50000000.
    uint32_t literal = 0;
    for (uint32_t bit : bits)
      literal |= 1u << (30 - bit);
    auto* words = document.mutable_simpletokens()->mutable_bitarraysimpletokens();
    // Each call replaces the whole set, so bits from an earlier call are gone unless listed again.
    words->Clear();
    words->Add(literal);
  }

  // The slot points at the caller's progress, which must outlive it.
  static HandlersUtils::TaskSystemSlot Slot(pdata::TaskSystemProgress& progress) {
    return {&progress, nullptr};
  }

  // The pointers refer to elements of the list, in list order, so the list must outlive the result
  // and must not be cleared meanwhile.
  static std::vector<const cg::TasksEntry*> Entries(
      const google::protobuf::RepeatedPtrField<cg::TasksEntry>& list) {
    std::vector<const cg::TasksEntry*> entries;
    for (const auto& e : list)
      entries.push_back(&e);
    return entries;
  }

  static const pdata::TasksProgress& Tasks(const pdata::TaskSystemProgress& system,
                                           const std::string& group,
                                           const std::string& entry) {
    for (const auto& g : system.groupsdata()) {
      // The search goes on after a group that matches but lacks the entry, so a later group with
      // the same id is still looked at.
      if (g.grouptypeid() != group)
        continue;
      for (const auto& e : g.groupentries()) {
        if (e.entrytypeid() == entry)
          return e.tasksprogress();
      }
    }
    // Records a failure without stopping the test. The shared default instance gives the caller a
    // valid reference to return, and reads from it see empty progress.
    ADD_FAILURE() << "no entry " << group << "/" << entry;
    return pdata::TasksProgress::default_instance();
  }
};

}  // namespace RulesTest
