// The sample content's trees walked through the real behaviour, factory and
// actions: a cook at a stove, a guest leaving through the entrance.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/scene/Transform.h"
#include "model/state/BM_Productions.h"
#include "simulation/SimulationStaticData.h"
#include "simulation/ai/BM_Interaction.h"
#include "simulation/ai/BM_InteractionBehaviour.h"
#include "simulation/ai/BM_SimpleItem.h"
#include "simulation/ai/IBM_StoveInteractionObject.h"
#include "simulation/ai/SD_ActionTreesData.h"
#include "simulation/ai/tasks/BM_LevelEntranceTask.h"
#include "simulation/ai/tasks/BM_MoveToTask.h"
#include "simulation/ai/tasks/BM_StartProductionTask.h"
#include "tests/model/support/ModelFixture.h"
#include "tests/simulation/support/AiFakes.h"
#include "tests/simulation/support/TestOrder.h"
#include "tests/support/SourceFiles.h"

namespace {

using namespace GameModels::Base::Level::AI::Tasks;
using ::testing::ElementsAre;

class Stove : public SimTest::FakeInteractionObject, public IBM_StoveInteractionObject {
 public:
  void StartProduction(const std::string& dish,
                       GameModels::IBM_Order& order,
                       uint32_t count) override {
    journal.push_back("StartProduction " + dish + " " +
                      std::to_string(order.OrderGameCycleUniqueId()) + " " + std::to_string(count));
  }
};

class SampleTreesTest : public ModelTest::ModelFixture {
 protected:
  SampleTreesTest() : ModelTest::ModelFixture(TestSupport::ContentResources()) {
    configs.AddToken("dough", config_game::TokenGroupID_Ingredient);
    configs.AddRecipe(1, "pizza", {"dough"});
    InstallSimulationStaticData();
    Load();
    CreateModel();
    BM_InteractionBehaviour::Install();
    user.objectTypeId = "Cook";
    user.sceneNode = &body;
    user.navAgent = &agent;
    user.visualController = &visual;
    use.usePoint = &point;  // the cook stands on it already
  }
  ~SampleTreesTest() override {
    BM_Interaction::SetBehaviourMaker(nullptr);
    UninstallSimulationStaticData();
  }
  // Runs the behaviour until it completes, at most `frames` frames.
  void Run(IBM_Behaviour& behaviour, int frames) {
    for (int i = 0; i < frames && !behaviour.IsCompleted(); ++i)
      behaviour.Update(0.1f);
  }

  Engine::Scene& scene = rt.Scenes().ActiveScene();
  Engine::SceneObject& point = scene.CreateObject("UsePoint");
  Engine::SceneObject& body = scene.CreateObject("Cook");
  SimTest::FakeLevelManager level;
  SimTest::FakeCharacter user;
  std::vector<std::string> moves;
  SimTest::FakeNavigationAgent agent{moves};
  std::vector<std::string> shown;
  SimTest::FakeVisualController visual{shown};
  BM_Interaction use;
};

TEST_F(SampleTreesTest, ACookAtTheStoveWalksLooksAndStartsTheDish) {
  Stove stove;
  use.behavioursInfo = {{"StartProduction", "CookAtStove", "", {"Cook"}}};
  use.Init(stove);
  SimTest::TestOrder order;
  auto dough = std::make_shared<BM_OrderedItem>("dough", 7u);
  user.AddToInventory(dough, 1);
  BM_StartProductionTask task(
      "StartProduction", &stove, CoreGame::WeakRef<GameModels::IBM_Order>(&order),
      CoreGame::WeakRef<GameModels::BM_Recipe>(Root().Productions().TryFindRecipe(1)), {dough});
  auto behaviour = use.Use(user, task, false);
  ASSERT_NE(behaviour, nullptr);
  Run(*behaviour, 20);
  EXPECT_TRUE(behaviour->IsCompleted());
  EXPECT_THAT(stove.journal, ElementsAre("StartProduction pizza 7 1"));
  EXPECT_TRUE(task.IsComplete());
  EXPECT_EQ(task.CompletedResult(), eResult::Successful);
  EXPECT_FALSE(user.HasInInventory(*dough, 1));
}

TEST_F(SampleTreesTest, ALeavingGuestPassesTheEntranceAndCompletesItsTask) {
  SimTest::FakeInteractionObject door;  // in no area: going out always passes
  use.behavioursInfo = {{"GoOutside", "LeaveLevel", "", {"Cook"}}};
  use.Init(door);
  BM_LevelEntranceTask leave("GoOutside", nullptr);
  auto behaviour = use.Use(user, leave, false);
  ASSERT_NE(behaviour, nullptr);
  // The goal's next task is pursued only once the tree is over: it ends on
  // the update after the entrance completed the task, the frame in which the
  // goal's next task is first looked for.
  for (int frame = 0; frame < 20 && !leave.IsComplete(); ++frame) {
    EXPECT_FALSE(behaviour->IsCompleted());
    behaviour->Update(0.1f);
  }
  ASSERT_TRUE(leave.IsComplete());
  behaviour->Update(0.1f);
  EXPECT_TRUE(behaviour->IsCompleted());
  EXPECT_FALSE(behaviour->IsBreaked());
  EXPECT_TRUE(leave.IsComplete());
  EXPECT_EQ(leave.CompletedResult(), eResult::Successful);
}

// The walk away is a despawn goal's last task: its tree stays on a simple
// action without a duration, which never ends by itself, until the goal's
// end despawns the guest and so resets the behaviour.
TEST_F(SampleTreesTest, AGuestWalkingAwayStaysUntilItsGoalEndsTheTree) {
  SimTest::FakeInteractionObject street;
  use.behavioursInfo = {{"GoAway", "GoAway", "", {"Cook"}}};
  use.Init(street);
  BM_MoveToTask away("GoAway", nullptr, body.GetTransform().Position());
  auto behaviour = use.Use(user, away, false);
  ASSERT_NE(behaviour, nullptr);
  Run(*behaviour, 200);
  EXPECT_TRUE(away.IsComplete());
  EXPECT_EQ(away.CompletedResult(), eResult::Successful);
  EXPECT_FALSE(behaviour->IsCompleted());
  EXPECT_EQ(behaviour->CurrentActionInfo(), "BM_SimpleAction \nObjTypeID: " + street.TypeId());
  behaviour->Reset();
  EXPECT_TRUE(behaviour->IsCompleted());
  EXPECT_FALSE(behaviour->IsBreaked());
}

// A reload reads the trees again while characters still run theirs: a
// running behaviour keeps the trees it started from, which go once it ends.
TEST_F(SampleTreesTest, ARunningTreeOutlivesARereadOfTheTrees) {
  using GameModels::Base::Level::AI::Behaviours::StaticData::SD_ActionTreesData;
  SimTest::FakeInteractionObject door;
  use.behavioursInfo = {{"GoOutside", "LeaveLevel", "", {"Cook"}}};
  use.Init(door);
  BM_LevelEntranceTask leave("GoOutside", nullptr);
  auto behaviour = use.Use(user, leave, false);
  ASSERT_NE(behaviour, nullptr);
  const std::weak_ptr<
      const Engine::DataMap<GameModels::Base::Level::AI::Behaviours::StaticData::SD_ActionTree>>
      started = SD_ActionTreesData::Hold();
  SD_ActionTreesData::ReadFile();
  EXPECT_NE(SD_ActionTreesData::Hold(), started.lock());
  EXPECT_FALSE(started.expired());
  Run(*behaviour, 20);
  EXPECT_TRUE(behaviour->IsCompleted());
  EXPECT_TRUE(leave.IsComplete());
  behaviour.reset();
  EXPECT_TRUE(started.expired());
}

}  // namespace
