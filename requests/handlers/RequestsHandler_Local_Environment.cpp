/*
 * Ties the requests about placed objects, taking spices by hand and styles to their rules in
 * HandlersUtils. Every lambda here has the same shape: it passes the whole request and the working
 * game document to one rule, and answers 200 or 400 from the returned bool with a null response.
 * No request field is read in this family, so any checking of ids or positions is left to the
 * rule.
 */
#include "pdata/pdata_game_base.pb.h"
#include "tavrel/tavrel.pb.h"

#include "requests/handlers/RequestsHandler_Local.h"
#include "rules/HandlersUtils.h"

namespace CoreGameImpl::Requests::Handlers {
// The lambdas capture this, so the entries act on the documents of this very instance. They name
// no message types themselves: those follow from the template arguments of RegisterHandler, where
// request and response must belong together.
void RequestsHandler_Local::RegisterEnvironmentHandlers() {
  const std::string self = "RequestsHandler_Local";
  RegisterHandler<tavrel::PlaceEnvObjRequest, tavrel::PlaceEnvObjResponse>(
      {self, "HandlePlaceEnvObj"}, [this](const auto& request, const auto& answer) {
        // The document is fetched before the rule is entered, so on an unprepared table the
        // exception comes first: the rule does not run and no answer is given.
        answer(LocalAnswerCode(HandlersUtils::TryPlaceEnvObj(request, WorkingBasePdata())),
               nullptr);
      });
  RegisterHandler<tavrel::MoveEnvObjRequest, tavrel::MoveEnvObjResponse>(
      {self, "HandleMoveEnvObj"}, [this](const auto& request, const auto& answer) {
        answer(LocalAnswerCode(HandlersUtils::TryMoveEnvObj(request, WorkingBasePdata())), nullptr);
      });
  RegisterHandler<tavrel::RemoveEnvObjRequest, tavrel::RemoveEnvObjResponse>(
      {self, "HandleRemoveEnvObj"}, [this](const auto& request, const auto& answer) {
        answer(LocalAnswerCode(HandlersUtils::TryRemoveEnvObj(request, WorkingBasePdata())),
               nullptr);
      });
  RegisterHandler<tavrel::UseEnvObjRequest, tavrel::UseEnvObjResponse>(
      {self, "HandleUseEnvObj"}, [this](const auto& request, const auto& answer) {
        answer(LocalAnswerCode(HandlersUtils::TryUseEnvObj(request, WorkingBasePdata())), nullptr);
      });
  RegisterHandler<tavrel::TakeSpicesWithHandRequest, tavrel::TakeSpicesWithHandResponse>(
      {self, "HandleTakeSpicesWithHand"}, [this](const auto& request, const auto& answer) {
        answer(LocalAnswerCode(HandlersUtils::TryTakeSpicesWithHand(request, WorkingBasePdata())),
               nullptr);
      });
  RegisterHandler<tavrel::ChangeStyleEnvObjsRequest, tavrel::ChangeStyleEnvObjsResponse>(
      {self, "HandleChangeStyleEnvObjs"}, [this](const auto& request, const auto& answer) {
        answer(LocalAnswerCode(HandlersUtils::TryChangeStyleEnvObjs(request, WorkingBasePdata())),
               nullptr);
      });
  RegisterHandler<tavrel::ChangeStyleEnvLevelRequest, tavrel::ChangeStyleEnvLevelResponse>(
      {self, "HandleChangeStyleEnvLevel"}, [this](const auto& request, const auto& answer) {
        answer(LocalAnswerCode(HandlersUtils::TryChangeStyleEnvLevel(request, WorkingBasePdata())),
               nullptr);
      });
}

}  // namespace CoreGameImpl::Requests::Handlers
