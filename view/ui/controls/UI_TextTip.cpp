/*
 * Turns a localisation key and a button into one call to the installed notifications.
 */
#include "view/ui/controls/UI_TextTip.h"

#include "shell/localization/LocalizationManager.h"
#include "view/ui/controls/UI_Button.h"
#include "view/world/ui/IUI_Notifications.h"

namespace CoreGame {

void ShowTextTipOver(UI_Button* at, const std::string& tipTextName) {
  IUI_Notifications* notifications = IUI_Notifications::Instance();
  // All three are tested before the text is looked up and the button's position is read.
  if (tipTextName.empty() || at == nullptr || notifications == nullptr)
    return;
  notifications->ShowTextTipNotification(Kelvra::Game::LocalizationManager::GetText(tipTextName),
                                         at->GetTransform().Position(), false, false);
}

}  // namespace CoreGame
