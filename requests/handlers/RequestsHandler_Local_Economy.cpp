/*
 * Ties the economy, event, task-refresh and spice requests to their rules in HandlersUtils. Most
 * lambdas turn the rule's bool into 200 or 400 through LocalAnswerCode and send no response. Three
 * work differently: the task update has no refusing branch, the level-up first picks a rule by the
 * request's type, and the chest hands back a response message built by its rule. All edits go to
 * the working game document, which each lambda fetches when its request runs.
 */
#include <memory>
#include <string>

#include "pdata/pdata_game_base.pb.h"
#include "tavrel/tavrel.pb.h"

#include "core/Exceptions.h"
#include "requests/handlers/RequestsHandler_Local.h"
#include "rules/HandlersUtils.h"

namespace CoreGameImpl::Requests::Handlers {
namespace {

// Picks the rule by the kind of level-up and returns its verdict unchanged. A new enum value needs
// its own case here, or its requests end in the default branch.
bool LevelUp(pdata::PDataGameBase& basePdata, const tavrel::LevelUpRequest& request) {
  switch (request.type()) {
    case tavrel::LevelUpTypeAccount:
      return HandlersUtils::RewardedLvlUp_Account(basePdata, request);
    case tavrel::LevelUpTypeBeauty:
      return HandlersUtils::RewardedLvlUp_Beauty(basePdata, request);
    case tavrel::LevelUpTypeEvent:
      return HandlersUtils::RewardedLvlUp_Event(basePdata, request);
    case tavrel::LevelUpTypeFlow:
      return HandlersUtils::RewardedLvlUp_Flow(basePdata, request);
    default:
      // An unknown type is an error and not a refusal: the exception leaves before the answer
      // callback is called, so no 400 is sent from here. The enum is printed as a number, so a
      // value of 99, outside the four cases, reads "Level-up type 99 is not known."
      throw CoreGame::ArgumentOutOfRangeException(
          "Type",
          "Level-up type " + std::to_string(static_cast<int>(request.type())) + " is not known.");
  }
}

}  // namespace

// This list and the call list must change together. An entry without a predicted row, or a
// predicted row whose entry is gone, makes the constructor throw.
void RequestsHandler_Local::RegisterEconomyHandlers() {
  const std::string self = "RequestsHandler_Local";
  RegisterHandler<tavrel::UpdateTasksRequest, tavrel::UpdateTasksResponse>(
      {self, "HandleUpdateTasks"}, [this](const auto&, const auto& answer) {
        // No field of the request is read, hence the unnamed parameter. Neither step's outcome is
        // looked at, so the answer is 200 unless one of them throws.
        pdata::PDataGameBase& basePdata = WorkingBasePdata();
        HandlersUtils::CleanupAllTasksCookingItems(basePdata);
        // Energy restored here never asks for a game-state refresh.
        HandlersUtils::RefreshEnergy(basePdata, false);
        answer(200, nullptr);
      });
  RegisterHandler<tavrel::RegenerateTasksRequest, tavrel::RegenerateTasksResponse>(
      {self, "HandleRegenerateTasks"}, [this](const auto& request, const auto& answer) {
        answer(LocalAnswerCode(HandlersUtils::TryRegenerateTasks(request, WorkingBasePdata())),
               nullptr);
      });
  RegisterHandler<tavrel::ResetTaskGenerationRequest, tavrel::ResetTaskGenerationResponse>(
      {self, "HandleResetTaskGeneration"}, [this](const auto& request, const auto& answer) {
        answer(LocalAnswerCode(HandlersUtils::TryResetTaskGeneration(request, WorkingBasePdata())),
               nullptr);
      });
  RegisterHandler<tavrel::LevelUpRequest, tavrel::LevelUpResponse>(
      {self, "HandleLevelUp"}, [this](const auto& request, const auto& answer) {
        // The unqualified name finds the free function above. A member called LevelUp added to the
        // class would hide it.
        answer(LocalAnswerCode(LevelUp(WorkingBasePdata(), request)), nullptr);
      });
  RegisterHandler<tavrel::OpenEventRequest, tavrel::OpenEventResponse>(
      {self, "HandleOpenEvent"}, [this](const auto& request, const auto& answer) {
        answer(LocalAnswerCode(HandlersUtils::OpenEvent(WorkingBasePdata(), request.eventtypeid())),
               nullptr);
      });
  RegisterHandler<tavrel::MakeInGamePurchaseRequest, tavrel::MakeInGamePurchaseResponse>(
      {self, "HandleMakeInGamePurchase"}, [this](const auto& request, const auto& answer) {
        // Only the lot's type id reaches the rule; nothing else from the request takes part in the
        // purchase.
        answer(LocalAnswerCode(HandlersUtils::TryBuy(WorkingBasePdata(), request.lottypeid())),
               nullptr);
      });
  RegisterHandler<tavrel::OpenChestRequest, tavrel::OpenChestResponse>(
      {self, "HandleOpenChest"}, [this](const auto& request, const auto& answer) {
        // The rule fills this pointer. On success its ownership moves into a shared pointer to
        // const, so the message is not copied and the receiver may keep it after the lambda ends.
        // On a refusal the answer carries null, and whatever the rule left here is destroyed with
        // the lambda's locals.
        std::unique_ptr<tavrel::OpenChestResponse> response;
        if (HandlersUtils::TryOpenChest(WorkingBasePdata(), request.chesttypeid(), response))
          answer(200, std::shared_ptr<const tavrel::OpenChestResponse>(std::move(response)));
        else
          answer(400, nullptr);
      });
  RegisterHandler<tavrel::ExchangeTokensRequest, tavrel::ExchangeTokensResponse>(
      {self, "HandleExchangeTokens"}, [this](const auto& request, const auto& answer) {
        // The entries are judged together: one bool from the rule becomes one answer for the whole
        // exchange.
        answer(LocalAnswerCode(
                   HandlersUtils::TryExchangeTokens(request.entries(), WorkingBasePdata())),
               nullptr);
      });
  RegisterHandler<tavrel::TryOpenRecipeRequest, tavrel::TryOpenRecipeResponse>(
      {self, "HandleTryOpenRecipe"}, [this](const auto& request, const auto& answer) {
        // Kept in a reference because the document is used twice. mutable_recipes() is called only
        // for its side effect, and must come before the rule so that the recipes part exists when
        // the rule runs.
        pdata::PDataGameBase& basePdata = WorkingBasePdata();
        // Created even when the rule then refuses; the caller drops the copy.
        basePdata.mutable_recipes();
        answer(LocalAnswerCode(HandlersUtils::TryOpenRecipe(basePdata, request.recipetypeid())),
               nullptr);
      });
  RegisterHandler<tavrel::AddRewardRequest, tavrel::AddRewardResponse>(
      {self, "HandleAddReward"}, [this](const auto& request, const auto& answer) {
        answer(LocalAnswerCode(HandlersUtils::TryAddReward(request, WorkingBasePdata())), nullptr);
      });
  RegisterHandler<tavrel::MoveUnallocatedSpicesRequest, tavrel::MoveUnallocatedSpicesResponse>(
      {self, "HandleMoveUnallocatedSpices"}, [this](const auto& request, const auto& answer) {
        // The rule takes the box id before the token type, and the document last.
        answer(LocalAnswerCode(HandlersUtils::TryMoveUnallocatedSpices(
                   request.inspiceboxinvid(), request.tokentypeid(), WorkingBasePdata())),
               nullptr);
      });
  RegisterHandler<tavrel::DispersionUnallocatedSpicesRequest,
                  tavrel::DispersionUnallocatedSpicesResponse>(
      {self, "HandleDispersionUnallocatedSpices"}, [this](const auto& request, const auto& answer) {
        answer(LocalAnswerCode(HandlersUtils::TryDispersionUnallocatedSpices(request.entries(),
                                                                             WorkingBasePdata())),
               nullptr);
      });
  RegisterHandler<tavrel::MoveSpicesRequest, tavrel::MoveSpicesResponse>(
      {self, "HandleMoveSpices"}, [this](const auto& request, const auto& answer) {
        // The out box goes first and the in box second. Position alone tells the rule which id is
        // which, so keep this order when editing the call.
        answer(LocalAnswerCode(HandlersUtils::TryMoveSpices(request.outspiceboxinvid(),
                                                            request.inspiceboxinvid(),
                                                            request.count(), WorkingBasePdata())),
               nullptr);
      });
  RegisterHandler<tavrel::MoveSpicesToUnallocatedRequest, tavrel::MoveSpicesToUnallocatedResponse>(
      {self, "HandleMoveSpicesToUnallocated"}, [this](const auto& request, const auto& answer) {
        // Despite the ending of its name, the rule takes the box id and not the request message.
        answer(LocalAnswerCode(HandlersUtils::TryMoveSpicesToUnallocatedRequest(
                   request.outspiceboxinvid(), WorkingBasePdata())),
               nullptr);
      });
  RegisterHandler<tavrel::OpenSpicesBoxRequest, tavrel::OpenSpicesBoxResponse>(
      {self, "HandleOpenSpicesBox"}, [this](const auto&, const auto& answer) {
        // The request is unnamed because none of its fields are used; the rule is given the
        // document alone.
        answer(LocalAnswerCode(HandlersUtils::TryOpenSpicesBox(WorkingBasePdata())), nullptr);
      });
}

}  // namespace CoreGameImpl::Requests::Handlers
