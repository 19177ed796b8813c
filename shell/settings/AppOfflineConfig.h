#pragma once
// AppOfflineConfig: the offline transport's settings (start stage and game
// state preset, tester flag, profile saving, simulated server lag) and its
// testing switches. IsTesterAttrSet is true only with the Offline transport.
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "shell/settings/AppOfflineTestingConfig.h"

namespace CoreGame {

class AppOfflineConfig {
 public:
  std::string defaultPdataStage;
  std::string defaultGameStatePreset;
  bool isTesterAttrSet = false;
  bool isSaveProfile = true;
  AppOfflineTestingConfig testingConfig;
  float serverLagTime = 1.0f;

  const std::string& DefaultPdataStage() const { return defaultPdataStage; }
  const std::string& DefaultGameStatePreset() const { return defaultGameStatePreset; }
  bool IsTesterAttrSet() const;
  bool IsSaveProfile() const { return isSaveProfile; }
  float ServerLagTime() const { return serverLagTime; }
  const AppOfflineTestingConfig& TestingConfig() const { return testingConfig; }

  void ClearEditorTestArguments() {
    defaultPdataStage.clear();
    defaultGameStatePreset.clear();
    testingConfig.ClearEditorTestArguments();
  }

  void Init(const AppSettings& settings) { testingConfig.Init(settings); }
  void ReadJson(const nlohmann::json& json);
};

}  // namespace CoreGame
