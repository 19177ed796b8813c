#include "view/world/services/V_GameNotificationsManager.h"

#include "shell/config/ClientConfigsAccessor.h"

namespace Client::View::Notifications {

V_GameNotificationsManager::V_GameNotificationsManager() {
  SetReceivesLateUpdate(true);
}

V_GameNotificationsManager::~V_GameNotificationsManager() = default;

V_GameNotifications* V_GameNotificationsManager::Find(std::string_view storageTypeId) const {
  auto it = gameNotifications.find(storageTypeId);
  return it != gameNotifications.end() ? it->second.get() : nullptr;
}

void V_GameNotificationsManager::InitialPrepare() {
  SceneComponentSingleton<V_GameNotificationsManager>::InitialPrepare();
  InitStorages();
}

void V_GameNotificationsManager::InitStorages() {
  const auto* accessor = CoreGameImpl::ClientConfigsAccessor::Instance();
  if (accessor != nullptr)
    for (const auto& [id, configured] : accessor->Notifications()) {
      // Made again from the view data, so the mask is read as stored now.
      auto live =
          std::make_unique<V_GameNotifications>(Client::View::Storages::V_NotificationsStorage(
              configured.StorageTypeId(), configured.StaticData()));
      live->NeedApplyChanges().ChangeEvent().AddListener(
          WeakCallbacks(),
          [this](CoreGame::IEventedProperty<CoreGame::UpdatableObject, bool>* need) {
            if (need->Value())
              needApplyChanges = true;
          },
          false);
      gameNotifications[configured.StorageTypeId()] = std::move(live);
    }
  isNotificationsInited.SetValue(true);
}

void V_GameNotificationsManager::UpdateNewNotifications(
    std::string_view notificationTypeId,
    std::span<const std::string_view> storagesTypeIds) {
  for (std::string_view storageId : storagesTypeIds)
    if (V_GameNotifications* live = Find(storageId))
      live->CheckAndSetNewNotification(notificationTypeId);
}

void V_GameNotificationsManager::OnLateUpdate() {
  if (!needApplyChanges)
    return;
  for (auto& [id, live] : gameNotifications)
    live->ApplyChanges();
  needApplyChanges = false;
}

}  // namespace Client::View::Notifications
