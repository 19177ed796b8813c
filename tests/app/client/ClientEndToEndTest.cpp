// The client from start to play on the bundled content (baked by the build
// into GAME_CONTENT_DIR), offline, on manual clocks.
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "client_configs_crc/client_saved_pdata.pb.h"
#include "pdata/pdata_game_base.pb.h"
#include "tavrel/tavrel.pb.h"

#include "app/client/ScriptedSession.h"
#include "app/states/AppState_Lobby.h"
#include "engine/platform/Random.h"
#include "model/inventory/BM_InvTokenPackage.h"
#include "model/inventory/BM_Inventory.h"
#include "model/state/GameModelsRoot.h"
#include "requests/Requester.h"
#include "requests/transports/INetTransport.h"
#include "schemas/support/MessageEquality.h"
#include "schemas/support/MessageJson.h"
#include "shell/settings/AppSettings.h"
#include "tests/app/client/support/ClientTestBed.h"
#include "tests/shell/support/ShellTestRuntime.h"

namespace {

using ClientTest::Journal;
using ClientTest::Lines;
using CoreGame::App::ScriptedSession;

// The game-base document of a saved file, as the offline transport wrote it.
pdata::PDataGameBase ReadSavedGameBase(const std::filesystem::path& file) {
  client_configs_crc::ClientSavedPdata saved;
  pdata::PDataGameBase document;
  EXPECT_TRUE(SchemaSupport::FromJson(ShellTest::ShellTestRuntime::Read(file), saved)) << file;
  EXPECT_TRUE(SchemaSupport::FromJson(saved.pdatastream(), document)) << file;
  return document;
}

class ClientEndToEnd : public ClientTest::ClientTestBed {
 protected:
  ClientEndToEnd() : ClientTestBed("e2e") {}
};

TEST_F(ClientEndToEnd, StartsThroughAllTenLoadingStepsOnTheBundledContent) {
  auto client = Make();
  ASSERT_TRUE(client->StepUntilLoaded(60)) << out.str();
  const Journal lines = Lines(out.str());
  const Journal expected{
      "loading 1/10: Connect (id 0)",          "loading 2/10: PrepareResources (id 1)",
      "loading 3/10: LoadConfigs (id 2)",      "loading 4/10: LoadPdata (id 3)",
      "loading 5/10: LoadLocalization (id 4)", "loading 6/10: LoadStatic (id 5)",
      "loading 7/10: LoadDynamic (id 6)",      "loading 8/10: WipeCompensation (id 9)",
      "loading 9/10: PrivacyPolicy (id 8)",    "loading 10/10: LoadScripts (id 7)"};
  Journal steps;
  for (const std::string& line : lines) {
    if (line.rfind("loading ", 0) == 0)
      steps.push_back(line);
  }
  EXPECT_EQ(steps, expected);
  EXPECT_EQ(lines.back().rfind("loaded 10/10 after ", 0), 0u) << lines.back();
  EXPECT_TRUE(desyncs.empty());
  EXPECT_TRUE(Errors().empty()) << ::testing::PrintToString(Errors());
  // The main part made the model from the new profile.
  ASSERT_NE(client->Lobby().LastValidPDataBase(), nullptr);
  EXPECT_GT(client->Lobby().LastValidPDataBase()->environments().placedobjects_size(), 0);
  // The client lets the engine open its store page (the update alert's button).
  Engine::Application::ResetRecords();
  EXPECT_TRUE(Engine::Application::OpenURL(CoreGame::AppSettings::AppStoreURL()));
  Engine::Application::ResetRecords();
}

// The seed is written out first, and a second run on it draws the same
// values from the engine's random source through loading and after it.
TEST_F(ClientEndToEnd, ASeedMakesTheEngineRandomSourceRepeatable) {
  const auto run = [this](uint64_t seed) {
    out.str("");
    std::vector<uint64_t> draws;
    {
      auto client = Make(seed);
      EXPECT_EQ(Lines(out.str()).front(), "random seed " + std::to_string(seed));
      EXPECT_TRUE(client->StepUntilLoaded(60)) << out.str();
      for (int i = 0; i < 4; ++i)
        draws.push_back(Engine::Random::Source().NextU64());
    }
    // The next run starts on a new profile again.
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    return draws;
  };
  const std::vector<uint64_t> first = run(42);
  EXPECT_EQ(run(42), first);
  EXPECT_NE(run(43), first);
}

TEST_F(ClientEndToEnd, EveryRequestOfTheSessionIsPredictedAndTheFakeServerAgrees) {
  auto client = Make();
  ASSERT_TRUE(client->StepUntilLoaded(60));
  ScriptedSession session(*client);
  ASSERT_TRUE(session.Run(1200)) << out.str();

  Journal types;
  for (const auto& result : session.Results()) {
    EXPECT_TRUE(result.Succeeded()) << result.action;
    types.push_back(result.action);
  }
  // The starting chest is taken in the lootbox the main screen offers.
  EXPECT_NE(out.str().find("player: lootbox: "), std::string::npos) << out.str();
  EXPECT_NE(std::find(types.begin(), types.end(), "open the event"), types.end());
  // The player went the whole road of one order through the model.
  Journal requests;
  for (const auto& step : session.Player().Steps())
    requests.push_back(step.requestType);
  for (const char* type :
       {"AcceptTaskRequest", "UseEnvObjRequest", "StartCookingRequest", "CompleteSubTaskRequest"})
    EXPECT_NE(std::find(requests.begin(), requests.end(), type), requests.end()) << type;
  EXPECT_EQ(session.Player().ServedOrders(), 1);
  EXPECT_TRUE(session.Player().Problems().empty());
  EXPECT_EQ(types.front().rfind("accept task ", 0), 0u) << types.front();
  EXPECT_TRUE(desyncs.empty()) << ::testing::PrintToString(desyncs);
  for (const auto& e : capture.Events()) {
    EXPECT_EQ(e.Msg().find("Missmatch error"), std::string::npos) << e.Msg();
    EXPECT_EQ(e.Msg().find("Pdata hash mistmatch"), std::string::npos) << e.Msg();
  }
  // Every prediction was confirmed: no record is left waiting.
  EXPECT_EQ(client->Lobby().RequestRoad().PendingPredictionCount(), 0u);

  // The save holds the fake server's confirmed document.
  const pdata::PDataGameBase saved = ReadSavedGameBase(data / "Offline" / "pdata.json");
  const pdata::PDataGameBase* server = client->Lobby().NetTransport()->PdataGameBase();
  ASSERT_NE(server, nullptr);
  EXPECT_TRUE(SchemaSupport::MessagesEqual(saved, *server));
  EXPECT_FALSE(saved.eventsprogress().activeevents().empty());
  EXPECT_TRUE(Errors().empty()) << ::testing::PrintToString(Errors());
}

// A client started after another in one process follows its own documents:
// the model's containers made where the first client's were are updated
// (the served dish leaves the hand), not taken for the old ones.
TEST_F(ClientEndToEnd, ASecondClientInOneProcessServesAsTheFirstDid) {
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    {
      auto client = Make();
      ASSERT_TRUE(client->StepUntilLoaded(60));
      ScriptedSession::Options options;
      options.openChestAndEvent = false;
      ScriptedSession session(*client, options);
      ASSERT_TRUE(session.Run(1200)) << out.str();
      EXPECT_EQ(session.Player().ServedOrders(), 1);
      EXPECT_TRUE(GameModels::GameModelsRoot::BmInventory()
                      .TokenPackage()
                      .Value()
                      ->CookingItems()
                      .Elements()
                      .empty());
    }
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
  }
  EXPECT_TRUE(desyncs.empty());
}

TEST_F(ClientEndToEnd, AKillBetweenTwoRequestsRestartsFromTheLastSavedState) {
  const std::filesystem::path marker = data / "accepted-task";
  const pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    // The killed run: a visitor accepted and confirmed, then a request
    // predicted but not yet answered when the process dies.
    auto client = Make();
    if (!client->StepUntilLoaded(60))
      _exit(2);
    ScriptedSession session(*client);
    const auto& steps = session.Player().Steps();
    if (!session.PlayUntil([&] { return !steps.empty() && steps[0].localDone; }, 600) ||
        !client->StepUntilIdle(600) || !steps[0].Succeeded())
      _exit(3);
    const auto* document = client->Lobby().LastValidPDataBase();
    std::ofstream(marker) << document->hand().items_size();
    auto request = std::make_unique<tavrel::UseEnvObjRequest>();
    request->set_envobjinvid(document->environments().placedobjects(0).envobjinvid());
    CoreGame::Requests::Requester::Instance()->Add(
        std::unique_ptr<const google::protobuf::Message>(std::move(request)));
    client->Step();
    if (client->Lobby().LastValidPDataBase()->hand().items_size() != 1)
      _exit(4);
    kill(getpid(), SIGKILL);
    _exit(5);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << "child exit " << WEXITSTATUS(status);
  ASSERT_EQ(WTERMSIG(status), SIGKILL);
  ASSERT_TRUE(std::filesystem::exists(marker));

  auto client = Make();
  ASSERT_TRUE(client->StepUntilLoaded(60)) << out.str();
  const pdata::PDataGameBase& document = *client->Lobby().LastValidPDataBase();
  // The accepted visitor is there; the unanswered use of the oven is not.
  bool accepted = false;
  for (const auto& group : document.visitortasksprogress().groupsdata()) {
    for (const auto& entry : group.groupentries()) {
      for (const auto& task : entry.tasksprogress().runningtasks())
        accepted = accepted || task.isaccepted();
    }
  }
  EXPECT_TRUE(accepted);
  EXPECT_EQ(document.hand().items_size(), 0);
  EXPECT_TRUE(desyncs.empty());

  // The game goes on from there.
  ScriptedSession session(*client);
  EXPECT_TRUE(session.Run(1200)) << out.str();
  EXPECT_TRUE(desyncs.empty());
}

TEST_F(ClientEndToEnd, ASaveThatCannotBeReadIsKeptAsideAndANewProfileStarts) {
  const std::filesystem::path offline = data / "Offline";
  std::filesystem::create_directories(offline);
  const std::string broken = "{\"version\": 17, \"PdataStream\": \"{not json";
  std::ofstream(offline / "pdata.json") << broken;
  std::ofstream(offline / "pdataShared.json") << "{}";

  auto client = Make();
  ASSERT_TRUE(client->StepUntilLoaded(60)) << out.str();
  client->StepUntilIdle(120);

  std::vector<std::filesystem::path> aside;
  for (const auto& item : std::filesystem::directory_iterator(offline)) {
    if (item.path().filename().string().rfind("pdata.json.unreadable-", 0) == 0)
      aside.push_back(item.path());
  }
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(ShellTest::ShellTestRuntime::Read(aside[0]), broken) << "kept as it was";
  // The new profile is saved beside it.
  EXPECT_TRUE(ReadSavedGameBase(offline / "pdata.json").has_environments());
  bool logged = false;
  for (const auto& e : capture.EventsOf("Transport"))
    logged = logged || e.level == CoreGame::Level::WARN;
  EXPECT_TRUE(logged);
}

TEST_F(ClientEndToEnd, AFileThatCannotBeWrittenIsReportedAndTheRequestStillCompletes) {
  auto client = Make();
  ASSERT_TRUE(client->StepUntilLoaded(60));
  client->StepUntilIdle(120);
  // The save's place taken by a folder: the rename over it fails.
  const std::filesystem::path save = data / "Offline" / "pdata.json";
  std::filesystem::remove(save);
  std::filesystem::create_directories(save / "blocked");
  capture.Appender().Clear();

  ScriptedSession session(*client);
  const auto& steps = session.Player().Steps();
  ASSERT_TRUE(session.PlayUntil([&] { return !steps.empty() && steps[0].answered; }, 600))
      << out.str();
  EXPECT_TRUE(steps[0].Succeeded());
  bool reported = false;
  for (const auto& e : capture.EventsOf("Transport"))
    reported = reported || e.level >= CoreGame::Level::ERROR;
  EXPECT_TRUE(reported);
  EXPECT_TRUE(desyncs.empty());
}

}  // namespace
