#pragma once
// UI_LevelHUD: the HUD's switchable level slot. After its preparation one of
// `widgets` is shown (the first); the switch button moves to the next,
// wrapping after the last and hiding the one before; the tip button shows
// the shown widget's tip at the tip button. At least one widget is required.
// Main thread only.
#include "engine/scene/Ref.h"
#include "view/ui/controls/UI_Button.h"
#include "view/ui/framework/UI_Widget.h"
#include "view/ui/widgets/UI_LevelHUDWidget.h"

namespace CoreGame {

class UI_LevelHUD final : public UI_Widget {
 public:
  ~UI_LevelHUD() override;
  void Describe(Engine::FieldVisitor& visitor) override;

  void SwitchWidget();
  void ShowTip();
  UI_LevelHUDWidget* ActiveWidget() const { return activeWidget.Get(); }

  Engine::RefList<UI_LevelHUDWidget> widgets;
  Engine::Ref<UI_Button> switchButton;
  Engine::Ref<UI_Button> tipButton;

 protected:
  void InitialPrepare() override;

 private:
  Engine::Ref<UI_LevelHUDWidget> activeWidget;
};

}  // namespace CoreGame
