/*
 * Sends profile and ads requests, routes their answers back to the waiting callbacks, and keeps
 * the held profile document up to date. A request with a callback goes through Call, which parks
 * the callback in a slot of its own and queues the message; Notify later finds the completion by
 * route and Complete parses the answer for that slot. Diffs to the document arrive inside answers
 * or as server events, and both pass through ApplyPDataDiff. When a diff asks for a reload,
 * GetProfiles fetches the whole document and OnGetProfile replaces the held one.
 */
#include "net/profiles/ProfileService.h"

#include "core/logging/LogManager.h"
#include "net/contracts/ISession.h"
#include "net/requests/ResponseCode.h"
#include "net/services/PDataDiffApplication.h"

namespace KelvraLib::Impl {

namespace {

// Picks out at compile time the answer types that carry a profile diff, so Complete can serve both
// kinds without a call that would not compile for the others.
template <class T>
concept HasDiff = requires(const T& answer) {
  answer.pdatadiff();
};

}  // namespace

ProfileService::ProfileService(Core::Networks::IWebSocket* socket_,
                               RequestsWorker* requests_,
                               ISession* sessionService,
                               int32_t serviceGroupIndex)
    : ServiceAbstract(socket_, requests_, sessionService, serviceGroupIndex),
      _log(CoreGame::LogManager::GetLogger("Kelvra.ProfileService")) {
  // Each key must equal the route its request is sent with. If the two differ, the answer ends in
  // the "unknown profile method" warning and its callback is not run from here. The lambdas
  // capture this, so the map must not be carried over to another service object.
  completions_["/profiles/ChangeName"] = [this](IRequest& r) { Complete(r, changeName_); };
  completions_["/profiles/ChangeRegion"] = [this](IRequest& r) { Complete(r, changeRegion_); };
  completions_["/profiles/ChangeLanguage"] = [this](IRequest& r) { Complete(r, changeLanguage_); };
  completions_["/profiles/ChangeUTCOffset"] = [this](IRequest& r) {
    Complete(r, changeUtcOffset_);
  };
  completions_["/profiles/SetRating"] = [this](IRequest& r) { Complete(r, setRating_); };
  completions_["/ads/OnWatchingStarted"] = [this](IRequest& r) { Complete(r, adsStarted_); };
  completions_["/ads/OnWatchingEnded"] = [this](IRequest& r) { Complete(r, adsEnded_); };
  completions_["/profiles/GetUsersSettings"] = [this](IRequest& r) { Complete(r, usersSettings_); };
  completions_["/profiles/UpdateClientSettings"] = [this](IRequest& r) {
    Complete(r, updateSettings_);
  };
  completions_["/profiles/DeleteClientSettings"] = [this](IRequest& r) {
    Complete(r, deleteSettings_);
  };
  completions_["/profiles/AgreeWithGDPR"] = [this](IRequest& r) { Complete(r, agreeGdpr_); };
  // This route has no callback slot: its outcome is told through the two profile events, so it
  // bypasses Complete.
  completions_[std::string(GetProfileMethod)] = [this](IRequest& r) { OnGetProfile(r); };
}

const std::string& ProfileService::UserID() const {
  // The method returns a reference, so the case without a session needs a string that outlives the
  // call.
  static const std::string none;
  return session != nullptr ? session->UserID() : none;
}

template <class Req, class Resp>
void ProfileService::Call(std::string_view route,
                          std::string_view warning,
                          Handler<Resp>& slot,
                          const Req& request,
                          Handler<Resp> callback) {
  // A filled slot marks a call in flight. A second call leaves the first callback in place, sends
  // nothing, and its own callback gets RUNNING with a null answer before Call returns. A call made
  // with an empty callback leaves the slot empty, so it does not block the next one.
  if (slot) {
    _log->Warn(warning);
    if (callback)
      callback(ResponseCode::RUNNING, nullptr);
    return;
  }
  slot = std::move(callback);
  Queue(RequestMetadata::Default(std::string(route)), &request, false);
}

template <class Resp>
void ProfileService::Complete(IRequest& request, Handler<Resp>& slot) {
  int32_t code = 0;
  std::optional<Resp> answer = ParseAnswer<Resp>(request, code);
  // The diff is applied before the handler runs, so a callback that reads the held document finds
  // the change of its own request already in it. Without a parsed answer the handler gets the code
  // and a null pointer.
  if constexpr (HasDiff<Resp>) {
    if (answer)
      ApplyPDataDiff(answer->pdatadiff(), false);
  }
  InvokeHandler<Resp>(code, answer ? &*answer : nullptr, slot);
}

void ProfileService::ChangeName(const std::string& name,
                                Handler<profiles::ChangeNameResponse> callback) {
  profiles::ChangeNameRequest request;
  request.set_name(name);
  Call("/profiles/ChangeName", "change name is already running", changeName_, request,
       std::move(callback));
}

void ProfileService::ChangeRegion(const std::string& region,
                                  Handler<profiles::ChangeRegionResponse> callback) {
  profiles::ChangeRegionRequest request;
  request.set_region(region);
  Call("/profiles/ChangeRegion", "change region is already running", changeRegion_, request,
       std::move(callback));
}

void ProfileService::ChangeLanguage(const std::string& language,
                                    Handler<profiles::ChangeLanguageResponse> callback) {
  profiles::ChangeLanguageRequest request;
  request.set_lang(language);
  Call("/profiles/ChangeLanguage", "change language is already running", changeLanguage_, request,
       std::move(callback));
}

void ProfileService::ChangeUTCOffset(int32_t utcOffsetMinutes,
                                     Handler<profiles::ChangeUTCOffsetResponse> callback) {
  profiles::ChangeUTCOffsetRequest request;
  request.set_utcoffsetmin(utcOffsetMinutes);
  Call("/profiles/ChangeUTCOffset", "change utc offset is already running", changeUtcOffset_,
       request, std::move(callback));
}

void ProfileService::SetRating(uint32_t rating, Handler<profiles::SetRatingResponse> callback) {
  profiles::SetRatingRequest request;
  request.set_rating(rating);
  Call("/profiles/SetRating", "set rating is already running", setRating_, request,
       std::move(callback));
}

void ProfileService::OnAdsWatchingStarted(const std::string& transactionID,
                                          uint32_t adsTypeID,
                                          Handler<ads::OnWatchingStartedResponse> callback) {
  ads::OnWatchingStartedRequest request;
  request.set_transactionid(transactionID);
  request.set_adstypeid(adsTypeID);
  Call("/ads/OnWatchingStarted", "on ads watching started is already running", adsStarted_, request,
       std::move(callback));
}

void ProfileService::OnAdsWatchingEnded(const std::string& transactionID,
                                        uint32_t adsTypeID,
                                        uint32_t watchResult,
                                        Handler<ads::OnWatchingEndedResponse> callback) {
  ads::OnWatchingEndedRequest request;
  request.set_transactionid(transactionID);
  request.set_adstypeid(adsTypeID);
  request.set_watchresult(watchResult);
  Call("/ads/OnWatchingEnded", "on ads watching ended is already running", adsEnded_, request,
       std::move(callback));
}

void ProfileService::GetUsersDetails(const std::string& userId,
                                     Handler<profiles::GetUsersSettingsResponse> callback) {
  profiles::GetUsersSettingsRequest request;
  // The route takes a list of users; this method asks for a list of one, and the answer arrives as
  // the whole response message.
  request.add_users()->set_userid(userId);
  Call("/profiles/GetUsersSettings", "get user details already running", usersSettings_, request,
       std::move(callback));
}

void ProfileService::UpdateClientSettings(
    const std::vector<profiles::UpdateClientSettingsRequest::Entry>& entries,
    Handler<profiles::UpdateClientSettingsResponse> callback) {
  profiles::UpdateClientSettingsRequest request;
  // Entries are copied into the message in the caller's order; an empty vector still sends a
  // request, with no params in it.
  for (const auto& entry : entries)
    *request.add_params() = entry;
  Call("/profiles/UpdateClientSettings", "update client settings is already running",
       updateSettings_, request, std::move(callback));
}

void ProfileService::DeleteClientSettings(
    const std::vector<std::string>& names,
    Handler<profiles::DeleteClientSettingsResponse> callback) {
  profiles::DeleteClientSettingsRequest request;
  for (const auto& name : names)
    request.add_names(name);
  Call("/profiles/DeleteClientSettings", "delete client settings is already running",
       deleteSettings_, request, std::move(callback));
}

void ProfileService::AgreeWithGDPR(bool agreement,
                                   Handler<profiles::AgreeWithGDPRResponse> callback) {
  profiles::AgreeWithGDPRRequest request;
  request.set_agreement(agreement);
  Call("/profiles/AgreeWithGDPR", "agree with gdpr is already running", agreeGdpr_, request,
       std::move(callback));
}

// No slot guards this call, so several fetches may be in flight at once, for example when two
// diffs in a row ask for a reload. Each answer then runs OnGetProfile and raises onPDataLoaded_
// once more.
void ProfileService::GetProfiles() {
  profiles::GetProfileRequest request;
  Queue(RequestMetadata::Default(std::string(GetProfileMethod)), &request, false);
}

void ProfileService::ApplyPDataDiff(std::string_view diffBytes, bool fromEvent) {
  // The full qualification is needed: inside the class the plain name finds this member, not the
  // free function that does the work on held_. That function calls the lambda to announce a
  // change, and its result says whether the held document must be fetched anew.
  const bool reload = KelvraLib::Impl::ApplyPDataDiff(
      held_, diffBytes, fromEvent, *_log,
      [this](const pdata::PDataShared& document, const pdata::PDataShared* diff) {
        onPDataSharedChanged_.Invoke(document, diff);
      });
  if (reload)
    GetProfiles();
}

void ProfileService::OnGetProfile(IRequest& request) {
  int32_t code = 0;
  auto answer = ParseAnswer<profiles::GetProfileResponse>(request, code);
  bool loaded = false;
  if (!answer) {
    _log->GetContext()
        ->WithField("code", static_cast<int64_t>(code))
        .Error("failed to get profile");
  } else {
    // The answer is read into locals, and held_ is touched only on Replaced. A rejected answer
    // therefore leaves the former document and version as a matching pair.
    pdata::PDataShared document;
    uint64_t version = 0;
    if (ServiceRules::ReadGetProfileResponse(*answer, document, version) ==
        ServiceRules::ProfileFetchResult::Replaced) {
      held_.PData = std::move(document);
      held_.Version = version;
      loaded = true;
      // A null diff tells listeners that the whole document was replaced. Document and version are
      // both stored by now, so a listener sees the new state.
      onPDataSharedChanged_.Invoke(*held_.PData, nullptr);
    } else {
      _log->GetContext()
          ->WithField("code", static_cast<int64_t>(code))
          .Error("failed to get profile");
    }
  }
  // Raised on failure too, with false, so a waiter is released either way. After a successful
  // fetch it follows the change event.
  onPDataLoaded_.Invoke(loaded);
}

void ProfileService::Notify(IRequest& request) {
  ServiceAbstract::Notify(request);
  // The method name of the finished request is the key, so a request queued by this service needs
  // an entry in completions_ for its answer to be handled.
  auto it = completions_.find(request.Method());
  if (it == completions_.end()) {
    _log->GetContext()
        ->WithField("request.Method", request.Method())
        .Warn("unknown profile method");
    return;
  }
  it->second(request);
}

void ProfileService::Notify(const events::Event& serverEvent) {
  if (serverEvent.type() != events::ETProfilesPDataDiff) {
    _log->WarnFormat("unsupported event type {0}", {static_cast<int64_t>(serverEvent.type())});
    return;
  }
  // The event payload holds the diff bytes themselves. Passing true marks them as pushed by the
  // server, where Complete passes false for a diff that came with an answer.
  ApplyPDataDiff(serverEvent.payload(), true);
}

}  // namespace KelvraLib::Impl
