/*
 * Connects model state to the live lists of the badge storages and batches their marks.
 * Preparation builds the storages and then follows the model: items that already qualify are
 * offered to the lists, the others get a listener that offers them later. A mark raises its
 * storage's flag, a listener copies that into one manager flag, and the late update then applies
 * the storages.
 */
#include "view/world/services/V_GameNotificationsManager.h"

#include "client_view_data/view_data_narrative.pb.h"
#include "config_game/config_env_areas.pb.h"
#include "config_game/config_events_types.pb.h"
#include "config_game/config_narrative_stages_types.pb.h"
#include "config_game/config_shop.pb.h"

#include "model/commerce/BM_TradeLot.h"
#include "model/commerce/BM_TradeLots.h"
#include "model/state/BM_Chapter.h"
#include "model/state/BM_Chapters.h"
#include "model/state/BM_Narrative.h"
#include "model/state/BM_Root.h"
#include "model/state/GameModelsRoot.h"
#include "shell/config/ClientConfigsAccessor.h"
#include "shell/styles/SD_EnvObject.h"

namespace Client::View::Notifications {

V_GameNotificationsManager::V_GameNotificationsManager() {
  SetReceivesLateUpdate(true);
}

V_GameNotificationsManager::~V_GameNotificationsManager() = default;

// The map's std::less<> comparator allows the lookup without building a std::string. The map keeps
// ownership, so the pointer ends when its entry is replaced.
V_GameNotifications* V_GameNotificationsManager::Find(std::string_view storageTypeId) const {
  auto it = gameNotifications.find(storageTypeId);
  return it != gameNotifications.end() ? it->second.get() : nullptr;
}

namespace {

// A lot is offered to both storages, and each decides by its own availability check whether to
// list it.
constexpr std::string_view kLotStorages[] = {
    V_GameNotificationsManager::cNotificationsStorageTypeId_Shop,
    V_GameNotificationsManager::cNotificationsStorageTypeId_Bank};
constexpr std::string_view kChapterStorages[] = {
    V_GameNotificationsManager::cNotificationsStorageTypeId_Chapters};

}  // namespace

void V_GameNotificationsManager::InitialPrepare() {
  SceneComponentSingleton<V_GameNotificationsManager>::InitialPrepare();
  // Must come before Follow: an id offered to a storage that is not in the map yet is dropped
  // without a trace.
  InitStorages();
  // The level's scene outlives a reload: each new model's lots and chapters
  // are followed.
  modelFollower.Follow([this] { FollowModel(); });
}

void V_GameNotificationsManager::ClearBeforeDespawn() {
  // The model listeners capture this, so following ends before the base class cleans up.
  modelFollower.Stop();
  SceneComponentSingleton<V_GameNotificationsManager>::ClearBeforeDespawn();
}

void V_GameNotificationsManager::FollowModel() {
  GameModels::BM_Root& root = GameModels::GameModelsRoot::BaseRoot();
  for (const auto& [lotTypeId, lot] : root.TradeLots().Lots()) {
    if (lot->IsAvailable().Value()) {
      UpdateNewNotifications(lotTypeId, kLotStorages);
      continue;
    }
    lot->IsAvailable().ChangeEvent().AddListener(
        modelFollower.Callbacks(),
        [this, id = lotTypeId](CoreGame::IEventedProperty<GameModels::BM_TradeLot, bool>* p) {
          // A change to false is ignored here, so a lot that becomes unavailable is not taken off
          // the lists by this listener.
          if (p->Value())
            UpdateNewNotifications(id, kLotStorages);
        },
        false);
  }
  GameModels::BM_Narrative* narrative = root.Narrative();
  // The lots above are followed even without a narrative; just the chapters are skipped.
  if (narrative == nullptr)
    return;
  for (const auto& chapter : narrative->Chapters().AllChapters()) {
    // A chapter that already qualifies is offered once and gets no listener. One that is neither
    // active nor completed is watched on both properties, so becoming active and later completed
    // offers its id twice.
    if (chapter->IsCompleted().Value() || chapter->IsActive().Value()) {
      UpdateNewNotifications(chapter->ChapterTypeId(), kChapterStorages);
      continue;
    }
    auto onTrue = [this, id = chapter->ChapterTypeId()](
                      CoreGame::IEventedProperty<GameModels::BM_Chapter, bool>* p) {
      if (p->Value())
        UpdateNewNotifications(id, kChapterStorages);
    };
    chapter->IsActive().ChangeEvent().AddListener(modelFollower.Callbacks(), onTrue, false);
    chapter->IsCompleted().ChangeEvent().AddListener(modelFollower.Callbacks(), onTrue, false);
  }
}

void V_GameNotificationsManager::InitStorages() {
  const auto* accessor = CoreGameImpl::ClientConfigsAccessor::Instance();
  if (accessor != nullptr)
    for (const auto& [id, configured] : accessor->Notifications()) {
      // Made again from the view data, so the mask is read as stored now.
      auto live =
          std::make_unique<V_GameNotifications>(Client::View::Storages::V_NotificationsStorage(
              configured.StorageTypeId(), configured.StaticData()));
      // Added before the object enters the map, so a mark made through Find reaches the manager's
      // flag.
      live->NeedApplyChanges().ChangeEvent().AddListener(
          WeakCallbacks(),
          [this](CoreGame::IEventedProperty<CoreGame::UpdatableObject, bool>* need) {
            // ApplyChanges sets the property back to false, and that change must not ask for
            // another pass.
            if (need->Value())
              needApplyChanges = true;
          },
          false);
      gameNotifications[configured.StorageTypeId()] = std::move(live);
    }
  // Set even when there is no accessor or no storage: it tells that this step has run, not that a
  // storage exists.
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
  // The flag does not say which storage was marked, so the loop visits them all; those without
  // pending marks return at once.
  for (auto& [id, live] : gameNotifications)
    live->ApplyChanges();
  needApplyChanges = false;
}

}  // namespace Client::View::Notifications
