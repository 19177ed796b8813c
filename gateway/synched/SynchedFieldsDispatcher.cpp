/*
 * Registered pointers are grouped in an ordered map by field number. A sync gathers the affected
 * fields into a local list, then walks it once to read and once to announce.
 */
#include "gateway/synched/SynchedFieldsDispatcher.h"

#include <algorithm>

namespace Kelvra::Game {

void SynchedFieldsDispatcher::AddSyncedField(ISynchedField& field) {
  fields_[field.FieldNumber()].push_back(&field);
}

void SynchedFieldsDispatcher::RemoveSyncedField(ISynchedField& field) {
  // Runs before the lookup, so the field loses its listeners even if it was never registered here.
  field.Release();
  auto list = fields_.find(field.FieldNumber());
  if (list == fields_.end())
    return;
  auto it = std::find(list->second.begin(), list->second.end(), &field);
  if (it != list->second.end())
    list->second.erase(it);
}

void SynchedFieldsDispatcher::SyncValues(
    const google::protobuf::RepeatedField<uint32_t>* changedFields) {
  // Both passes walk this copy, so a listener may add or remove fields without disturbing the
  // iteration, but collected fields must live until the call returns.
  std::vector<ISynchedField*> collected;
  if (changedFields == nullptr) {
    for (auto& [number, list] : fields_)
      collected.insert(collected.end(), list.begin(), list.end());
  } else {
    for (uint32_t number : *changedFields) {
      auto list = fields_.find(number);
      if (list != fields_.end())
        collected.insert(collected.end(), list->second.begin(), list->second.end());
    }
  }
  for (ISynchedField* field : collected)
    field->SyncValue();
  for (ISynchedField* field : collected)
    field->Notify();
}

void SynchedFieldsDispatcher::Release() {
  for (auto& [number, list] : fields_)
    for (ISynchedField* field : list)
      field->Release();
  fields_.clear();
}

}  // namespace Kelvra::Game
