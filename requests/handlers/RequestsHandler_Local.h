#pragma once
// RequestsHandler_Local: applies one game request to the working documents
// by the game rules. One instance serves the lobby's prediction (on clones
// of the valid documents) and the offline fake server (on its own).
//
// Prepare sets the two working documents (references, not owned, kept
// until the next Prepare) and makes the request's rule context (the clock,
// the analytics flag and the request's random stream), kept until the next
// Prepare. HandleRequest runs the handler with that context installed, so
// another table's rule run in between leaves it as it was.
//
// Every handler answers synchronously, exactly once, before it returns
// (unless it throws): 200 when its rule applied the request, 400 when it
// refused; the response is null for every type but OpenChestRequest. A
// refusing or throwing handler may have changed the working documents; the
// callers throw them away. Errors propagate out of HandleRequest; callers
// log them and count the request as 400.
//
// Handlers come in families, one .cpp each (RequestsHandler_Local_<Family>.cpp),
// each with its section below and its registration call in the constructor.
// The constructor then holds them against the call list
// (schemas/tavrel_rules/TavrelCallList.h): one handler per predicted row,
// named Handle<Name>, and no other; a mismatch raises
// InvalidOperationException. MakeExternalPurchaseRequest has no local
// handler: only the back end runs it.
// Main thread only.
#include <cstdint>
#include <optional>
#include <string_view>

#include "requests/handlers/RequestsHandler.h"
#include "rules/RuleContext.h"

namespace pdata {
class PDataGameBase;
class PDataShared;
}  // namespace pdata

namespace profiles {
class ChangeLanguageRequest;
class ChangeLanguageResponse;
class AgreeWithGDPRRequest;
class AgreeWithGDPRResponse;
class SetRatingRequest;
class SetRatingResponse;
}  // namespace profiles

namespace CoreGameImpl::Requests::Handlers {

// A local handler's answer: applied, or refused as the back end would.
constexpr int32_t LocalAnswerCode(bool applied) {
  return applied ? 200 : 400;
}

class RequestsHandler_Local : public CoreGame::Requests::Handlers::RequestsHandler {
 public:
  static constexpr std::string_view cTypeName = "RequestsHandler_Local";

  RequestsHandler_Local();

  // `requestUid` with `utcTimeMs` seeds the rules' random stream; the fake
  // server passes what the prediction used for the same request.
  RuleContext& Prepare(pdata::PDataGameBase& basePdata,
                       pdata::PDataShared& basePdataShared,
                       int64_t utcTimeMs,
                       bool sendAnalyticsEvents,
                       uint32_t requestUid = 0);
  // The rule context of the last Prepare (the fake server reads its refresh
  // flag after the run); NullReferenceException before the first.
  RuleContext& Context() const;

  // The working documents of the last Prepare; NullReferenceException
  // before the first.
  pdata::PDataGameBase& WorkingBasePdata() const;
  pdata::PDataShared& WorkingBasePdataShared() const;

 protected:
  // For tables that stand in for the rules (tests, benchmarks): only the
  // shared-profile handlers, so a subclass can register its own rules for
  // the game request types without meeting the real ones.
  struct ProfileHandlersOnly {};
  explicit RequestsHandler_Local(ProfileHandlersOnly);

  void RunHandler(const IRequestHandlerEntry& entry,
                  const google::protobuf::Message& request,
                  ResultCallback callback) const override;

 private:
  void CheckRulesMatchTheCallList() const;

  // ==== The shared profile (RequestsHandler_Local.cpp) ======================
  void RegisterProfileHandlers();
  void HandleChangeLanguage(const profiles::ChangeLanguageRequest& request,
                            const AnswerCallback<profiles::ChangeLanguageResponse>& answer);
  void HandleAgreeWithGDPR(const profiles::AgreeWithGDPRRequest& request,
                           const AnswerCallback<profiles::AgreeWithGDPRResponse>& answer);
  void HandleSetRating(const profiles::SetRatingRequest& request,
                       const AnswerCallback<profiles::SetRatingResponse>& answer);

  // ==== Cooking and the hand (RequestsHandler_Local_Cooking.cpp) ============
  // RemoveItemFromHand, StartCooking, SkipCooking, OpenCookingSlot and
  // SkipEnvObjCooldown, each forwarded to its rule.
  void RegisterCookingHandlers();

  // ==== Tasks and sub-tasks (RequestsHandler_Local_Tasks.cpp) ===============
  // AcceptTask (400 without calling the rule when no task has the address),
  // SkipTask, CompleteTask, RemoveTask, SkipSubTask and CompleteSubTask.
  void RegisterTaskHandlers();

  // ==== Economy, spices, levels, events, task refresh (RequestsHandler_Local_Economy.cpp)
  // UpdateTasks, RegenerateTasks, ResetTaskGeneration, LevelUp (by its Type;
  // any other value raises ArgumentOutOfRangeException), OpenEvent,
  // MakeInGamePurchase, OpenChest (the one answer with a response),
  // ExchangeTokens, TryOpenRecipe, AddReward and the five spice requests.
  void RegisterEconomyHandlers();

  // ==== Placed objects, production, styles (RequestsHandler_Local_Environment.cpp)
  // PlaceEnvObj, MoveEnvObj, RemoveEnvObj, UseEnvObj, TakeSpicesWithHand,
  // ChangeStyleEnvObjs and ChangeStyleEnvLevel.
  void RegisterEnvironmentHandlers();

  pdata::PDataGameBase* workingBasePdata_ = nullptr;
  pdata::PDataShared* workingBasePdataShared_ = nullptr;
  // Mutable: the handlers run through the const HandleRequest and change
  // the context's flags and stream.
  mutable std::optional<RuleContext> context_;
};

}  // namespace CoreGameImpl::Requests::Handlers
