#pragma once
// The second story ("st_story_2"), for tests that play it: the state of its
// machine and its variables, the stage's task button on the HUD, the
// cinematic bars' mode and heights, and the rate request shown on the main
// screen.
#include <string>
#include <vector>

#include "engine/fsm/StateMachine.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "model/state/BM_NarrativeStage.h"
#include "model/tasks/BM_Task.h"
#include "tests/app/client/support/FirstStory.h"
#include "view/ui/shell/UI_Manager.h"
#include "view/ui/tasks/UI_ActiveTaskButtons.h"
#include "view/ui/widgets/UI_CinematicWidget.h"
#include "view/ui/widgets/UI_CinematicWidget_Frame.h"
#include "view/ui/widgets/UI_RateRequestWidget.h"

namespace ClientTest {

using Client::View::UI::Widgets::eCinematicWidgetMode;
using Client::View::UI::Widgets::UI_CinematicWidget;

inline constexpr const char* kSecondStory = "st_story_2";

inline std::string SecondStoryState() {
  return StoryState(kSecondStory);
}

// The object the second story's machine holds in `variable`; null when none.
inline Engine::SceneObject* SecondStoryObject(const std::string& variable) {
  CoreGame::CS_LoadItem* item = StoryItem(kSecondStory);
  Engine::Fsm::StateMachine* machine = item != nullptr ? item->MainFsmObj.Target() : nullptr;
  if (machine == nullptr)
    return nullptr;
  auto held = machine->Variables().FindObject(variable);
  return held ? held.Get() : nullptr;
}

// The second story's stage task, while its cutscene runs.
inline GameModels::Base::Tasks::BM_Task* SecondStoryTask() {
  CoreGame::CS_LoadItem* item = StoryItem(kSecondStory);
  return item != nullptr && item->GameModel != nullptr ? item->GameModel->StageTask().Value().get()
                                                       : nullptr;
}

// The narrative button showing `task`, wherever it stands in the UI.
inline CoreGame::UI_ActiveNarrativeBtnWidget* StageButton(
    const GameModels::Base::Tasks::BM_Task* task) {
  if (task == nullptr)
    return nullptr;
  std::vector<CoreGame::UI_ActiveNarrativeBtnWidget*> buttons;
  CoreGame::UI_Manager::Instance().RootRect()->GetSceneObject().GetComponentsInChildren(buttons,
                                                                                        true);
  for (CoreGame::UI_ActiveNarrativeBtnWidget* button : buttons)
    if (button->Model() == task)
      return button;
  return nullptr;
}

// The cinematic bars' content once loaded; null before.
inline UI_CinematicWidget* CinematicBars() {
  auto* frame = dynamic_cast<Client::View::UI::Widgets::Frames::UI_CinematicWidget_Frame*>(
      CoreGame::UI_Manager::Instance().GetWidgetFrame(CoreGame::eWidgetType::Cinematic));
  return frame != nullptr ? frame->Content().Value() : nullptr;
}

inline eCinematicWidgetMode CinematicMode() {
  UI_CinematicWidget* bars = CinematicBars();
  return bars != nullptr ? bars->CurrentMode().Value() : eCinematicWidgetMode::None;
}

// The height of the top bar and whether the bars are shown at all.
inline float TopBarHeight() {
  UI_CinematicWidget* bars = CinematicBars();
  Engine::RectTransform* top = bars != nullptr ? bars->topImage.Get() : nullptr;
  return top != nullptr && top->GetSceneObject().ActiveInHierarchy() ? top->SizeDelta().y : 0.0f;
}

// The rate request's widget while it shows on the main screen; null else.
inline Client::View::UI::Widgets::UI_RateRequestWidget* ShownRateRequest() {
  std::vector<Client::View::UI::Widgets::UI_RateRequestWidget*> widgets;
  CoreGame::UI_Manager::Instance().RootRect()->GetSceneObject().GetComponentsInChildren(widgets,
                                                                                        false);
  for (Client::View::UI::Widgets::UI_RateRequestWidget* widget : widgets)
    if (widget->GetSceneObject().ActiveInHierarchy())
      return widget;
  return nullptr;
}

}  // namespace ClientTest
