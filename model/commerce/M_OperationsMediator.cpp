/*
 * Hands out one shared operation object per uid: a lookup either finds the existing entry and
 * swaps its create function, or picks a kind from the registered request types and stores a new
 * entry. Registrations therefore have to come before the first lookup of a uid that depends on
 * them.
 */
#include "model/commerce/M_OperationsMediator.h"

#include "tavrel/tavrel.pb.h"

namespace GameModels {

void M_OperationsMediator::OnConstructed() {
  ComponentSingleton<M_OperationsMediator>::OnConstructed();
  RegisterWaitServerOperationType(typeid(tavrel::ResetTaskGenerationRequest));
}

void M_OperationsMediator::RegisterWaitServerOperationType(std::type_index requestType) {
  waitServerOperationTypes.insert(requestType);
}

bool M_OperationsMediator::IsServerWaitOperation(std::optional<std::type_index> requestType) const {
  // A missing request type counts as not registered, so such operations get the plain kind.
  return requestType.has_value() && waitServerOperationTypes.count(*requestType) != 0;
}

M_AbstractOperationData& M_OperationsMediator::GetOperationData(
    std::string_view uid,
    CreateRequestFunc createRequest,
    std::optional<std::type_index> requestType) {
  auto it = operationsData.find(uid);
  if (it != operationsData.end()) {
    it->second->UpdateCreateRequestDelegate(std::move(createRequest));
    return *it->second;
  }
  std::unique_ptr<M_AbstractOperationData> made;
  if (IsServerWaitOperation(requestType)) {
    made = std::make_unique<M_WaitServerOperationData>(std::string(uid), std::move(createRequest));
  } else {
    made = std::make_unique<M_OperationData>(std::string(uid), std::move(createRequest));
  }
  // Taken before the move empties made; the object stays at this address, since the map stores
  // only the pointer.
  M_AbstractOperationData& ref = *made;
  operationsData.emplace(std::string(uid), std::move(made));
  return ref;
}

M_AbstractOperationData* M_OperationsMediator::TryFindOperationData(std::string_view uid) const {
  auto it = operationsData.find(uid);
  return it == operationsData.end() ? nullptr : it->second.get();
}

}  // namespace GameModels
