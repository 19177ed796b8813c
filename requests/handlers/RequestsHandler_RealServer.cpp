/*
 * Sends requests to the back end through the network services. The predicted game calls get their
 * handlers from the call list by macro, while the profile calls and the external purchase are
 * written out by hand at the end. Each handler looks up its service when called, which throws if
 * none is mounted, and wraps the caller's callback with Keep. The answer then comes back through
 * that wrapper as a code and an optional response.
 */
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
  // Copies the message, because the raw pointer need not stay valid after the client's callback
  // returns. A null response stays null. The callback is moved into the lambda, which therefore
  // owns it and can be called after the handler has returned.
  return [callback = std::move(callback)](int32_t code, const TResponse* response) {
    callback(code, response ? std::make_shared<const TResponse>(*response) : nullptr);
  };
}

}  // namespace

// This table overrides every server-role handler.
#define REQUESTS_REAL_SERVER_TYPE(Package, Name, ClientTime) typeid(Package::Name##Request),
// Each row of the role list adds one typeid followed by a comma; the comma after the last one is
// allowed in a braced list.
RequestsHandler_RealServer::RequestsHandler_RealServer()
    : RequestsHandler_ServerBase(std::string(cTypeName),
                                 {REQUESTS_SERVER_ROLE_CALLS(REQUESTS_REAL_SERVER_TYPE)}) {}
#undef REQUESTS_REAL_SERVER_TYPE

// Looked up anew on each call, so a facade set after construction is found. A missing facade and a
// facade without this service raise the same exception.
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
  // Only the external purchase needs the link, so the other handlers work without one.
  if (storeLink_ == nullptr)
    throw CoreGame::NullReferenceException("The game-logic client has no store link.");
  return *storeLink_;
}

// Gives 0 when no prediction is attached. The generated handlers pass the same 0 for rows without
// a client time, so the called service cannot tell the two cases apart.
int64_t RequestsHandler_RealServer::PredictedTimeMs(
    const google::protobuf::Message& request) const {
  return Prediction() ? Prediction()->GetPredictedRequestTimeMs(request) : 0;
}

// The predicted game calls go to the game-logic client's call of the same
// name, with the prediction's time where the call carries one.
#define REQUESTS_REAL_SERVER_ROW(P, Use, Package, No, Name, Route, Attempts, TimeoutMs, \
                                 ClientTime, Warning)                                   \
  REQUESTS_REAL_SERVER_ROW_##Use(Package, Name, ClientTime)
// The row macro pastes the Use column onto its own name, which selects this macro for predicted
// rows. For SkipTask it defines HandleSkipTask, which calls TavrelService().SkipTask with the
// request, the wrapped callback and a time. PredictedTimeMs is called only where ClientTime is
// true.
#define REQUESTS_REAL_SERVER_ROW_Predicted(Package, Name, ClientTime)                            \
  void RequestsHandler_RealServer::Handle##Name(                                                 \
      const Package::Name##Request& request, AnswerCallback<Package::Name##Response> callback) { \
    TavrelService().Name(request, Keep(std::move(callback)),                                     \
                         ClientTime ? PredictedTimeMs(request) : 0);                             \
  }
// Rows of these kinds expand to nothing, but the macros must exist: without one, the pasted name
// would stay in the source and fail to compile. A new kind of Use needs a line here as well.
#define REQUESTS_REAL_SERVER_ROW_ProfileFetch(...)
#define REQUESTS_REAL_SERVER_ROW_BackEndOnly(...)
#define REQUESTS_REAL_SERVER_ROW_SenderOnly(...)
#define REQUESTS_REAL_SERVER_ROW_NoSender(...)
#define REQUESTS_REAL_SERVER_ROW_ProfileCall(...)
#define REQUESTS_REAL_SERVER_ROW_OfflineOnly(...)
TAVREL_CALL_LIST(REQUESTS_REAL_SERVER_ROW, )
#undef REQUESTS_REAL_SERVER_ROW

void RequestsHandler_RealServer::HandleChangeLanguage(
    const profiles::ChangeLanguageRequest& request,
    AnswerCallback<profiles::ChangeLanguageResponse> callback) {
  // The profile service takes the plain field and not the message, and no predicted time goes with
  // it.
  ProfileService().ChangeLanguage(request.lang(), Keep(std::move(callback)));
}
// Goes through the store link and not through TavrelService(). With no link it throws before the
// callback is moved, so nothing is sent or answered.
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
void RequestsHandler_RealServer::HandleSetRating(
    const profiles::SetRatingRequest& request,
    AnswerCallback<profiles::SetRatingResponse> callback) {
  // The rating is passed on as it came, 0 included; no range is checked on this side.
  ProfileService().SetRating(request.rating(), Keep(std::move(callback)));
}

}  // namespace CoreGameImpl::Requests::Handlers
