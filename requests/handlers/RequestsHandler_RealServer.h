#pragma once
// RequestsHandler_RealServer: the online server-role table. Every handler
// makes one call of a service client of the network facade, fetched from
// the facade at call time: the game-logic client for 33 request types, the
// profile client for 3. The callback goes to the service client unchanged,
// so its code and answer reach the dispatcher directly.
//
// Game actions the client predicted carry the time the prediction ran them
// (the lobby's GetPredictedRequestTimeMs, 0 when it has none), which the
// client sends as the client-time header; OpenCookingSlot, the external
// purchase (product id and CRC 0) and the three profile calls carry none.
// AddRewardRequest stays with the base's empty handler: it has no back-end
// route.
//
// The service clients answer with a pointer to their answer; the table
// hands the caller a copy it can keep.
//
// MountKelvra gives the facade of the current start-up and the game-logic
// client's store link (non-owning; the transport mounts null before it
// disposes them). A handler run without a facade (or the external purchase
// without a store link) raises NullReferenceException, which the
// dispatcher answers 400.
// Main thread only.
#include "requests/handlers/RequestsHandler_ServerBase.h"

namespace KelvraLib {
class IKelvra;
class IProfileService;
class ITavrelService;
}  // namespace KelvraLib

namespace CoreGame::NetTransports::Impl::Kelvra {
class ITavrelStoreLink;
}

namespace CoreGameImpl::Requests::Handlers {

class RequestsHandler_RealServer final : public RequestsHandler_ServerBase {
 public:
  static constexpr std::string_view cTypeName = "RequestsHandler_RealServer";

  RequestsHandler_RealServer();

  void MountKelvra(KelvraLib::IKelvra* kelvra,
                   CoreGame::NetTransports::Impl::Kelvra::ITavrelStoreLink* storeLink = nullptr) {
    kelvra_ = kelvra;
    storeLink_ = storeLink;
  }
  KelvraLib::IKelvra* Kelvra() const { return kelvra_; }

 protected:
  void HandleResetTaskGeneration(
      const tavrel::ResetTaskGenerationRequest& request,
      AnswerCallback<tavrel::ResetTaskGenerationResponse> callback) override;
  void HandleUpdateTasks(const tavrel::UpdateTasksRequest& request,
                         AnswerCallback<tavrel::UpdateTasksResponse> callback) override;
  void HandleRegenerateTasks(const tavrel::RegenerateTasksRequest& request,
                             AnswerCallback<tavrel::RegenerateTasksResponse> callback) override;
  void HandleOpenChest(const tavrel::OpenChestRequest& request,
                       AnswerCallback<tavrel::OpenChestResponse> callback) override;
  void HandleSkipSubTask(const tavrel::SkipSubTaskRequest& request,
                         AnswerCallback<tavrel::SkipSubTaskResponse> callback) override;
  void HandleCompleteTask(const tavrel::CompleteTaskRequest& request,
                          AnswerCallback<tavrel::CompleteTaskResponse> callback) override;
  void HandleRemoveTask(const tavrel::RemoveTaskRequest& request,
                        AnswerCallback<tavrel::RemoveTaskResponse> callback) override;
  void HandleSkipTask(const tavrel::SkipTaskRequest& request,
                      AnswerCallback<tavrel::SkipTaskResponse> callback) override;
  void HandleTryOpenRecipe(const tavrel::TryOpenRecipeRequest& request,
                           AnswerCallback<tavrel::TryOpenRecipeResponse> callback) override;
  void HandleOpenEvent(const tavrel::OpenEventRequest& request,
                       AnswerCallback<tavrel::OpenEventResponse> callback) override;
  void HandleMakeInGamePurchase(
      const tavrel::MakeInGamePurchaseRequest& request,
      AnswerCallback<tavrel::MakeInGamePurchaseResponse> callback) override;
  void HandlePlaceEnvObj(const tavrel::PlaceEnvObjRequest& request,
                         AnswerCallback<tavrel::PlaceEnvObjResponse> callback) override;
  void HandleMoveEnvObj(const tavrel::MoveEnvObjRequest& request,
                        AnswerCallback<tavrel::MoveEnvObjResponse> callback) override;
  void HandleRemoveEnvObj(const tavrel::RemoveEnvObjRequest& request,
                          AnswerCallback<tavrel::RemoveEnvObjResponse> callback) override;
  void HandleUseEnvObj(const tavrel::UseEnvObjRequest& request,
                       AnswerCallback<tavrel::UseEnvObjResponse> callback) override;
  void HandleRemoveItemFromHand(
      const tavrel::RemoveItemFromHandRequest& request,
      AnswerCallback<tavrel::RemoveItemFromHandResponse> callback) override;
  void HandleTakeSpicesWithHand(
      const tavrel::TakeSpicesWithHandRequest& request,
      AnswerCallback<tavrel::TakeSpicesWithHandResponse> callback) override;
  void HandleAcceptTask(const tavrel::AcceptTaskRequest& request,
                        AnswerCallback<tavrel::AcceptTaskResponse> callback) override;
  void HandleCompleteSubTask(const tavrel::CompleteSubTaskRequest& request,
                             AnswerCallback<tavrel::CompleteSubTaskResponse> callback) override;
  void HandleMoveUnallocatedSpices(
      const tavrel::MoveUnallocatedSpicesRequest& request,
      AnswerCallback<tavrel::MoveUnallocatedSpicesResponse> callback) override;
  void HandleDispersionUnallocatedSpices(
      const tavrel::DispersionUnallocatedSpicesRequest& request,
      AnswerCallback<tavrel::DispersionUnallocatedSpicesResponse> callback) override;
  void HandleMoveSpices(const tavrel::MoveSpicesRequest& request,
                        AnswerCallback<tavrel::MoveSpicesResponse> callback) override;
  void HandleMoveSpicesToUnallocated(
      const tavrel::MoveSpicesToUnallocatedRequest& request,
      AnswerCallback<tavrel::MoveSpicesToUnallocatedResponse> callback) override;
  void HandleOpenSpicesBox(const tavrel::OpenSpicesBoxRequest& request,
                           AnswerCallback<tavrel::OpenSpicesBoxResponse> callback) override;
  void HandleSkipEnvObjCooldown(
      const tavrel::SkipEnvObjCooldownRequest& request,
      AnswerCallback<tavrel::SkipEnvObjCooldownResponse> callback) override;
  void HandleLevelUp(const tavrel::LevelUpRequest& request,
                     AnswerCallback<tavrel::LevelUpResponse> callback) override;
  void HandleChangeStyleEnvObjs(
      const tavrel::ChangeStyleEnvObjsRequest& request,
      AnswerCallback<tavrel::ChangeStyleEnvObjsResponse> callback) override;
  void HandleChangeStyleEnvLevel(
      const tavrel::ChangeStyleEnvLevelRequest& request,
      AnswerCallback<tavrel::ChangeStyleEnvLevelResponse> callback) override;
  void HandleExchangeTokens(const tavrel::ExchangeTokensRequest& request,
                            AnswerCallback<tavrel::ExchangeTokensResponse> callback) override;
  void HandleChangeLanguage(const profiles::ChangeLanguageRequest& request,
                            AnswerCallback<profiles::ChangeLanguageResponse> callback) override;
  void HandleMakeExternalPurchase(
      const tavrel::MakeExternalPurchaseRequest& request,
      AnswerCallback<tavrel::MakeExternalPurchaseResponse> callback) override;
  void HandleAgreeWithGDPR(const profiles::AgreeWithGDPRRequest& request,
                           AnswerCallback<profiles::AgreeWithGDPRResponse> callback) override;
  void HandleStartCooking(const tavrel::StartCookingRequest& request,
                          AnswerCallback<tavrel::StartCookingResponse> callback) override;
  void HandleSkipCooking(const tavrel::SkipCookingRequest& request,
                         AnswerCallback<tavrel::SkipCookingResponse> callback) override;
  void HandleOpenCookingSlot(const tavrel::OpenCookingSlotRequest& request,
                             AnswerCallback<tavrel::OpenCookingSlotResponse> callback) override;
  void HandleSetRating(const profiles::SetRatingRequest& request,
                       AnswerCallback<profiles::SetRatingResponse> callback) override;

 private:
  KelvraLib::ITavrelService& TavrelService() const;
  KelvraLib::IProfileService& ProfileService() const;
  CoreGame::NetTransports::Impl::Kelvra::ITavrelStoreLink& StoreLink() const;
  int64_t PredictedTimeMs(const google::protobuf::Message& request) const;

  KelvraLib::IKelvra* kelvra_ = nullptr;
  CoreGame::NetTransports::Impl::Kelvra::ITavrelStoreLink* storeLink_ = nullptr;
};

}  // namespace CoreGameImpl::Requests::Handlers
