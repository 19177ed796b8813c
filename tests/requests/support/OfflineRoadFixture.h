#pragma once
// The whole offline road of a game request, as the lobby drives it: the
// queue, a local handler table with real rules, the local prediction, the
// server dispatcher and the offline transport with its fake server, over a
// fresh persistent folder per test. Frame() is one lobby frame (transport,
// prediction, dispatcher) after the given time on both manual clocks.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "pdata/pdata_game_base.pb.h"
#include "pdata/pdata_shared.pb.h"
#include "tavrel/tavrel.pb.h"

#include "core/events/WeakCallbacksStorage.h"
#include "engine/platform/Application.h"
#include "requests/Requester.h"
#include "requests/dispatchers/ServerRequestDispatcher.h"
#include "requests/fakeserver/RequestsHandler_FakeServer.h"
#include "requests/handlers/RequestsHandler_Local.h"
#include "requests/prediction/LocalPredictionDispatch.h"
#include "requests/transports/INetTransportHost.h"
#include "requests/transports/offline/OfflineNetTransport.h"
#include "rules/HandlersUtils.h"
#include "schemas/value_rules/SavedPdata.h"
#include "tests/requests/support/OfflineTestSupport.h"

namespace RequestsTest {

// Real rules for the road tests: OpenChest (TryOpenChest), StartCooking
// paying one "coins" (refused at 0), and the debug grant of 5 "gems".
class OfflineLocalHandler final : public CoreGameImpl::Requests::Handlers::RequestsHandler_Local {
 public:
  OfflineLocalHandler() : RequestsHandler_Local(ProfileHandlersOnly{}) {
    RegisterHandler<tavrel::OpenChestRequest, tavrel::OpenChestResponse>(
        {"OfflineLocalHandler", "HandleOpenChest"},
        [this](const auto& request, const auto& answer) {
          std::unique_ptr<tavrel::OpenChestResponse> response;
          const bool opened =
              HandlersUtils::TryOpenChest(WorkingBasePdata(), request.chesttypeid(), response);
          answer(opened ? 200 : 400, std::move(response));
        });
    RegisterHandler<tavrel::StartCookingRequest, tavrel::StartCookingResponse>(
        {"OfflineLocalHandler", "HandleStartCooking"}, [this](const auto&, const auto& answer) {
          pdata::PDataGameBase& d = WorkingBasePdata();
          const uint32_t coins = TokenCount(d, "coins");
          if (coins == 0) {
            answer(400, nullptr);
            return;
          }
          SetToken(d, "coins", coins - 1);
          answer(200, nullptr);
        });
    RegisterHandler<tavrel::AddRewardRequest, tavrel::AddRewardResponse>(
        {"OfflineLocalHandler", "HandleAddReward"}, [this](const auto&, const auto& answer) {
          pdata::PDataGameBase& d = WorkingBasePdata();
          SetToken(d, "gems", TokenCount(d, "gems") + 5);
          answer(200, nullptr);
        });
  }
};

// The lobby's answers for the model and the client services.
class RecordingTransportHost final : public CoreGame::NetTransports::INetTransportHost {
 public:
  void SetupQualityTier(int32_t tierId) override { tiers.push_back(tierId); }
  std::vector<std::string> NarrativeStageIds() const override { return stages; }
  std::optional<std::string> FindRealLotTypeId(std::string_view) const override {
    return std::nullopt;
  }

  void SavedGameUnusable(const std::vector<CoreGame::NetTransports::UnusableSave>& files) override {
    unusable.push_back(files);
  }
  void SaveFailed(const std::filesystem::path& file, const std::string& why) override {
    saveFailures.push_back(file.string() + ": " + why);
  }

  std::vector<int32_t> tiers;
  std::vector<std::string> stages;
  std::vector<std::vector<CoreGame::NetTransports::UnusableSave>> unusable;
  std::vector<std::string> saveFailures;
};

inline std::optional<std::string> ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in)
    return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

inline void WriteFile(const std::filesystem::path& path, const std::string& text) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// The game document saved in `path`, or none.
inline std::optional<pdata::PDataGameBase> SavedGameBase(const std::filesystem::path& path) {
  const std::optional<std::string> text = ReadFile(path);
  if (!text)
    return std::nullopt;
  pdata::PDataGameBase document;
  if (ValueRules::SavedPdataFromJson(*text, document).status !=
      ValueRules::SavedPdataStatus::Loaded)
    return std::nullopt;
  return document;
}

class OfflineRoadFixture : public OfflineFrame {
 protected:
  using OfflineNetTransport = CoreGame::NetTransports::Impl::Offline::OfflineNetTransport;

  // `realRules`: the game's own local handler table instead of the road
  // tests' small one.
  explicit OfflineRoadFixture(bool realRules = false)
      : localHandler(
            realRules ? std::make_unique<CoreGameImpl::Requests::Handlers::RequestsHandler_Local>()
                      : std::make_unique<OfflineLocalHandler>()),
        local(*localHandler) {
    configs.Token("xp");
    auto& group = (*configs.chests.mutable_rewardgrouptypes())[1];
    *group.add_lots() = RulesTest::TokensReward({{"xp", 5}});
    *group.add_lots() = RulesTest::TokensReward({{"gems", 3}});
    *group.add_lots() = RulesTest::TokensReward({{"coins", 7}});
    auto& chest = (*configs.chests.mutable_chesttypes())[9];
    (*chest.mutable_rewardgroups())[1].set_likelihood(1);
    chest.add_rolls()->set_rollcount(4);
    config_game::Reward& initial = *configs.global.mutable_gamesettings()->mutable_initialitems();
    *initial.add_tokens() = RulesTest::TokenEntry("coins", 100);
    auto* chestReward = initial.add_chests();
    chestReward->set_chesttypeid(9);
    chestReward->set_count(3);
    configs.Install();
  }
  ~OfflineRoadFixture() override {
    road.reset();
    dispatcher.reset();
    transport.reset();
  }

  std::filesystem::path OfflineFolder() const { return root / "Offline"; }

  // A transport with the road on it, loaded the way the loading chain does.
  void Load() {
    transport = std::make_unique<OfflineNetTransport>(local, &host);
    dispatcher =
        std::make_unique<Client::Requests::Dispatchers::ServerRequestDispatcher>(*transport);
    road = std::make_unique<CoreGame::App::Prediction::LocalPredictionDispatch>(
        requester, local, *dispatcher, roadHost,
        CoreGame::App::Prediction::LocalPredictionDispatch::Options{true});
    transport->MountPrediction(*road);
    transport->StartUp();
    transport->GetConfigs({}, [](auto) {});
    transport->GetProfile();
    road->SetValidDocuments(*transport->PdataGameBase(), *transport->PdataShared());
    transport->MainPartOfGameWasLoaded(*road->LastValidPDataBase(), *road->LastValidPDataShared());
  }

  template <class TMessage>
  std::shared_ptr<CoreGame::Requests::Request> Add(TMessage message = {}) {
    auto request =
        std::dynamic_pointer_cast<CoreGame::Requests::Request>(requester.Add(std::move(message)));
    request->CompletedByServerEvent().AddListener(
        listeners, [this](CoreGame::Requests::IRequest& r) {
          serverCodes.push_back(static_cast<CoreGame::Requests::Request&>(r).ResCode());
        });
    return request;
  }

  void Frame(double seconds = 0.25) {
    clock.AdvanceMs(static_cast<int64_t>(seconds * 1000));
    realtime.Advance(seconds);
    transport->Update();
    road->Dispatch();
    dispatcher->Update();
  }

  // Frames until the road has nothing in flight (at most `limit` seconds).
  void RunUntilIdle(double limit = 10.0) {
    for (double t = 0; t < limit; t += 0.25) {
      Frame();
      if (road->PendingPredictionCount() == 0 && requester.IsEmpty() &&
          dispatcher->CurrentDispatchingRequest() == nullptr) {
        return;
      }
    }
    ADD_FAILURE() << "the road did not settle";
  }

  // Both documents of both sides replaced by `base` and a fresh shared
  // profile, as if the profile had been loaded so.
  void Adopt(const pdata::PDataGameBase& base) {
    const pdata::PDataShared shared = *transport->PdataShared();
    transport->FakeServer().Init(std::make_shared<pdata::PDataGameBase>(base),
                                 std::make_shared<pdata::PDataShared>(shared));
    road->SetValidDocuments(base, shared);
  }

  CoreGame::Requests::Requester requester;
  std::unique_ptr<CoreGameImpl::Requests::Handlers::RequestsHandler_Local> localHandler;
  CoreGameImpl::Requests::Handlers::RequestsHandler_Local& local;
  RecordingTransportHost host;
  RecordingHost roadHost;
  std::unique_ptr<OfflineNetTransport> transport;
  std::unique_ptr<Client::Requests::Dispatchers::ServerRequestDispatcher> dispatcher;
  std::unique_ptr<CoreGame::App::Prediction::LocalPredictionDispatch> road;
  CoreGame::WeakCallbacksStorage listeners;
  std::vector<int32_t> serverCodes;
};

}  // namespace RequestsTest
