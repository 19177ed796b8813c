#pragma once
// V_GameNotificationsManager: the scene's "new" badges. It makes one
// V_GameNotifications per badge storage of the view data (a storage id the
// view data lacks has none, and every call on it does nothing), passes new
// item ids to the storages that list them (trade lots that are or become
// available, chapters that are or become active or completed), and applies the marks of a frame
// in its late per-frame step, so a frame's marks of one storage save once.
// Each storage starts from the seen mask stored now (not a copy made when
// the configs were read), so a scene made after a reload sees the marks of
// the one before. The level's scene outlives a desync reload: the lots and
// chapters followed are the new model's once the reload's main part has
// built it. A scene singleton; main thread only.
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "core/app/ModelFollower.h"
#include "core/components/SceneComponentSingleton.h"
#include "core/properties/EventedProperty.h"
#include "view/world/services/V_GameNotifications.h"

namespace Client::View::Notifications {

class V_GameNotificationsManager
    : public CoreGame::SceneComponentSingleton<V_GameNotificationsManager> {
 public:
  static constexpr std::string_view cNotificationsStorageTypeId_Shop = "notifications_shop";
  static constexpr std::string_view cNotificationsStorageTypeId_Bank = "notifications_bank";
  static constexpr std::string_view cNotificationsStorageTypeId_FlowGrade =
      "notifications_flow_grade";
  static constexpr std::string_view cNotificationsStorageTypeId_Chapters = "notifications_chapters";

  using Storages = std::map<std::string, std::unique_ptr<V_GameNotifications>, std::less<>>;

  V_GameNotificationsManager();
  ~V_GameNotificationsManager() override;

  const Storages& GameNotifications() const { return gameNotifications; }
  // The storage's live state, or null when there is no such storage.
  V_GameNotifications* Find(std::string_view storageTypeId) const;
  CoreGame::IEventedProperty<V_GameNotificationsManager, bool>& IsNotificationsInited() {
    return isNotificationsInited;
  }

  void UpdateNewNotifications(std::string_view notificationTypeId,
                              std::span<const std::string_view> storagesTypeIds);

 protected:
  void InitialPrepare() override;
  void ClearBeforeDespawn() override;
  void OnLateUpdate() override;
  void InitStorages();

 private:
  void FollowModel();

  CoreGame::ModelFollower modelFollower;
  Storages gameNotifications;
  bool needApplyChanges = false;
  CoreGame::EventedProperty<V_GameNotificationsManager, bool> isNotificationsInited{false};
};

}  // namespace Client::View::Notifications
