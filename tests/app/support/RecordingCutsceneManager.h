#pragma once
// RecordingCutsceneManager: the cutscene manager of the app-state tests;
// Prepare is counted, the test completes the preparation (Complete), or
// sets completeOnPrepare to have Prepare complete it at once.
#include "app/services/ICS_Manager.h"

namespace AppTest {

class RecordingCutsceneManager final : public CoreGame::App::ICS_Manager {
 public:
  CoreGame::IEventedProperty<ICS_Manager, bool>& IsPrepareCompleted() override { return completed; }
  void Prepare() override {
    ++prepares;
    if (completeOnPrepare)
      completed.SetValue(true);
  }
  void Complete() { completed.SetValue(true); }

  int prepares = 0;
  bool completeOnPrepare = true;
  CoreGame::EventedProperty<ICS_Manager, bool> completed{false, this};
};

}  // namespace AppTest
