#pragma once
// A tip bubble over a button, shared by the elements that explain themselves
// on a tap. Main thread only.
#include <string>

namespace CoreGame {

class UI_Button;

// Shows the text of tipTextName (a localisation key) over the button; nothing
// without a key, a button or the notifications.
void ShowTextTipOver(UI_Button* at, const std::string& tipTextName);

}  // namespace CoreGame
