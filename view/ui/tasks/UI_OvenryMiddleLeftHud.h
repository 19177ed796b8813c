#pragma once
// UI_OvenryMiddleLeftHud: the middle-left HUD group of the main screen (the
// screen widget of HUD_MiddleLeft). It holds the task buttons and the
// container of narrative task buttons that cutscenes fill; its active flag
// gates the summary buttons' glow. Main thread only.
#include "engine/scene/Ref.h"
#include "view/ui/framework/UI_ScreenWidget.h"
#include "view/ui/tasks/UI_ActiveTaskButtons.h"

namespace Client::View::UI::Widgets::OvenryHUD {

class UI_OvenryMiddleLeftHud final : public CoreGame::UI_ScreenWidget {
 public:
  ~UI_OvenryMiddleLeftHud() override;
  void Describe(Engine::FieldVisitor& visitor) override;

  CoreGame::UI_ActiveTasksContainer* ActiveTasksContainer() const {
    return activeTasksContainer.Get();
  }

  Engine::Ref<CoreGame::UI_ActiveTasksContainer> activeTasksContainer;

 protected:
  void Validate() override;
};

}  // namespace Client::View::UI::Widgets::OvenryHUD
