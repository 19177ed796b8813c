/*
 * Takes queued requests one at a time, runs those with a local handler on copies of the last valid
 * documents, and shows the result before the server dispatcher gets the request. Each request sent
 * leaves a record with the document it ended on, and the answer to a predicted request is checked
 * against that record. Requests without a local handler hold the queue until they are answered. A
 * failed answer to a predicted request, or a mismatch, drops the whole state, and nothing more
 * runs until both documents have been supplied again.
 */
#include "requests/prediction/LocalPredictionDispatch.h"

#include <algorithm>
#include <ctime>
#include <exception>
#include <string>
#include <utility>

#include <google/protobuf/message.h>

#include "pdata/pdata_game_base.pb.h"
#include "pdata/pdata_shared.pb.h"
#include "tavrel/tavrel.pb.h"

#include "core/logging/LogManager.h"
#include "core/text/CompositeFormatter.h"
#include "core/timing/TimeData.h"
#include "engine/platform/Clock.h"
#include "requests/Requester.h"
#include "requests/dispatchers/ServerRequestDispatcher.h"
#include "requests/handlers/RequestsHandler_Local.h"
#include "requests/prediction/PDataDocuments.h"
#include "requests/transports/INetTransport.h"
#include "schemas/pdata_rules/PredictionCheck.h"
#include "schemas/support/MessageEquality.h"
#include "schemas/support/MessageJson.h"

namespace CoreGame::App::Prediction {
namespace {

using Requests::cResCodeNoAnswer;
using Requests::cResCodeRefused;

ILog& RequesterLog() {
  static const std::unique_ptr<ILog> log = LogManager::GetLogger("Requester");
  return *log;
}

ILog& TransportLog() {
  static const std::unique_ptr<ILog> log = LogManager::GetLogger("Transport");
  return *log;
}

const std::string& MessageTypeName(const Requests::Request& request) {
  return request.RequestData().GetDescriptor()->name();
}

// Compares the dynamic type, as the message arrives through its base class.
bool IsDebugRequest(const google::protobuf::Message& message) {
  return typeid(message) == typeid(tavrel::AddRewardRequest);
}

// The device's local date and time, for log lines only.
std::string LocalDateTimeNow() {
  const std::time_t seconds = static_cast<std::time_t>(Engine::Time::UtcNowMs() / 1000);
  std::tm local{};
  localtime_r(&seconds, &local);
  char text[32];
  const std::size_t n = std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  return std::string(text, n);
}

// Used while a mismatch is being logged: an exception here would leave before the desync is
// raised, so a failed conversion becomes text instead.
std::string JsonOrReason(const google::protobuf::Message& message) {
  try {
    return SchemaSupport::ToJson(message);
  } catch (const std::exception& e) {
    return std::string("<not writable: ") + e.what() + ">";
  }
}

// Stands in where the transport has no document; static, so the reference stays valid for whoever
// receives it.
const pdata::PDataGameBase& EmptyGameBase() {
  static const pdata::PDataGameBase empty;
  return empty;
}

}  // namespace

LocalPredictionDispatch::LocalPredictionDispatch(
    Requests::Requester& requester,
    CoreGameImpl::Requests::Handlers::RequestsHandler_Local& localHandler,
    Client::Requests::Dispatchers::ServerRequestDispatcher& dispatcher,
    ILocalPredictionHost& host,
    Options options)
    : requester_(requester),
      localHandler_(localHandler),
      dispatcher_(dispatcher),
      host_(host),
      options_(options) {
  MakeResultCallback();
}

LocalPredictionDispatch::~LocalPredictionDispatch() = default;

void LocalPredictionDispatch::MakeResultCallback() {
  // One record for every dispatched request: the storage does not grow per
  // request, and clearing it silences every answer of the dropped state.
  resultCallback_ = callbacks_.CreateDelegate<Request&, int32_t, ResponsePtr>(
      [this](Request& request, int32_t resCode, const ResponsePtr& response) {
        OnResponseOnServerRequest(request, resCode, response);
      });
}

void LocalPredictionDispatch::SetValidDocuments(const pdata::PDataGameBase& base,
                                                const pdata::PDataShared& shared) {
  // Cloned, so the caller's documents and the road's never share storage. The model is not rebuilt
  // here, unlike in ApplyPushedPDataBase.
  validBase_ = CloneDocument(base);
  validShared_ = CloneDocument(shared);
  stopped_ = false;
}

void LocalPredictionDispatch::ApplyPushedPDataBase(const pdata::PDataGameBase& base) {
  // Holds the old document until ApplyPdata returns, because model objects may read from it up to
  // the rebuild.
  std::shared_ptr<pdata::PDataGameBase> replaced = std::move(validBase_);
  validBase_ = CloneDocument(base);
  // After a desync both documents are null, so the first push alone does not restart the road.
  // Whichever of the two arrives second clears the flag.
  if (validShared_)
    stopped_ = false;
  host_.ApplyPdata();
}

void LocalPredictionDispatch::ApplyPushedPDataShared(const pdata::PDataShared& shared) {
  validShared_ = CloneDocument(shared);
  if (validBase_)
    stopped_ = false;
}

void LocalPredictionDispatch::Dispatch() {
  if (stopped_ || !validBase_ || !validShared_)
    return;
  // Reached while a server-only request waits for its answer, or when a callback calls Dispatch
  // from inside the loop below. No second request is started; only the waiting queue is tended.
  if (activeRequest_) {
    requester_.CancelAllNotAutoRecuests();
    requester_.UpdateExecutionTimeAndRemoveDublicate(TimeData::ServerUnixTimeNowMs());
    return;
  }
  try {
    while (!stopped_) {
      std::shared_ptr<Request> request = requester_.PopNextRequest();
      if (!request)
        break;
      // Set before the request runs, so that a nested Dispatch sees the road as busy.
      activeRequest_ = request;
      // False ends this pass. activeRequest_ is deliberately not reset here: DispatchOne has
      // cleared it where the request is finished, and a server-only request must keep it until the
      // answer.
      if (!DispatchOne(request))
        return;
      activeRequest_.reset();
    }
  } catch (...) {
    // Without this an exception from a callback would leave the road busy, and later calls would
    // never get past the check above.
    activeRequest_.reset();
    throw;
  }
  activeRequest_.reset();
}

// Returns true when the loop may take the next request and false when the pass must end. A request
// may have a local handler, a server route or both: local only is predicted and never sent, server
// only is sent without prediction, and both is predicted first and checked later.
bool LocalPredictionDispatch::DispatchOne(const std::shared_ptr<Request>& request) {
  const google::protobuf::Message& message = request->RequestData();
  if (IsDebugRequest(message) && !options_.allowDebugRequests) {
    RequesterLog().WarnFormat(
        "Request {0} with Uid {1} runs only offline or in development builds; completed with code "
        "{2}.",
        {MessageTypeName(*request), request->RequestUid(), cResCodeRefused});
    request->Complete(cResCodeRefused, nullptr);
    activeRequest_.reset();
    return false;
  }
  const bool isLocal = localHandler_.IsRegistered(message);
  const bool isSupported = dispatcher_.IsSupportedRequest(*request);
  if (!isLocal && !isSupported) {
    RequesterLog().ErrorFormat("No handler for request {0} with Uid {1}; completed with code {2}.",
                               {MessageTypeName(*request), request->RequestUid(), cResCodeRefused});
    request->Complete(cResCodeRefused, nullptr);
    return true;
  }
  if (!isLocal)
    request->MarkAsOnlyServerExecution();
  // Read before Predict, which completes the request and so runs callbacks; the record then keeps
  // the time the prediction was given.
  const int64_t timeMs = request->RequestCreatedTimeMs();
  if (isLocal && !Predict(*request)) {
    activeRequest_.reset();
    return false;
  }
  // Predict calls out to the host and to completion callbacks, so the state may have been dropped
  // meanwhile; sending then would record a null document.
  if (!isSupported || stopped_)
    return true;
  // Recorded before the send, so that a handler run inside Dispatch can already look up its time
  // and uid. The record shares the valid document instead of copying it. With A, B and C predicted
  // in a row, the records hold the documents after A, after B and after C, so the answer to A is
  // compared with the state after A and not with the newest one.
  records_.push_back(PredictionRecord{&message, timeMs, request->RequestUid(), validBase_});
  dispatcher_.Dispatch(request, resultCallback_);
  // A server-only request stays active: the queue waits for its answer.
  return !request->IsOnlyServerExecution();
}

bool LocalPredictionDispatch::Predict(Request& request) {
  // The handler changes copies, so a refusal or an exception leaves the valid documents as they
  // were and needs no undo.
  std::shared_ptr<pdata::PDataGameBase> base = CloneDocument(*validBase_);
  std::shared_ptr<pdata::PDataShared> shared = CloneDocument(*validShared_);
  // The time and uid are the pair GetPredictedRequest later returns for this message, which lets a
  // server role repeat the run with the same inputs.
  localHandler_.Prepare(*base, *shared, request.RequestCreatedTimeMs(), true, request.RequestUid());

  // Shared with the callback: a handler that kept it past its return
  // (against the convention) must not write into a finished frame.
  struct Result {
    // Stays in place if the handler returns without answering, and is then judged like any other
    // code.
    int32_t code = cResCodeNoAnswer;
    ResponsePtr response;
  };
  auto result = std::make_shared<Result>();
  try {
    localHandler_.HandleRequest(request.RequestData(),
                                [result](int32_t resCode, ResponsePtr response) {
                                  result->code = resCode;
                                  result->response = std::move(response);
                                });
  } catch (const std::exception& e) {
    RequesterLog().Error(
        CompositeFormatter::Format(
            "The local handler of request {0} with Uid {1} failed: {2}; completed with code {3}.",
            {MessageTypeName(request), request.RequestUid(), e.what(), cResCodeRefused}),
        e);
    // Overrides an answer given before the exception: a handler that reported success and then
    // threw still counts as refused, and its copies are discarded.
    result->code = cResCodeRefused;
    result->response.reset();
  }
  const int32_t code = result->code;
  ResponsePtr response = result->response;
  if (!Request::IsSuccessResCode(code)) {
    request.Complete(code, std::move(response));
    return false;
  }
  // Completes the request with the predicted answer before anything is sent, so the caller does
  // not wait for the back end.
  OnRequestFinished_WithComplete(request, code, std::move(response), std::move(base),
                                 std::move(shared));
  return true;
}

// Moves the road to new documents and completes the request, for a prediction as well as for a
// server-only answer. A null document means no replacement, and the current one stays.
void LocalPredictionDispatch::OnRequestFinished_WithComplete(
    Request& request,
    int32_t resCode,
    ResponsePtr responseData,
    std::shared_ptr<pdata::PDataGameBase> sourcePdataGameBase,
    std::shared_ptr<pdata::PDataShared> sourcePdataShared) {
  // The documents replaced stay alive until the model has moved to their
  // successors: model objects read their entries up to the rebuild.
  std::shared_ptr<pdata::PDataGameBase> replacedBase = validBase_;
  std::shared_ptr<pdata::PDataShared> replacedShared = validShared_;
  if (sourcePdataGameBase)
    validBase_ = std::move(sourcePdataGameBase);
  if (sourcePdataShared)
    validShared_ = std::move(sourcePdataShared);
  // The order matters: the model is rebuilt from the new documents first, so completion callbacks
  // that read it see the state their answer belongs to.
  host_.ApplyPdata();
  dispatcher_.NetTransport().RequestWasProccessed(*validBase_, *validShared_);
  request.Complete(resCode, std::move(responseData));
}

// Receives the answer to every dispatched request. A server-only request is completed here for the
// first time and adopts the transport's documents; a predicted one was completed long before and
// is only checked.
void LocalPredictionDispatch::OnResponseOnServerRequest(Request& request,
                                                        int32_t resCode,
                                                        ResponsePtr response) {
  NetTransports::INetTransport& transport = dispatcher_.NetTransport();
  if (request.IsOnlyServerExecution()) {
    // Frees the queue, but the next request starts only at the next Dispatch call.
    if (activeRequest_.get() == &request)
      activeRequest_.reset();
    // Answered either way, it is no longer pending: a refusal too must not
    // leave its record waiting for ever.
    if (const auto record = FindRecord(request.RequestData()); record != records_.end())
      records_.erase(record);
    const pdata::PDataGameBase* serverBase = transport.PdataGameBase();
    const pdata::PDataShared* serverShared = transport.PdataShared();
    if (Request::IsSuccessResCode(resCode) && !stopped_) {
      OnRequestFinished_WithComplete(request, resCode, std::move(response),
                                     serverBase ? CloneDocument(*serverBase) : nullptr,
                                     serverShared ? CloneDocument(*serverShared) : nullptr);
    } else {
      request.Complete(resCode, std::move(response));
    }
  } else {
    OnRequestFinished_WithCheck(request, resCode, std::move(response));
  }
  // Runs for refusals too, and also after a desync raised just above, so listeners hear of each
  // answer that gets here.
  request.CompleteByServer(resCode);
  const pdata::PDataGameBase* serverBase = transport.PdataGameBase();
  serverProcessedRequestEvent_.Invoke(request, serverBase ? *serverBase : EmptyGameBase());
}

// The response itself is ignored, since the caller already has the predicted one; only the code
// and the resulting document count.
void LocalPredictionDispatch::OnRequestFinished_WithCheck(Request& request,
                                                          int32_t resCode,
                                                          ResponsePtr /*responseData*/) {
  if (stopped_)
    return;
  if (!Request::IsSuccessResCode(resCode)) {
    TransportLog().ErrorFormat(
        "Response error from server. Start resync. RequestType: {0}, RequestUid: {1}, Code: {2}, "
        "Time: {3}.",
        {MessageTypeName(request), request.RequestUid(), resCode, LocalDateTimeNow()});
    RaiseDesync(eRequestDesyncReason::ServerResponseError, request, resCode);
    return;
  }
  const auto record = FindRecord(request.RequestData());
  if (record == records_.end()) {
    TryApplyServerChanges();
    return;
  }
  const pdata::PDataGameBase* serverBase = dispatcher_.NetTransport().PdataGameBase();
  // With no document from the transport, the prediction is compared with an empty one.
  if (ComparePdata(request, *record->document, serverBase ? *serverBase : EmptyGameBase())) {
    // The record goes first: the merge then finds the valid document
    // unshared and changes it in place.
    records_.erase(record);
    TryApplyServerChanges();
    return;
  }
  TransportLog().ErrorFormat(
      "Missmatch error. Start resync. RequestType: {0}, RequestUid: {1}, Time: {2}.",
      {MessageTypeName(request), request.RequestUid(), LocalDateTimeNow()});
  RaiseDesync(eRequestDesyncReason::PredictionError, request, resCode);
}

bool LocalPredictionDispatch::ComparePdata(const Request& request,
                                           const pdata::PDataGameBase& localPdata,
                                           const pdata::PDataGameBase& serverPdata) {
  if (PDataRules::PredictionMatches(localPdata, serverPdata))
    return true;
  TransportLog().ErrorFormat(
      "Pdata hash mistmatch in request {0} with Uid {1}, revert to server state. LocalPdata: {2}; "
      "ServerPdata: {3}",
      {MessageTypeName(request), request.RequestUid(),
       JsonOrReason(PDataRules::StrippedForPredictionCheck(localPdata)),
       JsonOrReason(PDataRules::StrippedForPredictionCheck(serverPdata))});
  return false;
}

// Copies into toData the parts the prediction does not work out, and returns true if that altered
// anything, so the caller can skip a rebuild. Each early exit returns the result of the task
// containers, so a change there is not lost when the token is absent or equal.
bool LocalPredictionDispatch::CopyUntrackedPdataFields(pdata::PDataGameBase& toData,
                                                       const pdata::PDataGameBase& fromData) {
  bool changed = PDataRules::CopyUnpredictedTaskContainers(fromData, toData);
  if (!fromData.has_tokens())
    return changed;
  const auto& from = fromData.tokens().actualtokens();
  const auto energy = std::find_if(from.begin(), from.end(), [](const pdata::TokenEntry& e) {
    return e.tokentypeid() == PDataRules::kUnpredictedTokenTypeID;
  });
  if (energy == from.end())
    return changed;
  // Reached only once the source entry is found, so the tokens container is not created in toData
  // for nothing.
  auto& to = *toData.mutable_tokens()->mutable_actualtokens();
  const auto own = std::find_if(to.begin(), to.end(), [](const pdata::TokenEntry& e) {
    return e.tokentypeid() == PDataRules::kUnpredictedTokenTypeID;
  });
  // The back end's balance is the truth for this token; a document that
  // lacks the entry gets it.
  if (own == to.end()) {
    *to.Add() = *energy;
    return true;
  }
  if (SchemaSupport::MessagesEqual(*own, *energy))
    return changed;
  *own = *energy;
  return true;
}

// Waits until no request is queued at the dispatcher: before that, the server's document lacks the
// effects of requests that were predicted but not yet answered.
void LocalPredictionDispatch::TryApplyServerChanges() {
  if (dispatcher_.IsAnyRequestInQueue() || !validBase_)
    return;
  const pdata::PDataGameBase* serverBase = dispatcher_.NetTransport().PdataGameBase();
  if (!serverBase)
    return;
  // Copy on write: a record may still share the valid document.
  std::shared_ptr<pdata::PDataGameBase> merged =
      validBase_.use_count() > 1 ? CloneDocument(*validBase_) : validBase_;
  // Usually the back end agrees on these too: the model shows them already.
  if (!CopyUntrackedPdataFields(*merged, *serverBase))
    return;
  // The replaced document stays alive through the rebuild.
  std::shared_ptr<pdata::PDataGameBase> replaced = std::exchange(validBase_, std::move(merged));
  host_.ApplyPdata();
}

// The state is dropped before the host is told, so whatever the host does in response finds a
// stopped road without documents.
void LocalPredictionDispatch::RaiseDesync(eRequestDesyncReason reason,
                                          Request& request,
                                          int32_t resCode) {
  DropState();
  host_.EnableDesyncState(reason, request, resCode);
}

// Stopping comes first, so a loop in Dispatch that is still on the stack ends at its next test.
// Clearing callbacks_ also retires resultCallback_, so a new one is made at once for requests sent
// after the restart.
void LocalPredictionDispatch::DropState() {
  stopped_ = true;
  activeRequest_.reset();
  records_.clear();
  callbacks_.Clear();
  MakeResultCallback();
  dispatcher_.Clear();
  validBase_.reset();
  validShared_.reset();
}

// Matches by address and not by content, so two equal requests keep separate records. The message
// must therefore stay the same object from DispatchOne until its answer.
LocalPredictionDispatch::PredictionRecords::iterator LocalPredictionDispatch::FindRecord(
    const google::protobuf::Message& message) {
  return std::find_if(records_.begin(), records_.end(),
                      [&](const PredictionRecord& r) { return r.message == &message; });
}

LocalPredictionDispatch::PredictionRecords::const_iterator LocalPredictionDispatch::FindRecord(
    const google::protobuf::Message& message) const {
  return std::find_if(records_.begin(), records_.end(),
                      [&](const PredictionRecord& r) { return r.message == &message; });
}

// Server-only requests are found as well, because they are recorded before they are sent; a
// request that only runs locally has no record and gives 0 for both values.
PredictedRequest LocalPredictionDispatch::GetPredictedRequest(
    const google::protobuf::Message& requestData) const {
  const auto record = FindRecord(requestData);
  if (record == records_.end())
    return {};
  return {record->timeMs, record->uid};
}

}  // namespace CoreGame::App::Prediction
