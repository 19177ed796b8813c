#pragma once
// LobbyTransport: a game transport for tests of the app state and its
// loading chain. The loading operations are scripted and journalled; game
// requests go to an embedded strict ScriptedNetTransport (script them on
// Game()), so a push nobody scripted fails the test.
//
//   AppTest::LobbyTransport transport;
//   transport.startMode = LobbyTransport::StartMode::Manual;
//   transport.Game().Expect<profiles::AgreeWithGDPRRequest>(Answer::Ok().After(50));
//
// Start-up: AtOnce fires StartedUpEvent(true) inside StartUp; Manual waits
// for FireStartedUp / FireConnectionFailed. GetConfigs and GetLocalizations
// answer inside the call with configsAnswer / localizationsAnswer.
// GetProfile holds profileBase and profileShared as the server role's
// documents and fires TavrelReceivedEvent, then ProfilesReceivedEvent.
// Late listeners of StartedUpEvent, TavrelReceivedEvent,
// ProfilesReceivedEvent, ConnectionLostEvent and ConnectionFailedEvent are
// brought up to date at once, as the real transports do.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "pdata/pdata_game_base.pb.h"
#include "pdata/pdata_shared.pb.h"

#include "tests/requests/support/NullNetTransport.h"
#include "tests/requests/support/ScriptedNetTransport.h"

namespace AppTest {

class LobbyTransport final : public RequestsTest::NullNetTransport {
 public:
  enum class StartMode { AtOnce, Manual };

  LobbyTransport() {
    game_.DontCheckScriptUsed();
    startedUpEvent.InitAddedEvent([this](const auto& listener) {
      if (started_)
        listener.Invoke(true);
    });
    tavrelReceivedEvent.InitAddedEvent([this](const auto& listener) {
      if (game_.PdataGameBase() != nullptr)
        listener.Invoke(*game_.PdataGameBase());
    });
    profilesReceivedEvent.InitAddedEvent([this](const auto& listener) {
      if (game_.PdataShared() != nullptr && !sharedWithheld_)
        listener.Invoke(*game_.PdataShared());
    });
    connectionLostEvent.InitAddedEvent([this](const auto& listener) {
      if (connectionLost)
        listener.Invoke();
    });
    connectionFailedEvent.InitAddedEvent([this](const auto& listener) {
      if (failedCode_)
        listener.Invoke(*failedCode_);
    });
  }

  // ---- script ----
  StartMode startMode = StartMode::AtOnce;
  std::vector<CoreGame::NetTransports::ConfigRecord> configsAnswer;
  std::vector<CoreGame::NetTransports::LocalizationRecord> localizationsAnswer;
  pdata::PDataGameBase profileBase;
  pdata::PDataShared profileShared;
  bool answerProfile = true;
  // False: GetProfile delivers the game-base document alone.
  bool answerShared = true;
  bool pendingPurchase = false;

  RequestsTest::ScriptedNetTransport& Game() { return game_; }

  void FireStartedUp(bool value) {
    started_ = true;
    startedUpEvent.Invoke(value);
  }
  void FireConnectionFailed(int32_t code) {
    failedCode_ = code;
    connectionFailedEvent.Invoke(code);
  }
  void FireConnectionLost() {
    connectionLost = true;
    connectionLostEvent.Invoke();
  }
  // A document the server role pushes on its own.
  void PushGameBase(const pdata::PDataGameBase& document) {
    game_.SetDocuments(document, game_.PdataShared() ? *game_.PdataShared() : pdata::PDataShared());
    tavrelReceivedEvent.Invoke(*game_.PdataGameBase());
  }
  void PushShared(const pdata::PDataShared& document) {
    game_.SetDocuments(game_.PdataGameBase() ? *game_.PdataGameBase() : pdata::PDataGameBase(),
                       document);
    profilesReceivedEvent.Invoke(*game_.PdataShared());
  }
  void SetDynamicLots(LotsValue value) { dynamicLots.SetValue(std::move(value)); }

  // ---- journal ----
  std::vector<std::string> calls;
  std::vector<std::map<uint32_t, uint32_t>> configRequests;
  std::vector<std::map<std::string, uint32_t>> localizationRequests;
  int saves = 0;
  bool connectionLost = false;

  // ---- INetTransport ----
  bool IsStarted() const override { return started_; }
  const pdata::PDataGameBase* PdataGameBase() const override { return game_.PdataGameBase(); }
  const pdata::PDataShared* PdataShared() const override { return game_.PdataShared(); }
  bool IsPendingPurchase() const override { return pendingPurchase; }
  void MainPartOfGameWasLoaded(const pdata::PDataGameBase&, const pdata::PDataShared&) override {
    calls.push_back("MainPartOfGameWasLoaded");
    ++saves;
  }
  void StartUp() override {
    calls.push_back("StartUp");
    if (startMode == StartMode::AtOnce)
      FireStartedUp(true);
  }
  void GetConfigs(const std::map<uint32_t, uint32_t>& configsInfo,
                  ConfigsCallback resultCallback) override {
    calls.push_back("GetConfigs");
    configRequests.push_back(configsInfo);
    resultCallback(configsAnswer);
  }
  void GetProfile() override {
    calls.push_back("GetProfile");
    if (!answerProfile)
      return;
    if (!answerShared) {
      game_.SetDocuments(profileBase, pdata::PDataShared());
      sharedWithheld_ = true;
      tavrelReceivedEvent.Invoke(*game_.PdataGameBase());
      return;
    }
    game_.SetDocuments(profileBase, profileShared);
    tavrelReceivedEvent.Invoke(*game_.PdataGameBase());
    profilesReceivedEvent.Invoke(*game_.PdataShared());
  }
  void GetLocalizations(const std::map<std::string, uint32_t>& localeCrc32,
                        LocalizationsCallback resultCallback) override {
    calls.push_back("GetLocalizations");
    localizationRequests.push_back(localeCrc32);
    resultCallback(localizationsAnswer);
  }
  void GetDynamicLots() override { calls.push_back("GetDynamicLots"); }
  void PushGameRequest(const google::protobuf::Message& requestData,
                       GameRequestCallback resultCallBack) override {
    game_.PushGameRequest(requestData, std::move(resultCallBack));
  }
  void Update() override {
    ++updates;
    game_.Update();
  }
  bool IsSupportedRequest(const google::protobuf::Message& requestData) const override {
    return game_.IsSupportedRequest(requestData);
  }
  void RequestWasProccessed(const pdata::PDataGameBase& a, const pdata::PDataShared& b) override {
    ++saves;
    game_.RequestWasProccessed(a, b);
  }
  void MountPrediction(CoreGame::App::Prediction::IRequestsPrediction& prediction) override {
    calls.push_back("MountPrediction");
    game_.MountPrediction(prediction);
  }
  void InitializeStore() override { calls.push_back("InitializeStore"); }
  void Reset() override {
    calls.push_back("Reset");
    started_ = false;
    failedCode_.reset();
    connectionLost = false;
  }

  int updates = 0;

 private:
  RequestsTest::ScriptedNetTransport game_;
  bool started_ = false;
  bool sharedWithheld_ = false;
  std::optional<int32_t> failedCode_;
};

}  // namespace AppTest
