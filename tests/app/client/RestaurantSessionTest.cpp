// The sample restaurant played for a while: the scripted player serves the
// customers through the model while the level runs, seeded, on the manual
// clock (simulated time, never wall time).
#include <algorithm>
#include <cstdint>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "pdata/pdata_game_base.pb.h"
#include "tavrel/tavrel.pb.h"

#include "app/client/ClientApp.h"
#include "app/client/ScriptedSession.h"
#include "app/states/AppState_Lobby.h"
#include "engine/navigation/PathfindingService.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "model/state/BM_Narrative.h"
#include "model/state/BM_Root.h"
#include "model/state/GameModelsRoot.h"
#include "requests/Requester.h"
#include "simulation/ai/BM_Goal.h"
#include "simulation/ai/actions/BM_MoveAction.h"
#include "simulation/level/BM_CharacterSpawnGroup_Generating.h"
#include "simulation/level/BM_CharacterSpawn_UserGroupRandomizer.h"
#include "simulation/level/BM_CharacterSpawner.h"
#include "simulation/level/BM_LevelManager.h"
#include "tests/app/client/support/AskedOrders.h"
#include "tests/app/client/support/ClientTestBed.h"

namespace {

using ClientTest::Journal;
using ClientTest::Lines;
using CoreGame::App::ClientApp;
using CoreGame::App::ScriptedSession;

constexpr int cFramesPerMinute = 60 * 60;

size_t CountObjects(const Engine::SceneObject& object) {
  size_t n = 1;
  for (size_t i = 0; i < object.ChildCount(); ++i)
    n += CountObjects(object.Child(i));
  return n;
}

// Every scene object of every loaded scene, inactive (pooled) ones too.
size_t LiveObjects(ClientApp& client) {
  Engine::SceneManager& scenes = client.Runtime().Scenes();
  size_t n = 0;
  const auto count = [&](const Engine::Scene& scene) {
    for (size_t i = 0; i < scene.RootCount(); ++i)
      n += CountObjects(scene.Root(i));
  };
  for (size_t i = 0; i < scenes.SceneCount(); ++i)
    count(scenes.GetSceneAt(i));
  count(scenes.PersistentScene());
  return n;
}

class RestaurantSession : public ClientTest::ClientTestBed {
 protected:
  RestaurantSession() : ClientTestBed("restaurant-session") {}

  // A session with no end of its own: it serves whoever comes.
  static ScriptedSession::Options Open() {
    ScriptedSession::Options options;
    options.orders = 1 << 20;
    options.openChestAndEvent = false;
    return options;
  }

  // The client's whole output of `minutes` simulated minutes on `seed`,
  // a new profile each time.
  std::string Journal(uint64_t seed, int minutes) {
    NewProfile();
    auto client = Make(seed);
    EXPECT_TRUE(client->StepUntilLoaded(60));
    ScriptedSession session(*client, Open());
    session.PlayUntil([] { return false; }, minutes * cFramesPerMinute);
    EXPECT_GT(session.Player().ServedDishes(), 0);
    return out.str();
  }
};

// Customers walk in from the street, sit, ask for their order; the player
// serves only those who ask, cooking each dish through the model, every
// request predicted and confirmed by the fake server; the customers eat and
// leave again, and those who found no seat wait and sit as seats free.
TEST_F(RestaurantSession, CustomersComeSitOrderAreServedEatAndLeave) {
  auto client = Make(uint64_t{9});
  ASSERT_TRUE(client->StepUntilLoaded(60)) << out.str();
  ScriptedSession::Options options = Open();
  options.onlyAskingCustomers = true;
  ScriptedSession session(*client, options);
  using Stage = CoreGame::App::RestaurantRoadLog::Stage;
  const auto& roads = session.Roads();
  session.PlayUntil([&] { return roads.Count(Stage::Left) >= 6; }, 10 * cFramesPerMinute);

  const auto whole = [](const CoreGame::App::RestaurantRoadLog::Road& road) {
    for (Stage stage :
         {Stage::Spawned, Stage::Seated, Stage::Ordered, Stage::Served, Stage::Eating, Stage::Left})
      if (!road.Has(stage))
        return false;
    return true;
  };
  const auto served = std::count_if(roads.Roads().begin(), roads.Roads().end(), whole);
  EXPECT_GE(served, 2) << out.str();
  // Every order the player served was one a seated customer asked for.
  for (const auto& step : session.Player().Steps()) {
    if (step.requestType != "AcceptTaskRequest")
      continue;
    const auto asked = std::find_if(roads.Roads().begin(), roads.Roads().end(), [&](const auto& r) {
      return r.taskInvId == step.taskInvId && r.Has(Stage::Ordered);
    });
    EXPECT_NE(asked, roads.Roads().end()) << step.action;
  }
  // The sample's two tables seat four: more sat, so seats freed and were
  // taken again by those who waited.
  EXPECT_GT(roads.Count(Stage::Seated), 4) << out.str();
  for (const auto& step : session.Player().Steps()) {
    if (step.answered) {
      EXPECT_EQ(step.serverCode, 200) << step.action;
    }
  }
  EXPECT_TRUE(desyncs.empty()) << ::testing::PrintToString(desyncs);
  EXPECT_NE(out.str().find("): left, earned gold "), std::string::npos) << out.str();
  // Every text the session showed had an English text, and nothing failed.
  std::vector<std::string> missingTexts;
  for (const auto& e : capture.Events())
    if (e.Msg().find("haven't text_key") != std::string::npos)
      missingTexts.push_back(e.Msg());
  EXPECT_TRUE(missingTexts.empty()) << ::testing::PrintToString(missingTexts);
  EXPECT_TRUE(Errors().empty()) << ::testing::PrintToString(Errors());
}

// Once no more customers may come (as a story scene would ask), those inside
// are served, eat and leave, and the level holds no customer's spawn unit,
// goal or path request any more.
TEST_F(RestaurantSession, WhenNoMoreMayComeEveryoneLeavesAndNothingIsHeld) {
  auto client = Make(uint64_t{9});
  ASSERT_TRUE(client->StepUntilLoaded(60)) << out.str();
  ScriptedSession::Options options = Open();
  options.onlyAskingCustomers = true;
  ScriptedSession session(*client, options);
  using Stage = CoreGame::App::RestaurantRoadLog::Stage;
  const auto& roads = session.Roads();
  session.PlayUntil([&] { return roads.Count(Stage::Seated) >= 2; }, 5 * cFramesPerMinute);
  ASSERT_GE(roads.Count(Stage::Seated), 2) << out.str();
  GameModels::BM_Narrative* narrative = GameModels::GameModelsRoot::BaseRoot().Narrative();
  ASSERT_NE(narrative, nullptr);
  narrative->SetCustomersSpawnState(true);
  ASSERT_TRUE(BM_LevelManager::IsAlive());
  const BM_CharacterSpawner* spawner = BM_LevelManager::Instance().CharacterSpawner();
  ASSERT_NE(spawner, nullptr);
  const auto& customers = spawner->CustomersSpawnGroup();
  const auto anyHeld = [&] {
    for (const auto& spawnData : customers.AllSpawnDatas())
      if (spawnData->IsSpawned() || spawnData->IsSpawnInProccess())
        return true;
    return false;
  };
  ASSERT_TRUE(
      session.PlayUntil([&] { return roads.OnScene() == 0 && !anyHeld(); }, 15 * cFramesPerMinute))
      << out.str();
  // Some frames for the last goals and paths to be let go.
  session.PlayUntil([] { return false; }, 120);
  EXPECT_TRUE(customers.SpawnedDatas().empty());
  EXPECT_EQ(customers.LeavingCount(), 0u);
  EXPECT_EQ(client->Runtime().Pathfinding().QueuedPaths(), 0u);
  for (const auto& goal : BM_LevelManager::Instance().Goals())
    EXPECT_NE(goal->AvailableForRole(), eRole::Customer) << goal->DebugInfo();
  // Every look the leaving customers wore is free again.
  const BM_CharacterSpawn_UserGroupRandomizer* looks =
      BM_LevelManager::Instance().UserGroupRandomizer();
  ASSERT_NE(looks, nullptr);
  ASSERT_GT(looks->Groups().groups_size(), 0);
  for (int group = 0; group < looks->Groups().groups_size(); ++group)
    EXPECT_EQ(looks->FreeCount(static_cast<size_t>(group)),
              static_cast<size_t>(looks->Groups().groups(group).prefabnames_size()))
        << looks->Groups().groups(group).nametypeid();
  EXPECT_EQ(roads.Count(Stage::Left), static_cast<int32_t>(roads.Roads().size()));
  EXPECT_TRUE(desyncs.empty()) << ::testing::PrintToString(desyncs);
}

// Two cheeses fit no dish: the player empties the hand before it cooks,
// then serves as usual.
TEST_F(RestaurantSession, AHandHoldingWhatNoDishUsesIsEmptiedFirst) {
  auto client = Make(uint64_t{3});
  ASSERT_TRUE(client->StepUntilLoaded(60)) << out.str();
  ClientTest::RemoveCookHand(*client);
  uint32_t cheeseBox = 0;
  for (const auto& object : client->Lobby().LastValidPDataBase()->environments().placedobjects()) {
    if (object.envobjtypeid() == "cheese_box")
      cheeseBox = object.envobjinvid();
  }
  ASSERT_NE(cheeseBox, 0u);
  for (int i = 0; i < 2; ++i) {
    tavrel::UseEnvObjRequest use;
    use.set_envobjinvid(cheeseBox);
    CoreGame::Requests::Requester::Instance()->Add(std::move(use));
    ASSERT_TRUE(client->StepUntilIdle(120));
  }
  ASSERT_EQ(client->Lobby().LastValidPDataBase()->hand().items_size(), 2);

  ScriptedSession::Options options;
  options.openChestAndEvent = false;
  ScriptedSession session(*client, options);
  ASSERT_TRUE(session.Run(1200)) << out.str();
  std::vector<std::string> requests;
  for (const auto& step : session.Player().Steps())
    requests.push_back(step.requestType);
  ASSERT_GE(requests.size(), 2u);
  // Accepting the order comes first, then the hand is emptied.
  EXPECT_EQ(requests[0], "AcceptTaskRequest");
  EXPECT_EQ(requests[1], "RemoveItemFromHandRequest");
  EXPECT_EQ(std::count(requests.begin(), requests.end(), "RemoveItemFromHandRequest"), 1);
  EXPECT_EQ(session.Player().ServedOrders(), 1);
  // The session's report ends with the orders served.
  EXPECT_NE(out.str().find("\norders served: 1\n"), std::string::npos) << out.str();
  EXPECT_TRUE(desyncs.empty()) << ::testing::PrintToString(desyncs);
}

// Every order accepted costs a unit of energy and the profile starts with
// six: the energy that comes back over time (the lobby's refresher asks for
// it when the next unit is due) lets the player serve on past them.
TEST_F(RestaurantSession, ServingGoesOnPastTheStartingEnergy) {
  auto client = Make(uint64_t{5});
  ASSERT_TRUE(client->StepUntilLoaded(60)) << out.str();
  ScriptedSession session(*client, Open());
  const bool servedMore =
      session.PlayUntil([&] { return session.Player().ServedOrders() > 6; }, 20 * cFramesPerMinute);
  EXPECT_TRUE(servedMore) << session.Player().ServedOrders() << " served; "
                          << ::testing::PrintToString(session.Player().Problems());
  EXPECT_TRUE(desyncs.empty()) << ::testing::PrintToString(desyncs);
}

// One seed played twice from a new profile, once by taps on the screens and
// once through the model: both roads make the same kinds of requests, each
// predicted and confirmed, and serve the same orders.
TEST_F(RestaurantSession, TapsAndTheModelMakeTheSameRequestKindsOnOneSeed) {
  struct Road {
    std::vector<std::string> kinds;
    int32_t served = 0;
  };
  const auto play = [&](bool taps) {
    NewProfile();
    Road road;
    auto client = Make(uint64_t{9});
    EXPECT_TRUE(client->StepUntilLoaded(60));
    ScriptedSession session(*client, ClientTest::FourAskedOrders(taps));
    EXPECT_TRUE(session.Run(5 * cFramesPerMinute)) << out.str();
    for (const auto& step : session.Player().Steps()) {
      road.kinds.push_back(step.requestType);
      EXPECT_TRUE(step.Succeeded()) << step.action << "\n" << out.str();
    }
    road.served = session.Player().ServedOrders();
    return road;
  };
  Road tapped = play(true);
  const std::string tapJournal = out.str();
  Road modelled = play(false);
  EXPECT_EQ(tapped.served, 4) << tapJournal;
  EXPECT_EQ(modelled.served, 4);
  // The roads may interleave customers differently; the kinds are the same.
  std::vector<std::string> tappedKinds = tapped.kinds, modelledKinds = modelled.kinds;
  std::sort(tappedKinds.begin(), tappedKinds.end());
  std::sort(modelledKinds.begin(), modelledKinds.end());
  EXPECT_EQ(tappedKinds, modelledKinds) << ::testing::PrintToString(tapped.kinds) << "\n"
                                        << ::testing::PrintToString(modelled.kinds);
  EXPECT_NE(tapJournal.find("player: accept task "), std::string::npos) << tapJournal;
  EXPECT_TRUE(desyncs.empty()) << ::testing::PrintToString(desyncs);
  EXPECT_TRUE(Errors().empty()) << ::testing::PrintToString(Errors());
}

TEST_F(RestaurantSession, TwoRunsWithOneSeedWriteTheSameJournal) {
  const std::string first = Journal(11, 2);
  const std::string second = Journal(11, 2);
  EXPECT_EQ(Lines(second), Lines(first));
  EXPECT_NE(first.find("player: serve "), std::string::npos) << first;
  EXPECT_TRUE(desyncs.empty()) << ::testing::PrintToString(desyncs);
}

// Customers come and go for simulated minutes: what lives on the scenes
// stays level once the restaurant has settled, every request the player
// made was confirmed, and customers left again; how often someone had to be
// teleported out of a jam is counted, and stays rare.
TEST_F(RestaurantSession, ALongerRunStaysLevel) {
  const uint64_t teleportsBefore = BM_MoveAction::StuckTeleportsCount();
  auto client = Make(uint64_t{5});
  ASSERT_TRUE(client->StepUntilLoaded(60)) << out.str();
  ScriptedSession session(*client, Open());
  session.PlayUntil([] { return false; }, 2 * cFramesPerMinute);
  const size_t settled = LiveObjects(*client);
  std::vector<size_t> samples;
  for (int minute = 0; minute < 6; ++minute) {
    session.PlayUntil([] { return false; }, cFramesPerMinute);
    samples.push_back(LiveObjects(*client));
  }
  // Characters come from pools and go back to them: no minute leaves more
  // behind than the busiest one before it could hold.
  const size_t most = *std::max_element(samples.begin(), samples.end());
  EXPECT_LE(most, settled + 64) << ::testing::PrintToString(samples);
  EXPECT_LE(samples.back(), most);

  int32_t answered = 0;
  for (const auto& step : session.Player().Steps()) {
    if (!step.answered)
      continue;
    ++answered;
    EXPECT_EQ(step.serverCode, 200) << step.action;
  }
  EXPECT_GT(answered, 0);
  EXPECT_GT(session.Player().ServedDishes(), 1);
  // How often the stuck fallback had to teleport someone: written to the
  // test's record (and the log) for the reader to follow over time.
  const uint64_t teleports = BM_MoveAction::StuckTeleportsCount() - teleportsBefore;
  RecordProperty("stuck_teleports", std::to_string(teleports));
  RecordProperty("customers", std::to_string(session.Roads().Roads().size()));
  std::cout << "stuck teleports: " << teleports << " for " << session.Roads().Roads().size()
            << " customers in 8 simulated minutes\n";
  // Characters walk their paths: a teleport is a jam the level should not
  // have (a use point off the floor, a move whose agent lost its target).
  EXPECT_LE(teleports, 2u);
  EXPECT_GT(session.Roads().Count(CoreGame::App::RestaurantRoadLog::Stage::Left), 0);
  EXPECT_TRUE(desyncs.empty()) << ::testing::PrintToString(desyncs);
  EXPECT_TRUE(Errors().empty()) << ::testing::PrintToString(Errors());
}

}  // namespace
