#pragma once
// CS_Constants: the names the cutscene runtime shares with the state-machine
// templates.
#include <string_view>

namespace CoreGame {

struct CS_Constants {
  // Set by a machine once it has finished, or has cleaned up after the
  // destroy event; its object may then go.
  static constexpr std::string_view cIsCompletedFsmVariableName = "IsCompleted";
  // Set by a nested machine once it is initialised.
  static constexpr std::string_view cIsInitedFsmVariableName = "IsInited";
  // Loaded when a stage names no template, or one that cannot run.
  static constexpr std::string_view cDummyCutscenePath = "Prefabs/Cutscenes/dummy_cutscene";
  static constexpr std::string_view cFsmDestroyEventName = "OnDestroyEvent";
  static constexpr std::string_view cStageAnySubTaskReadyToCompleteEventName =
      "G_StageAnySubTaskReadyToCompleteEvent";
  static constexpr std::string_view cStageNooneSubTaskReadyToCompleteEventName =
      "G_StageNooneSubTaskReadyToCompleteEvent";
  // The global of the templates' attention queue, reset when the manager goes.
  static constexpr std::string_view cAttentionQueuePriorityGlobalName =
      "G_utils_tut_attntion_queue.CurrentPriorityWork";
};

}  // namespace CoreGame
