#pragma once
// HeadlessNotifications: local notifications where the device has none:
// the schedule is kept in a JSON file of the data folder
// (JsonLocalNotifications), so runs see what earlier runs scheduled.
// Main thread only.
#include <filesystem>

#include "view/world/services/ILocalNotifications.h"
#include "view/world/services/JsonLocalNotifications.h"

namespace CoreGame::App {

class HeadlessNotifications final : public CoreGame::ILocalNotifications {
 public:
  static constexpr const char* kFileName = "local_notifications.json";

  explicit HeadlessNotifications(std::filesystem::path file = {}) : impl_(std::move(file)) {}

  bool IsInitialized() const override { return impl_.IsInitialized(); }
  void Initialize() override { impl_.Initialize(); }
  IWeakEventArgs0& InitializedEvent() override { return impl_.InitializedEvent(); }
  void Schedule(const LocalNotification& notification) override { impl_.Schedule(notification); }
  void Cancel(int32_t id) override { impl_.Cancel(id); }
  void CancelAll() override { impl_.CancelAll(); }
  const std::vector<LocalNotification>* Scheduled() const override { return impl_.Scheduled(); }

 private:
  JsonLocalNotifications impl_;
};

}  // namespace CoreGame::App
