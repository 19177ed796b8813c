// The client online for a new player whose shared profile the back end
// sends without its settings (or sends none): the privacy policy's
// agreement is predicted on it and sent once, and the requester logs no
// error; what it does log names the request that failed.
#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "groups/groups.pb.h"
#include "pdata/pdata_game_base.pb.h"
#include "pdata/pdata_shared.pb.h"
#include "profiles/profiles.pb.h"
#include "tavrel/tavrel.pb.h"

#include "app/client/ClientApp.h"
#include "app/client/ScriptedSession.h"
#include "app/states/AppState_Lobby.h"
#include "engine/platform/Clock.h"
#include "requests/transports/INetTransport.h"
#include "shell/logging/LogLibPropertySetterDefault.h"
#include "tests/app/client/support/ServedProfiles.h"
#include "tests/net/support/LoopbackFixture.h"
#include "tests/shell/support/ShellTestRuntime.h"

#ifndef GAME_CONTENT_DIR
#error "the end-to-end tests need the baked content"
#endif

namespace {

using CoreGame::App::ClientApp;
using CoreGame::App::ClientOptions;
using NetTest::RpcAnswer;

class ClientOnlineNewProfile : public NetTest::LoopbackFixture,
                               public ::testing::WithParamInterface<bool> {
 protected:
  ClientOnlineNewProfile() : root(ShellTest::FreshTempDir("online-new-profile")) {}
  ~ClientOnlineNewProfile() override {
    client.reset();
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }

  // The game document of a first offline run; the shared profile sent is
  // an empty one (GetParam) or none at all.
  void Serve() {
    ClientTest::MakeProfileOffline(Options("offline"), base);
    if (HasFatalFailure())
      return;
    static const pdata::PDataShared empty;
    ClientTest::ServeProfiles(*backEnd, {GetParam() ? &empty : nullptr, 1, &base, &agreements});
  }

  ClientOptions Options(const std::string& folder) {
    ClientOptions options;
    options.contentRoot = GAME_CONTENT_DIR;
    options.dataFolder = root / folder;
    options.out = &out;
    options.clock = &clock;
    return options;
  }

  // The client's log file: every line the requester wrote there.
  std::vector<std::string> RequesterLines() const {
    std::ifstream file(root / "online" / "cache" / "Logs" /
                       CoreGame::LogLibPropertySetterDefault::cLogFileName);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);)
      if (line.find(" Requester ") != std::string::npos ||
          line.find("Object reference") != std::string::npos)
        lines.push_back(line);
    return lines;
  }

  std::filesystem::path root;
  std::ostringstream out;
  pdata::PDataGameBase base;
  std::atomic<int> agreements{0};
  std::unique_ptr<ClientApp> client;
};

TEST_P(ClientOnlineNewProfile, TheAgreementIsPredictedOnAProfileWithoutSettingsAndSentOnce) {
  ASSERT_NO_FATAL_FAILURE(Serve());
  ClientOptions options = Options("online");
  options.serverUrl = backEnd->BaseUrl();
  client = std::make_unique<ClientApp>(options);
  const auto step = [&] { CoreGame::App::StepAnsweringDialogs(*client, &out); };
  ASSERT_TRUE(Pump([&] { return client->IsLoaded(); }, step)) << out.str();
  ASSERT_NE(out.str().find("privacy policy: accepted"), std::string::npos) << out.str();
  EXPECT_TRUE(Pump([&] { return agreements == 1 && client->IsIdle(); }, step)) << out.str();

  const pdata::PDataShared* shared = client->Lobby().LastValidPDataShared();
  ASSERT_NE(shared, nullptr);
  EXPECT_TRUE(shared->settings().gdprdata().agreement()) << "the agreement was predicted";
  EXPECT_EQ(agreements, 1);
  EXPECT_TRUE(RequesterLines().empty()) << ::testing::PrintToString(RequesterLines());
}

INSTANTIATE_TEST_SUITE_P(EmptyOrNone,
                         ClientOnlineNewProfile,
                         ::testing::Values(true, false),
                         [](const auto& param) {
                           return param.param ? "AnEmptySharedProfile" : "NoSharedProfile";
                         });

}  // namespace
