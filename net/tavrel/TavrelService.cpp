/*
 * Sends the game's actions and routes each reply back by its method name. The constructor fills
 * completions_ with one entry per route; Action parks the caller's handler in that action's slot
 * and queues the message, and Notify finds the entry that parses the reply and answers the slot.
 * Diffs from replies and from pushed events meet in ApplyPDataDiff, which works on held_, the one
 * game-base document, and falls back to GetProfiles when a full load is needed.
 */
#include "net/tavrel/TavrelService.h"

#include <type_traits>

#include "core/logging/LogManager.h"
#include "net/contracts/ISession.h"
#include "net/requests/ResponseCode.h"
#include "net/services/PDataDiffApplication.h"

namespace KelvraLib::Impl {

namespace {

// Lets Complete leave out the diff step at compile time for answers that have no pdatadiff field.
template <class T>
concept HasDiff = requires(const T& answer) {
  answer.pdatadiff();
};

}  // namespace

TavrelService::TavrelService(Core::Networks::IWebSocket* socket_,
                             RequestsWorker* requests_,
                             ISession* sessionService,
                             int32_t serviceGroupIndex)
    : ServiceAbstract(socket_, requests_, sessionService, serviceGroupIndex),
      _log(CoreGame::LogManager::GetLogger("Kelvra.TavrelService")) {
// Each row's lambda fixes the answer type and the slot, which Notify cannot know from the untyped
// IRequest.
#define KELVRA_TAVREL_COMPLETION(Name, Route, Warning, Attempts, TimeoutMs, ClientTime) \
  completions_[Route] = [this](IRequest& r) { Complete<tavrel::Name##Response>(r, slot##Name##_); };
  KELVRA_TAVREL_ACTIONS(KELVRA_TAVREL_COMPLETION)
#undef KELVRA_TAVREL_COMPLETION
  completions_[std::string(GetProfileMethod)] = [this](IRequest& r) { OnGetProfile(r); };
  completions_[std::string(MakeExternalPurchaseMethod)] = [this](IRequest& r) {
    OnExternalPurchaseChecked(r);
  };
}

const std::string& TavrelService::UserID() const {
  // Static, so that the returned reference stays valid when there is no session.
  static const std::string none;
  return session != nullptr ? session->UserID() : none;
}

// Where a row's ClientTime is false, the caller's requestClientTime is ignored and 0 is passed on.
#define KELVRA_TAVREL_DEFINE(Name, Route, Warning, Attempts, TimeoutMs, ClientTime)                \
  void TavrelService::Name(const tavrel::Name##Request& request,                                   \
                           Handler<tavrel::Name##Response> callback, int64_t requestClientTime) {  \
    Action(Route, Warning, Attempts, TimeoutMs, ClientTime ? requestClientTime : 0, slot##Name##_, \
           request, std::move(callback));                                                          \
  }
KELVRA_TAVREL_ACTIONS(KELVRA_TAVREL_DEFINE)
#undef KELVRA_TAVREL_DEFINE

template <class Req, class Resp>
void TavrelService::Action(std::string_view route,
                           std::string_view warning,
                           uint32_t attempts,
                           uint32_t timeoutMs,
                           int64_t clientTime,
                           Handler<Resp>& slot,
                           const Req& request,
                           Handler<Resp> callback) {
  if (slot) {
    _log->Warn(warning);
    if (callback)
      callback(ResponseCode::RUNNING, nullptr);
    return;
  }
  // A filled slot is also the busy mark, so it is set before the call is queued.
  slot = std::move(callback);
  RequestMetadata metadata = RequestMetadata::Default(std::string(route), clientTime);
  metadata.RepeatAttempts = attempts;
  // Milliseconds become seconds, so 2500 gives 2.5.
  metadata.Timeout = static_cast<float>(timeoutMs) / 1000.0f;
  metadata.IsRepeatPossible = attempts > 0;
  Queue(std::move(metadata), &request, false);
}

template <class Resp>
void TavrelService::Complete(IRequest& request, Handler<Resp>& slot) {
  int32_t code = 0;
  std::optional<Resp> answer = ParseAnswer<Resp>(request, code);
  if constexpr (HasDiff<Resp>) {
    // Applied before the handler runs, so that a caller reading PDataGameBase() from it sees the
    // new state.
    if (answer)
      ApplyPDataDiff(answer->pdatadiff(), false);
  }
  InvokeHandler<Resp>(code, answer ? &*answer : nullptr, slot);
}

void TavrelService::GetProfiles() {
  tavrel::GetProfileRequest request;
  Queue(RequestMetadata::Default(std::string(GetProfileMethod)), &request, false);
}

void TavrelService::ApplyPDataDiff(std::string_view diffBytes, bool fromEvent) {
  // Qualified, since the plain name would find this member instead of the free function. The
  // result tells whether the document has to be loaded whole.
  const bool reload = KelvraLib::Impl::ApplyPDataDiff(
      held_, diffBytes, fromEvent, *_log,
      [this](const pdata::PDataGameBase& document, const pdata::PDataGameBase* diff) {
        onPDataGameBaseChanged_.Invoke(document, diff);
      });
  if (reload)
    GetProfiles();
}

void TavrelService::OnGetProfile(IRequest& request) {
  int32_t code = 0;
  auto answer = ParseAnswer<tavrel::GetProfileResponse>(request, code);
  bool loaded = false;
  if (!answer) {
    _log->ErrorFormat("failed to get profile {0}", {code});
  } else {
    auto entry = answer->profiles().find(tavrel::ProfileTypeGameBase);
    // Parsed into a local, because a failed parse can leave a message partly filled; held_ changes
    // only on success, document and version together, as the next delta is measured against that
    // version.
    pdata::PDataGameBase document;
    if (entry != answer->profiles().end() && document.ParseFromString(entry->second.payload())) {
      held_.PData = std::move(document);
      held_.Version = entry->second.version();
      loaded = true;
      onPDataGameBaseChanged_.Invoke(*held_.PData, nullptr);
    } else {
      _log->ErrorFormat("failed to get profile {0}", {"no game-base document in the answer"});
    }
  }
  // Raised on success and failure alike, and after the change event, so listeners find the new
  // document in place.
  onPDataLoaded_.Invoke(loaded);
}

void TavrelService::Notify(IRequest& request) {
  ServiceAbstract::Notify(request);
  auto it = completions_.find(request.Method());
  if (it == completions_.end()) {
    _log->WarnFormat("unknown profile method {0}", {request.Method()});
    return;
  }
  it->second(request);
}

void TavrelService::Notify(const events::Event& serverEvent) {
  if (serverEvent.type() != events::ETGLPDataDiff) {
    _log->WarnFormat("unsupported event type {0}", {static_cast<int64_t>(serverEvent.type())});
    return;
  }
  // True marks a push, which is held to a stricter version rule than the false that Complete
  // passes for a reply.
  ApplyPDataDiff(serverEvent.payload(), true);
}

}  // namespace KelvraLib::Impl
