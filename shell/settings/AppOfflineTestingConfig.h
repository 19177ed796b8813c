#pragma once
// AppOfflineTestingConfig: the offline testing switches.
//
// The switches act only where testing is fully enabled: isEnabled and the
// Offline transport (IsFullyEnabled); otherwise IsCompletedGameState reads
// false and StageToTest / CustomGameStatePreset empty.
//
// Init (when the settings load): the storage switches "disable_cutscene"
// (bool) and "staget_to_test" (text), when either is set, become
// isCompletedGameState and stageToTest for this run and are removed from the
// storage. A stage id becomes a folder name of the offline saves, so it must
// be a plain id (letters, digits, '_' and '-', 1 to 64 of them): any other
// value is dropped with the error "Stage to test is not a valid stage id;
// ignored." on "AppSettings". Testing switched on with an online transport
// logs "Offline settings can only works when TransportType in offline state
// and now not work." there.
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "config_game/config_game_progress.pb.h"

namespace CoreGame {

class AppSettings;

class AppOfflineTestingConfig {
 public:
  static constexpr std::string_view cCompleteGameStatePresetName = "completed_game";

  bool isEnabled = false;
  bool isCompletedGameState = false;
  std::string stageToTest;
  std::string customGameStatePreset;

  bool IsFullyEnabled() const;
  bool IsCompletedGameState() const { return IsFullyEnabled() && isCompletedGameState; }
  std::string StageToTest() const { return IsFullyEnabled() ? stageToTest : std::string(); }
  std::string CustomGameStatePreset() const {
    return IsFullyEnabled() ? customGameStatePreset : std::string();
  }

  void EditorUpdate_IsCompletedGameMode(bool value) {
    isCompletedGameState = value;
    isEnabled = value;
  }
  void ClearEditorTestArguments() {
    isEnabled = false;
    stageToTest.clear();
    customGameStatePreset.clear();
  }

  // The state of the linear game progress tied to the stage; null for an
  // empty or unknown stage, or a state missing from the progress.
  static const config_game::GameProgressState* TryGetSpecificGameProgressDataForTestedStage(
      std::string_view stageToTest);

  static bool IsValidStageId(std::string_view stageId);

  void Init(const AppSettings& settings);
  void ReadJson(const nlohmann::json& json);
};

}  // namespace CoreGame
