#pragma once
// LobbyTestBed: a lobby app state on a fresh headless run with recording
// services and a LobbyTransport, over a content root that holds what the
// loading chain reads: the test resource, a resource copy of every config
// (empty payloads) and an English language table.
//
//   AppTest::LobbyTestBed bed;   // made, not yet started
//   bed.Transport().profileBase = ...;
//   bed.Frame();                 // the start step
//   bed.Lobby().StartStatesLoading();
//   bed.Frames(10);
// Sub-states that start loading are journalled by id (LoadingOrder).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "client_configs_crc/configs_crc.pb.h"
#include "client_view_data/view_data_styles.pb.h"

#include "app/services/AppStateServices.h"
#include "app/states/AppState_Lobby.h"
#include "core/events/WeakCallbacksStorage.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "shell/config/ClientConfigsAccessor.h"
#include "shell/config/GameConfigsAccessor.h"
#include "shell/localization/LocalizationPackage.h"
#include "shell/settings/AppSettings.h"
#include "tests/app/support/FakeLobbyModel.h"
#include "tests/app/support/LobbyTransport.h"
#include "tests/app/support/RecordingLobbyResources.h"
#include "tests/app/support/RecordingUiManager.h"
#include "tests/requests/support/RoadTestSupport.h"
#include "tests/shell/support/ShellTestRuntime.h"
#include "tests/view/ui/support/RecordingCutsceneManager.h"

namespace AppTest {

// "term,en" rows as a CSV table with an English column.
inline std::string EnglishTable(const std::vector<std::pair<std::string, std::string>>& rows) {
  std::string csv = "Key,English [en]\n";
  for (const auto& [term, text] : rows)
    csv += term + "," + text + "\n";
  return csv;
}

inline std::string LocalizationEntryBytes(int32_t crc, const std::string& csv) {
  client_configs_crc::LocalizationCacheEntry entry;
  entry.set_crc(crc);
  entry.set_utf8_data(csv);
  return entry.SerializeAsString();
}

class LobbyTestBed {
  // The bed's own texts, installed for its life: the alerts show their text
  // ids as they stand, whatever table a client test earlier in the process
  // loaded. Declared first, so it outlives everything that reads it.
  struct OwnTexts {
    Localization::LocalizationPackage package;
    Localization::LocalizationPackage* previous = &Localization::LocalizationPackage::Current();
    OwnTexts() { Localization::LocalizationPackage::SetCurrent(&package); }
    ~OwnTexts() { Localization::LocalizationPackage::SetCurrent(previous); }
    OwnTexts(const OwnTexts&) = delete;
    OwnTexts& operator=(const OwnTexts&) = delete;
  };
  OwnTexts texts_;

 public:
  struct Options {
    bool writeConfigs = true;
    bool writeTestResource = true;
    bool offline = true;
  };

  LobbyTestBed() : LobbyTestBed(Options{}) {}
  explicit LobbyTestBed(Options options) {
    // The two caches read their factory copies from folders of their own.
    shell_.WriteResource("App/SingletonsData/AppGameConfigs.json",
                         R"({"subPath": "Configs/Game"})");
    shell_.WriteResource("App/SingletonsData/AppClientConfigs.json",
                         R"({"subPath": "Configs/Client"})");
    if (options.writeTestResource)
      shell_.WriteResource("ResourcesExistedTestFile.txt", "ok");
    if (options.writeConfigs)
      WriteEmptyConfigResources();
    shell_.WriteResource("Localizations/General/en.bytes",
                         LocalizationEntryBytes(7, EnglishTable({{"ui_hello", "Hello"}})));
    CoreGame::AppSettings::Instance().SetTransportType(
        options.offline ? CoreGame::eTransportTypes::Offline : CoreGame::eTransportTypes::Kelvra);

    CoreGame::App::AppStateServices services;
    services.ui = &ui;
    services.cutscenes = &cutscenes;
    services.resources = &resources;
    services.model = &model;
    services.makeTransport = [this](const std::optional<std::string>&,
                                    CoreGameImpl::Requests::Handlers::RequestsHandler_Local&) {
      auto transport = std::make_unique<LobbyTransport>();
      transport_ = transport.get();
      return transport;
    };
    Engine::SceneObject& go = shell_.Runtime().Scenes().ActiveScene().CreateObject("Lobby");
    lobby_ = &go.AddComponent<CoreGame::App::AppState_Lobby>(std::move(services));
    // A player with 100 coins who agreed to the privacy policy.
    RequestsTest::SetToken(transport_->profileBase, "coins", 100);
    transport_->profileShared.mutable_settings()->mutable_gdprdata()->set_agreement(true);

    CoreGame::App::AppState::SubStateStartLoadingEvent().AddListener(
        listeners, [this](CoreGame::App::SubState* subState) {
          loadingOrder.push_back(static_cast<int>(subState->SubStateTypeId()));
        });
  }

  CoreGame::App::AppState_Lobby& Lobby() { return *lobby_; }
  LobbyTransport& Transport() { return *transport_; }
  ShellTest::ShellTestRuntime& Shell() { return shell_; }
  void Frame() { shell_.Runtime().Frame(); }
  void Frames(int count) { shell_.Runtime().Frame(count); }
  // Frames until the chain is loaded; false after `limit` frames.
  bool FramesUntilLoaded(int limit, int* used = nullptr) {
    for (int i = 0; i < limit; ++i) {
      if (CoreGame::App::AppState::IsStateLoaded().Value()) {
        if (used != nullptr)
          *used = i;
        return true;
      }
      Frame();
    }
    return CoreGame::App::AppState::IsStateLoaded().Value();
  }
  // The start step, then a loading pass.
  void StartAndLoad() {
    Frame();
    Lobby().StartStatesLoading();
  }

  // One empty, valid resource copy for every config id either accessor
  // registers.
  void WriteEmptyConfigResources() {
    CoreGameImpl::GameConfigsAccessor game;
    CoreGameImpl::ClientConfigsAccessor client;
    for (const auto& [id, entry] : game.ConfigDescriptions())
      WriteGameConfig(id, 1, std::string());
    for (const auto& [id, entry] : client.ConfigDescriptions())
      WriteClientConfig(id, 1, std::string());
    // The styles must hold the default style.
    client_view_data::ViewDataStylesCollection styles;
    (*styles.mutable_stylesdata())["it"];
    WriteClientConfig(20, 1, styles.SerializeAsString());
  }
  void WriteGameConfig(int32_t id, int32_t crc, const std::string& payload) {
    WriteConfig("Configs/Game/", id, crc, payload);
  }
  void WriteClientConfig(int32_t id, int32_t crc, const std::string& payload) {
    WriteConfig("Configs/Client/", id, crc, payload);
  }
  void WriteConfig(const std::string& folder, int32_t id, int32_t crc, const std::string& payload) {
    client_configs_crc::ConfigCrcEntry entry;
    entry.set_crc(crc);
    entry.set_config_data(payload);
    shell_.WriteResource(folder + std::to_string(id) + ".bytes", entry.SerializeAsString());
  }

  RecordingUiManager ui;
  UiTest::RecordingCutsceneManager cutscenes;
  RecordingLobbyResources resources;
  FakeLobbyModel model;
  std::vector<int> loadingOrder;
  CoreGame::WeakCallbacksStorage listeners;

 private:
  ShellTest::ShellTestRuntime shell_;
  LobbyTransport* transport_ = nullptr;
  CoreGame::App::AppState_Lobby* lobby_ = nullptr;
};

}  // namespace AppTest
