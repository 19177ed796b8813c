#include "requests/handlers/RequestsHandler_RealServer.h"

#include "profiles/profiles.pb.h"
#include "tavrel/tavrel.pb.h"

#include "core/Exceptions.h"
#include "net/facade/IKelvra.h"
#include "net/profiles/ProfileService.h"
#include "net/tavrel/TavrelService.h"
#include "requests/facade/ITavrelStoreLink.h"
#include "requests/prediction/IRequestsPrediction.h"

namespace CoreGameImpl::Requests::Handlers {
namespace {

// The client's answer pointer becomes a response the caller may keep.
template <class TResponse>
std::function<void(int32_t, const TResponse*)> Keep(
    CoreGame::Requests::Handlers::RequestsHandler::AnswerCallback<TResponse> callback) {
  return [callback = std::move(callback)](int32_t code, const TResponse* response) {
    callback(code, response ? std::make_shared<const TResponse>(*response) : nullptr);
  };
}

}  // namespace

RequestsHandler_RealServer::RequestsHandler_RealServer()
    : RequestsHandler_ServerBase(std::string(cTypeName),
                                 {typeid(tavrel::ResetTaskGenerationRequest),
                                  typeid(tavrel::UpdateTasksRequest),
                                  typeid(tavrel::RegenerateTasksRequest),
                                  typeid(tavrel::OpenChestRequest),
                                  typeid(tavrel::SkipSubTaskRequest),
                                  typeid(tavrel::CompleteTaskRequest),
                                  typeid(tavrel::RemoveTaskRequest),
                                  typeid(tavrel::SkipTaskRequest),
                                  typeid(tavrel::TryOpenRecipeRequest),
                                  typeid(tavrel::OpenEventRequest),
                                  typeid(tavrel::MakeInGamePurchaseRequest),
                                  typeid(tavrel::PlaceEnvObjRequest),
                                  typeid(tavrel::MoveEnvObjRequest),
                                  typeid(tavrel::RemoveEnvObjRequest),
                                  typeid(tavrel::UseEnvObjRequest),
                                  typeid(tavrel::RemoveItemFromHandRequest),
                                  typeid(tavrel::TakeSpicesWithHandRequest),
                                  typeid(tavrel::AcceptTaskRequest),
                                  typeid(tavrel::CompleteSubTaskRequest),
                                  typeid(tavrel::MoveUnallocatedSpicesRequest),
                                  typeid(tavrel::DispersionUnallocatedSpicesRequest),
                                  typeid(tavrel::MoveSpicesRequest),
                                  typeid(tavrel::MoveSpicesToUnallocatedRequest),
                                  typeid(tavrel::OpenSpicesBoxRequest),
                                  typeid(tavrel::SkipEnvObjCooldownRequest),
                                  typeid(tavrel::LevelUpRequest),
                                  typeid(tavrel::ChangeStyleEnvObjsRequest),
                                  typeid(tavrel::ChangeStyleEnvLevelRequest),
                                  typeid(tavrel::ExchangeTokensRequest),
                                  typeid(profiles::ChangeLanguageRequest),
                                  typeid(tavrel::MakeExternalPurchaseRequest),
                                  typeid(profiles::AgreeWithGDPRRequest),
                                  typeid(tavrel::StartCookingRequest),
                                  typeid(tavrel::SkipCookingRequest),
                                  typeid(tavrel::OpenCookingSlotRequest),
                                  typeid(profiles::SetRatingRequest)}) {}

KelvraLib::ITavrelService& RequestsHandler_RealServer::TavrelService() const {
  KelvraLib::ITavrelService* service = kelvra_ ? kelvra_->TavrelService() : nullptr;
  if (service == nullptr)
    throw CoreGame::NullReferenceException("No network facade is mounted.");
  return *service;
}

KelvraLib::IProfileService& RequestsHandler_RealServer::ProfileService() const {
  KelvraLib::IProfileService* service = kelvra_ ? kelvra_->ProfileService() : nullptr;
  if (service == nullptr)
    throw CoreGame::NullReferenceException("No network facade is mounted.");
  return *service;
}

CoreGame::NetTransports::Impl::Kelvra::ITavrelStoreLink& RequestsHandler_RealServer::StoreLink()
    const {
  if (storeLink_ == nullptr)
    throw CoreGame::NullReferenceException("The game-logic client has no store link.");
  return *storeLink_;
}

int64_t RequestsHandler_RealServer::PredictedTimeMs(
    const google::protobuf::Message& request) const {
  return Prediction() ? Prediction()->GetPredictedRequestTimeMs(request) : 0;
}

void RequestsHandler_RealServer::HandleResetTaskGeneration(
    const tavrel::ResetTaskGenerationRequest& request,
    AnswerCallback<tavrel::ResetTaskGenerationResponse> callback) {
  TavrelService().ResetTaskGeneration(request, Keep(std::move(callback)), PredictedTimeMs(request));
}
void RequestsHandler_RealServer::HandleUpdateTasks(
    const tavrel::UpdateTasksRequest& request,
    AnswerCallback<tavrel::UpdateTasksResponse> callback) {
  TavrelService().UpdateTasks(request, Keep(std::move(callback)), PredictedTimeMs(request));
}
void RequestsHandler_RealServer::HandleRegenerateTasks(
    const tavrel::RegenerateTasksRequest& request,
    AnswerCallback<tavrel::RegenerateTasksResponse> callback) {
  TavrelService().RegenerateTasks(request, Keep(std::move(callback)), PredictedTimeMs(request));
}
void RequestsHandler_RealServer::HandleOpenChest(
    const tavrel::OpenChestRequest& request,
    AnswerCallback<tavrel::OpenChestResponse> callback) {
  TavrelService().OpenChest(request, Keep(std::move(callback)), PredictedTimeMs(request));
}
void RequestsHandler_RealServer::HandleSkipSubTask(
    const tavrel::SkipSubTaskRequest& request,
    AnswerCallback<tavrel::SkipSubTaskResponse> callback) {
  TavrelService().SkipSubTask(request, Keep(std::move(callback)), PredictedTimeMs(request));
}
void RequestsHandler_RealServer::HandleCompleteTask(
    const tavrel::CompleteTaskRequest& request,
    AnswerCallback<tavrel::CompleteTaskResponse> callback) {
  TavrelService().CompleteTask(request, Keep(std::move(callback)), PredictedTimeMs(request));
}
void RequestsHandler_RealServer::HandleRemoveTask(
    const tavrel::RemoveTaskRequest& request,
    AnswerCallback<tavrel::RemoveTaskResponse> callback) {
  TavrelService().RemoveTask(request, Keep(std::move(callback)), PredictedTimeMs(request));
}
void RequestsHandler_RealServer::HandleSkipTask(const tavrel::SkipTaskRequest& request,
                                                AnswerCallback<tavrel::SkipTaskResponse> callback) {
  TavrelService().SkipTask(request, Keep(std::move(callback)), PredictedTimeMs(request));
}
void RequestsHandler_RealServer::HandleTryOpenRecipe(
    const tavrel::TryOpenRecipeRequest& request,
    AnswerCallback<tavrel::TryOpenRecipeResponse> callback) {
  TavrelService().TryOpenRecipe(request, Keep(std::move(callback)), PredictedTimeMs(request));
}
void RequestsHandler_RealServer::HandleOpenEvent(
    const tavrel::OpenEventRequest& request,
    AnswerCallback<tavrel::OpenEventResponse> callback) {
  TavrelService().OpenEvent(request, Keep(std::move(callback)), PredictedTimeMs(request));
}
void RequestsHandler_RealServer::HandleMakeInGamePurchase(
    const tavrel::MakeInGamePurchaseRequest& request,
    AnswerCallback<tavrel::MakeInGamePurchaseResponse> callback) {
  TavrelService().MakeInGamePurchase(request, Keep(std::move(callback)), PredictedTimeMs(request));
}
void RequestsHandler_RealServer::HandlePlaceEnvObj(
    const tavrel::PlaceEnvObjRequest& request,
    AnswerCallback<tavrel::PlaceEnvObjResponse> callback) {
  TavrelService().PlaceEnvObj(request, Keep(std::move(callback)), PredictedTimeMs(request));
}
void RequestsHandler_RealServer::HandleMoveEnvObj(
    const tavrel::MoveEnvObjRequest& request,
    AnswerCallback<tavrel::MoveEnvObjResponse> callback) {
  TavrelService().MoveEnvObj(request, Keep(std::move(callback)), PredictedTimeMs(request));
}
void RequestsHandler_RealServer::HandleRemoveEnvObj(
    const tavrel::RemoveEnvObjRequest& request,
    AnswerCallback<tavrel::RemoveEnvObjResponse> callback) {
  TavrelService().RemoveEnvObj(request, Keep(std::move(callback)), PredictedTimeMs(request));
}
void RequestsHandler_RealServer::HandleUseEnvObj(
    const tavrel::UseEnvObjRequest& request,
    AnswerCallback<tavrel::UseEnvObjResponse> callback) {
  TavrelService().UseEnvObj(request, Keep(std::move(callback)), PredictedTimeMs(request));
}
void RequestsHandler_RealServer::HandleRemoveItemFromHand(
    const tavrel::RemoveItemFromHandRequest& request,
    AnswerCallback<tavrel::RemoveItemFromHandResponse> callback) {
  TavrelService().RemoveItemFromHand(request, Keep(std::move(callback)), PredictedTimeMs(request));
}
void RequestsHandler_RealServer::HandleTakeSpicesWithHand(
    const tavrel::TakeSpicesWithHandRequest& request,
    AnswerCallback<tavrel::TakeSpicesWithHandResponse> callback) {
  TavrelService().TakeSpicesWithHand(request, Keep(std::move(callback)), PredictedTimeMs(request));
}
void RequestsHandler_RealServer::HandleAcceptTask(
    const tavrel::AcceptTaskRequest& request,
    AnswerCallback<tavrel::AcceptTaskResponse> callback) {
  TavrelService().AcceptTask(request, Keep(std::move(callback)), PredictedTimeMs(request));
}
void RequestsHandler_RealServer::HandleCompleteSubTask(
    const tavrel::CompleteSubTaskRequest& request,
    AnswerCallback<tavrel::CompleteSubTaskResponse> callback) {
  TavrelService().CompleteSubTask(request, Keep(std::move(callback)), PredictedTimeMs(request));
}
void RequestsHandler_RealServer::HandleMoveUnallocatedSpices(
    const tavrel::MoveUnallocatedSpicesRequest& request,
    AnswerCallback<tavrel::MoveUnallocatedSpicesResponse> callback) {
  TavrelService().MoveUnallocatedSpices(request, Keep(std::move(callback)),
                                        PredictedTimeMs(request));
}
void RequestsHandler_RealServer::HandleDispersionUnallocatedSpices(
    const tavrel::DispersionUnallocatedSpicesRequest& request,
    AnswerCallback<tavrel::DispersionUnallocatedSpicesResponse> callback) {
  TavrelService().DispersionUnallocatedSpices(request, Keep(std::move(callback)),
                                              PredictedTimeMs(request));
}
void RequestsHandler_RealServer::HandleMoveSpices(
    const tavrel::MoveSpicesRequest& request,
    AnswerCallback<tavrel::MoveSpicesResponse> callback) {
  TavrelService().MoveSpices(request, Keep(std::move(callback)), PredictedTimeMs(request));
}
void RequestsHandler_RealServer::HandleMoveSpicesToUnallocated(
    const tavrel::MoveSpicesToUnallocatedRequest& request,
    AnswerCallback<tavrel::MoveSpicesToUnallocatedResponse> callback) {
  TavrelService().MoveSpicesToUnallocated(request, Keep(std::move(callback)),
                                          PredictedTimeMs(request));
}
void RequestsHandler_RealServer::HandleOpenSpicesBox(
    const tavrel::OpenSpicesBoxRequest& request,
    AnswerCallback<tavrel::OpenSpicesBoxResponse> callback) {
  TavrelService().OpenSpicesBox(request, Keep(std::move(callback)), PredictedTimeMs(request));
}
void RequestsHandler_RealServer::HandleSkipEnvObjCooldown(
    const tavrel::SkipEnvObjCooldownRequest& request,
    AnswerCallback<tavrel::SkipEnvObjCooldownResponse> callback) {
  TavrelService().SkipEnvObjCooldown(request, Keep(std::move(callback)), PredictedTimeMs(request));
}
void RequestsHandler_RealServer::HandleLevelUp(const tavrel::LevelUpRequest& request,
                                               AnswerCallback<tavrel::LevelUpResponse> callback) {
  TavrelService().LevelUp(request, Keep(std::move(callback)), PredictedTimeMs(request));
}
void RequestsHandler_RealServer::HandleChangeStyleEnvObjs(
    const tavrel::ChangeStyleEnvObjsRequest& request,
    AnswerCallback<tavrel::ChangeStyleEnvObjsResponse> callback) {
  TavrelService().ChangeStyleEnvObjs(request, Keep(std::move(callback)), PredictedTimeMs(request));
}
void RequestsHandler_RealServer::HandleChangeStyleEnvLevel(
    const tavrel::ChangeStyleEnvLevelRequest& request,
    AnswerCallback<tavrel::ChangeStyleEnvLevelResponse> callback) {
  TavrelService().ChangeStyleEnvLevel(request, Keep(std::move(callback)), PredictedTimeMs(request));
}
void RequestsHandler_RealServer::HandleExchangeTokens(
    const tavrel::ExchangeTokensRequest& request,
    AnswerCallback<tavrel::ExchangeTokensResponse> callback) {
  TavrelService().ExchangeTokens(request, Keep(std::move(callback)), PredictedTimeMs(request));
}
void RequestsHandler_RealServer::HandleChangeLanguage(
    const profiles::ChangeLanguageRequest& request,
    AnswerCallback<profiles::ChangeLanguageResponse> callback) {
  ProfileService().ChangeLanguage(request.lang(), Keep(std::move(callback)));
}
void RequestsHandler_RealServer::HandleMakeExternalPurchase(
    const tavrel::MakeExternalPurchaseRequest& request,
    AnswerCallback<tavrel::MakeExternalPurchaseResponse> callback) {
  StoreLink().MakeExternalPurchase(request.productid(), 0, Keep(std::move(callback)));
}
void RequestsHandler_RealServer::HandleAgreeWithGDPR(
    const profiles::AgreeWithGDPRRequest& request,
    AnswerCallback<profiles::AgreeWithGDPRResponse> callback) {
  ProfileService().AgreeWithGDPR(request.agreement(), Keep(std::move(callback)));
}
void RequestsHandler_RealServer::HandleStartCooking(
    const tavrel::StartCookingRequest& request,
    AnswerCallback<tavrel::StartCookingResponse> callback) {
  TavrelService().StartCooking(request, Keep(std::move(callback)), PredictedTimeMs(request));
}
void RequestsHandler_RealServer::HandleSkipCooking(
    const tavrel::SkipCookingRequest& request,
    AnswerCallback<tavrel::SkipCookingResponse> callback) {
  TavrelService().SkipCooking(request, Keep(std::move(callback)), PredictedTimeMs(request));
}
void RequestsHandler_RealServer::HandleOpenCookingSlot(
    const tavrel::OpenCookingSlotRequest& request,
    AnswerCallback<tavrel::OpenCookingSlotResponse> callback) {
  TavrelService().OpenCookingSlot(request, Keep(std::move(callback)));
}
void RequestsHandler_RealServer::HandleSetRating(
    const profiles::SetRatingRequest& request,
    AnswerCallback<profiles::SetRatingResponse> callback) {
  ProfileService().SetRating(request.rating(), Keep(std::move(callback)));
}

}  // namespace CoreGameImpl::Requests::Handlers
