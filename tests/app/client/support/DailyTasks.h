#pragma once
// The daily tasks as the end-to-end tests reach them by taps: the middle-
// left HUD's daily button and the screen it opens, and on a card of that
// screen its shown skip button and its claim button, each once its
// template has loaded. SkipOpenCards pays the skips of every open card.
#include <cstddef>
#include <vector>

#include <gtest/gtest.h>

#include "app/client/ClientApp.h"
#include "app/client/ScriptedSession.h"
#include "core/events/WeakRef.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "model/subtasks/BM_SubTask.h"
#include "model/tasks/BM_Task.h"
#include "tests/app/client/support/ClientTestBed.h"
#include "view/ui/controls/UI_Button.h"
#include "view/ui/controls/UI_BuyStateButton.h"
#include "view/ui/framework/UI_Screen.h"
#include "view/ui/framework/UI_ScreenWidget.h"
#include "view/ui/shell/UI_Manager.h"
#include "view/ui/tasks/UI_DailyTasksScreen.h"
#include "view/ui/tasks/UI_SubTask.h"
#include "view/ui/tasks/UI_TasksButtonWidgets.h"

namespace ClientTest {

inline CoreGame::UI_DailyQuestBtnWidget* DailyQuestButton() {
  CoreGame::UI_ScreenWidget* hud =
      CoreGame::UI_Manager::Instance().GetScreenWidget(CoreGame::eWidgetType::HUD_MiddleLeft);
  return hud != nullptr
             ? hud->GetSceneObject().GetComponentInChildren<CoreGame::UI_DailyQuestBtnWidget>(true)
             : nullptr;
}

// The daily screen, opened by a tap on its HUD button (a level-up card
// over it skipped first, as a player does); null (the test has failed)
// when it does not show.
inline CoreGame::UI_DailyTasksScreen* OpenDailyScreen(TestTaps& taps) {
  CoreGame::UI_DailyQuestBtnWidget* daily = DailyQuestButton();
  EXPECT_NE(daily, nullptr);
  for (int i = 0;
       daily != nullptr && i < 300 && !taps.Driver().PointOfUi(daily->GetSceneObject()).ok; ++i)
    if (!CoreGame::App::TapToSkipNewItemPopup(taps.Driver()))
      taps.Driver().Frames(1);
  if (daily == nullptr || !taps.TapUi(daily->GetSceneObject(), 90))
    return nullptr;
  CoreGame::UI_Screen* screen = CoreGame::UI_Manager::Instance().CurrentScreenPtr();
  auto* content =
      screen != nullptr
          ? screen->GetSceneObject().GetComponentInChildren<CoreGame::UI_DailyTasksScreen>()
          : nullptr;
  EXPECT_NE(content, nullptr) << "the daily button shows the daily screen";
  return content;
}

// The card's shown skip button, once its template has loaded; null when
// none shows within a second.
inline CoreGame::UI_BuyStateButton* ShownSkipButton(CoreGame::App::ClientApp& client,
                                                    CoreGame::UI_SubTask& card) {
  for (int i = 0; i < 60; ++i) {
    if (Engine::RectTransform* actions = card.ActionsContainer())
      if (auto* skip =
              actions->GetSceneObject().GetComponentInChildren<CoreGame::UI_BuyStateButton>())
        if (skip->GetSceneObject().ActiveInHierarchy() && skip->IsVisible())
          return skip;
    client.Step();
  }
  return nullptr;
}

// The card's shown claim button; null when none shows within a second.
inline CoreGame::UI_Button* ShownClaimButton(CoreGame::App::ClientApp& client,
                                             CoreGame::UI_SubTask& card) {
  for (int i = 0; i < 60; ++i) {
    std::vector<CoreGame::UI_Button*> buttons;
    if (Engine::RectTransform* container = card.ClaimContainer())
      container->GetSceneObject().GetComponentsInChildren(buttons);
    for (CoreGame::UI_Button* button : buttons)
      if (button->GetSceneObject().ActiveInHierarchy())
        return button;
    client.Step();
  }
  return nullptr;
}

// Taps the skip of every open card of the screen's task, one after the
// other, each once the answer to the one before has come; the cards are
// looked up again after each skip (the last one completes the task, whose
// cards then go); the skips tapped.
inline size_t SkipOpenCards(CoreGame::App::ClientApp& client,
                            TestTaps& taps,
                            CoreGame::UI_DailyTasksScreen& screen) {
  auto openCard = [&screen](const CoreGame::UI_SubTask::Task* task) -> CoreGame::UI_SubTask* {
    for (CoreGame::UI_SubTask* card : screen.CardsInOrder()) {
      GameModels::BM_SubTask* subTask = card->Model();
      if (subTask != nullptr && !subTask->IsCompletedNow() && !subTask->IsReadyForCompleteNow() &&
          (task == nullptr || card->TaskModel() == task))
        return card;
    }
    return nullptr;
  };
  CoreGame::UI_SubTask* first = openCard(nullptr);
  if (first == nullptr)
    return 0;
  const CoreGame::WeakRef<CoreGame::UI_SubTask::Task> task(first->TaskModel());
  size_t skipped = 0;
  for (CoreGame::UI_SubTask* card = first; card != nullptr;) {
    CoreGame::UI_BuyStateButton* skip = ShownSkipButton(client, *card);
    EXPECT_NE(skip, nullptr) << "an open card offers its skip";
    if (skip == nullptr || !taps.TapUi(skip->GetSceneObject(), 1))
      return skipped;
    EXPECT_TRUE(client.StepUntilIdle(600));
    ++skipped;
    const CoreGame::UI_SubTask::Task* still = task.Target();
    card = still != nullptr && !still->IsCompletedNow() ? openCard(still) : nullptr;
  }
  return skipped;
}

}  // namespace ClientTest
