#pragma once
// The first story, for tests that play it themselves after
// PlayFirstTutorialOnly (the test bed's), which stops at the tutorial's end,
// where the story begins. StoryItem finds the running story's cutscene
// item, StoryState its machine's state; TabletQuest and
// TakeTheFirstRunsGiftsUntil are the steps a player takes on the story's
// road: the tablet's quest, then the chests and spices the main screen
// offers before the guest's bubble. PlayToTheGuestsBubble takes a new
// profile's first run by taps from its load to the guest's bubble shown on
// the main screen, PlayToTheFirstRunsChests to the lootbox of its chests.
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/client/ClientApp.h"
#include "app/client/ScriptedSession.h"
#include "engine/fsm/StateMachine.h"
#include "simulation/level/BM_CharacterSpawner.h"
#include "simulation/level/BM_LevelManager.h"
#include "simulation/level/IV_Character.h"
#include "tests/app/client/support/ClientTestBed.h"
#include "view/cutscenes/runtime/CS_LoadItem.h"
#include "view/cutscenes/runtime/CS_Manager.h"
#include "view/cutscenes/screens/UI_TabletScreen.h"
#include "view/ui/framework/UI_Screen.h"
#include "view/ui/shell/UI_Manager.h"
#include "view/ui/shell/UI_ScreensControllerBase.h"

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

// The story's guest while she is in the restaurant.
inline IV_Character* StoryGuest() {
  if (!BM_LevelManager::IsAlive() || BM_LevelManager::Instance().CharacterSpawner() == nullptr)
    return nullptr;
  return BM_LevelManager::Instance().CharacterSpawner()->TryFindSpawnedCharacter("story_guest");
}

// Frames until `ready`, at most `frames`; each frame also runs `each`.
inline bool StepUntil(CoreGame::App::ClientApp& client,
                      const std::function<bool()>& ready,
                      int frames,
                      const std::function<void()>& each = {}) {
  for (int i = 0; i < frames && !ready(); ++i) {
    client.Step();
    if (each)
      each();
  }
  return ready();
}

inline bool IsShowing(CoreGame::eScreenType type) {
  CoreGame::UI_ScreensControllerBase* controller =
      CoreGame::UI_Manager::Instance().ScreensController();
  return controller != nullptr && controller->CurrentScreen() == type;
}

// The tablet's quest line once the tablet shows, its chapter opened by a
// tap when it is closed; null when none shows within `frames`.
inline CoreGame::UI_StoryQuest* TabletQuest(CoreGame::App::ClientApp& client,
                                            TestTaps& taps,
                                            int frames = 1200,
                                            const std::function<void()>& each = {}) {
  CoreGame::UI_StoryQuest* quest = nullptr;
  CoreGame::UI_StoryChapter* closed = nullptr;
  auto find = [&] {
    quest = nullptr;
    closed = nullptr;
    CoreGame::UI_Screen* screen = CoreGame::UI_Manager::Instance().CurrentScreenPtr();
    auto* tablet =
        screen != nullptr
            ? screen->GetSceneObject().GetComponentInChildren<CoreGame::UI_TabletScreen>()
            : nullptr;
    if (!IsShowing(CoreGame::eScreenType::Tablet) || tablet == nullptr ||
        !screen->IsReady().Value())
      return false;
    std::vector<CoreGame::UI_StoryQuest*> quests;
    tablet->GetSceneObject().GetComponentsInChildren<CoreGame::UI_StoryQuest>(quests, true);
    for (CoreGame::UI_StoryQuest* line : quests) {
      if (line->actionButton.Get() == nullptr)
        continue;
      if (line->actionButton.Get()->GetSceneObject().ActiveInHierarchy()) {
        quest = line;
        return true;
      }
      if (auto* chapter =
              line->GetSceneObject().GetComponentInParent<CoreGame::UI_StoryChapter>(true))
        closed = chapter;
    }
    return closed != nullptr;
  };
  if (!StepUntil(client, find, frames, each))
    return nullptr;
  if (quest == nullptr) {
    if (!taps.TapUi(closed->detailsBtn.Get()->GetSceneObject()))
      return nullptr;
    if (!StepUntil(
            client, [&] { return find() && quest != nullptr; }, 300, each))
      return nullptr;
  }
  return quest;
}

// Back on the main screen after the tablet, the first run's chests and
// then its spices come first: frames until `ready`, at most `frames`, a
// player taking them (and skipping new-item cards) on the way.
inline bool TakeTheFirstRunsGiftsUntil(CoreGame::App::ClientApp& client,
                                       TestTaps& taps,
                                       const std::function<bool()>& ready,
                                       int frames,
                                       const std::function<void()>& each = {}) {
  bool chests = false;
  bool spices = false;
  const std::function<void()> afterFrame = each ? each : [] {};
  return StepUntil(
      client,
      [&] {
        if (CoreGame::App::TapToSkipNewItemPopup(taps.Driver()))
          return false;
        if (!chests && IsShowing(CoreGame::eScreenType::LootBox)) {
          chests = true;
          EXPECT_GE(CoreGame::App::TapThroughLootBox(client, 6000, afterFrame), 0);
        }
        if (chests && !spices) {
          spices = true;
          std::ostringstream steps;
          EXPECT_GE(
              CoreGame::App::TapThroughSpiceStorage(
                  client, 3000, CoreGame::App::SpiceTableClearing::Atomize, &steps, afterFrame),
              0)
              << steps.str();
        }
        return ready();
      },
      frames, each);
}

// A new profile's first run played by taps from its load (the tutorial, the
// story's tablet quest, the first run's chests and spices) until the story
// guest's bubble shows on the main screen where a finger can tap it; the
// bubble, or null (the test has failed).
// A new profile's first run played by taps from its load to the tap on the
// tablet's quest (the tutorial, the story's start); false when it did not
// get there (the test has failed).
inline bool PlayToTheTabletsQuest(CoreGame::App::ClientApp& client, TestTaps& taps) {
  PlayFirstTutorialOnly(client);
  const bool begun = StepUntil(
      client,
      [] {
        const std::string state = StoryState();
        return !state.empty() && state != "PrepareToNarrative" && state != "CompletePrepare" &&
               state != "Intro";
      },
      1200);
  if (!begun) {
    ADD_FAILURE() << "the story did not begin; it is in " << StoryState();
    return false;
  }
  CoreGame::UI_StoryQuest* quest = TabletQuest(client, taps);
  if (quest == nullptr) {
    ADD_FAILURE() << "no quest on the tablet; the story is in " << StoryState();
    return false;
  }
  return taps.TapUi(quest->actionButton.Get()->GetSceneObject());
}

// The same run on to the lootbox the main screen opens for the first run's
// chests (new-item cards skipped on the way); false when it did not show.
inline bool PlayToTheFirstRunsChests(CoreGame::App::ClientApp& client, TestTaps& taps) {
  if (!PlayToTheTabletsQuest(client, taps))
    return false;
  const bool shown = StepUntil(
      client,
      [&] {
        return !CoreGame::App::TapToSkipNewItemPopup(taps.Driver()) &&
               IsShowing(CoreGame::eScreenType::LootBox);
      },
      3000);
  if (!shown)
    ADD_FAILURE() << "the lootbox never showed; the story is in " << StoryState();
  return shown;
}

inline Engine::SceneObject* PlayToTheGuestsBubble(CoreGame::App::ClientApp& client,
                                                  TestTaps& taps) {
  if (!PlayToTheTabletsQuest(client, taps))
    return nullptr;
  Engine::SceneObject* bubble = nullptr;
  const bool shown = TakeTheFirstRunsGiftsUntil(
      client, taps,
      [&] {
        IV_Character* guest = StoryGuest();
        bubble = guest != nullptr ? guest->ShownInteractionBubble() : nullptr;
        return bubble != nullptr && IsShowing(CoreGame::eScreenType::Ovenry) &&
               taps.Driver().PointOfUi(*bubble).ok;
      },
      3000);
  if (!shown) {
    ADD_FAILURE() << "her bubble never showed; the story is in " << StoryState();
    return nullptr;
  }
  return bubble;
}

}  // namespace ClientTest
