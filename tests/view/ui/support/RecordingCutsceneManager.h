#pragma once
// RecordingCutsceneManager: the strict stand-in of the cutscene manager
// seam. Prepare is counted, and completes the preparation at once unless
// completeOnPrepare is false (then the test calls Complete); a Prepare the
// test has not allowed (allowed == false) fails the test. Installed as the
// seam's instance while it lives when made with install = true.
#include <gtest/gtest.h>

#include "view/ui/shell/ICS_Manager.h"

namespace UiTest {

class RecordingCutsceneManager final : public CoreGame::ICS_Manager {
 public:
  explicit RecordingCutsceneManager(bool install = false) : installed(install) {
    if (installed)
      SetInstance(this);
  }
  ~RecordingCutsceneManager() override {
    KillLifeToken();
    if (installed && Instance() == this)
      SetInstance(nullptr);
  }
  CoreGame::IEventedProperty<ICS_Manager, bool>& IsInputLimited_Ui() override { return limited; }
  CoreGame::IEventedProperty<ICS_Manager, bool>& IsPrepareCompleted() override { return completed; }
  void Prepare() override {
    EXPECT_TRUE(allowed) << "unexpected Prepare";
    ++prepares;
    if (completeOnPrepare)
      completed.SetValue(true);
  }
  void Complete() { completed.SetValue(true); }

  int prepares = 0;
  bool completeOnPrepare = true;
  bool allowed = true;
  CoreGame::EventedProperty<ICS_Manager, bool> limited{false, this};
  CoreGame::EventedProperty<ICS_Manager, bool> completed{false, this};

 private:
  bool installed;
};

}  // namespace UiTest
