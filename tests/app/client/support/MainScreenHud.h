#pragma once
// The main screen's HUD buttons, as the end-to-end tests find them to tap.
#include "view/ui/controls/UI_SettingsBtnWidget.h"
#include "view/ui/framework/UI_ScreenWidget.h"
#include "view/ui/shell/UI_Manager.h"

namespace ClientTest {

// The settings button, in the main screen's bottom HUD.
inline Client::View::UI::Widgets::Buttons::UI_SettingsBtnWidget* SettingsButton() {
  auto* bottom = dynamic_cast<CoreGame::UI_ScreenWidget*>(
      CoreGame::UI_Manager::Instance().GetWidgetFrame(CoreGame::eWidgetType::HUD_Bottom));
  return bottom != nullptr ? bottom->GetSceneObject()
                                 .GetComponentInChildren<
                                     Client::View::UI::Widgets::Buttons::UI_SettingsBtnWidget>()
                           : nullptr;
}

}  // namespace ClientTest
