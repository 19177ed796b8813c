#pragma once
// UI_WelcomeScreen_Frame: the welcome screen's frame. The back key collects
// and continues like the button (when the content is loaded) and never
// leaves the screen otherwise. Main thread only.
#include "view/ui/framework/UI_Specific.h"
#include "view/ui/tasks/UI_WelcomeScreen.h"

namespace CoreGame {

class UI_WelcomeScreen_Frame : public UI_Screen_Specific<UI_WelcomeScreen> {
 public:
  ~UI_WelcomeScreen_Frame() override { MarkDestroyed(); }
  bool OnBackButton() override {
    if (UI_WelcomeScreen* loaded = Content().Value())
      loaded->OnSkipClick();
    return true;
  }
};

}  // namespace CoreGame
