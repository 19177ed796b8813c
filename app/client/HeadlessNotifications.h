#pragma once
// HeadlessNotifications: local notifications where the device has none:
// initialising only marks them initialised. Main thread only.
#include "app/services/ILocalNotifications.h"

namespace CoreGame::App {

class HeadlessNotifications final : public ILocalNotifications {
 public:
  bool IsInitialized() const override { return initialized_; }
  void Initialize() override { initialized_ = true; }

 private:
  bool initialized_ = false;
};

}  // namespace CoreGame::App
