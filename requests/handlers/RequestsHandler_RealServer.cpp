#include "requests/handlers/RequestsHandler_RealServer.h"

#include "profiles/profiles.pb.h"
#include "tavrel/tavrel.pb.h"

#include "core/Exceptions.h"
#include "requests/facade/IKelvra.h"
#include "requests/facade/IProfileService.h"
#include "requests/facade/ITavrelService.h"
#include "requests/prediction/IRequestsPrediction.h"

namespace CoreGameImpl::Requests::Handlers {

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

CoreGame::NetTransports::Impl::Kelvra::ITavrelService& RequestsHandler_RealServer::TavrelService()
    const {
  if (!kelvra_)
    throw CoreGame::NullReferenceException("No network facade is mounted.");
  return kelvra_->TavrelService();
}

CoreGame::NetTransports::Impl::Kelvra::IProfileService& RequestsHandler_RealServer::ProfileService()
    const {
  if (!kelvra_)
    throw CoreGame::NullReferenceException("No network facade is mounted.");
  return kelvra_->ProfileService();
}

int64_t RequestsHandler_RealServer::PredictedTimeMs(
    const google::protobuf::Message& request) const {
  return Prediction() ? Prediction()->GetPredictedRequestTimeMs(request) : 0;
}

void RequestsHandler_RealServer::HandleResetTaskGeneration(
    const tavrel::ResetTaskGenerationRequest& request,
    AnswerCallback<tavrel::ResetTaskGenerationResponse> callback) {
  TavrelService().ResetTaskGeneration(request, std::move(callback), PredictedTimeMs(request));
}
void RequestsHandler_RealServer::HandleUpdateTasks(
    const tavrel::UpdateTasksRequest& request,
    AnswerCallback<tavrel::UpdateTasksResponse> callback) {
  TavrelService().UpdateTasks(request, std::move(callback), PredictedTimeMs(request));
}
void RequestsHandler_RealServer::HandleRegenerateTasks(
    const tavrel::RegenerateTasksRequest& request,
    AnswerCallback<tavrel::RegenerateTasksResponse> callback) {
  TavrelService().RegenerateTasks(request, std::move(callback), PredictedTimeMs(request));
}
void RequestsHandler_RealServer::HandleOpenChest(
    const tavrel::OpenChestRequest& request,
    AnswerCallback<tavrel::OpenChestResponse> callback) {
  TavrelService().OpenChest(request, std::move(callback), PredictedTimeMs(request));
}
void RequestsHandler_RealServer::HandleSkipSubTask(
    const tavrel::SkipSubTaskRequest& request,
    AnswerCallback<tavrel::SkipSubTaskResponse> callback) {
  TavrelService().SkipSubTask(request, std::move(callback), PredictedTimeMs(request));
}
void RequestsHandler_RealServer::HandleCompleteTask(
    const tavrel::CompleteTaskRequest& request,
    AnswerCallback<tavrel::CompleteTaskResponse> callback) {
  TavrelService().CompleteTask(request, std::move(callback), PredictedTimeMs(request));
}
void RequestsHandler_RealServer::HandleRemoveTask(
    const tavrel::RemoveTaskRequest& request,
    AnswerCallback<tavrel::RemoveTaskResponse> callback) {
  TavrelService().RemoveTask(request, std::move(callback), PredictedTimeMs(request));
}
void RequestsHandler_RealServer::HandleSkipTask(const tavrel::SkipTaskRequest& request,
                                                AnswerCallback<tavrel::SkipTaskResponse> callback) {
  TavrelService().SkipTask(request, std::move(callback), PredictedTimeMs(request));
}
void RequestsHandler_RealServer::HandleTryOpenRecipe(
    const tavrel::TryOpenRecipeRequest& request,
    AnswerCallback<tavrel::TryOpenRecipeResponse> callback) {
  TavrelService().TryOpenRecipe(request, std::move(callback), PredictedTimeMs(request));
}
void RequestsHandler_RealServer::HandleOpenEvent(
    const tavrel::OpenEventRequest& request,
    AnswerCallback<tavrel::OpenEventResponse> callback) {
  TavrelService().OpenEvent(request, std::move(callback), PredictedTimeMs(request));
}
void RequestsHandler_RealServer::HandleMakeInGamePurchase(
    const tavrel::MakeInGamePurchaseRequest& request,
    AnswerCallback<tavrel::MakeInGamePurchaseResponse> callback) {
  TavrelService().MakeInGamePurchase(request, std::move(callback), PredictedTimeMs(request));
}
void RequestsHandler_RealServer::HandlePlaceEnvObj(
    const tavrel::PlaceEnvObjRequest& request,
    AnswerCallback<tavrel::PlaceEnvObjResponse> callback) {
  TavrelService().PlaceEnvObj(request, std::move(callback), PredictedTimeMs(request));
}
void RequestsHandler_RealServer::HandleMoveEnvObj(
    const tavrel::MoveEnvObjRequest& request,
    AnswerCallback<tavrel::MoveEnvObjResponse> callback) {
  TavrelService().MoveEnvObj(request, std::move(callback), PredictedTimeMs(request));
}
void RequestsHandler_RealServer::HandleRemoveEnvObj(
    const tavrel::RemoveEnvObjRequest& request,
    AnswerCallback<tavrel::RemoveEnvObjResponse> callback) {
  TavrelService().RemoveEnvObj(request, std::move(callback), PredictedTimeMs(request));
}
void RequestsHandler_RealServer::HandleUseEnvObj(
    const tavrel::UseEnvObjRequest& request,
    AnswerCallback<tavrel::UseEnvObjResponse> callback) {
  TavrelService().UseEnvObj(request, std::move(callback), PredictedTimeMs(request));
}
void RequestsHandler_RealServer::HandleRemoveItemFromHand(
    const tavrel::RemoveItemFromHandRequest& request,
    AnswerCallback<tavrel::RemoveItemFromHandResponse> callback) {
  TavrelService().RemoveItemFromHand(request, std::move(callback), PredictedTimeMs(request));
}
void RequestsHandler_RealServer::HandleTakeSpicesWithHand(
    const tavrel::TakeSpicesWithHandRequest& request,
    AnswerCallback<tavrel::TakeSpicesWithHandResponse> callback) {
  TavrelService().TakeSpicesWithHand(request, std::move(callback), PredictedTimeMs(request));
}
void RequestsHandler_RealServer::HandleAcceptTask(
    const tavrel::AcceptTaskRequest& request,
    AnswerCallback<tavrel::AcceptTaskResponse> callback) {
  TavrelService().AcceptTask(request, std::move(callback), PredictedTimeMs(request));
}
void RequestsHandler_RealServer::HandleCompleteSubTask(
    const tavrel::CompleteSubTaskRequest& request,
    AnswerCallback<tavrel::CompleteSubTaskResponse> callback) {
  TavrelService().CompleteSubTask(request, std::move(callback), PredictedTimeMs(request));
}
void RequestsHandler_RealServer::HandleMoveUnallocatedSpices(
    const tavrel::MoveUnallocatedSpicesRequest& request,
    AnswerCallback<tavrel::MoveUnallocatedSpicesResponse> callback) {
  TavrelService().MoveUnallocatedSpices(request, std::move(callback), PredictedTimeMs(request));
}
void RequestsHandler_RealServer::HandleDispersionUnallocatedSpices(
    const tavrel::DispersionUnallocatedSpicesRequest& request,
    AnswerCallback<tavrel::DispersionUnallocatedSpicesResponse> callback) {
  TavrelService().DispersionUnallocatedSpices(request, std::move(callback),
                                              PredictedTimeMs(request));
}
void RequestsHandler_RealServer::HandleMoveSpices(
    const tavrel::MoveSpicesRequest& request,
    AnswerCallback<tavrel::MoveSpicesResponse> callback) {
  TavrelService().MoveSpices(request, std::move(callback), PredictedTimeMs(request));
}
void RequestsHandler_RealServer::HandleMoveSpicesToUnallocated(
    const tavrel::MoveSpicesToUnallocatedRequest& request,
    AnswerCallback<tavrel::MoveSpicesToUnallocatedResponse> callback) {
  TavrelService().MoveSpicesToUnallocated(request, std::move(callback), PredictedTimeMs(request));
}
void RequestsHandler_RealServer::HandleOpenSpicesBox(
    const tavrel::OpenSpicesBoxRequest& request,
    AnswerCallback<tavrel::OpenSpicesBoxResponse> callback) {
  TavrelService().OpenSpicesBox(request, std::move(callback), PredictedTimeMs(request));
}
void RequestsHandler_RealServer::HandleSkipEnvObjCooldown(
    const tavrel::SkipEnvObjCooldownRequest& request,
    AnswerCallback<tavrel::SkipEnvObjCooldownResponse> callback) {
  TavrelService().SkipEnvObjCooldown(request, std::move(callback), PredictedTimeMs(request));
}
void RequestsHandler_RealServer::HandleLevelUp(const tavrel::LevelUpRequest& request,
                                               AnswerCallback<tavrel::LevelUpResponse> callback) {
  TavrelService().LevelUp(request, std::move(callback), PredictedTimeMs(request));
}
void RequestsHandler_RealServer::HandleChangeStyleEnvObjs(
    const tavrel::ChangeStyleEnvObjsRequest& request,
    AnswerCallback<tavrel::ChangeStyleEnvObjsResponse> callback) {
  TavrelService().ChangeStyleEnvObjs(request, std::move(callback), PredictedTimeMs(request));
}
void RequestsHandler_RealServer::HandleChangeStyleEnvLevel(
    const tavrel::ChangeStyleEnvLevelRequest& request,
    AnswerCallback<tavrel::ChangeStyleEnvLevelResponse> callback) {
  TavrelService().ChangeStyleEnvLevel(request, std::move(callback), PredictedTimeMs(request));
}
void RequestsHandler_RealServer::HandleExchangeTokens(
    const tavrel::ExchangeTokensRequest& request,
    AnswerCallback<tavrel::ExchangeTokensResponse> callback) {
  TavrelService().ExchangeTokens(request, std::move(callback), PredictedTimeMs(request));
}
void RequestsHandler_RealServer::HandleChangeLanguage(
    const profiles::ChangeLanguageRequest& request,
    AnswerCallback<profiles::ChangeLanguageResponse> callback) {
  ProfileService().ChangeLanguage(request.lang(), std::move(callback));
}
void RequestsHandler_RealServer::HandleMakeExternalPurchase(
    const tavrel::MakeExternalPurchaseRequest& request,
    AnswerCallback<tavrel::MakeExternalPurchaseResponse> callback) {
  TavrelService().MakeExternalPurchase(request.productid(), 0, std::move(callback));
}
void RequestsHandler_RealServer::HandleAgreeWithGDPR(
    const profiles::AgreeWithGDPRRequest& request,
    AnswerCallback<profiles::AgreeWithGDPRResponse> callback) {
  ProfileService().AgreeWithGDPR(request.agreement(), std::move(callback));
}
void RequestsHandler_RealServer::HandleStartCooking(
    const tavrel::StartCookingRequest& request,
    AnswerCallback<tavrel::StartCookingResponse> callback) {
  TavrelService().StartCooking(request, std::move(callback), PredictedTimeMs(request));
}
void RequestsHandler_RealServer::HandleSkipCooking(
    const tavrel::SkipCookingRequest& request,
    AnswerCallback<tavrel::SkipCookingResponse> callback) {
  TavrelService().SkipCooking(request, std::move(callback), PredictedTimeMs(request));
}
void RequestsHandler_RealServer::HandleOpenCookingSlot(
    const tavrel::OpenCookingSlotRequest& request,
    AnswerCallback<tavrel::OpenCookingSlotResponse> callback) {
  TavrelService().OpenCookingSlot(request, std::move(callback));
}
void RequestsHandler_RealServer::HandleSetRating(
    const profiles::SetRatingRequest& request,
    AnswerCallback<profiles::SetRatingResponse> callback) {
  ProfileService().SetRating(request.rating(), std::move(callback));
}

}  // namespace CoreGameImpl::Requests::Handlers
