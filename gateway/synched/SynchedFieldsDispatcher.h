#pragma once
// SynchedFieldsDispatcher: synched fields by field number. SyncValues with
// a changed-field list re-reads only the listed fields (a number listed
// twice twice, in list order; without a list every field), brings all of
// them up to date first and then notifies them in the same order, so a
// listener that reads another synched field sees its new value. The
// dispatcher does not own the fields. Main thread only.
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include <google/protobuf/repeated_field.h>

#include "gateway/synched/ISynchedField.h"

namespace Kelvra::Game {

class SynchedFieldsDispatcher {
 public:
  void AddSyncedField(ISynchedField& field);
  void RemoveSyncedField(ISynchedField& field);
  // `changedFields` null: every field.
  void SyncValues(const google::protobuf::RepeatedField<uint32_t>* changedFields);
  void Release();

  size_t ListCount() const { return fields_.size(); }

 private:
  std::map<uint32_t, std::vector<ISynchedField*>> fields_;
};

}  // namespace Kelvra::Game
