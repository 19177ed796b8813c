// A full task generation of the server role on a large game-base document,
// beside the clone every request starts from. The valid document holds 300
// accepted tasks (with sub-tasks the progress walk recounts), 400 placed
// objects, and every generated container's entries cleared as a
// regeneration leaves them (no running tasks, never charged): each run
// fills the visitors from 30 energy, 3 regular generators over 15 entries,
// 8 phone entries of 3 sub-tasks each, passive revenue and 5 event entries.
// Every iteration clones the valid document and generates on the clone, so
// "clone + generation" minus "clone" is the generation's own cost; the
// refresh variant first drops the expired tasks the way the fake server
// does before it generates.
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "config_game/config_beauty_level_grades.pb.h"
#include "config_game/config_competitions.pb.h"
#include "config_game/config_env_objects.pb.h"
#include "config_game/config_events_types.pb.h"
#include "config_game/config_exchange_types.pb.h"
#include "config_game/config_flow_grades.pb.h"
#include "config_game/config_game.pb.h"
#include "config_game/config_order_types.pb.h"
#include "config_game/config_recipe_types.pb.h"
#include "config_game/config_task_system.pb.h"
#include "config_game/config_task_template_types.pb.h"
#include "config_game/config_token_types.pb.h"
#include "pdata/pdata_game_base.pb.h"

#include "requests/prediction/PDataDocuments.h"
#include "rules/HandlersUtils.h"
#include "rules/RuleContext.h"
#include "shell/config/GameConfigsAccessor.h"
#include "tests/shell/support/GameConfigBuilder.h"

namespace {

using CoreGameImpl::Requests::Handlers::HandlersUtils;
using CoreGameImpl::Requests::Handlers::RuleContext;
using CoreGameImpl::Requests::Handlers::RuleScope;
namespace cg = config_game;

constexpr int kAcceptedTasks = 300;
constexpr int kPlacedObjects = 400;
constexpr int kObjectTypes = 20;
constexpr int kDishes = 20;
constexpr int kOrderTypes = 20;
// The number of tasks in each pool, and also the bound for the visitor queue's task indices, which
// have to stay below it.
constexpr int kPoolTasks = 10;
// Used for the highest energy of the beauty grade and for the energy in the document, so
// generation starts with the energy full.
constexpr uint32_t kEnergy = 30;
constexpr int64_t kNowMs = 1'700'000'000'000;

// Configs and documents both build their numbered ids here, so "obj_" with 3 is "obj_3" on either
// side and the lookups between them match.
std::string Name(const char* prefix, int i) {
  return prefix + std::to_string(i);
}

// One plan drives the group config, the pools, the generators and the cleared entries, which keeps
// their entry ids e0, e1 and so on in step. The group is a bare pointer, so it needs a string that
// outlives the plan; the literals used here do.
struct GroupPlan {
  const char* Group;
  int Entries;
};

// Regular, phone, passive-revenue and event groups, and the visitors.
const GroupPlan kRegular[] = {{"Daily", 5}, {"Courier", 5}, {"Table", 5}};
const GroupPlan kPhone = {"Phone", 8};
const GroupPlan kEvent = {"Event", 5};

// Builds a pool task from its index alone, so the pools are the same on every run. Balance values
// cycle through 1 to 4: index 5 gives 2.
cg::TasksEntry PoolTask(int i) {
  cg::TasksEntry task;
  task.set_balancevalue(1 + static_cast<uint32_t>(i % 4));
  cg::SubTask* order = task.add_subtasks();
  // Three neighbouring order types per task: index 5 lists order_5, order_6 and order_7. The
  // remainder keeps the ids within the configured types should the pool grow.
  for (int k = 0; k < 3; ++k)
    order->mutable_order()->add_ordertypeids(Name("order_", (i + k) % kOrderTypes));
  cg::SubTask* objects = task.add_subtasks();
  objects->mutable_hasenvobjects()->set_envobjtypeid(Name("obj_", i % kObjectTypes));
  objects->mutable_hasenvobjects()->set_count(3);
  // Tasks 0, 3, 6 and 9 of a pool get a third sub-task, a wait. The other six have two.
  if (i % 3 == 0)
    task.add_subtasks()->mutable_wait()->set_duration(120);
  cg::Reward& reward = *task.mutable_reward();
  for (const char* id : {"gold", "gems", "xp"}) {
    cg::TokenRewardEntry* token = reward.add_tokens();
    token->set_tokentypeid(id);
    token->set_count(10 + static_cast<uint32_t>(i));
    // The first letter is enough to tell xp from the other two ids. Gold and gems share the
    // "OneOf" strategy and, within one task, the same likelihood, so neither outweighs the other.
    token->set_strategytypeid(id[0] == 'x' ? "" : "OneOf");
    token->set_strategylikelihood(1 + static_cast<uint32_t>(i % 3));
  }
  return task;
}

// Adds one list of ten tasks for a single pair of group and entry. Each call appends a new list
// and does not look for an existing one, so a pair should be passed once per pool.
void Pool(cg::TaskSystemPool& pool, const std::string& group, const std::string& entry) {
  cg::TaskSystemPool_EntryData* list = pool.add_entries();
  list->add_grouptypeids(group);
  list->add_entrytypeids(entry);
  for (int i = 0; i < kPoolTasks; ++i)
    *list->add_tasks() = PoolTask(i);
}

// Unlike the pools, which get a list per entry, a generator gets a single record naming all entry
// ids of the plan under one template. The template id has to be one that InstallConfigs defines.
void Generator(cg::TaskSystemGenerator& generator, const GroupPlan& plan, const char* templateId) {
  cg::TaskSystemGenerator_EntryData* entry = generator.add_entries();
  entry->add_grouptypeids(plan.Group);
  for (int e = 0; e < plan.Entries; ++e)
    entry->add_entrytypeids(Name("e", e));
  entry->set_templatetypeid(templateId);
}

void InstallConfigs() {
  ShellTest::GameConfigBuilder configs;
  cg::ConfigGlobal& global = configs.global;
  global.mutable_gamesettings()->set_maxobjectsinhand(5);
  global.mutable_energysettings()->set_energyrestoretime(600);
  cg::ConfigTokenTypes& tokens = configs.tokens;
  for (const char* id : {"gold", "gems", "xp", "energy"})
    tokens.add_tokentypes()->set_tokentypeid(id);
  cg::ConfigBeautyLevelGradeTypes& beauty = configs.beautyGrades;
  // The single grade leaves its id and required beauty at the protobuf default of 0, so it asks
  // for no beauty.
  cg::BeautyLevelGradeEntry* grade0 = beauty.add_beautylevelgrades();
  grade0->set_maxenergy(kEnergy);
  grade0->set_tips(15);
  cg::ConfigEnvObjectTypes& objects = configs.envObjects;
  for (int i = 0; i < kObjectTypes; ++i)
    objects.add_envobjecttypes()->set_envobjtypeid(Name("obj_", i));
  cg::ConfigRecipeTypes& recipes = configs.recipes;
  cg::ConfigExchangeTypes& exchanges = configs.exchanges;
  // Each dish gets a recipe and an exchange under the same number, counted from 1. For index 3
  // these are recipe 4 and exchange 4, which turns one dish_3 into 33 gold.
  for (int i = 0; i < kDishes; ++i) {
    cg::RecipeType* recipe = recipes.add_recipetypes();
    recipe->set_recipetypeid(static_cast<uint32_t>(i + 1));
    recipe->set_resulttokentypeid(Name("dish_", i));
    recipe->set_eattime(20 + static_cast<uint32_t>(i));
    cg::ExchangeType* exchange = exchanges.add_exchangetypes();
    exchange->set_exchangetypeid(static_cast<uint32_t>(i + 1));
    exchange->set_paytokentypeid(Name("dish_", i));
    exchange->set_paytokencount(1);
    exchange->set_resulttokentypeid("gold");
    exchange->set_resulttokencount(30 + static_cast<uint32_t>(i));
  }
  cg::ConfigOrderTypes& orders = configs.orders;
  for (int i = 0; i < kOrderTypes; ++i) {
    cg::OrderType* order = orders.add_ordertypes();
    order->set_ordertypeid(Name("order_", i));
    // An order asks for one of its first dish and two of the next: order_3 wants dish_3 once and
    // dish_4 twice. The last order wraps round, from dish_19 to dish_0, so every dish named has a
    // recipe and an exchange.
    for (int d = 0; d < 2; ++d) {
      auto* dish = order->add_recipes();
      dish->set_resulttokentypeid(Name("dish_", (i + d) % kDishes));
      dish->set_counts(1 + static_cast<uint32_t>(d));
    }
  }
  cg::ConfigTaskTemplateTypes& templates = configs.templates;
  {
    // The three templates differ in how long tasks live and when new ones come: "R" draws a
    // lifetime between 3600 and 7200, "D" follows a day of 24 hours, and "P" has equal bounds and
    // so a fixed lifetime of 3600.
    cg::TaskTemplateType* random = templates.add_tasktemplatetypes();
    random->set_tasktemplateid("R");
    random->set_maxcount(3);
    random->set_lifetimemin(3600);
    random->set_lifetimemax(7200);
    random->mutable_randomlifetime()->set_chargecooldown(600);
    cg::TaskTemplateType* daily = templates.add_tasktemplatetypes();
    daily->set_tasktemplateid("D");
    daily->set_maxcount(2);
    daily->mutable_dailywithoffset()->set_dayhourlength(24);
    cg::TaskTemplateType* passive = templates.add_tasktemplatetypes();
    passive->set_tasktemplateid("P");
    passive->set_maxcount(3);
    passive->set_lifetimemin(3600);
    passive->set_lifetimemax(3600);
    // The bare call makes the empty submessage present, which is what sets this template's kind.
    passive->mutable_energyqueue();
  }
  cg::ConfigTaskSystemTypes& taskSystem = configs.taskSystem;
  // The return type is spelled out because a lambda would otherwise return a copy of the group,
  // and the settings the callers add to the result would be lost.
  auto addGroup = [&](const GroupPlan& plan) -> cg::TaskSystem_Group& {
    cg::TaskSystem_Group& group = (*taskSystem.mutable_groups())[plan.Group];
    // Indexing the map creates the entry; no further values are needed for it to exist.
    for (int e = 0; e < plan.Entries; ++e)
      (*group.mutable_entries())[Name("e", e)];
    return group;
  };
  for (const GroupPlan& plan : kRegular)
    addGroup(plan).set_istasksautoaccepted(true);
  addGroup(kPhone).add_subtaskcounttocreate()->set_counttocreate(3);
  addGroup(kEvent);
  addGroup({"Visitors", 1});
  addGroup({"PassiveRevenue", 1});
  // This group gets no pool and no generator below. Its tasks are the accepted ones that
  // LargeDocument puts in by hand.
  addGroup({"Narrative", 1});

  cg::ConfigFlowGradeTypes& flow = configs.flowGrades;
  cg::FlowGradeEntry& grade = *flow.add_flowgrades();
  // The groups of this grade share one pool and reuse the entry ids e0, e1 and so on, so a list is
  // identified by group and entry together.
  cg::TaskSystemPool& pool = *grade.mutable_taskspool();
  for (const GroupPlan& plan : kRegular) {
    for (int e = 0; e < plan.Entries; ++e)
      Pool(pool, plan.Group, Name("e", e));
    // The choice goes by the first letter: "Daily" gets the daily template, "Courier" and "Table"
    // the random one. Another group starting with D would become daily as well.
    Generator(*grade.add_regulartasksgenerators(), plan, plan.Group[0] == 'D' ? "D" : "R");
  }
  for (int e = 0; e < kPhone.Entries; ++e)
    Pool(pool, kPhone.Group, Name("e", e));
  Generator(*grade.mutable_phonetasksgenerator(), kPhone, "R");
  Pool(pool, "Visitors", "e0");
  Pool(pool, "PassiveRevenue", "e0");
  Generator(*grade.mutable_passiverevenuetasksgenerator(), {"PassiveRevenue", 1}, "P");
  // Ten queue positions, each offering four neighbouring tasks of the visitors' pool. The
  // remainder wraps the indices: position 8 offers 8, 9, 0 and 1.
  for (uint32_t position = 0; position < 10; ++position) {
    auto* item = grade.mutable_visitortasksgenerator()->add_defaultenergygenerationqueue();
    item->set_grouptypeid("Visitors");
    item->set_entrytypeid("e0");
    for (uint32_t index = 0; index < 4; ++index)
      item->add_tasksindices((position + index) % kPoolTasks);
  }

  cg::ConfigEventTypes& events = configs.events;
  // The event carries its own pool and generator in its stage, apart from those of the flow grade.
  // Its key has to match the active event that LargeDocument adds.
  cg::StageType& stage = *(*events.mutable_eventtypes())["fair"].add_stagetypes();
  for (int e = 0; e < kEvent.Entries; ++e)
    Pool(*stage.mutable_taskspool(), kEvent.Group, Name("e", e));
  Generator(*stage.mutable_tasksgenerator(), kEvent, "R");

  // The list names the eleven tables filled above. A table added to this function belongs in it
  // too.
  configs.Install(
      {config_common::Global, config_common::TokenTypes, config_common::BeautyLevelGradeTypes,
       config_common::EnvObjTypes, config_common::RecipeTypes, config_common::ExchangeTypes,
       config_common::OrderTypes, config_common::TaskTemplateTypes, config_common::TasksSystemTypes,
       config_common::FlowGradeTypes, config_common::EventTypes});
}

// Every entry the generators serve, present and cleared.
void ClearedEntries(pdata::TaskSystemProgress& system, const GroupPlan& plan) {
  for (int e = 0; e < plan.Entries; ++e)
    HandlersUtils::RemoveRunningRTasksAndClearCache(
        *HandlersUtils::CheckAndCreate(system, plan.Group, Name("e", e), "")
             .mutable_tasksprogress());
}

pdata::PDataGameBase LargeDocument() {
  pdata::PDataGameBase d;
  d.mutable_stats();
  d.mutable_energy();
  for (const char* id : {"gold", "gems", "xp"}) {
    auto* token = d.mutable_tokens()->add_actualtokens();
    token->set_tokentypeid(id);
    token->set_count(5000);
  }
  // Energy is added apart from the other tokens because it starts at the grade's maximum, not at
  // 5000.
  auto* energy = d.mutable_tokens()->add_actualtokens();
  energy->set_tokentypeid("energy");
  energy->set_count(kEnergy);
  auto& env = *d.mutable_environments();
  for (int i = 0; i < kPlacedObjects; ++i) {
    auto* o = env.add_placedobjects();
    o->set_envobjinvid(static_cast<uint32_t>(i + 1));
    o->set_envobjtypeid(Name("obj_", i % kObjectTypes));
  }
  // The accepted narrative tasks every generated task's progress walk visits.
  for (int i = 0; i < kAcceptedTasks; ++i) {
    // The remainder by 1 is always 0, so all 300 tasks go into entry e0, the one entry configured
    // for this group.
    auto& entry = HandlersUtils::CheckAndCreate(*d.mutable_narrativetasksprogress(), "Narrative",
                                                Name("e", i % 1), "");
    auto* task = entry.mutable_tasksprogress()->add_runningtasks();
    task->set_taskinvid(static_cast<uint32_t>(i + 1));
    task->set_isaccepted(true);
    // Three neighbouring object types per task make 900 sub-tasks in total. The ids wrap at the
    // last type: task 19 asks for obj_19, obj_0 and obj_1, each of which is placed 20 times.
    for (int k = 0; k < 3; ++k) {
      auto* sub = task->add_subtasks();
      sub->set_tasktype(pdata::SubTaskTypeHasEnvObjects);
      sub->set_entrytypeid(Name("obj_", (i + k) % kObjectTypes));
      sub->set_startentrycount(1000);
      sub->set_entrycount(1000);
    }
  }
  // These calls cover the five containers the generators fill. The narrative container is left
  // out, since clearing it would remove the accepted tasks just added.
  for (const GroupPlan& plan : kRegular)
    ClearedEntries(*d.mutable_regulartasksprogress(), plan);
  ClearedEntries(*d.mutable_phonetasksprogress(), kPhone);
  ClearedEntries(*d.mutable_passiverevenuetasksprogress(), {"PassiveRevenue", 1});
  ClearedEntries(*d.mutable_visitortasksprogress(), {"Visitors", 1});
  ClearedEntries(*d.mutable_eventsprogress()->mutable_tasksystemprogress(), kEvent);
  pdata::ActiveEvent* event = d.mutable_eventsprogress()->add_activeevents();
  event->set_eventtypeid("fair");
  // The finish time is in seconds while the clock constant is in milliseconds, hence the division.
  // The event ends a day after the benchmark's moment, so it is still running in every generation
  // here.
  event->set_finishtime(static_cast<uint32_t>(kNowMs / 1000) + 86400);
  return d;
}

// The same document after its tasks ran out: every generated container
// holds expired tasks the refresh drops before the generation.
pdata::PDataGameBase ExpiredDocument(const pdata::PDataGameBase& cleared) {
  // Works on a copy, so the cleared document stays as it is for the other benchmarks.
  pdata::PDataGameBase d = cleared;
  // The clock is set back by 86'400'000 milliseconds, one day, so the tasks generated here are
  // already a day old at the moment the benchmark uses.
  RuleContext context = HandlersUtils::Prepare(kNowMs - 86'400'000, false, 1);
  const RuleScope scope(context);
  HandlersUtils::GenerateAllTasks(d);
  // The loop takes the five generated containers. The narrative one is not among them, so its
  // accepted tasks keep their state and still load the progress walk.
  for (pdata::TaskSystemProgress* system :
       {d.mutable_regulartasksprogress(), d.mutable_phonetasksprogress(),
        d.mutable_passiverevenuetasksprogress(), d.mutable_visitortasksprogress(),
        d.mutable_eventsprogress()->mutable_tasksystemprogress()}) {
    for (auto& group : *system->mutable_groupsdata()) {
      for (auto& entry : *group.mutable_groupentries()) {
        // The generation above may have stored a charge time. Setting it to 0 keeps that from
        // holding back the generation that is measured later.
        entry.mutable_tasksprogress()->mutable_cache()->set_lastchargetime(0);
        for (auto& task : *entry.mutable_tasksprogress()->mutable_runningtasks()) {
          // A finish time of 1 lies far before any clock used here, so the task counts as run out
          // whatever lifetime it was given.
          task.set_finishtime(1);
          task.set_iscompleted(true);
          task.clear_reward();
        }
      }
    }
  }
  return d;
}

// Counts running tasks in the five generated containers. The 300 narrative tasks are left out;
// with them the total could not be zero, and the check for an empty generation would have no
// effect.
int CountTasks(const pdata::PDataGameBase& d) {
  int count = 0;
  for (const pdata::TaskSystemProgress* system :
       {&d.regulartasksprogress(), &d.phonetasksprogress(), &d.passiverevenuetasksprogress(),
        &d.visitortasksprogress(), &d.eventsprogress().tasksystemprogress()}) {
    for (const auto& group : system->groupsdata())
      for (const auto& entry : group.groupentries())
        count += entry.tasksprogress().runningtasks_size();
  }
  return count;
}

// Each step needs the one before: the configs feed the rules, and the expired document is made by
// running a generation on a copy of the cleared one.
struct Fixture {
  Fixture() {
    InstallConfigs();
    cleared = LargeDocument();
    expired = ExpiredDocument(cleared);
  }
  pdata::PDataGameBase cleared;
  pdata::PDataGameBase expired;
};

// Built on first use, outside the timed loops, and shared by the three benchmarks, which clone
// from it and leave it unchanged.
Fixture& TheFixture() {
  static Fixture fixture;
  return fixture;
}

void BM_CloneDocument(benchmark::State& state) {
  Fixture& f = TheFixture();
  for (auto _ : state) {
    // The clone is created and released on each pass, so freeing the document is part of this
    // baseline, as it is in the two benchmarks below.
    auto working = CoreGame::App::Prediction::CloneDocument(f.cleared);
    benchmark::DoNotOptimize(working.get());
  }
  state.counters["bytes"] = static_cast<double>(f.cleared.ByteSizeLong());
}
BENCHMARK(BM_CloneDocument);

void BM_CloneAndGenerateAllTasks(benchmark::State& state) {
  Fixture& f = TheFixture();
  int generated = 0;
  for (auto _ : state) {
    auto working = CoreGame::App::Prediction::CloneDocument(f.cleared);
    // Each pass prepares its own context from the same arguments, so no pass inherits state from
    // the one before through it.
    RuleContext context = HandlersUtils::Prepare(kNowMs, false, 7);
    // Declared after the working document and the context, the scope ends before either is
    // destroyed.
    const RuleScope scope(context);
    HandlersUtils::GenerateAllTasks(*working);
    // The count is taken inside the timed loop, so this short walk over the containers is part of
    // the measured time.
    generated = CountTasks(*working);
    benchmark::DoNotOptimize(working.get());
  }
  state.counters["tasks"] = generated;
  // Guards against a config mismatch that would leave the generators with nothing to do and make
  // the benchmark look fast.
  if (generated == 0)
    state.SkipWithError("nothing was generated");
}
BENCHMARK(BM_CloneAndGenerateAllTasks)->Unit(benchmark::kMicrosecond);

void BM_CloneAndRefreshThenGenerateAllTasks(benchmark::State& state) {
  Fixture& f = TheFixture();
  int generated = 0;
  for (auto _ : state) {
    auto working = CoreGame::App::Prediction::CloneDocument(f.expired);
    RuleContext context = HandlersUtils::Prepare(kNowMs, false, 7);
    const RuleScope scope(context);
    // The refresh has to come first. If the generation ran before it, the expired tasks would
    // still be sitting in the entries that are to be filled.
    HandlersUtils::RefreshAllActiveTasks(*working);
    HandlersUtils::GenerateAllTasks(*working);
    generated = CountTasks(*working);
    benchmark::DoNotOptimize(working.get());
  }
  state.counters["tasks"] = generated;
  // The size of the expired document before the refresh. It differs from the cleared one, so the
  // clone inside this figure is not the one BM_CloneDocument measures.
  state.counters["bytes_before"] = static_cast<double>(f.expired.ByteSizeLong());
}
BENCHMARK(BM_CloneAndRefreshThenGenerateAllTasks)->Unit(benchmark::kMicrosecond);

}  // namespace
