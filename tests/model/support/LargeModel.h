/*
 * Two builders turn one LargeScale into matching halves: AddLargeConfigs appends types to a
 * ModelConfigs, and LargeDocument writes player state that refers to those types by generated ids
 * such as token_7. Both need the same scale, or the document names types the configuration lacks.
 * AddLargeConfigs extends what ModelConfigs::Minimal() set up, because the document also uses its
 * gems, gold, energy and xp tokens and its Visitors group. Nothing is random, so equal scales give
 * equal content.
 */
#pragma once
// A configuration and a game-base document that touch every part of the
// player-state model at a chosen size: tokens, simple tokens, chests, spice
// boxes, unplaced and placed objects (decorations and ovens with their
// production), visitor tasks with orders and the dishes cooking for them,
// events and energy. For the model's rebuild tests and benchmark.
//   ModelTest::ModelConfigs configs = ModelTest::ModelConfigs::Minimal();
//   ModelTest::AddLargeConfigs(configs, scale);
//   pdata::PDataGameBase doc = ModelTest::LargeDocument(scale);
#include <cstdint>
#include <string>

#include "pdata/pdata_game_base.pb.h"

#include "tests/model/support/ModelConfigs.h"

namespace ModelTest {

// Ovens count among the placed objects, so ovens should not exceed placed: by default 300 objects
// are 10 ovens and 290 decorations. ovens must be above zero when cooking is, and objectTypes when
// decorations are placed, since both serve as divisors.
struct LargeScale {
  int tokens = 40;
  int simpleTokens = 200;
  int objectTypes = 500;
  int placed = 300;
  int ovens = 10;
  int tasks = 300;
  int cooking = 10;
  int chests = 10;
  int events = 5;
};

inline std::string Indexed(const char* prefix, int i) {
  return prefix + std::to_string(i);
}

inline void AddLargeConfigs(ModelConfigs& c, const LargeScale& s) {
  for (int i = 0; i < s.tokens; ++i)
    c.AddToken(Indexed("token_", i));
  c.AddToken("dough", config_game::TokenGroupID_Ingredient);
  c.AddToken("pepper", config_game::TokenGroupID_Spices);
  // AddToken adds no view data, so pepper gets its entry here; AddRecipe does this itself for the
  // pizzas.
  c.tokensView.emplace_back("pepper", client_view_data::ViewData_Token());
  for (int p = 0; p < 2; ++p) {
    config_game::RecipeType& recipe =
        c.AddRecipe(static_cast<uint32_t>(p + 1), Indexed("pizza_", p), {"dough"});
    // recipe refers into a vector, so its price is finished before the next AddRecipe call can
    // move it.
    auto* interval = recipe.mutable_skipcookingprice()->add_intervals();
    interval->set_intervalvalue(60'000);
    auto* gems = interval->mutable_intervalprice()->add_tokens();
    gems->set_tokentypeid("gems");
    gems->set_count(6);
  }
  for (int i = 0; i < s.simpleTokens; ++i)
    c.AddSimpleToken(Indexed("st_", i), static_cast<uint32_t>(i));
  for (int i = 0; i < s.objectTypes; ++i)
    c.AddEnvObject(Indexed("object_type_", i)).mutable_decor()->set_beauty(1);
  config_game::EnvObjType& oven = c.AddEnvObject("oven");
  oven.mutable_prod()->set_chargescount(3);
  oven.mutable_prod()->set_cooldowntime(60);
  oven.mutable_prod()->set_maxcookingslotcount(2);
  c.grids.emplace_back("grid_floor", config_game::EnvGridType());
  // Chest ids start at 1 but names at 0, so id 1 is chest_0. The view data is keyed by the name,
  // the config by the id.
  for (int i = 0; i < s.chests; ++i) {
    config_game::ChestType chest;
    chest.set_name(Indexed("chest_", i));
    c.chests.emplace_back(static_cast<uint32_t>(i + 1), chest);
    c.chestsView.emplace_back(Indexed("chest_", i), client_view_data::ViewData_Chest());
  }
  for (int i = 0; i < s.events; ++i)
    c.AddEvent(Indexed("event_", i)).add_requiredsimpletokens("st_0");
}

inline pdata::PDataGameBase LargeDocument(const LargeScale& s) {
  pdata::PDataGameBase d;
  d.mutable_stats()->set_accountlevel(1);
  d.mutable_stats()->set_rewardedaccountlevel(1);
  for (const char* id : {"gems", "gold", "energy", "xp"})
    SetToken(d, id, 120);
  for (int i = 0; i < s.tokens; ++i)
    SetToken(d, Indexed("token_", i), static_cast<uint32_t>(100 + i));
  // Every second bit is set: 200 simple tokens give bits 0, 2 ... 198, 100 in all. Bit 0 is st_0,
  // the token that the configured events require.
  std::vector<int32_t> bits;
  for (int i = 0; i < s.simpleTokens; i += 2)
    bits.push_back(i);
  SetSimpleTokens(d, bits);
  for (int i = 0; i < s.objectTypes; ++i) {
    auto* e = d.mutable_inventory()->add_envobjects();
    e->set_envobjtypeid(Indexed("object_type_", i));
    e->set_count(static_cast<uint32_t>(1 + i % 5));
  }
  for (int i = 0; i < s.chests; ++i) {
    auto* chest = d.mutable_chests()->add_chests();
    chest->set_chesttypeid(static_cast<uint32_t>(i + 1));
    chest->set_count(static_cast<uint32_t>(i + 1));
  }
  auto* box = d.mutable_boxes()->add_list();
  box->set_boxinvid(1);
  box->set_tokentypeid("pepper");
  box->set_count(4);
  d.mutable_boxes()->set_boxescapacity(10);
  auto* waiting = d.mutable_boxes()->add_unallocatedspices();
  waiting->set_tokentypeid("pepper");
  waiting->set_count(2);

  auto& env = *d.mutable_environments();
  auto* floor = env.add_grids();
  floor->set_gridinvid(1);
  floor->set_gridtypeid("grid_floor");
  for (int i = 0; i < s.placed; ++i) {
    auto* obj = env.add_placedobjects();
    // The first objects are ovens and the rest decorations. By default ids 10 to 19 are ovens,
    // while i = 45 is object_type_45 with id 55 at (5, 2), rotation 1.
    const bool isOven = i < s.ovens;
    obj->set_envobjtypeid(isOven ? "oven" : Indexed("object_type_", i % s.objectTypes));
    obj->set_envobjinvid(static_cast<uint32_t>(i + 10));
    obj->set_parentgridinvid(1);
    obj->set_posx(i % 20);
    obj->set_posy(i / 20);
    obj->set_rotation(i % 4);
    if (isOven) {
      obj->set_cookingslotcount(2);
      auto* production = d.mutable_production()->add_list();
      production->set_envobjinvid(obj->envobjinvid());
      production->set_chargescount(1);
      // At kNowMs the cooldown is 10 s old with 50 s left, 60 s in all. These fields take
      // milliseconds; the tasks and dishes below count from kNow in seconds.
      production->set_startcooldowntimems(kNowMs - 10'000);
      production->set_finishcooldowntimems(kNowMs + 50'000);
    }
  }

  for (int i = 0; i < s.tasks; ++i) {
    pdata::TaskProgressEntry& task = AddTask(*d.mutable_visitortasksprogress(), "Visitors",
                                             "Regular", static_cast<uint32_t>(i + 1));
    task.set_starttime(kNow);
    task.set_isaccepted(i % 2 == 0);
    auto* order = task.add_subtasks();
    order->set_tasktype(pdata::SubTaskTypeOrder);
    for (int p = 0; p < 2; ++p) {
      auto* dish = order->mutable_order()->add_ordertasks();
      dish->set_requiredcount(2);
      dish->set_resulttokentypeid(Indexed("pizza_", p));
    }
    task.add_subtasks()->set_tasktype(pdata::SubTaskTypeWait);
  }
  d.mutable_hand()->add_items()->set_tokentypeid("dough");
  // A dish needs its task, so the smaller of cooking and tasks ends the loop. For i = 3 it is task
  // 4, order dish 1, oven 13, slot 0 and recipe 2, whose result pizza_1 is that same dish. Keep
  // cooking within twice ovens, as an oven has only slots 0 and 1.
  for (int i = 0; i < s.cooking && i < s.tasks; ++i) {
    auto* item = d.mutable_hand()->add_cookingitems();
    item->set_id(static_cast<uint32_t>(i));
    item->mutable_base()->set_taskinvid(static_cast<uint32_t>(i + 1));
    item->mutable_base()->set_grouptypeid("Visitors");
    item->mutable_base()->set_groupentrytypeid("Regular");
    item->mutable_base()->set_ordersubtaskid(static_cast<uint32_t>(i % 2));
    item->set_envobjinvid(static_cast<uint32_t>(10 + i % s.ovens));
    item->set_envobjslotidx(static_cast<uint32_t>(i / s.ovens));
    item->set_recipetypeid(static_cast<uint32_t>(1 + i % 2));
    item->set_starttime(kNow - 10);
    item->set_finishtime(kNow + 50);
  }
  // Only even events are active, so 5 events give 0, 2 and 4; the odd ones exist in the
  // configuration alone.
  for (int i = 0; i < s.events; i += 2) {
    auto* active = d.mutable_eventsprogress()->add_activeevents();
    active->set_eventtypeid(Indexed("event_", i));
    active->set_starttime(kNow - 100);
    active->set_finishtime(kNow + 3600);
    active->set_rotatetime(kNow + 7200);
    active->set_stagelevel(1);
    active->set_rewardedstagelevel(1);
  }
  d.mutable_energy()->set_startrestoretime(kNow - 5);
  return d;
}

}  // namespace ModelTest
