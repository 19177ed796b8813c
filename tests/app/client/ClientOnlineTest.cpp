// The client online, on the bundled content, against the network layer's
// loopback back end: it signs in, loads the player's profile over the
// WebSocket and completes one request the back end confirms; in this
// process, and as the executable a person starts with --online.
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "groups/groups.pb.h"
#include "pdata/pdata_game_base.pb.h"
#include "pdata/pdata_shared.pb.h"
#include "profiles/profiles.pb.h"
#include "tavrel/tavrel.pb.h"

#include "app/client/ClientApp.h"
#include "app/states/AppState_Lobby.h"
#include "engine/assets/Prefs.h"
#include "engine/platform/Clock.h"
#include "net/facade/Kelvra.h"
#include "requests/transports/INetTransport.h"
#include "tests/net/support/LoopbackFixture.h"
#include "tests/shell/support/ShellTestRuntime.h"

#ifndef GAME_CONTENT_DIR
#error "the end-to-end tests need the baked content"
#endif
#ifndef GAME_CLIENT_EXECUTABLE
#error "the executable's test needs the client's path"
#endif

extern char** environ;

namespace {

using CoreGame::App::AppState;
using CoreGame::App::ClientApp;
using CoreGame::App::ClientOptions;
using NetTest::RpcAnswer;

class ClientOnline : public NetTest::LoopbackFixture {
 protected:
  ClientOnline() : root(ShellTest::FreshTempDir("online")) {}
  ~ClientOnline() override {
    client.reset();
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }

  ClientOptions Options(const std::string& folder) {
    ClientOptions options;
    options.contentRoot = GAME_CONTENT_DIR;
    options.dataFolder = root / folder;
    options.out = &out;
    options.clock = &clock;
    return options;
  }

  // The player's documents, as a first offline run made them.
  void MakeProfileOffline() {
    Engine::ManualRealtimeClock realtime;
    Engine::Time::RealtimeScoped scope(realtime);
    ClientOptions options = Options("offline");
    options.realtime = &realtime;
    options.transportType = 0;
    ClientApp offline(options);
    ASSERT_TRUE(offline.StepUntilLoaded(60));
    ASSERT_TRUE(offline.StepUntilIdle(120));
    base = *offline.Lobby().NetTransport()->PdataGameBase();
    shared = *offline.Lobby().NetTransport()->PdataShared();
  }

  // The back end signs the device in and serves the documents; the player
  // has not agreed to the privacy policy yet, so loading sends the
  // agreement, predicted locally and confirmed here (counted in agreements).
  void ServeProfile() {
    shared.mutable_settings()->mutable_gdprdata()->set_agreement(false);
    backEnd->EnableAuth();
    backEnd->OnRpc("profiles/GetProfile", [this](const events::Event&) {
      profiles::GetProfileResponse answer;
      auto& entry = (*answer.mutable_profiles())[1];
      entry.set_version(3);
      entry.set_payload(shared.SerializeAsString());
      return RpcAnswer{200, answer.SerializeAsString(), {}, NetTest::RpcFault::None};
    });
    backEnd->OnRpc("tavrel/GetProfile", [this](const events::Event&) {
      tavrel::GetProfileResponse answer;
      auto& entry = (*answer.mutable_profiles())[2];
      entry.set_version(41);
      entry.set_payload(base.SerializeAsString());
      return RpcAnswer{200, answer.SerializeAsString(), {}, NetTest::RpcFault::None};
    });
    backEnd->OnRpc("groups/GroupsSelfList", [](const events::Event&) {
      return RpcAnswer{
          200, groups::GroupsSelfListResponse().SerializeAsString(), {}, NetTest::RpcFault::None};
    });
    backEnd->OnRpc("profiles/AgreeWithGDPR", [this](const events::Event&) {
      ++agreements;
      return RpcAnswer{
          200, profiles::AgreeWithGDPRResponse().SerializeAsString(), {}, NetTest::RpcFault::None};
    });
  }

  std::filesystem::path root;
  std::ostringstream out;
  std::atomic<int> agreements{0};
  pdata::PDataGameBase base;
  pdata::PDataShared shared;
  std::unique_ptr<ClientApp> client;
};

TEST_F(ClientOnline, SignsInLoadsTheProfileAndCompletesARequestTheBackEndConfirms) {
  MakeProfileOffline();
  ASSERT_FALSE(HasFailure());
  ServeProfile();

  std::vector<std::string> desyncs;
  CoreGame::WeakCallbacksStorage listeners;
  ClientOptions options = Options("online");
  // The client's own network services, on the back end's address.
  options.serverUrl = backEnd->BaseUrl();
  client = std::make_unique<ClientApp>(options);
  AppState::StatePrepareToDesyncEvent().AddListener(
      listeners, [&](CoreGame::AppState*, CoreGame::eDesyncStateReason reason) {
        desyncs.push_back(std::string(CoreGame::ToString(reason)));
      });

  const auto step = [&] { client->Step(); };
  ASSERT_TRUE(Pump([&] { return client->IsLoaded(); }, step)) << out.str();
  ASSERT_TRUE(Pump([&] { return agreements == 1 && client->IsIdle(); }, step)) << out.str();

  EXPECT_TRUE(desyncs.empty()) << ::testing::PrintToString(desyncs);
  auto& lobby = client->Lobby();
  ASSERT_NE(lobby.LastValidPDataBase(), nullptr);
  EXPECT_EQ(lobby.LastValidPDataBase()->environments().placedobjects_size(),
            base.environments().placedobjects_size());
  EXPECT_TRUE(lobby.LastValidPDataShared()->settings().gdprdata().agreement());
  EXPECT_EQ(lobby.RequestRoad().PendingPredictionCount(), 0u);
  ASSERT_FALSE(backEnd->Handshakes().empty());
}

// What a run of the client executable wrote and how it ended.
struct ExecutableRun {
  bool ended = false;  // false: killed at the time limit
  int exitCode = -1;
  std::string output;  // stdout and stderr together
};

// Runs the client executable with `args`, killing it once `limit` passed.
ExecutableRun RunClientExecutable(const std::vector<std::string>& args,
                                  const std::filesystem::path& outputFile,
                                  std::chrono::seconds limit) {
  std::vector<std::string> words = {GAME_CLIENT_EXECUTABLE};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& word : words)
    argv.push_back(word.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outputFile.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  pid_t pid = -1;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ExecutableRun run;
  if (spawned != 0)
    return run;
  const auto end = std::chrono::steady_clock::now() + limit;
  int status = 0;
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() >= end) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  run.ended = WIFEXITED(status);
  run.exitCode = run.ended ? WEXITSTATUS(status) : -1;
  std::ifstream file(outputFile);
  run.output.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  return run;
}

size_t Occurrences(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
    ++count;
  return count;
}

TEST_F(ClientOnline, TheExecutableGoesOnlineSignsInLoadsAndHasItsAgreementConfirmed) {
  MakeProfileOffline();
  ASSERT_FALSE(HasFailure());
  ServeProfile();

  const std::filesystem::path data = root / "executable";
  const ExecutableRun run =
      RunClientExecutable({"--online", backEnd->BaseUrl(), "--data", data.string()},
                          root / "executable.log", std::chrono::seconds(60));
  ASSERT_TRUE(run.ended) << "killed at the time limit:\n" << run.output;
  EXPECT_EQ(run.exitCode, 0) << run.output;

  // Signed in (registered, then the socket opened with the session token).
  EXPECT_EQ(backEnd->HttpRequestsTo("/auth/register").size(), 1u) << run.output;
  ASSERT_FALSE(backEnd->Handshakes().empty());
  const std::string token = backEnd->Handshakes()[0].Header("Authorization");
  EXPECT_FALSE(token.empty());
  // One loading pass, and the agreement sent once and confirmed: a
  // prediction the back end did not confirm would have started another.
  EXPECT_EQ(Occurrences(run.output, "\nloaded "), 1u) << run.output;
  EXPECT_EQ(Occurrences(run.output, "desync:"), 0u) << run.output;
  EXPECT_EQ(agreements, 1);
  EXPECT_NE(run.output.find("client: stopped after"), std::string::npos) << run.output;

  // The session's credentials are kept in a private file and never written out.
  const std::filesystem::path prefs = data / Engine::Prefs::kFileName;
  ASSERT_TRUE(std::filesystem::exists(prefs));
  EXPECT_EQ(std::filesystem::status(prefs).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  std::ifstream file(prefs);
  const std::string stored((std::istreambuf_iterator<char>(file)),
                           std::istreambuf_iterator<char>());
  EXPECT_NE(stored.find(token), std::string::npos);
  EXPECT_EQ(run.output.find(token), std::string::npos);
  // Nor in any other file of the data folder (the log file among them).
  for (const auto& entry : std::filesystem::recursive_directory_iterator(data)) {
    if (!entry.is_regular_file() || entry.path() == prefs)
      continue;
    std::ifstream other(entry.path(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(other)),
                            std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes.find(token), std::string::npos) << entry.path();
  }
}

}  // namespace
