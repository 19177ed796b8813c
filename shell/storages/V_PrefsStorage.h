#pragma once
// V_PrefsStorage: the names of the switches the views and the start-up keep
// in the local storage, in one place so that every reader and writer agrees
// on them. The names are what players' stores already hold: never change
// them ("staget_to_test" included).
#include <string_view>

namespace Client::View::Storages {

class V_PrefsStorage {
 public:
  V_PrefsStorage() = delete;

  // bool, false: start the next run in the completed-game state (debug).
  static constexpr std::string_view DisableCutsceneKey = "disable_cutscene";
  // text, empty: the narrative stage the next offline run starts at (debug).
  static constexpr std::string_view StageToTestKey = "staget_to_test";
  // int: the index of the quality preset.
  static constexpr std::string_view QualitySettingsKey = "quality_settings";
  // bool, true: sounds on.
  static constexpr std::string_view SoundStateKey = "sound_state";
  // bool, true: music on.
  static constexpr std::string_view MusicStateKey = "music_state";
};

}  // namespace Client::View::Storages
