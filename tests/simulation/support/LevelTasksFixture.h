#pragma once
// LevelTasksFixture: a model whose visitors' pool holds one task with a
// "lunch" order of one pizza (AddVisitorLunchPool, which other fixtures use
// alone), and a level manager over it.
//
// The constructor only writes that pool into the configs; a test adds its
// own configs, then StartLevel() loads them, makes the model from `doc`,
// puts the level manager on the scene with its orders set up and has the
// model draw from `draws`.
#include "engine/scene/Scene.h"
#include "model/state/BM_Utils.h"
#include "simulation/level/BM_LevelManager.h"
#include "tests/model/support/ModelFixture.h"
#include "tests/support/ScriptedRandom.h"

namespace SimTest {

// The visitors' pool of one task whose order is "lunch": one pizza.
inline void AddVisitorLunchPool(ModelTest::ModelConfigs& configs) {
  config_game::TaskSystemPool_EntryData& pool =
      *configs.flowGrades[0].mutable_taskspool()->add_entries();
  pool.add_grouptypeids("Visitors");
  pool.add_entrytypeids("Regular");
  config_game::TasksEntry& task = *pool.add_tasks();
  task.set_balancevalue(1);
  task.add_subtasks()->mutable_order()->add_ordertypeids("lunch");
  config_game::OrderType& type = configs.orders.emplace_back();
  type.set_ordertypeid("lunch");
  auto* dish = type.add_recipes();
  dish->set_resulttokentypeid("pizza");
  dish->set_counts(1);
  configs.AddRecipe(1, "pizza");
}

class LevelTasksFixture : public ModelTest::ModelFixture {
 protected:
  LevelTasksFixture() { AddVisitorLunchPool(configs); }
  ~LevelTasksFixture() override {
    if (level != nullptr)
      Root().Utils().SetRandomSource(nullptr);
  }

  void StartLevel() {
    Load();
    CreateModel();
    ApplyAndFlush(doc);
    level = &scene.CreateObject("level").AddComponent<BM_LevelManager>();
    level->InitOrders();
    Root().Utils().SetRandomSource(&draws);
  }

  Engine::Scene& scene = rt.Scenes().ActiveScene();
  BM_LevelManager* level = nullptr;
  TestSupport::ScriptedRandom draws;
  pdata::PDataGameBase doc;
};

}  // namespace SimTest
