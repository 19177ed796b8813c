#pragma once
// UI_GameNotificationsIndicator: a "new" badge over the scene's badge
// storages (V_GameNotificationsManager), of one of two kinds.
//
// HasAnyNotification: shown exactly while its storage has any new item. It
// binds to the storage at every completion of loading (the manager's
// storages are made anew with each load) and, when made after loading has
// completed, at once.
//
// UniqueNotification: bound to one item by its owner (MountData), shown
// exactly while that item is new. It counts the time it is visible: while
// bound, the storage's badges are ready and its renderer is not culled
// (clipped out of view by a mask), each frame adds the frame's time. When
// the renderer gets culled, the widget is disabled or despawned, or
// CheckForMarkAndSkipTime is called, a count of markAsVisibleTime or more
// marks the item as seen, and the count starts again from 0. Rebinding or
// Clear drops the binding and the count without marking.
//
// An empty storage id, a storage the manager lacks and a missing manager
// make every operation do nothing. Main thread only.
#include <cstdint>
#include <string>

#include "core/events/WeakCallbacksStorage.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Graphic.h"
#include "view/ui/framework/UI_Widget.h"

namespace Client::View::Notifications {
class V_GameNotifications;
class V_GameNotificationsManager;
}  // namespace Client::View::Notifications

namespace CoreGame {

enum class eNotificationIndicatorType : int32_t {
  HasAnyNotification = 0,
  UniqueNotification = 1,
};

class UI_GameNotificationsIndicator : public UI_Widget {
 public:
  ~UI_GameNotificationsIndicator() override;
  void Describe(Engine::FieldVisitor& visitor) override;

  void MountData(const std::string& notificationTypeId);
  void Clear();
  void CheckForMarkAndSkipTime();

  const std::string& NotificationTypeId() const { return notificationTypeId; }
  float AlreadyShownTime() const { return alreadyShownTime; }

  // ---- editor settings ----
  eNotificationIndicatorType type = eNotificationIndicatorType::HasAnyNotification;
  std::string storageTypeId;
  Engine::Ref<Engine::Graphic> renderer;
  float markAsVisibleTime = 1.0f;

 protected:
  void InitialPrepare() override;
  void OnUpdate() override;
  void OnDisable() override;
  void ClearBeforeDespawn() override;

 private:
  static Client::View::Notifications::V_GameNotificationsManager* Manager();
  Client::View::Notifications::V_GameNotifications* Storage() const;
  void BindAnyNotification();
  void BindUniqueNotification();
  void RefreshUnique();
  void SetAsMarked();

  std::string notificationTypeId;
  WeakCallbacksStorage notificationsCallbacks;
  float alreadyShownTime = 0.0f;
};

}  // namespace CoreGame
