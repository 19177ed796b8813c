#pragma once
// The first run up to its first story, for tests that play the story
// themselves: PlayFirstTutorialOnly taps a new profile's tutorial through
// and stops at its end, where the story begins (PlayFirstTutorial goes on
// through the chests, the spices and the story). StoryItem finds the
// running story's cutscene item, StoryState its machine's state.
#include <string>

#include <gtest/gtest.h>

#include "app/client/ClientApp.h"
#include "app/client/ScriptedSession.h"
#include "engine/fsm/StateMachine.h"
#include "view/cutscenes/runtime/CS_LoadItem.h"
#include "view/cutscenes/runtime/CS_Manager.h"

namespace ClientTest {

inline void PlayFirstTutorialOnly(CoreGame::App::ClientApp& client) {
  bool tapped = false;
  ASSERT_TRUE(CoreGame::App::TapThroughFirstTutorial(
      client, 1200, [] {}, &tapped))
      << "the first tutorial did not end";
  ASSERT_TRUE(tapped) << "the first tutorial never showed the oven";
}

// The cutscene item of the story stage `stage`, while it runs.
inline CoreGame::CS_LoadItem* StoryItem(const std::string& stage = "st_story_1") {
  if (!CoreGame::CS_Manager::IsAlive())
    return nullptr;
  for (const auto& item : CoreGame::CS_Manager::Instance().StagesCutscenes())
    if (item != nullptr && item->StageName == stage)
      return item.get();
  return nullptr;
}

// The state of the story's machine; empty when none runs.
inline std::string StoryState(const std::string& stage = "st_story_1") {
  CoreGame::CS_LoadItem* item = StoryItem(stage);
  Engine::Fsm::StateMachine* machine = item != nullptr ? item->MainFsmObj.Target() : nullptr;
  return machine != nullptr ? machine->CurrentStateName() : std::string();
}

}  // namespace ClientTest
