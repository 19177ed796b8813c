#pragma once
// M_OperationsMediator: the global table of operations, one per operation id
// ("BuyLot:gems_pack", "CompleteSubTask:41" ...), kept for the whole run, so
// every place that shows an action shares its one active request.
//
// GetOperationData(uid, create, requestType): the operation of the uid; on
// first use it is made, waiting for the back end's answer when the request
// type is registered as such (ResetTaskGenerationRequest, registered when the
// component is constructed), else the plain kind; later calls only replace
// its create function (also by none), and the kind never changes. Entries
// are never removed. A global component singleton; main thread only.
//
// ChangeObjStyleOperation: the one operation every object style lot shares;
// it has no create function (each lot runs its own request through
// RunCustomRequest), so a tap on any lot while a style change runs gets the
// running request back and sends nothing.
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <typeindex>

#include "core/components/ComponentSingleton.h"
#include "model/commerce/M_AbstractOperationData.h"

namespace GameModels {

class M_OperationsMediator final : public CoreGame::ComponentSingleton<M_OperationsMediator> {
 public:
  using CreateRequestFunc = M_AbstractOperationData::CreateRequestFunc;

  void RegisterWaitServerOperationType(std::type_index requestType);
  bool IsServerWaitOperation(std::optional<std::type_index> requestType) const;

  M_AbstractOperationData& GetOperationData(std::string_view uid,
                                            CreateRequestFunc createRequest = {},
                                            std::optional<std::type_index> requestType = {});

  static constexpr const char* cChangeObjStyleOperation = "ChangeObjStyleOperation";
  M_AbstractOperationData& ChangeObjStyleOperation() {
    return GetOperationData(cChangeObjStyleOperation);
  }

  // The operation of the uid when it was ever asked for, else null.
  M_AbstractOperationData* TryFindOperationData(std::string_view uid) const;

 protected:
  void OnConstructed() override;

 private:
  std::map<std::string, std::unique_ptr<M_AbstractOperationData>, std::less<>> operationsData;
  std::set<std::type_index> waitServerOperationTypes;
};

}  // namespace GameModels
