// The heaviest rules on a large game-base document, each beside the clone
// that every prediction starts from: placing an object that offers grids
// (the sub-task walk recounts placed objects for every "has objects"
// sub-task, then the beauty level is recomputed), opening a chest (its
// stored JSON is read and every reward granted with the level updates and
// the energy refresh), and opening an area whose wall goes from open to
// pass (wall grids rebuilt, objects on the old grid back to the inventory).
// Every iteration clones the valid document and runs the rule on the clone,
// so "clone + rule" minus "clone" is the rule's own cost.
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "config_game/config_beauty_level_grades.pb.h"
#include "config_game/config_chest_types.pb.h"
#include "config_game/config_competitions.pb.h"
#include "config_game/config_env_areas.pb.h"
#include "config_game/config_env_objects.pb.h"
#include "config_game/config_game.pb.h"
#include "config_game/config_level_grades.pb.h"
#include "config_game/config_token_types.pb.h"
#include "pdata/pdata_game_base.pb.h"
#include "pdata/pdata_shared.pb.h"
#include "tavrel/tavrel.pb.h"

#include "requests/handlers/RequestsHandler_Local.h"
#include "rules/HandlersUtils.h"
#include "rules/RuleContext.h"
#include "rules/profile/SharedProfile.h"
#include "schemas/value_rules/RewardListJson.h"
#include "shell/config/GameConfigsAccessor.h"
#include "tests/shell/support/GameConfigBuilder.h"

namespace {

using CoreGameImpl::Requests::Handlers::HandlersUtils;
using CoreGameImpl::Requests::Handlers::RuleContext;
using CoreGameImpl::Requests::Handlers::RuleScope;
namespace cg = config_game;

constexpr int kTasks = 300;
// Spread over 20 types, 400 objects make 20 of each type, and 200 for each of the tags "even" and
// "odd".
constexpr int kPlacedObjects = 400;
constexpr int kObjectTypes = 20;
// A fixed clock, so that time-dependent rules see the same moment on every run and the figures can
// be compared.
constexpr int64_t kNowMs = 1'700'000'000'000;

// Fills the seven tables named in the install call at the end. The ids used here ("hall",
// "terrace", "table", "obj_0" and so on) are repeated by hand in LargeDocument and in the
// benchmarks, so a renamed id has to change in each of those places.
void InstallConfigs() {
  ShellTest::GameConfigBuilder configs;
  cg::ConfigGlobal& global = configs.global;
  global.mutable_gamesettings()->set_maxobjectsinhand(5);
  global.mutable_energysettings()->set_energyrestoretime(600);
  cg::ConfigTokenTypes& tokens = configs.tokens;
  for (const char* id : {"gold", "gems", "xp", "energy"})
    tokens.add_tokentypes()->set_tokentypeid(id);
  cg::ConfigBeautyLevelGradeTypes& beauty = configs.beautyGrades;
  // Requirements and limits rise evenly: level 3 asks for 300 beauty and gives 23 energy. The
  // fifty levels run from 0 to 49.
  for (uint32_t level = 0; level < 50; ++level) {
    auto* grade = beauty.add_beautylevelgrades();
    grade->set_beautylevelgradeid(level);
    grade->set_requiredbeauty(level * 100);
    grade->set_maxenergy(20 + level);
  }
  cg::ConfigLevelGradeTypes& levels = configs.levelGrades;
  // The grades start at 1 and ask for a thousand xp per level, so the 5000 xp in the document is
  // exactly the requirement of level 5.
  for (uint32_t level = 1; level < 50; ++level) {
    auto* cond = (*levels.mutable_levelgrades())[level].mutable_requiredcondition()->add_tokens();
    cond->set_tokentypeid("xp");
    cond->set_count(level * 1000);
  }
  cg::ConfigEnvAreaTypes& areas = configs.envAreas;
  // Indexing a protobuf map inserts a default entry for a missing key. The bare expression below
  // is therefore enough to make each grid type known.
  for (const char* grid : {"floor", "shelf", "wall_open", "door"})
    (*areas.mutable_envgridtypes())[grid];
  for (const char* area : {"hall", "terrace"})
    (*areas.mutable_envstructuretypes())[area].mutable_areadetails()->add_openstategridtypeids(
        "floor");
  (*areas.mutable_envstructuretypes())["hall"].mutable_areadetails()->set_seatplacescount(10000);
  // The wall joins the two areas. While it is open it has a single grid, "wall_open", at the
  // front; once it is a pass it has a "door" grid on either side. That change of grid type is what
  // the area benchmark sets off.
  auto& wall = *(*areas.mutable_envstructuretypes())["W1"].mutable_walldetails();
  wall.set_frontareatypeid("hall");
  wall.set_rearareatypeid("terrace");
  wall.set_openstatefrontgridtypeid("wall_open");
  wall.set_passstatefrontgridtypeid("door");
  wall.set_passstatereargridtypeid("door");
  cg::ConfigEnvObjectTypes& objects = configs.envObjects;
  for (int i = 0; i < kObjectTypes; ++i) {
    auto* type = objects.add_envobjecttypes();
    type->set_envobjtypeid("obj_" + std::to_string(i));
    type->add_tags(i % 2 == 0 ? "even" : "odd");
    // With one seat per object, the 400 placed objects come to 400 seats, far below the 10000 set
    // for the hall, so the seat limit leaves room for them.
    type->mutable_decor()->set_beauty(3);
    type->mutable_decor()->set_seatplacescount(1);
  }
  auto* table = objects.add_envobjecttypes();
  table->set_envobjtypeid("table");
  // The same grid type is added twice on purpose: a repeated field keeps duplicates, so one table
  // lists two shelf grids.
  table->add_gridtypeids("shelf");
  table->add_gridtypeids("shelf");
  cg::ConfigChestTypes& chests = configs.chests;
  // Ten reward groups of five lots each, with a different amount of gold in every lot of a group:
  // group 3, lot 2 gives 32.
  for (uint32_t group = 1; group <= 10; ++group) {
    for (int lot = 0; lot < 5; ++lot) {
      auto* token = (*chests.mutable_rewardgrouptypes())[group].add_lots()->add_tokens();
      token->set_tokentypeid("gold");
      token->set_count(group * 10 + static_cast<uint32_t>(lot));
    }
  }
  // The likelihood of a group equals its number, so the groups are weighted unevenly, from 1 for
  // the first to 10 for the last.
  auto& chest = (*chests.mutable_chesttypes())[1];
  for (uint32_t group = 1; group <= 10; ++group)
    (*chest.mutable_rewardgroups())[group].set_likelihood(group);
  chest.add_rolls()->set_rollcount(6);

  configs.Install({config_common::Global, config_common::TokenTypes,
                   config_common::BeautyLevelGradeTypes, config_common::LevelGradeTypes,
                   config_common::EnvAreaTypes, config_common::EnvObjTypes,
                   config_common::ChestTypes});
}

pdata::PDataGameBase LargeDocument() {
  pdata::PDataGameBase d;
  d.mutable_inventory()->add_envobjects()->set_envobjtypeid("table");
  // The stock is far larger than one placement needs. Placements run on a working copy, so the
  // count in the valid document stays at a million however many passes are made.
  d.mutable_inventory()->mutable_envobjects(0)->set_count(1'000'000);
  // Calling the mutable accessor without using the result makes the submessage present, though
  // empty.
  d.mutable_stats();
  d.mutable_energy();
  d.mutable_recipes();
  for (const char* id : {"gold", "gems", "xp", "energy"}) {
    auto* token = d.mutable_tokens()->add_actualtokens();
    token->set_tokentypeid(id);
    token->set_count(5000);
  }
  // The hall has to be opened before anything is placed, because the next two lines read the area
  // and the wall grid that this call leaves in the document. It depends on the installed configs.
  HandlersUtils::OpenEnvironmentArea(d, "hall", "");
  const uint32_t floor = d.environments().areas(0).gridinvids(0);
  const uint32_t wallGrid = d.environments().walls(0).frontgridinvid();
  auto& env = *d.mutable_environments();
  for (int i = 0; i < kPlacedObjects; ++i) {
    auto* o = env.add_placedobjects();
    // The counter is raised first and read afterwards, so each object gets a new id and the
    // counter ends on the last id given out.
    env.set_environmentidcounter(env.environmentidcounter() + 1);
    o->set_envobjinvid(env.environmentidcounter());
    o->set_envobjtypeid("obj_" + std::to_string(i % kObjectTypes));
    // Every tenth object stands on the wall grid, 40 of the 400, and the rest on the floor. Those
    // 40 are the ones affected when the wall's grids are rebuilt.
    o->set_parentgridinvid(i % 10 == 0 ? wallGrid : floor);
    o->set_posx(i);
  }
  // Tasks in three containers, every one accepted, with the sub-task kinds
  // the progress walk touches on every rule: object counts, tags, resources.
  for (int i = 0; i < kTasks; ++i) {
    // The remainder deals the tasks out evenly, 100 to each container. Within a container they
    // fall into five groups, so each entry ends up with 20 tasks.
    pdata::TaskSystemProgress& system = i % 3 == 0   ? *d.mutable_visitortasksprogress()
                                        : i % 3 == 1 ? *d.mutable_regulartasksprogress()
                                                     : *d.mutable_phonetasksprogress();
    auto& entry =
        HandlersUtils::CheckAndCreate(system, "Group" + std::to_string(i % 5), "Regular", "");
    auto* task = entry.mutable_tasksprogress()->add_runningtasks();
    task->set_taskinvid(static_cast<uint32_t>(i));
    task->set_isaccepted(true);
    auto add = [&](pdata::SubTaskType type, const std::string& key, int64_t count) {
      auto* sub = task->add_subtasks();
      sub->set_tasktype(type);
      sub->set_entrytypeid(key);
      sub->set_startentrycount(count);
      sub->set_entrycount(count);
    };
    // The four calls per task make 1200 sub-tasks in total. Their counts lie far above what the
    // document holds: 1000 against 20 placed objects of a type, and a million against 5000 gold.
    add(pdata::SubTaskTypeHasEnvObjects, "obj_" + std::to_string(i % kObjectTypes), 1000);
    add(pdata::SubTaskTypeHasEnvObjectsByTypeTag, i % 2 == 0 ? "even" : "odd", 1000);
    add(pdata::SubTaskTypePlaceObjects, "table", 1000);
    add(pdata::SubTaskTypeGetResources, "gold", 1'000'000);
  }
  cg::RewardList contents;
  for (int i = 0; i < 8; ++i) {
    auto* token = contents.add_rewards()->add_tokens();
    token->set_tokentypeid(i % 2 == 0 ? "gold" : "gems");
    token->set_count(10);
  }
  auto* chest = d.mutable_chests()->add_chests();
  // The type has to be the key 1 that InstallConfigs gives its chest type, and the chest benchmark
  // opens the same number.
  chest->set_chesttypeid(1);
  chest->set_count(5);
  chest->set_rewards(ValueRules::RewardListToJson(contents));
  return d;
}

// The order matters: the configs come first, then a rule context in scope, and then the document,
// which is built with the rules' own helpers. The scope is declared after the context and so ends
// before it.
struct Fixture {
  Fixture() {
    InstallConfigs();
    RuleContext context = HandlersUtils::Prepare(kNowMs, false, 1);
    const RuleScope scope(context);
    valid = LargeDocument();
    shared = PDataRules::FreshSharedDocument();
  }
  pdata::PDataGameBase valid;
  pdata::PDataShared shared;
};

// Built once on first use and shared by the benchmarks here. They have to leave the valid document
// unchanged, or later benchmarks would start from a different state.
Fixture& TheFixture() {
  static Fixture fixture;
  return fixture;
}

void BM_CloneDocument(benchmark::State& state) {
  Fixture& f = TheFixture();
  // One working document is kept for the whole run. Assigning to it lets protobuf reuse memory
  // from the pass before, so this baseline suits the benchmarks below, which clone in the same
  // way.
  auto working = std::make_unique<pdata::PDataGameBase>();
  for (auto _ : state) {
    *working = f.valid;
    benchmark::DoNotOptimize(working.get());
  }
  state.counters["bytes"] = static_cast<double>(f.valid.ByteSizeLong());
}
BENCHMARK(BM_CloneDocument);

void BM_CloneAndPlaceObjectWithGrids(benchmark::State& state) {
  Fixture& f = TheFixture();
  // The handler is built outside the loop, so setting it up is not timed.
  CoreGameImpl::Requests::Handlers::RequestsHandler_Local handler;
  tavrel::PlaceEnvObjRequest request;
  auto* entry = request.add_objects();
  entry->set_objecttypeid("table");
  entry->set_envgridinvid(f.valid.environments().areas(0).gridinvids(0));
  auto working = std::make_unique<pdata::PDataGameBase>();
  // Starting from 0 means that a callback that is not called shows up as a refusal too. After the
  // loop this holds the code of the last answer.
  int32_t code = 0;
  for (auto _ : state) {
    *working = f.valid;
    // The working document is new on each pass, but the shared one is handed over directly and
    // carries on from pass to pass.
    handler.Prepare(*working, f.shared, kNowMs, false, 1);
    handler.HandleRequest(request, [&](int32_t c, CoreGame::Requests::ResponsePtr) { code = c; });
  }
  if (code != 200)
    state.SkipWithError("the placement was refused");
}
BENCHMARK(BM_CloneAndPlaceObjectWithGrids);

void BM_CloneAndOpenChest(benchmark::State& state) {
  Fixture& f = TheFixture();
  auto working = std::make_unique<pdata::PDataGameBase>();
  std::unique_ptr<tavrel::OpenChestResponse> response;
  bool opened = true;
  for (auto _ : state) {
    *working = f.valid;
    RuleContext context = HandlersUtils::Prepare(kNowMs, false, 1);
    const RuleScope scope(context);
    // The call stands on the left of the "and" so that it runs on every pass, even after a
    // failure. One failure keeps the flag false to the end.
    opened = HandlersUtils::TryOpenChest(*working, 1, response) && opened;
  }
  if (!opened)
    state.SkipWithError("the chest was not opened");
}
BENCHMARK(BM_CloneAndOpenChest);

void BM_CloneAndOpenAreaRebuildingTheWall(benchmark::State& state) {
  Fixture& f = TheFixture();
  auto working = std::make_unique<pdata::PDataGameBase>();
  for (auto _ : state) {
    *working = f.valid;
    RuleContext context = HandlersUtils::Prepare(kNowMs, false, 1);
    const RuleScope scope(context);
    // The clone already has the hall open, so opening the second area is what gives the wall an
    // open area on both sides.
    HandlersUtils::OpenEnvironmentArea(*working, "terrace", "");
    benchmark::DoNotOptimize(working.get());
  }
}
BENCHMARK(BM_CloneAndOpenAreaRebuildingTheWall);

}  // namespace
