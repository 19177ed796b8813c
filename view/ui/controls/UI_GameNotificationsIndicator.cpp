/*
 * Shows or hides the badge from one of two sources: a boolean property of the storage, or a search
 * for one id in the storage's list, repeated whenever a batch is added or removed. Both kinds keep
 * their storage listeners in notificationsCallbacks, so clearing it unbinds the widget. The
 * storage is looked up by id at each use and no pointer to it is kept, since a load can replace
 * it. For the single-item kind, OnUpdate gathers visible time, which culling, disabling and
 * despawning settle through CheckForMarkAndSkipTime.
 */
#include "view/ui/controls/UI_GameNotificationsIndicator.h"

#include <algorithm>

#include "core/app/AppState.h"
#include "engine/platform/Clock.h"
#include "engine/scene/FieldVisitor.h"
#include "view/world/services/V_GameNotificationsManager.h"

namespace CoreGame {

using Client::View::Notifications::V_GameNotifications;
using Client::View::Notifications::V_GameNotificationsManager;

UI_GameNotificationsIndicator::~UI_GameNotificationsIndicator() {
  MarkDestroyed();
}

void UI_GameNotificationsIndicator::Describe(Engine::FieldVisitor& visitor) {
  UI_Widget::Describe(visitor);
  visitor.Field("type", type);
  visitor.Field("storageTypeId", storageTypeId);
  visitor.Field("renderer", renderer);
  visitor.Field("markAsVisibleTime", markAsVisibleTime);
}

V_GameNotificationsManager* UI_GameNotificationsIndicator::Manager() {
  // Null once the manager is not alive; callers check for it before use.
  return V_GameNotificationsManager::IsAlive() ? &V_GameNotificationsManager::Instance() : nullptr;
}

V_GameNotifications* UI_GameNotificationsIndicator::Storage() const {
  V_GameNotificationsManager* manager = Manager();
  return manager != nullptr && !storageTypeId.empty() ? manager->Find(storageTypeId) : nullptr;
}

void UI_GameNotificationsIndicator::InitialPrepare() {
  UI_Widget::InitialPrepare();
  if (type != eNotificationIndicatorType::HasAnyNotification)
    return;
  // Each load makes the manager's storages anew: bind again every time.
  AppState::StatePreCompleteLoadingEvent().AddListener(
      WeakCallbacks(), [this](AppState*) { BindAnyNotification(); });
  // A badge made after loading has completed binds now, not at the next load.
  if (AppState::IsStateLoaded())
    BindAnyNotification();
}

void UI_GameNotificationsIndicator::BindAnyNotification() {
  V_GameNotifications* storage = Storage();
  if (storage == nullptr)
    return;
  // Drops the listener of the previous binding first; otherwise a further load would leave two
  // listeners driving the same badge.
  notificationsCallbacks.Clear();
  using Arg = IEventedProperty<UpdatableObject, bool>::EventArg;
  storage->HasNotifications().ChangeEvent().AddListener(
      notificationsCallbacks, Callback<Arg>([this](Arg has) { ShowWidget(has->Value()); }), false);
  ShowWidget(storage->HasNotifications().Value());
}

void UI_GameNotificationsIndicator::MountData(const std::string& id) {
  if (type != eNotificationIndicatorType::UniqueNotification)
    return;
  // Must come before the new id is stored, because Clear empties notificationTypeId as well as the
  // listeners and the count.
  Clear();
  notificationTypeId = id;
  if (storageTypeId.empty())
    return;
  V_GameNotificationsManager* manager = Manager();
  if (manager == nullptr)
    return;
  // Until the manager reports its notifications as ready, the widget waits on that flag and leaves
  // its visibility as it was.
  if (manager->IsNotificationsInited().Value()) {
    BindUniqueNotification();
    return;
  }
  using Arg = IEventedProperty<V_GameNotificationsManager, bool>::EventArg;
  manager->IsNotificationsInited().ChangeEvent().AddListener(notificationsCallbacks,
                                                             Callback<Arg>([this](Arg inited) {
                                                               if (inited->Value())
                                                                 BindUniqueNotification();
                                                             }),
                                                             false);
}

void UI_GameNotificationsIndicator::BindUniqueNotification() {
  V_GameNotifications* storage = Storage();
  if (storage == nullptr)
    return;
  using Batch = const std::vector<std::string>&;
  storage->Notifications().AddedEvent().AddListener(
      notificationsCallbacks, Callback<Batch>([this](Batch) { RefreshUnique(); }), false);
  storage->Notifications().RemoveEvent().AddListener(
      notificationsCallbacks, Callback<Batch>([this](Batch) { RefreshUnique(); }), false);
  RefreshUnique();
}

// Recomputes visibility from the whole list, so it does not matter which batch caused the call. An
// empty id hides the badge, while a missing storage leaves it as it is.
void UI_GameNotificationsIndicator::RefreshUnique() {
  if (notificationTypeId.empty()) {
    ShowWidget(false);
    return;
  }
  V_GameNotifications* storage = Storage();
  if (storage == nullptr)
    return;
  const auto& ids = storage->Notifications().Elements();
  ShowWidget(std::find(ids.begin(), ids.end(), notificationTypeId) != ids.end());
}

// Returns early for the other kind, whose listener must survive until its next binding. The badge
// itself is not hidden here; its visibility stays until the next refresh.
void UI_GameNotificationsIndicator::Clear() {
  if (type != eNotificationIndicatorType::UniqueNotification)
    return;
  notificationsCallbacks.Clear();
  // Unbound: no time counts for the item shown before.
  notificationTypeId.clear();
  alreadyShownTime = 0.0f;
}

// Views do not add up across interruptions. With markAsVisibleTime at 1.0, 0.6 s before culling
// and 0.7 s after it mark nothing, while 1.2 s in one stretch marks the item.
void UI_GameNotificationsIndicator::CheckForMarkAndSkipTime() {
  if (alreadyShownTime >= markAsVisibleTime)
    SetAsMarked();
  alreadyShownTime = 0.0f;
}

void UI_GameNotificationsIndicator::SetAsMarked() {
  // Disabling and despawning reach this for both kinds; a widget with no item bound has nothing to
  // mark.
  if (notificationTypeId.empty())
    return;
  if (V_GameNotifications* storage = Storage())
    storage->SetNotificationAsMarked(notificationTypeId);
}

void UI_GameNotificationsIndicator::OnUpdate() {
  UI_Widget::OnUpdate();
  if (type != eNotificationIndicatorType::UniqueNotification || notificationTypeId.empty())
    return;
  const Engine::Graphic* graphic = renderer.Get();
  V_GameNotificationsManager* manager = Manager();
  if (graphic == nullptr || manager == nullptr || !manager->IsNotificationsInited().Value())
    return;
  // Runs on every culled frame, but the first one resets the count to 0, so with a positive
  // markAsVisibleTime the following frames mark nothing.
  if (graphic->IsCulled())
    CheckForMarkAndSkipTime();
  else
    alreadyShownTime += Engine::Time::DeltaTime();
}

void UI_GameNotificationsIndicator::OnDisable() {
  UI_Widget::OnDisable();
  CheckForMarkAndSkipTime();
}

void UI_GameNotificationsIndicator::ClearBeforeDespawn() {
  // Settles the count before the base class cleans up, while the item is still bound. If OnDisable
  // ran earlier, the count is already 0.
  CheckForMarkAndSkipTime();
  UI_Widget::ClearBeforeDespawn();
}

}  // namespace CoreGame
