#pragma once
// StrictCutsceneManager: the UI's cutscene-manager seam for tests. Installed
// from construction until it goes (Install(false) takes it out earlier);
// the UI-input limit is a plain flag the test sets.
#include "core/properties/EventedProperty.h"
#include "view/ui/shell/ICS_Manager.h"

namespace UiTest {

class StrictCutsceneManager final : public CoreGame::ICS_Manager {
 public:
  StrictCutsceneManager() { SetInstance(this); }
  ~StrictCutsceneManager() override {
    KillLifeToken();
    if (Instance() == this)
      SetInstance(nullptr);
  }
  void Install(bool on) { SetInstance(on ? this : nullptr); }
  CoreGame::IEventedProperty<CoreGame::ICS_Manager, bool>& IsInputLimited_Ui() override {
    return limited;
  }
  CoreGame::EventedProperty<CoreGame::ICS_Manager, bool> limited{false, this};
};

}  // namespace UiTest
