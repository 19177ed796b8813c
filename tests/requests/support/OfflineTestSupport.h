#pragma once
// The frame the fake-server and offline-transport tests share: the offline
// settings (transport Offline, a lag), a small game configuration installed
// into a fresh accessor, the real-time and engine clocks on manual time, a
// prediction table the test fills, and a local handler table whose rules
// have every outcome the fake server must handle.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "pdata/pdata_game_base.pb.h"
#include "pdata/pdata_shared.pb.h"
#include "tavrel/tavrel.pb.h"

#include "core/logging/CapturingAppender.h"
#include "engine/platform/Application.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Random.h"
#include "requests/handlers/RequestsHandler_Local.h"
#include "requests/prediction/IRequestsPrediction.h"
#include "rules/HandlersUtils.h"
#include "shell/settings/AppSettings.h"
#include "tests/requests/support/RoadTestSupport.h"
#include "tests/rules/support/RulesFixture.h"

namespace RequestsTest {

// 2023-11-14 22:13:20 UTC.
inline constexpr int64_t kServerNowMs = 1'700'000'000'000;

// The lobby's pending predictions, by message object.
class TablePrediction final : public CoreGame::App::Prediction::IRequestsPrediction {
 public:
  struct Entry {
    int64_t timeMs;
    uint32_t uid;
  };

  void Add(const google::protobuf::Message& message, int64_t timeMs, uint32_t uid) {
    entries[&message] = {timeMs, uid};
  }
  CoreGame::App::Prediction::PredictedRequest GetPredictedRequest(
      const google::protobuf::Message& m) const override {
    auto it = entries.find(&m);
    if (it == entries.end())
      return {};
    return {it->second.timeMs, it->second.uid};
  }

  std::unordered_map<const google::protobuf::Message*, Entry> entries;
};

// Rules by outcome, on the working documents:
// - StartCooking pays 1 "coins" (200), or refuses at 0 after marking "touched";
// - OpenChest keeps a draw of the request's stream as the "drawn" token;
// - CompleteTask asks for a game-state refresh (200);
// - UpdateTasks and MakeInGamePurchase apply nothing (200);
// - LevelUp grants 1 "xp" and answers 200, except Event level-ups: 400;
// - SkipCooking changes "coins" and throws; OpenCookingSlot never answers;
// - ChangeLanguage is the real profile handler.
// Every run is journalled with its clock, analytics flag and uid stream.
class ServerRoleLocalHandler final
    : public CoreGameImpl::Requests::Handlers::RequestsHandler_Local {
 public:
  ServerRoleLocalHandler() : RequestsHandler_Local(ProfileHandlersOnly{}) {
    Register<tavrel::StartCookingRequest, tavrel::StartCookingResponse>([this](const auto&) {
      pdata::PDataGameBase& d = WorkingBasePdata();
      const uint32_t coins = TokenCount(d, "coins");
      if (coins == 0) {
        SetToken(d, "touched", 1);
        return 400;
      }
      SetToken(d, "coins", coins - 1);
      return 200;
    });
    Register<tavrel::OpenChestRequest, tavrel::OpenChestResponse>([this](const auto&) {
      SetToken(WorkingBasePdata(), "drawn",
               static_cast<uint32_t>(HandlersUtils::Rnd().Range(0, 1'000'000'000)));
      return 200;
    });
    Register<tavrel::CompleteTaskRequest, tavrel::CompleteTaskResponse>([](const auto&) {
      HandlersUtils::MarkNeedChangeStateFlagDirty();
      return 200;
    });
    Register<tavrel::UpdateTasksRequest, tavrel::UpdateTasksResponse>(
        [](const auto&) { return 200; });
    Register<tavrel::MakeInGamePurchaseRequest, tavrel::MakeInGamePurchaseResponse>(
        [](const auto&) { return 200; });
    Register<tavrel::LevelUpRequest, tavrel::LevelUpResponse>(
        [this](const tavrel::LevelUpRequest& request) {
          pdata::PDataGameBase& d = WorkingBasePdata();
          SetToken(d, "xp", TokenCount(d, "xp") + 1);
          return request.type() == tavrel::LevelUpTypeEvent ? 400 : 200;
        });
    Register<tavrel::SkipCookingRequest, tavrel::SkipCookingResponse>([this](const auto&) -> int {
      SetToken(WorkingBasePdata(), "coins", 0);
      throw std::runtime_error("rule failed");
    });
    RegisterHandler<tavrel::OpenCookingSlotRequest, tavrel::OpenCookingSlotResponse>(
        {"ServerRoleLocalHandler", "NeverAnswers"}, [](const auto&, const auto&) {});
  }

  struct Run {
    std::string type;
    int64_t ruleTimeMs;
    bool analytics;
  };
  std::vector<Run> runs;

 private:
  template <class TRequest, class TResponse, class Rule>
  void Register(Rule rule) {
    RegisterHandler<TRequest, TResponse>(
        {"ServerRoleLocalHandler", TRequest::descriptor()->name()},
        [this, rule](const TRequest& request, const AnswerCallback<TResponse>& answer) {
          runs.push_back({TRequest::descriptor()->name(), HandlersUtils::CurrentUtcTimeMs(),
                          HandlersUtils::IsNeedSendAnalyticsEvents()});
          answer(rule(request), nullptr);
        });
  }
};

// The rule tests' configuration plus what the offline transport reads
// besides: game-progress presets, their stages and the graphics tiers.
struct OfflineConfigs : RulesTest::GameConfigs {
  using GameConfigBuilder::Install;
  void Install() const { Install(ShellTest::kOfflineSections); }
};

// Offline settings, manual clocks, the configuration and a fresh persistent
// data folder of the test's own, all restored (the folder removed) after.
class OfflineFrame : public ::testing::Test {
 protected:
  OfflineFrame()
      : clockScope(clock), realtimeScope(realtime), savedApplication(Engine::Application::Info()) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    root = std::filesystem::temp_directory_path() /
           ("requests_offline_" + std::to_string(::getpid()) + "_" + info->test_suite_name() + "_" +
            info->name());
    std::filesystem::remove_all(root);
    Engine::ApplicationInfo application = savedApplication;
    application.persistentDataPath = root;
    Engine::Application::Configure(application);

    CoreGame::AppSettings& settings = CoreGame::AppSettings::Instance();
    savedTransport = settings.TransportType();
    savedOffline = settings.OfflineConfig();
    settings.SetTransportType(CoreGame::eTransportTypes::Offline);
    settings.EditOfflineConfig().serverLagTime = 1.0f;

    configs.global.mutable_gamesettings()->set_maxobjectsinhand(5);
    configs.BeautyGrade(0, 0, 20);
    (*configs.levelGrades.mutable_levelgrades())[0];
    configs.flowGrades.add_flowgrades()->set_flowgradetypeid(0);
    configs.Token("coins");
    configs.Token("gems");
    configs.SimpleToken("vip", 3);
    configs.boxes.mutable_boxessettings()->set_startspicesboxcapacity(12);
    configs.boxes.mutable_boxessettings()->set_startspicesboxescount(3);
    Lot("big_pack_1", RulesTest::TokensReward({{"gems", 50}}));
    Lot("gold_lot_1", RulesTest::TokensReward({{"coins", 500}}));
  }
  ~OfflineFrame() override {
    CoreGame::AppSettings& settings = CoreGame::AppSettings::Instance();
    settings.SetTransportType(savedTransport);
    settings.EditOfflineConfig() = savedOffline;
    Engine::Application::Configure(savedApplication);
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
  }

  config_game::LotType& Lot(const std::string& id, const config_game::Reward& reward) {
    config_game::LotType* lot = configs.shop.add_internallottypes();
    lot->set_lottypeid(id);
    *lot->mutable_reward() = reward;
    return *lot;
  }

  Engine::ManualClock clock{kServerNowMs};
  Engine::Time::Scoped clockScope;
  Engine::ManualRealtimeClock realtime{100.0};
  Engine::Time::RealtimeScoped realtimeScope;
  OfflineConfigs configs;
  CoreGame::ScopedLogCapture log;
  std::filesystem::path root;

 private:
  Engine::ApplicationInfo savedApplication;
  CoreGame::eTransportTypes savedTransport;
  CoreGame::AppOfflineConfig savedOffline;
};

}  // namespace RequestsTest
