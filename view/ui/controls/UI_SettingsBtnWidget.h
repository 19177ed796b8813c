#pragma once
// UI_SettingsBtnWidget: the HUD's settings button. From its preparation on,
// a click of its toolkit button shows the Settings screen. Main thread only.
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "view/ui/framework/UI_Widget.h"

namespace Client::View::UI::Widgets::Buttons {

class UI_SettingsBtnWidget : public CoreGame::UI_Widget {
 public:
  ~UI_SettingsBtnWidget() override;
  void Describe(Engine::FieldVisitor& visitor) override;

  Engine::Ref<Engine::Button> button;

 protected:
  void InitialPrepare() override;

 private:
  bool clickWired = false;
};

}  // namespace Client::View::UI::Widgets::Buttons
