/*
 * Builds the request table shared by the server roles and runs its entries under a rule context.
 * The constructor expands the call list into registrations, binding the server-role rows through
 * member pointers so that a derived override is reached by virtual dispatch. Prepare stores the
 * context that RunHandler installs around a handler, so it has to come before a run whose rules
 * need one.
 */
#include "requests/handlers/RequestsHandler_ServerBase.h"

#include "profiles/profiles.pb.h"
#include "tavrel/tavrel.pb.h"

#include "rules/HandlersUtils.h"

namespace CoreGameImpl::Requests::Handlers {

RequestsHandler_ServerBase::RequestsHandler_ServerBase(
    std::string derivedTypeName,
    std::unordered_set<std::type_index> overridden)
    : derivedTypeName_(std::move(derivedTypeName)), overridden_(std::move(overridden)) {
#define REQUESTS_SERVER_BASE_REGISTER(Package, Name, ClientTime) \
  RegisterSlot(&RequestsHandler_ServerBase::Handle##Name, "Handle" #Name);
  REQUESTS_SERVER_ROLE_CALLS(REQUESTS_SERVER_BASE_REGISTER)
#undef REQUESTS_SERVER_BASE_REGISTER
#define REQUESTS_SERVER_BASE_REGISTER_OWN(Package, Name, ClientTime) \
  RegisterHandler<Package::Name##Request, Package::Name##Response>(  \
      {std::string(cTypeName), "Handle" #Name},                      \
      [this](const auto& request, auto callback) { Handle##Name(request, std::move(callback)); });
  REQUESTS_SERVER_BASE_OWN_CALLS(REQUESTS_SERVER_BASE_REGISTER_OWN)
#undef REQUESTS_SERVER_BASE_REGISTER_OWN
}

template <class TRequest, class TResponse>
void RequestsHandler_ServerBase::RegisterSlot(Slot<TRequest, TResponse> slot,
                                              std::string_view name) {
  // The set affects only the name reported for a handler; the virtual call decides which code
  // runs, so the set has to be kept in step with the overrides by hand.
  const bool isOverridden = overridden_.contains(typeid(TRequest));
  RegisterHandler<TRequest, TResponse>(
      {isOverridden ? derivedTypeName_ : std::string(cTypeName), std::string(name)},
      [this, slot](const TRequest& request, AnswerCallback<TResponse> callback) {
        (this->*slot)(request, std::move(callback));
      });
}

RuleContext& RequestsHandler_ServerBase::Prepare(int64_t utcTimeMs) {
  // Storing the new context destroys the previous one, so nothing that points into the old one may
  // be kept across this call.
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
  // The scope ends with this call: a callback the handler keeps and runs later does so outside it.
  const RuleScope scope(*context_);
  entry.HandleRequest(request, std::move(callback));
}

// The base serves nothing: a type the derived table does not override is
// never answered here.
#define REQUESTS_SERVER_BASE_DEFINE(Package, Name, ClientTime)                 \
  void RequestsHandler_ServerBase::Handle##Name(const Package::Name##Request&, \
                                                AnswerCallback<Package::Name##Response>) {}
REQUESTS_SERVER_ROLE_CALLS(REQUESTS_SERVER_BASE_DEFINE)
REQUESTS_SERVER_BASE_OWN_CALLS(REQUESTS_SERVER_BASE_DEFINE)
#undef REQUESTS_SERVER_BASE_DEFINE

}  // namespace CoreGameImpl::Requests::Handlers
