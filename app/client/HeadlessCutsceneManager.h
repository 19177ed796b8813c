#pragma once
// HeadlessCutsceneManager: the cutscene manager of the client while it has
// no cutscene runtime: there is no state machine to prepare, so Prepare
// completes at once. Main thread only.
#include "app/services/ICS_Manager.h"

namespace CoreGame::App {

class HeadlessCutsceneManager final : public ICS_Manager {
 public:
  IEventedProperty<ICS_Manager, bool>& IsPrepareCompleted() override { return completed_; }
  void Prepare() override { completed_.SetValue(true); }

 private:
  EventedProperty<ICS_Manager, bool> completed_{false, this};
};

}  // namespace CoreGame::App
