#pragma once
// ILocalNotifications: the local push notifications, started once the main
// part of loading is done. Initialize is called only while IsInitialized is
// false. Main thread only.
namespace CoreGame::App {

class ILocalNotifications {
 public:
  virtual ~ILocalNotifications() = default;
  virtual bool IsInitialized() const = 0;
  virtual void Initialize() = 0;
};

}  // namespace CoreGame::App
