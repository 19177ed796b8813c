#include "requests/handlers/RequestsHandler_ServerBase.h"

#include "profiles/profiles.pb.h"
#include "tavrel/tavrel.pb.h"

#include "rules/HandlersUtils.h"

namespace CoreGameImpl::Requests::Handlers {

RequestsHandler_ServerBase::RequestsHandler_ServerBase(
    std::string derivedTypeName,
    std::unordered_set<std::type_index> overridden)
    : derivedTypeName_(std::move(derivedTypeName)), overridden_(std::move(overridden)) {
  RegisterSlot(&RequestsHandler_ServerBase::HandleResetTaskGeneration, "HandleResetTaskGeneration");
  RegisterSlot(&RequestsHandler_ServerBase::HandleUpdateTasks, "HandleUpdateTasks");
  RegisterSlot(&RequestsHandler_ServerBase::HandleRegenerateTasks, "HandleRegenerateTasks");
  RegisterSlot(&RequestsHandler_ServerBase::HandleOpenChest, "HandleOpenChest");
  RegisterSlot(&RequestsHandler_ServerBase::HandleSkipSubTask, "HandleSkipSubTask");
  RegisterSlot(&RequestsHandler_ServerBase::HandleCompleteTask, "HandleCompleteTask");
  RegisterSlot(&RequestsHandler_ServerBase::HandleRemoveTask, "HandleRemoveTask");
  RegisterSlot(&RequestsHandler_ServerBase::HandleSkipTask, "HandleSkipTask");
  RegisterSlot(&RequestsHandler_ServerBase::HandleTryOpenRecipe, "HandleTryOpenRecipe");
  RegisterSlot(&RequestsHandler_ServerBase::HandleOpenEvent, "HandleOpenEvent");
  RegisterSlot(&RequestsHandler_ServerBase::HandleMakeInGamePurchase, "HandleMakeInGamePurchase");
  RegisterSlot(&RequestsHandler_ServerBase::HandlePlaceEnvObj, "HandlePlaceEnvObj");
  RegisterSlot(&RequestsHandler_ServerBase::HandleMoveEnvObj, "HandleMoveEnvObj");
  RegisterSlot(&RequestsHandler_ServerBase::HandleRemoveEnvObj, "HandleRemoveEnvObj");
  RegisterSlot(&RequestsHandler_ServerBase::HandleUseEnvObj, "HandleUseEnvObj");
  RegisterSlot(&RequestsHandler_ServerBase::HandleRemoveItemFromHand, "HandleRemoveItemFromHand");
  RegisterSlot(&RequestsHandler_ServerBase::HandleTakeSpicesWithHand, "HandleTakeSpicesWithHand");
  RegisterSlot(&RequestsHandler_ServerBase::HandleAcceptTask, "HandleAcceptTask");
  RegisterSlot(&RequestsHandler_ServerBase::HandleCompleteSubTask, "HandleCompleteSubTask");
  RegisterSlot(&RequestsHandler_ServerBase::HandleMoveUnallocatedSpices,
               "HandleMoveUnallocatedSpices");
  RegisterSlot(&RequestsHandler_ServerBase::HandleDispersionUnallocatedSpices,
               "HandleDispersionUnallocatedSpices");
  RegisterSlot(&RequestsHandler_ServerBase::HandleMoveSpices, "HandleMoveSpices");
  RegisterSlot(&RequestsHandler_ServerBase::HandleMoveSpicesToUnallocated,
               "HandleMoveSpicesToUnallocated");
  RegisterSlot(&RequestsHandler_ServerBase::HandleOpenSpicesBox, "HandleOpenSpicesBox");
  RegisterSlot(&RequestsHandler_ServerBase::HandleSkipEnvObjCooldown, "HandleSkipEnvObjCooldown");
  RegisterSlot(&RequestsHandler_ServerBase::HandleLevelUp, "HandleLevelUp");
  RegisterSlot(&RequestsHandler_ServerBase::HandleChangeStyleEnvObjs, "HandleChangeStyleEnvObjs");
  RegisterSlot(&RequestsHandler_ServerBase::HandleChangeStyleEnvLevel, "HandleChangeStyleEnvLevel");
  RegisterSlot(&RequestsHandler_ServerBase::HandleExchangeTokens, "HandleExchangeTokens");
  RegisterSlot(&RequestsHandler_ServerBase::HandleChangeLanguage, "HandleChangeLanguage");
  RegisterSlot(&RequestsHandler_ServerBase::HandleMakeExternalPurchase,
               "HandleMakeExternalPurchase");
  RegisterSlot(&RequestsHandler_ServerBase::HandleAgreeWithGDPR, "HandleAgreeWithGDPR");
  RegisterSlot(&RequestsHandler_ServerBase::HandleStartCooking, "HandleStartCooking");
  RegisterSlot(&RequestsHandler_ServerBase::HandleSkipCooking, "HandleSkipCooking");
  RegisterSlot(&RequestsHandler_ServerBase::HandleOpenCookingSlot, "HandleOpenCookingSlot");
  RegisterSlot(&RequestsHandler_ServerBase::HandleSetRating, "HandleSetRating");
  RegisterHandler<tavrel::AddRewardRequest, tavrel::AddRewardResponse>(
      {std::string(cTypeName), "HandleAddReward"}, [this](const auto& request, auto callback) {
        HandleAddReward(request, std::move(callback));
      });
}

template <class TRequest, class TResponse>
void RequestsHandler_ServerBase::RegisterSlot(Slot<TRequest, TResponse> slot,
                                              std::string_view name) {
  const bool isOverridden = overridden_.contains(typeid(TRequest));
  RegisterHandler<TRequest, TResponse>(
      {isOverridden ? derivedTypeName_ : std::string(cTypeName), std::string(name)},
      [this, slot](const TRequest& request, AnswerCallback<TResponse> callback) {
        (this->*slot)(request, std::move(callback));
      });
}

RuleContext& RequestsHandler_ServerBase::Prepare(int64_t utcTimeMs) {
  return context_.emplace(HandlersUtils::Prepare(utcTimeMs, false));
}

RuleContext& RequestsHandler_ServerBase::Context() const {
  if (!context_)
    throw CoreGame::NullReferenceException("The server-role table has not been prepared.");
  return *context_;
}

void RequestsHandler_ServerBase::RunHandler(const IRequestHandlerEntry& entry,
                                            const google::protobuf::Message& request,
                                            ResultCallback callback) const {
  if (!context_) {
    entry.HandleRequest(request, std::move(callback));
    return;
  }
  const RuleScope scope(*context_);
  entry.HandleRequest(request, std::move(callback));
}

void RequestsHandler_ServerBase::HandleAddReward(const tavrel::AddRewardRequest&,
                                                 AnswerCallback<tavrel::AddRewardResponse>) {}

// The base serves nothing: a type the derived table does not override is
// never answered here.

void RequestsHandler_ServerBase::HandleResetTaskGeneration(
    const tavrel::ResetTaskGenerationRequest&,
    AnswerCallback<tavrel::ResetTaskGenerationResponse>) {}
void RequestsHandler_ServerBase::HandleUpdateTasks(const tavrel::UpdateTasksRequest&,
                                                   AnswerCallback<tavrel::UpdateTasksResponse>) {}
void RequestsHandler_ServerBase::HandleRegenerateTasks(
    const tavrel::RegenerateTasksRequest&,
    AnswerCallback<tavrel::RegenerateTasksResponse>) {}
void RequestsHandler_ServerBase::HandleOpenChest(const tavrel::OpenChestRequest&,
                                                 AnswerCallback<tavrel::OpenChestResponse>) {}
void RequestsHandler_ServerBase::HandleSkipSubTask(const tavrel::SkipSubTaskRequest&,
                                                   AnswerCallback<tavrel::SkipSubTaskResponse>) {}
void RequestsHandler_ServerBase::HandleCompleteTask(const tavrel::CompleteTaskRequest&,
                                                    AnswerCallback<tavrel::CompleteTaskResponse>) {}
void RequestsHandler_ServerBase::HandleRemoveTask(const tavrel::RemoveTaskRequest&,
                                                  AnswerCallback<tavrel::RemoveTaskResponse>) {}
void RequestsHandler_ServerBase::HandleSkipTask(const tavrel::SkipTaskRequest&,
                                                AnswerCallback<tavrel::SkipTaskResponse>) {}
void RequestsHandler_ServerBase::HandleTryOpenRecipe(
    const tavrel::TryOpenRecipeRequest&,
    AnswerCallback<tavrel::TryOpenRecipeResponse>) {}
void RequestsHandler_ServerBase::HandleOpenEvent(const tavrel::OpenEventRequest&,
                                                 AnswerCallback<tavrel::OpenEventResponse>) {}
void RequestsHandler_ServerBase::HandleMakeInGamePurchase(
    const tavrel::MakeInGamePurchaseRequest&,
    AnswerCallback<tavrel::MakeInGamePurchaseResponse>) {}
void RequestsHandler_ServerBase::HandlePlaceEnvObj(const tavrel::PlaceEnvObjRequest&,
                                                   AnswerCallback<tavrel::PlaceEnvObjResponse>) {}
void RequestsHandler_ServerBase::HandleMoveEnvObj(const tavrel::MoveEnvObjRequest&,
                                                  AnswerCallback<tavrel::MoveEnvObjResponse>) {}
void RequestsHandler_ServerBase::HandleRemoveEnvObj(const tavrel::RemoveEnvObjRequest&,
                                                    AnswerCallback<tavrel::RemoveEnvObjResponse>) {}
void RequestsHandler_ServerBase::HandleUseEnvObj(const tavrel::UseEnvObjRequest&,
                                                 AnswerCallback<tavrel::UseEnvObjResponse>) {}
void RequestsHandler_ServerBase::HandleRemoveItemFromHand(
    const tavrel::RemoveItemFromHandRequest&,
    AnswerCallback<tavrel::RemoveItemFromHandResponse>) {}
void RequestsHandler_ServerBase::HandleTakeSpicesWithHand(
    const tavrel::TakeSpicesWithHandRequest&,
    AnswerCallback<tavrel::TakeSpicesWithHandResponse>) {}
void RequestsHandler_ServerBase::HandleAcceptTask(const tavrel::AcceptTaskRequest&,
                                                  AnswerCallback<tavrel::AcceptTaskResponse>) {}
void RequestsHandler_ServerBase::HandleCompleteSubTask(
    const tavrel::CompleteSubTaskRequest&,
    AnswerCallback<tavrel::CompleteSubTaskResponse>) {}
void RequestsHandler_ServerBase::HandleMoveUnallocatedSpices(
    const tavrel::MoveUnallocatedSpicesRequest&,
    AnswerCallback<tavrel::MoveUnallocatedSpicesResponse>) {}
void RequestsHandler_ServerBase::HandleDispersionUnallocatedSpices(
    const tavrel::DispersionUnallocatedSpicesRequest&,
    AnswerCallback<tavrel::DispersionUnallocatedSpicesResponse>) {}
void RequestsHandler_ServerBase::HandleMoveSpices(const tavrel::MoveSpicesRequest&,
                                                  AnswerCallback<tavrel::MoveSpicesResponse>) {}
void RequestsHandler_ServerBase::HandleMoveSpicesToUnallocated(
    const tavrel::MoveSpicesToUnallocatedRequest&,
    AnswerCallback<tavrel::MoveSpicesToUnallocatedResponse>) {}
void RequestsHandler_ServerBase::HandleOpenSpicesBox(
    const tavrel::OpenSpicesBoxRequest&,
    AnswerCallback<tavrel::OpenSpicesBoxResponse>) {}
void RequestsHandler_ServerBase::HandleSkipEnvObjCooldown(
    const tavrel::SkipEnvObjCooldownRequest&,
    AnswerCallback<tavrel::SkipEnvObjCooldownResponse>) {}
void RequestsHandler_ServerBase::HandleLevelUp(const tavrel::LevelUpRequest&,
                                               AnswerCallback<tavrel::LevelUpResponse>) {}
void RequestsHandler_ServerBase::HandleChangeStyleEnvObjs(
    const tavrel::ChangeStyleEnvObjsRequest&,
    AnswerCallback<tavrel::ChangeStyleEnvObjsResponse>) {}
void RequestsHandler_ServerBase::HandleChangeStyleEnvLevel(
    const tavrel::ChangeStyleEnvLevelRequest&,
    AnswerCallback<tavrel::ChangeStyleEnvLevelResponse>) {}
void RequestsHandler_ServerBase::HandleExchangeTokens(
    const tavrel::ExchangeTokensRequest&,
    AnswerCallback<tavrel::ExchangeTokensResponse>) {}
void RequestsHandler_ServerBase::HandleChangeLanguage(
    const profiles::ChangeLanguageRequest&,
    AnswerCallback<profiles::ChangeLanguageResponse>) {}
void RequestsHandler_ServerBase::HandleMakeExternalPurchase(
    const tavrel::MakeExternalPurchaseRequest&,
    AnswerCallback<tavrel::MakeExternalPurchaseResponse>) {}
void RequestsHandler_ServerBase::HandleAgreeWithGDPR(
    const profiles::AgreeWithGDPRRequest&,
    AnswerCallback<profiles::AgreeWithGDPRResponse>) {}
void RequestsHandler_ServerBase::HandleStartCooking(const tavrel::StartCookingRequest&,
                                                    AnswerCallback<tavrel::StartCookingResponse>) {}
void RequestsHandler_ServerBase::HandleSkipCooking(const tavrel::SkipCookingRequest&,
                                                   AnswerCallback<tavrel::SkipCookingResponse>) {}
void RequestsHandler_ServerBase::HandleOpenCookingSlot(
    const tavrel::OpenCookingSlotRequest&,
    AnswerCallback<tavrel::OpenCookingSlotResponse>) {}
void RequestsHandler_ServerBase::HandleSetRating(const profiles::SetRatingRequest&,
                                                 AnswerCallback<profiles::SetRatingResponse>) {}

}  // namespace CoreGameImpl::Requests::Handlers
