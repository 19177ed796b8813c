/*
 * Lets callers send game actions without depending on the client behind them. Each action pairs
 * its own request type, taken by const reference, with a callback typed to the matching response.
 * A result comes back on two paths: first the changed document through the event, then the code
 * and optional response through the callback, so new state is read from the document and the
 * callback settles the one call. Purchases stand apart, with a lookup handed over by
 * InitializeStore, a start call and two state queries.
 */
#pragma once
// ITavrelService: what the game needs of the network library's client of
// the game-logic service (its facade's TavrelService), no more: one stub
// per game action the server role sends, the held game-base document's
// change event, and the store's purchase state.
//
// - Every game action takes the request message, the caller's callback and
//   the time the local prediction used (ms; sent as the client-time header
//   when above 0). OpenCookingSlot takes no time, MakeExternalPurchase the
//   product id and a CRC only.
// - One call per operation at a time: a second one is answered -3 at once.
// - An answer's player-data diff is applied to the held document, and
//   OnPDataGameBaseChanged raised, before the callback runs.
// Main thread only.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/events/IWeakEvent.h"
#include "requests/facade/ServiceCallback.h"

namespace pdata {
// An incomplete type is enough here because the change event passes the document by reference and
// by pointer. A subscriber that reads its fields has to include pdata/pdata_game_base.pb.h itself.
class PDataGameBase;
}

namespace tavrel {
// These stay forward declarations because requests are taken by reference and ServiceCallback
// names a response only through a pointer. Code that builds a request or reads a response needs
// tavrel/tavrel.pb.h. A new action needs its pair of names here besides its method below.
class ResetTaskGenerationRequest;
class ResetTaskGenerationResponse;
class UpdateTasksRequest;
class UpdateTasksResponse;
class RegenerateTasksRequest;
class RegenerateTasksResponse;
class OpenChestRequest;
class OpenChestResponse;
class SkipSubTaskRequest;
class SkipSubTaskResponse;
class CompleteTaskRequest;
class CompleteTaskResponse;
class RemoveTaskRequest;
class RemoveTaskResponse;
class SkipTaskRequest;
class SkipTaskResponse;
class TryOpenRecipeRequest;
class TryOpenRecipeResponse;
class OpenEventRequest;
class OpenEventResponse;
class MakeInGamePurchaseRequest;
class MakeInGamePurchaseResponse;
class PlaceEnvObjRequest;
class PlaceEnvObjResponse;
class MoveEnvObjRequest;
class MoveEnvObjResponse;
class RemoveEnvObjRequest;
class RemoveEnvObjResponse;
class UseEnvObjRequest;
class UseEnvObjResponse;
class RemoveItemFromHandRequest;
class RemoveItemFromHandResponse;
class TakeSpicesWithHandRequest;
class TakeSpicesWithHandResponse;
class AcceptTaskRequest;
class AcceptTaskResponse;
class CompleteSubTaskRequest;
class CompleteSubTaskResponse;
class MoveUnallocatedSpicesRequest;
class MoveUnallocatedSpicesResponse;
class DispersionUnallocatedSpicesRequest;
class DispersionUnallocatedSpicesResponse;
class MoveSpicesRequest;
class MoveSpicesResponse;
class MoveSpicesToUnallocatedRequest;
class MoveSpicesToUnallocatedResponse;
class OpenSpicesBoxRequest;
class OpenSpicesBoxResponse;
class SkipEnvObjCooldownRequest;
class SkipEnvObjCooldownResponse;
class LevelUpRequest;
class LevelUpResponse;
class ChangeStyleEnvObjsRequest;
class ChangeStyleEnvObjsResponse;
class ChangeStyleEnvLevelRequest;
class ChangeStyleEnvLevelResponse;
class ExchangeTokensRequest;
class ExchangeTokensResponse;
class StartCookingRequest;
class StartCookingResponse;
class SkipCookingRequest;
class SkipCookingResponse;
class OpenCookingSlotRequest;
class OpenCookingSlotResponse;
class MakeExternalPurchaseRequest;
class MakeExternalPurchaseResponse;
}  // namespace tavrel

namespace CoreGame::NetTransports::Impl::Kelvra {

// Not the same type as KelvraLib::ITavrelService, which KelvraExtras.cpp wraps; only the namespace
// tells them apart. Every method is pure virtual, so adding one obliges each concrete
// implementation to override it before it can be instantiated.
class ITavrelService {
 public:
  // A store product id to the trade-lot type id it buys; none when no lot
  // sells it.
  using ProductIdToLotTypeId =
      std::function<std::optional<std::string>(std::string_view productId)>;

  // Virtual so that an implementation can be deleted through a pointer to this interface.
  virtual ~ITavrelService() = default;

  // (the held document after the change, the document the diff carried or
  // null)
  virtual IWeakEventArgs2<const pdata::PDataGameBase&, const pdata::PDataGameBase*>&
  OnPDataGameBaseChanged() = 0;
  // Empty when none.
  virtual const std::string& LastCompletedPurchaseTransactionId() const = 0;
  // Lets a caller test for a pending purchase beforehand, since a second MakeExternalPurchase is
  // answered -3 and not queued.
  virtual bool IsPendingPurchase() const = 0;
  // The function is taken by value, so an implementation may keep it after the call returns;
  // whatever it captures by reference has to live as long as it can be called. A product without a
  // lot is reported as an empty optional, not as an empty string.
  virtual void InitializeStore(ProductIdToLotTypeId productIdToLotTypeId) = 0;
  // The caller gives the store's product id, not a trade-lot type id. The request message that the
  // fake server reads for the same operation also holds a lot type id and a receipt, and the
  // caller supplies neither here. The answer may come long after the call, so state captured by
  // the callback has to last until then.
  virtual void MakeExternalPurchase(
      const std::string& productID,
      uint32_t crc32,
      ServiceCallback<tavrel::MakeExternalPurchaseResponse> callback) = 0;

  // requestClientTime is the moment the prediction worked with, not the moment of sending: an
  // action predicted at 1000 and sent at 1250 passes 1000. Reading the clock again here would give
  // the server another time than the one the local result was computed with.
  virtual void ResetTaskGeneration(const tavrel::ResetTaskGenerationRequest& request,
                                   ServiceCallback<tavrel::ResetTaskGenerationResponse> callback,
                                   int64_t requestClientTime) = 0;
  // The fake server's handler for this action reads no field of the request; the call itself is
  // the signal that tasks need another look.
  virtual void UpdateTasks(const tavrel::UpdateTasksRequest& request,
                           ServiceCallback<tavrel::UpdateTasksResponse> callback,
                           int64_t requestClientTime) = 0;
  // Counts as an operation of its own, so a pending UpdateTasks or ResetTaskGeneration does not
  // make this call answer -3.
  virtual void RegenerateTasks(const tavrel::RegenerateTasksRequest& request,
                               ServiceCallback<tavrel::RegenerateTasksResponse> callback,
                               int64_t requestClientTime) = 0;
  // The callback has to test the response for null before reading it, whatever the code says,
  // because a call can end without a typed answer.
  virtual void OpenChest(const tavrel::OpenChestRequest& request,
                         ServiceCallback<tavrel::OpenChestResponse> callback,
                         int64_t requestClientTime) = 0;
  virtual void SkipSubTask(const tavrel::SkipSubTaskRequest& request,
                           ServiceCallback<tavrel::SkipSubTaskResponse> callback,
                           int64_t requestClientTime) = 0;
  // Since the diff is already in the held document when the callback runs, the callback must not
  // apply it again; it can read the new state straight away.
  virtual void CompleteTask(const tavrel::CompleteTaskRequest& request,
                            ServiceCallback<tavrel::CompleteTaskResponse> callback,
                            int64_t requestClientTime) = 0;
  virtual void RemoveTask(const tavrel::RemoveTaskRequest& request,
                          ServiceCallback<tavrel::RemoveTaskResponse> callback,
                          int64_t requestClientTime) = 0;
  // Separate from SkipSubTask, with its own request type and its own pending call, so one of each
  // may be under way together.
  virtual void SkipTask(const tavrel::SkipTaskRequest& request,
                        ServiceCallback<tavrel::SkipTaskResponse> callback,
                        int64_t requestClientTime) = 0;
  virtual void TryOpenRecipe(const tavrel::TryOpenRecipeRequest& request,
                             ServiceCallback<tavrel::TryOpenRecipeResponse> callback,
                             int64_t requestClientTime) = 0;
  virtual void OpenEvent(const tavrel::OpenEventRequest& request,
                         ServiceCallback<tavrel::OpenEventResponse> callback,
                         int64_t requestClientTime) = 0;
  // Pays for a trade lot named by its type id in the request, unlike MakeExternalPurchase, which
  // starts from a store product id and takes no request message.
  virtual void MakeInGamePurchase(const tavrel::MakeInGamePurchaseRequest& request,
                                  ServiceCallback<tavrel::MakeInGamePurchaseResponse> callback,
                                  int64_t requestClientTime) = 0;
  virtual void PlaceEnvObj(const tavrel::PlaceEnvObjRequest& request,
                           ServiceCallback<tavrel::PlaceEnvObjResponse> callback,
                           int64_t requestClientTime) = 0;
  virtual void MoveEnvObj(const tavrel::MoveEnvObjRequest& request,
                          ServiceCallback<tavrel::MoveEnvObjResponse> callback,
                          int64_t requestClientTime) = 0;
  virtual void RemoveEnvObj(const tavrel::RemoveEnvObjRequest& request,
                            ServiceCallback<tavrel::RemoveEnvObjResponse> callback,
                            int64_t requestClientTime) = 0;
  virtual void UseEnvObj(const tavrel::UseEnvObjRequest& request,
                         ServiceCallback<tavrel::UseEnvObjResponse> callback,
                         int64_t requestClientTime) = 0;
  virtual void RemoveItemFromHand(const tavrel::RemoveItemFromHandRequest& request,
                                  ServiceCallback<tavrel::RemoveItemFromHandResponse> callback,
                                  int64_t requestClientTime) = 0;
  virtual void TakeSpicesWithHand(const tavrel::TakeSpicesWithHandRequest& request,
                                  ServiceCallback<tavrel::TakeSpicesWithHandResponse> callback,
                                  int64_t requestClientTime) = 0;
  virtual void AcceptTask(const tavrel::AcceptTaskRequest& request,
                          ServiceCallback<tavrel::AcceptTaskResponse> callback,
                          int64_t requestClientTime) = 0;
  virtual void CompleteSubTask(const tavrel::CompleteSubTaskRequest& request,
                               ServiceCallback<tavrel::CompleteSubTaskResponse> callback,
                               int64_t requestClientTime) = 0;
  // The four spice moves, from here to MoveSpicesToUnallocated, are separate operations: one of
  // each may be pending, and only a repeat of the same one is answered -3.
  virtual void MoveUnallocatedSpices(
      const tavrel::MoveUnallocatedSpicesRequest& request,
      ServiceCallback<tavrel::MoveUnallocatedSpicesResponse> callback,
      int64_t requestClientTime) = 0;
  virtual void DispersionUnallocatedSpices(
      const tavrel::DispersionUnallocatedSpicesRequest& request,
      ServiceCallback<tavrel::DispersionUnallocatedSpicesResponse> callback,
      int64_t requestClientTime) = 0;
  virtual void MoveSpices(const tavrel::MoveSpicesRequest& request,
                          ServiceCallback<tavrel::MoveSpicesResponse> callback,
                          int64_t requestClientTime) = 0;
  virtual void MoveSpicesToUnallocated(
      const tavrel::MoveSpicesToUnallocatedRequest& request,
      ServiceCallback<tavrel::MoveSpicesToUnallocatedResponse> callback,
      int64_t requestClientTime) = 0;
  virtual void OpenSpicesBox(const tavrel::OpenSpicesBoxRequest& request,
                             ServiceCallback<tavrel::OpenSpicesBoxResponse> callback,
                             int64_t requestClientTime) = 0;
  virtual void SkipEnvObjCooldown(const tavrel::SkipEnvObjCooldownRequest& request,
                                  ServiceCallback<tavrel::SkipEnvObjCooldownResponse> callback,
                                  int64_t requestClientTime) = 0;
  // The request's type field selects which level goes up, but all types share this one operation.
  // While a level-up of one type is pending, a level-up of another type is therefore answered -3
  // as well.
  virtual void LevelUp(const tavrel::LevelUpRequest& request,
                       ServiceCallback<tavrel::LevelUpResponse> callback,
                       int64_t requestClientTime) = 0;
  virtual void ChangeStyleEnvObjs(const tavrel::ChangeStyleEnvObjsRequest& request,
                                  ServiceCallback<tavrel::ChangeStyleEnvObjsResponse> callback,
                                  int64_t requestClientTime) = 0;
  virtual void ChangeStyleEnvLevel(const tavrel::ChangeStyleEnvLevelRequest& request,
                                   ServiceCallback<tavrel::ChangeStyleEnvLevelResponse> callback,
                                   int64_t requestClientTime) = 0;
  virtual void ExchangeTokens(const tavrel::ExchangeTokensRequest& request,
                              ServiceCallback<tavrel::ExchangeTokensResponse> callback,
                              int64_t requestClientTime) = 0;
  virtual void StartCooking(const tavrel::StartCookingRequest& request,
                            ServiceCallback<tavrel::StartCookingResponse> callback,
                            int64_t requestClientTime) = 0;
  virtual void SkipCooking(const tavrel::SkipCookingRequest& request,
                           ServiceCallback<tavrel::SkipCookingResponse> callback,
                           int64_t requestClientTime) = 0;
  // Without a time parameter this action can send no client-time header, so a generic sender that
  // passes request, callback and time to each action needs a separate case for it.
  virtual void OpenCookingSlot(const tavrel::OpenCookingSlotRequest& request,
                               ServiceCallback<tavrel::OpenCookingSlotResponse> callback) = 0;
};

}  // namespace CoreGame::NetTransports::Impl::Kelvra
