/*
 * Tracks which entries of one badge storage have been seen, as bits of a mask. The constructor
 * restores the mask from AppStorage, both AddMarked overloads set bits through TryAddMarked_Impl,
 * and SaveMask writes the result back.
 */
#include "shell/storages/V_NotificationsStorage.h"

#include "schemas/view_rules/NotificationMasks.h"
#include "shell/storages/AppStorage.h"

namespace Client::View::Storages {

V_NotificationsStorage::V_NotificationsStorage(
    std::string storageTypeId,
    client_view_data::ViewData_NotificationsStorage staticData)
    : storageTypeIdValue(std::move(storageTypeId)), staticDataValue(std::move(staticData)) {
  if (CoreGame::AppStorage::HasKey(storageTypeIdValue)) {
    const std::string stored = CoreGame::AppStorage::Get(storageTypeIdValue, "");
    currentMaskValue = ViewRules::ParseStoredMask(std::string_view(stored));
  }
}

bool V_NotificationsStorage::IsAvailableForNotification(std::string_view typeId) const {
  return ViewRules::IsAvailableForNotification(staticDataValue, currentMaskValue, typeId);
}

// Changes the mask in memory and leaves saving to the caller. Unknown ids and bits already set
// return false. Indexes 1 and 33 share a bit, so marking one entry also uses up the other.
bool V_NotificationsStorage::TryAddMarked_Impl(std::string_view typeId) {
  const auto& entries = staticDataValue.notificationentries();
  auto it = entries.find(std::string(typeId));
  if (it == entries.end() || !IsAvailableForNotification(typeId))
    return false;
  currentMaskValue |= ViewRules::MaskBit(it->second);
  return true;
}

void V_NotificationsStorage::AddMarked(std::string_view addedTypeId) {
  if (TryAddMarked_Impl(addedTypeId))
    SaveMask();
}

void V_NotificationsStorage::AddMarked(std::span<const std::string> addedTypeIds) {
  bool changed = false;
  // The call stands left of || so that it runs for each id; the other way round, marking would
  // stop after the first success.
  for (const std::string& id : addedTypeIds)
    changed = TryAddMarked_Impl(id) || changed;
  if (changed)
    SaveMask();
}

void V_NotificationsStorage::SaveMask() const {
  CoreGame::AppStorage::Add(storageTypeIdValue, ViewRules::FormatMask(currentMaskValue));
}

}  // namespace Client::View::Storages
