#pragma once
// The first story, for tests that play it themselves after
// PlayFirstTutorialOnly (the test bed's), which stops at the tutorial's end,
// where the story begins. StoryItem finds the running story's cutscene
// item, StoryState its machine's state.
#include <string>

#include "engine/fsm/StateMachine.h"
#include "view/cutscenes/runtime/CS_LoadItem.h"
#include "view/cutscenes/runtime/CS_Manager.h"

namespace ClientTest {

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
