/*
 * Ties the cooking and hand requests to their rules in HandlersUtils. Each lambda passes the
 * request, or the fields its rule takes, to the rule together with the working game document. The
 * rule's bool goes through LocalAnswerCode, so true answers 200 and false answers 400, with a null
 * response either way.
 */
#include "pdata/pdata_game_base.pb.h"
#include "tavrel/tavrel.pb.h"

#include "requests/handlers/RequestsHandler_Local.h"
#include "rules/HandlersUtils.h"

namespace CoreGameImpl::Requests::Handlers {
// The lambdas call WorkingBasePdata() at request time. Fetching the document once out here would
// throw, since this runs from the constructor, before any Prepare.
void RequestsHandler_Local::RegisterCookingHandlers() {
  const std::string self = "RequestsHandler_Local";
  RegisterHandler<tavrel::RemoveItemFromHandRequest, tavrel::RemoveItemFromHandResponse>(
      {self, "HandleRemoveItemFromHand"}, [this](const auto& request, const auto& answer) {
        // One answer covers the whole of itementries(): the caller is not told which entry led to
        // a refusal.
        answer(LocalAnswerCode(
                   HandlersUtils::RemoveTokenFromHand(request.itementries(), WorkingBasePdata())),
               nullptr);
      });
  RegisterHandler<tavrel::StartCookingRequest, tavrel::StartCookingResponse>(
      {self, "HandleStartCooking"}, [this](const auto& request, const auto& answer) {
        answer(LocalAnswerCode(HandlersUtils::TryStartCooking(request, WorkingBasePdata())),
               nullptr);
      });
  RegisterHandler<tavrel::SkipCookingRequest, tavrel::SkipCookingResponse>(
      {self, "HandleSkipCooking"}, [this](const auto& request, const auto& answer) {
        answer(LocalAnswerCode(HandlersUtils::TrySkipCooking(request, WorkingBasePdata())),
               nullptr);
      });
  RegisterHandler<tavrel::OpenCookingSlotRequest, tavrel::OpenCookingSlotResponse>(
      {self, "HandleOpenCookingSlot"}, [this](const auto& request, const auto& answer) {
        answer(LocalAnswerCode(HandlersUtils::TryOpenCookingSlot(request, WorkingBasePdata())),
               nullptr);
      });
  RegisterHandler<tavrel::SkipEnvObjCooldownRequest, tavrel::SkipEnvObjCooldownResponse>(
      {self, "HandleSkipEnvObjCooldown"}, [this](const auto& request, const auto& answer) {
        // This rule takes single fields, with the document first. The remaining cooldown is the
        // figure the request carries, handed on without a check here.
        answer(LocalAnswerCode(HandlersUtils::TrySkipEnvObjCooldown(
                   WorkingBasePdata(), request.envobjinvid(), request.remainingcooldowntimems())),
               nullptr);
      });
}

}  // namespace CoreGameImpl::Requests::Handlers
