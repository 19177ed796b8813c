/*
 * Runs a waiting list and a single slot from per-frame updates. A dispatched request waits in the
 * list, then moves into current_ with a deadline. It leaves when its record completes through an
 * answer, a failed push or the deadline, and the record's completion callback empties the slot.
 * Clear is the exception: cancelled records do not call back, so it empties slot and list itself.
 * The transport's answer callback shares the record, which may therefore outlive its place here.
 */
#include "requests/dispatchers/ServerRequestDispatcher.h"

#include <algorithm>
#include <exception>

#include <google/protobuf/message.h>

#include "core/events/WeakRef.h"
#include "core/logging/LogManager.h"
#include "core/text/CompositeFormatter.h"
#include "engine/platform/Clock.h"
#include "requests/transports/INetTransport.h"
#include "schemas/tavrel_rules/TavrelCall.h"

namespace Client::Requests::Dispatchers {
namespace {

using CoreGame::Requests::cResCodeNoAnswer;
using CoreGame::Requests::cResCodeRefused;

CoreGame::ILog& ServerRequestDispatcherLog() {
  static const std::unique_ptr<CoreGame::ILog> log =
      CoreGame::LogManager::GetLogger("ServerRequestDispatcher");
  return *log;
}

// Three attempts of 10000 ms with pauses of 1000 ms give 33000 ms; a pause is counted after the
// last attempt too. Widening first keeps the arithmetic in 64 bits.
constexpr int64_t Budget(const TavrelRules::TavrelCall& call) {
  return static_cast<int64_t>(call.RepeatAttempts) *
         (static_cast<int64_t>(call.TimeoutMs) + call.RepeatDelayMs);
}

// Calls outside the game-logic table (the profile calls, the debug grant)
// get the longest budget of the table.
constexpr int64_t LongestBudget() {
  int64_t longest = 0;
  for (const TavrelRules::TavrelCall& call : TavrelRules::cTavrelCalls)
    longest = std::max(longest, Budget(call));
  return longest;
}

}  // namespace

ServerRequestDispatcher::ServerRequestDispatcher(
    CoreGame::NetTransports::INetTransport& netTransport)
    : netTransport_(netTransport) {}

ServerRequestDispatcher::~ServerRequestDispatcher() {
  // Answers that arrive after the dispatcher is gone must not reach it.
  KillLifeToken();
}

int64_t ServerRequestDispatcher::NoAnswerLimitMs(const google::protobuf::Message& requestData) {
  const TavrelRules::TavrelCall* call =
      TavrelRules::FindTavrelCallByRequest(requestData.GetDescriptor()->full_name());
  return (call ? Budget(*call) : LongestBudget()) + cNoAnswerGraceMs;
}

bool ServerRequestDispatcher::IsSupportedRequest(const Request& request) const {
  return netTransport_.IsSupportedRequest(request.RequestData());
}

void ServerRequestDispatcher::Dispatch(std::shared_ptr<Request> request,
                                       DispatchingRequest::ResultCallback resultCallback) {
  // Held weakly, because a record can outlive the dispatcher inside the transport's callback.
  CoreGame::WeakRef<ServerRequestDispatcher> self(this);
  requestsToDispatch.push_back(std::make_shared<DispatchingRequest>(
      std::move(request), std::move(resultCallback), [self](DispatchingRequest& entry) {
        if (ServerRequestDispatcher* dispatcher = self.Target())
          dispatcher->OnRequestComplete(entry);
      }));
}

void ServerRequestDispatcher::Update() {
  // Expiry comes first, so a slot freed by it can be refilled in the same frame.
  if (current_)
    ExpireUnanswered();
  if (!current_ && !requestsToDispatch.empty())
    PushNext();
}

void ServerRequestDispatcher::ExpireUnanswered() {
  const int64_t now = Engine::Time::UtcNowMs();
  // Completing the record empties current_; this reference keeps the record valid until that call
  // returns.
  const std::shared_ptr<DispatchingRequest> entry = current_;
  if (netTransport_.IsPendingPurchase()) {
    // Moved on with each update, so the full limit starts again once the purchase ends.
    currentDeadlineMs_ = now + NoAnswerLimitMs(entry->GetRequest().RequestData());
    return;
  }
  if (now < currentDeadlineMs_)
    return;
  ServerRequestDispatcherLog().ErrorFormat(
      "No answer to request {0} with Uid {1} in {2} ms; completed with code {3}.",
      {entry->GetRequest().RequestData().GetDescriptor()->name(), entry->GetRequest().RequestUid(),
       NoAnswerLimitMs(entry->GetRequest().RequestData()), cResCodeNoAnswer});
  entry->Complete(cResCodeNoAnswer, nullptr);
}

void ServerRequestDispatcher::PushNext() {
  const std::shared_ptr<DispatchingRequest> entry = std::move(requestsToDispatch.front());
  requestsToDispatch.pop_front();
  current_ = entry;
  const google::protobuf::Message& message = entry->GetRequest().RequestData();
  currentDeadlineMs_ = Engine::Time::UtcNowMs() + NoAnswerLimitMs(message);
  try {
    // The message belongs to the request, which entry keeps alive through the push even if the
    // answer arrives inside it and empties the slot.
    netTransport_.PushGameRequest(
        message, [entry](int32_t resCode, CoreGame::Requests::ResponsePtr response) {
          entry->Complete(resCode, std::move(response));
        });
  } catch (const std::exception& e) {
    ServerRequestDispatcherLog().Error(
        CoreGame::CompositeFormatter::Format(
            "Push of request {0} with Uid {1} failed; completed with code {2}.",
            {message.GetDescriptor()->name(), entry->GetRequest().RequestUid(), cResCodeRefused}),
        e);
    // Does nothing if the transport had already answered before it threw.
    entry->Complete(cResCodeRefused, nullptr);
  }
}

void ServerRequestDispatcher::OnRequestComplete(DispatchingRequest& dispRequest) {
  // Compares identity, so a record that is not in the slot cannot free it for another.
  if (current_.get() == &dispRequest)
    current_.reset();
}

void ServerRequestDispatcher::Clear() {
  if (current_) {
    // The slot is emptied before Cancel, whose listeners may call back into the dispatcher and
    // must not find the old record there.
    const std::shared_ptr<DispatchingRequest> inFlight = std::move(current_);
    current_.reset();
    inFlight->Cancel();
  }
  // Cancelling runs listeners, which may dispatch again: take the queue
  // first, so what they add stays for the next Update.
  std::list<std::shared_ptr<DispatchingRequest>> queued;
  queued.swap(requestsToDispatch);
  for (const std::shared_ptr<DispatchingRequest>& entry : queued)
    entry->Cancel();
}

bool ServerRequestDispatcher::IsRequestInWork(const Request& request) const {
  // Compares addresses, so another request with an equal message does not match.
  return std::any_of(
      requestsToDispatch.begin(), requestsToDispatch.end(),
      [&](const std::shared_ptr<DispatchingRequest>& e) { return &e->GetRequest() == &request; });
}

}  // namespace Client::Requests::Dispatchers
