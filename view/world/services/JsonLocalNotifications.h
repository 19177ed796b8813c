#pragma once
// JsonLocalNotifications: the notification service of a device without one
// (headless runs, tests): it keeps its schedule in a JSON file, so a later
// run sees what an earlier one scheduled. The file holds {"initialized":
// bool, "notifications": [{"id", "deliveryLocalMs", "title", "body",
// "profile"}]} in id order and is rewritten (durably) on every change. A
// file that cannot be read is logged and the service starts empty; without
// a path nothing is written. Initialize marks it initialised and raises the
// event at once. Main thread only.
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "core/events/WeakEvent.h"
#include "view/world/services/ILocalNotifications.h"

namespace CoreGame {

class JsonLocalNotifications final : public ILocalNotifications {
 public:
  explicit JsonLocalNotifications(std::filesystem::path file = {});

  bool IsInitialized() const override { return initialized; }
  void Initialize() override;
  IWeakEventArgs0& InitializedEvent() override { return initializedEvent; }
  void Schedule(const LocalNotification& notification) override;
  void Cancel(int32_t id) override;
  void CancelAll() override;
  const std::vector<LocalNotification>* Scheduled() const override { return &notifications; }

  // The schedule a file's text holds; none when it is not one.
  struct Schedule_ {
    bool initialized = false;
    std::vector<LocalNotification> notifications;
  };
  static std::optional<Schedule_> Parse(std::string_view text);

 private:
  void Load();
  void Save() const;

  std::filesystem::path file;
  bool initialized = false;
  std::vector<LocalNotification> notifications;
  WeakEventArgs0 initializedEvent;
};

}  // namespace CoreGame
