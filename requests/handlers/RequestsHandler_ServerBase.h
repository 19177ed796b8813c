#pragma once
// RequestsHandler_ServerBase: the handler table of a server role, the one
// that runs a game request after the client predicted it: the back end's
// (RequestsHandler_RealServer) or the offline fake server's
// (RequestsHandler_FakeServer).
//
// The constructor registers the request types of the call list
// (schemas/tavrel_rules/TavrelCallList.h) that have a server role, each
// bound to its virtual handler below (so the registered handler is the
// derived table's override), and AddRewardRequest, the offline debug grant,
// bound to the base's own empty handler. Handlers the derived table leaves
// to the base do nothing and never answer.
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
#include "schemas/tavrel_rules/TavrelCallList.h"

// The messages of every row of the call list.
#define REQUESTS_SERVER_BASE_DECLARE_MESSAGES(P, Use, Package, No, Name, ...) \
  namespace Package {                                                         \
  class Name##Request;                                                        \
  class Name##Response;                                                       \
  }
TAVREL_CALL_LIST(REQUESTS_SERVER_BASE_DECLARE_MESSAGES, )
#undef REQUESTS_SERVER_BASE_DECLARE_MESSAGES

namespace CoreGame::App::Prediction {
class IRequestsPrediction;
}

// The call list's rows with a server role, as X(Package, Name, ClientTime):
// the predicted calls, the shared-profile calls and the external purchase.
// The offline debug grant has none: REQUESTS_SERVER_BASE_OWN_CALLS.
#define REQUESTS_SERVER_ROLE_CALLS(X) TAVREL_CALL_LIST(REQUESTS_SERVER_ROLE_ROW, X)
#define REQUESTS_SERVER_BASE_OWN_CALLS(X) TAVREL_CALL_LIST(REQUESTS_SERVER_BASE_OWN_ROW, X)
#define REQUESTS_SERVER_ROLE_ROW(X, Use, Package, No, Name, Route, Attempts, TimeoutMs, \
                                 ClientTime, Warning)                                   \
  REQUESTS_SERVER_ROLE_ROW_##Use(X, Package, Name, ClientTime)
#define REQUESTS_SERVER_ROLE_ROW_Predicted(X, ...) X(__VA_ARGS__)
#define REQUESTS_SERVER_ROLE_ROW_ProfileCall(X, ...) X(__VA_ARGS__)
#define REQUESTS_SERVER_ROLE_ROW_BackEndOnly(X, ...) X(__VA_ARGS__)
#define REQUESTS_SERVER_ROLE_ROW_ProfileFetch(X, ...)
#define REQUESTS_SERVER_ROLE_ROW_SenderOnly(X, ...)
#define REQUESTS_SERVER_ROLE_ROW_NoSender(X, ...)
#define REQUESTS_SERVER_ROLE_ROW_OfflineOnly(X, ...)
#define REQUESTS_SERVER_BASE_OWN_ROW(X, Use, Package, No, Name, Route, Attempts, TimeoutMs, \
                                     ClientTime, Warning)                                   \
  REQUESTS_SERVER_BASE_OWN_ROW_##Use(X, Package, Name, ClientTime)
#define REQUESTS_SERVER_BASE_OWN_ROW_OfflineOnly(X, ...) X(__VA_ARGS__)
#define REQUESTS_SERVER_BASE_OWN_ROW_Predicted(X, ...)
#define REQUESTS_SERVER_BASE_OWN_ROW_ProfileCall(X, ...)
#define REQUESTS_SERVER_BASE_OWN_ROW_BackEndOnly(X, ...)
#define REQUESTS_SERVER_BASE_OWN_ROW_ProfileFetch(X, ...)
#define REQUESTS_SERVER_BASE_OWN_ROW_SenderOnly(X, ...)
#define REQUESTS_SERVER_BASE_OWN_ROW_NoSender(X, ...)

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

  // One virtual handler per server-role row of the call list.
#define REQUESTS_SERVER_BASE_VIRTUAL(Package, Name, ClientTime)    \
  virtual void Handle##Name(const Package::Name##Request& request, \
                            AnswerCallback<Package::Name##Response> callback);
  REQUESTS_SERVER_ROLE_CALLS(REQUESTS_SERVER_BASE_VIRTUAL)
#undef REQUESTS_SERVER_BASE_VIRTUAL

 private:
  template <class TRequest, class TResponse>
  using Slot = void (RequestsHandler_ServerBase::*)(const TRequest&, AnswerCallback<TResponse>);

  template <class TRequest, class TResponse>
  void RegisterSlot(Slot<TRequest, TResponse> slot, std::string_view name);

  // The debug grant: no back-end route, nothing to do in a server role.
#define REQUESTS_SERVER_BASE_OWN(Package, Name, ClientTime) \
  void Handle##Name(const Package::Name##Request& request,  \
                    AnswerCallback<Package::Name##Response> callback);
  REQUESTS_SERVER_BASE_OWN_CALLS(REQUESTS_SERVER_BASE_OWN)
#undef REQUESTS_SERVER_BASE_OWN

  std::string derivedTypeName_;
  std::unordered_set<std::type_index> overridden_;
  CoreGame::App::Prediction::IRequestsPrediction* prediction_ = nullptr;
  // Mutable: the handlers run through the const HandleRequest.
  mutable std::optional<RuleContext> context_;
};

}  // namespace CoreGameImpl::Requests::Handlers
