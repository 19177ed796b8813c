#pragma once
// UI_CutsceneModeScreen: the screen of a running cutscene (screen type
// CutsceneMode). It has no content: showing switches the cinematic bars to
// their Default mode and completes only once they rest there; hiding
// completes at once and leaves the bars to whoever opens the next screen;
// the back key is taken and does nothing. Main thread only.
#include "core/events/WeakCallbacksStorage.h"
#include "view/ui/framework/UI_Screen.h"

namespace CoreGame {

class UI_CutsceneModeScreen final : public UI_Screen {
 public:
  ~UI_CutsceneModeScreen() override;
  bool OnBackButton() override { return true; }

 protected:
  void OnStartShowing(bool isInstant) override;
  void OnStartHiding(bool isInstant) override;

 private:
  WeakCallbacksStorage barsCallbacks;
  WeakCallbacksStorage modeCallbacks;
};

}  // namespace CoreGame
