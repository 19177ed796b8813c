#pragma once
// RequestsHandler_ServerBase: the handler table of a server role, the one
// that runs a game request after the client predicted it: the back end's
// (RequestsHandler_RealServer) or the offline fake server's
// (RequestsHandler_FakeServer).
//
// The constructor registers 37 request types: the 36 game requests with a
// server role, each bound to its virtual handler below (so the registered
// handler is the derived table's override), and AddRewardRequest, the
// offline debug grant, bound to the base's own empty handler. Handlers the
// derived table leaves to the base do nothing and never answer.
//
// A derived table names itself and the types it overrides when it
// constructs the base: TryGetHandlerMethodInfo then reports the derived
// table as the declaring type of exactly those handlers, and the base for
// the rest.
//
// Prediction: the lobby's table of predicted request times and uids, mounted
// by the transport before the first push (non-owning; null until mounted).
// Prepare makes the rule context of a server-role run (analytics off), kept
// until the next Prepare; HandleRequest runs the handlers with it installed.
// Main thread only.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_set>

#include "requests/handlers/RequestsHandler.h"
#include "rules/RuleContext.h"

namespace tavrel {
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
class MakeExternalPurchaseRequest;
class MakeExternalPurchaseResponse;
class StartCookingRequest;
class StartCookingResponse;
class SkipCookingRequest;
class SkipCookingResponse;
class OpenCookingSlotRequest;
class OpenCookingSlotResponse;
class AddRewardRequest;
class AddRewardResponse;
}  // namespace tavrel

namespace profiles {
class ChangeLanguageRequest;
class ChangeLanguageResponse;
class AgreeWithGDPRRequest;
class AgreeWithGDPRResponse;
class SetRatingRequest;
class SetRatingResponse;
}  // namespace profiles

namespace CoreGame::App::Prediction {
class IRequestsPrediction;
}

namespace CoreGameImpl::Requests::Handlers {

class RequestsHandler_ServerBase : public CoreGame::Requests::Handlers::RequestsHandler {
 public:
  static constexpr std::string_view cTypeName = "RequestsHandler_ServerBase";

  // Non-owning; the lobby outlives every push.
  void MountPrediction(CoreGame::App::Prediction::IRequestsPrediction& prediction) {
    prediction_ = &prediction;
  }
  CoreGame::App::Prediction::IRequestsPrediction* Prediction() const { return prediction_; }

  // The rule context at `utcTimeMs`, analytics off (HandlersUtils::Prepare).
  RuleContext& Prepare(int64_t utcTimeMs);
  // The context of the last Prepare; NullReferenceException before the
  // first.
  RuleContext& Context() const;

  // The name this table registered its own handlers under.
  const std::string& DeclaringTypeName() const { return derivedTypeName_; }

 protected:
  // `derivedTypeName`: the derived table's class name; `overridden`: the
  // request types whose handler it overrides.
  RequestsHandler_ServerBase(std::string derivedTypeName,
                             std::unordered_set<std::type_index> overridden);

  // Unprepared (the back end's table), a handler runs without a context.
  void RunHandler(const IRequestHandlerEntry& entry,
                  const google::protobuf::Message& request,
                  ResultCallback callback) const override;

  // The 36 server-role handlers, in the order of the server-role table.
  virtual void HandleResetTaskGeneration(
      const tavrel::ResetTaskGenerationRequest& request,
      AnswerCallback<tavrel::ResetTaskGenerationResponse> callback);
  virtual void HandleUpdateTasks(const tavrel::UpdateTasksRequest& request,
                                 AnswerCallback<tavrel::UpdateTasksResponse> callback);
  virtual void HandleRegenerateTasks(const tavrel::RegenerateTasksRequest& request,
                                     AnswerCallback<tavrel::RegenerateTasksResponse> callback);
  virtual void HandleOpenChest(const tavrel::OpenChestRequest& request,
                               AnswerCallback<tavrel::OpenChestResponse> callback);
  virtual void HandleSkipSubTask(const tavrel::SkipSubTaskRequest& request,
                                 AnswerCallback<tavrel::SkipSubTaskResponse> callback);
  virtual void HandleCompleteTask(const tavrel::CompleteTaskRequest& request,
                                  AnswerCallback<tavrel::CompleteTaskResponse> callback);
  virtual void HandleRemoveTask(const tavrel::RemoveTaskRequest& request,
                                AnswerCallback<tavrel::RemoveTaskResponse> callback);
  virtual void HandleSkipTask(const tavrel::SkipTaskRequest& request,
                              AnswerCallback<tavrel::SkipTaskResponse> callback);
  virtual void HandleTryOpenRecipe(const tavrel::TryOpenRecipeRequest& request,
                                   AnswerCallback<tavrel::TryOpenRecipeResponse> callback);
  virtual void HandleOpenEvent(const tavrel::OpenEventRequest& request,
                               AnswerCallback<tavrel::OpenEventResponse> callback);
  virtual void HandleMakeInGamePurchase(
      const tavrel::MakeInGamePurchaseRequest& request,
      AnswerCallback<tavrel::MakeInGamePurchaseResponse> callback);
  virtual void HandlePlaceEnvObj(const tavrel::PlaceEnvObjRequest& request,
                                 AnswerCallback<tavrel::PlaceEnvObjResponse> callback);
  virtual void HandleMoveEnvObj(const tavrel::MoveEnvObjRequest& request,
                                AnswerCallback<tavrel::MoveEnvObjResponse> callback);
  virtual void HandleRemoveEnvObj(const tavrel::RemoveEnvObjRequest& request,
                                  AnswerCallback<tavrel::RemoveEnvObjResponse> callback);
  virtual void HandleUseEnvObj(const tavrel::UseEnvObjRequest& request,
                               AnswerCallback<tavrel::UseEnvObjResponse> callback);
  virtual void HandleRemoveItemFromHand(
      const tavrel::RemoveItemFromHandRequest& request,
      AnswerCallback<tavrel::RemoveItemFromHandResponse> callback);
  virtual void HandleTakeSpicesWithHand(
      const tavrel::TakeSpicesWithHandRequest& request,
      AnswerCallback<tavrel::TakeSpicesWithHandResponse> callback);
  virtual void HandleAcceptTask(const tavrel::AcceptTaskRequest& request,
                                AnswerCallback<tavrel::AcceptTaskResponse> callback);
  virtual void HandleCompleteSubTask(const tavrel::CompleteSubTaskRequest& request,
                                     AnswerCallback<tavrel::CompleteSubTaskResponse> callback);
  virtual void HandleMoveUnallocatedSpices(
      const tavrel::MoveUnallocatedSpicesRequest& request,
      AnswerCallback<tavrel::MoveUnallocatedSpicesResponse> callback);
  virtual void HandleDispersionUnallocatedSpices(
      const tavrel::DispersionUnallocatedSpicesRequest& request,
      AnswerCallback<tavrel::DispersionUnallocatedSpicesResponse> callback);
  virtual void HandleMoveSpices(const tavrel::MoveSpicesRequest& request,
                                AnswerCallback<tavrel::MoveSpicesResponse> callback);
  virtual void HandleMoveSpicesToUnallocated(
      const tavrel::MoveSpicesToUnallocatedRequest& request,
      AnswerCallback<tavrel::MoveSpicesToUnallocatedResponse> callback);
  virtual void HandleOpenSpicesBox(const tavrel::OpenSpicesBoxRequest& request,
                                   AnswerCallback<tavrel::OpenSpicesBoxResponse> callback);
  virtual void HandleSkipEnvObjCooldown(
      const tavrel::SkipEnvObjCooldownRequest& request,
      AnswerCallback<tavrel::SkipEnvObjCooldownResponse> callback);
  virtual void HandleLevelUp(const tavrel::LevelUpRequest& request,
                             AnswerCallback<tavrel::LevelUpResponse> callback);
  virtual void HandleChangeStyleEnvObjs(
      const tavrel::ChangeStyleEnvObjsRequest& request,
      AnswerCallback<tavrel::ChangeStyleEnvObjsResponse> callback);
  virtual void HandleChangeStyleEnvLevel(
      const tavrel::ChangeStyleEnvLevelRequest& request,
      AnswerCallback<tavrel::ChangeStyleEnvLevelResponse> callback);
  virtual void HandleExchangeTokens(const tavrel::ExchangeTokensRequest& request,
                                    AnswerCallback<tavrel::ExchangeTokensResponse> callback);
  virtual void HandleChangeLanguage(const profiles::ChangeLanguageRequest& request,
                                    AnswerCallback<profiles::ChangeLanguageResponse> callback);
  virtual void HandleMakeExternalPurchase(
      const tavrel::MakeExternalPurchaseRequest& request,
      AnswerCallback<tavrel::MakeExternalPurchaseResponse> callback);
  virtual void HandleAgreeWithGDPR(const profiles::AgreeWithGDPRRequest& request,
                                   AnswerCallback<profiles::AgreeWithGDPRResponse> callback);
  virtual void HandleStartCooking(const tavrel::StartCookingRequest& request,
                                  AnswerCallback<tavrel::StartCookingResponse> callback);
  virtual void HandleSkipCooking(const tavrel::SkipCookingRequest& request,
                                 AnswerCallback<tavrel::SkipCookingResponse> callback);
  virtual void HandleOpenCookingSlot(const tavrel::OpenCookingSlotRequest& request,
                                     AnswerCallback<tavrel::OpenCookingSlotResponse> callback);
  virtual void HandleSetRating(const profiles::SetRatingRequest& request,
                               AnswerCallback<profiles::SetRatingResponse> callback);

 private:
  template <class TRequest, class TResponse>
  using Slot = void (RequestsHandler_ServerBase::*)(const TRequest&, AnswerCallback<TResponse>);

  template <class TRequest, class TResponse>
  void RegisterSlot(Slot<TRequest, TResponse> slot, std::string_view name);

  // The debug grant: no back-end route, nothing to do in a server role.
  void HandleAddReward(const tavrel::AddRewardRequest& request,
                       AnswerCallback<tavrel::AddRewardResponse> callback);

  std::string derivedTypeName_;
  std::unordered_set<std::type_index> overridden_;
  CoreGame::App::Prediction::IRequestsPrediction* prediction_ = nullptr;
  // Mutable: the handlers run through the const HandleRequest.
  mutable std::optional<RuleContext> context_;
};

}  // namespace CoreGameImpl::Requests::Handlers
