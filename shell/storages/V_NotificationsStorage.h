#pragma once
// V_NotificationsStorage: one "new item" badge storage: the view-data
// entries that may carry a badge and the mask of the ones already seen.
//
// The mask lives in the local storage under the storage id itself, as the
// decimal text of an unsigned 32-bit number (absent or unreadable: 0, seen
// nothing); it is loaded when the storage is made. An item is available for
// a badge when it has an entry and its bit (MaskIndex modulo 32) is clear.
// AddMarked sets the bits of the available items and saves once when at
// least one bit was new. Main thread only.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "client_view_data/view_data_notifications.pb.h"

namespace Client::View::Storages {

class V_NotificationsStorage {
 public:
  V_NotificationsStorage(std::string storageTypeId,
                         client_view_data::ViewData_NotificationsStorage staticData);

  const std::string& StorageTypeId() const { return storageTypeIdValue; }
  const client_view_data::ViewData_NotificationsStorage& StaticData() const {
    return staticDataValue;
  }
  uint32_t CurrentMaskValue() const { return currentMaskValue; }

  bool IsAvailableForNotification(std::string_view typeId) const;
  void AddMarked(std::string_view addedTypeId);
  void AddMarked(std::span<const std::string> addedTypeIds);
  void SaveMask() const;

 private:
  bool TryAddMarked_Impl(std::string_view typeId);

  std::string storageTypeIdValue;
  client_view_data::ViewData_NotificationsStorage staticDataValue;
  uint32_t currentMaskValue = 0;
};

}  // namespace Client::View::Storages
