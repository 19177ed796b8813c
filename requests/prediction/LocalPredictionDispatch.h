#pragma once
// LocalPredictionDispatch: the road of every game request, as the lobby
// app state drives it. The lobby owns it next to the queue, the local
// handler and the server dispatcher, calls Dispatch once per frame (before
// the dispatcher's Update) from the frame after the main part of loading,
// and mounts it (or itself, forwarding) as the transport's prediction.
//
// Dispatch, once per frame:
// - While a request only the back end runs waits for its answer, queued
//   requests end with 400 except the newest task update, which is
//   re-stamped with the current server time; nothing else runs.
// - Otherwise requests are taken in queue order. One with a local handler
//   runs on clones of the valid documents, at its creation time, with its
//   own random stream; on 200 the clones become the valid documents, the
//   model is rebuilt, the transport is told and the request completes. Any
//   other code (400 refused or thrown, 0 never answered) completes it and
//   ends the frame's work. A supported request is then recorded with its
//   time, uid and predicted document (shared, not copied) and handed to the
//   dispatcher; a server-only one ends the frame's work and blocks the
//   queue until its answer.
// - A request that neither the local handler nor the transport knows
//   completes with 400 (logged) instead of leaving its caller waiting.
// - The debug reward request runs only when debug requests are allowed
//   (offline, or a development build); otherwise it completes with 400.
// Answers (OnResponseOnServerRequest): a server-only answer, whatever its
// code, frees the queue and drops its record (200 takes the back end's
// documents); a predicted one is compared with
// the back end's document without the fields the client does not predict.
// A match merges those fields when nothing waits to be sent, and rebuilds
// the model only when the merge changed the valid document; a mismatch or
// an error code logs, stops the road, drops its state and asks the host
// for a desync. Then CompleteByServer and ServerProcessedRequestEvent.
// Stopped, the road predicts and sends nothing until SetValidDocuments
// gives it the reloaded documents. Replaced valid documents stay alive
// until the model has been rebuilt from their successors. Main thread only.
#include <cstdint>
#include <memory>
#include <vector>

#include "core/events/WeakCallbacksStorage.h"
#include "core/events/WeakEvent.h"
#include "requests/DispatchingRequest.h"
#include "requests/prediction/ILocalPredictionHost.h"
#include "requests/prediction/IRequestsPrediction.h"

namespace pdata {
class PDataGameBase;
class PDataShared;
}  // namespace pdata

namespace CoreGame::Requests {
class Requester;
}
namespace CoreGameImpl::Requests::Handlers {
class RequestsHandler_Local;
}
namespace Client::Requests::Dispatchers {
class ServerRequestDispatcher;
}

namespace CoreGame::App::Prediction {

class LocalPredictionDispatch final : public IRequestsPrediction {
 public:
  using Request = Requests::Request;
  using ResponsePtr = Requests::ResponsePtr;

  struct Options {
    // Offline transport, or CoreGame::cIsDevelopmentBuild.
    bool allowDebugRequests = false;
  };

  LocalPredictionDispatch(Requests::Requester& requester,
                          CoreGameImpl::Requests::Handlers::RequestsHandler_Local& localHandler,
                          Client::Requests::Dispatchers::ServerRequestDispatcher& dispatcher,
                          ILocalPredictionHost& host,
                          Options options);
  ~LocalPredictionDispatch() override;
  LocalPredictionDispatch(const LocalPredictionDispatch&) = delete;
  LocalPredictionDispatch& operator=(const LocalPredictionDispatch&) = delete;

  // Takes copies as the valid documents and lets a stopped road run again.
  void SetValidDocuments(const pdata::PDataGameBase& base, const pdata::PDataShared& shared);
  // A document the server role pushed: a copy becomes the valid game-base
  // document and the model is rebuilt, the replaced one kept alive through
  // the rebuild. The shared one replaces only the valid shared document (no
  // rebuild). A stopped road runs again once it holds both.
  void ApplyPushedPDataBase(const pdata::PDataGameBase& base);
  void ApplyPushedPDataShared(const pdata::PDataShared& shared);
  // Null while none are held.
  const pdata::PDataGameBase* LastValidPDataBase() const { return validBase_.get(); }
  const pdata::PDataShared* LastValidPDataShared() const { return validShared_.get(); }

  void Dispatch();

  // Makes the given documents valid, rebuilds the model, tells the
  // transport, then completes the request.
  void OnRequestFinished_WithComplete(Request& request,
                                      int32_t resCode,
                                      ResponsePtr responseData,
                                      std::shared_ptr<pdata::PDataGameBase> sourcePdataGameBase,
                                      std::shared_ptr<pdata::PDataShared> sourcePdataShared);
  void OnResponseOnServerRequest(Request& request, int32_t resCode, ResponsePtr response);
  void OnRequestFinished_WithCheck(Request& request, int32_t resCode, ResponsePtr responseData);
  // Equal on every predicted field; logs both stripped documents when not.
  static bool ComparePdata(const Request& request,
                           const pdata::PDataGameBase& localPdata,
                           const pdata::PDataGameBase& serverPdata);
  // True when it changed `toData`.
  static bool CopyUntrackedPdataFields(pdata::PDataGameBase& toData,
                                       const pdata::PDataGameBase& fromData);
  void TryApplyServerChanges();

  // The desync: drops the valid documents, the active request and the
  // records, clears the dispatcher, and stops the road.
  void DropState();
  bool IsStopped() const { return stopped_; }
  // The server-only request the queue waits for, or null.
  const Request* ActiveRequest() const { return activeRequest_.get(); }
  std::size_t PendingPredictionCount() const { return records_.size(); }

  // (request, the transport's game-base document) after every answer.
  IWeakEventArgs2<Requests::IRequest&, const pdata::PDataGameBase&>& ServerProcessedRequestEvent() {
    return serverProcessedRequestEvent_;
  }

  PredictedRequest GetPredictedRequest(const google::protobuf::Message& requestData) const override;

 private:
  struct PredictionRecord {
    const google::protobuf::Message* message;
    int64_t timeMs;
    uint32_t uid;
    std::shared_ptr<const pdata::PDataGameBase> document;
  };
  using PredictionRecords = std::vector<PredictionRecord>;

  // One request of the frame; false ends the frame's work.
  bool DispatchOne(const std::shared_ptr<Request>& request);
  // Runs the local handler on clones; true with the clones adopted on 200.
  bool Predict(Request& request);
  void RaiseDesync(eRequestDesyncReason reason, Request& request, int32_t resCode);
  PredictionRecords::iterator FindRecord(const google::protobuf::Message& message);
  PredictionRecords::const_iterator FindRecord(const google::protobuf::Message& message) const;
  void MakeResultCallback();

  Requests::Requester& requester_;
  CoreGameImpl::Requests::Handlers::RequestsHandler_Local& localHandler_;
  Client::Requests::Dispatchers::ServerRequestDispatcher& dispatcher_;
  ILocalPredictionHost& host_;
  Options options_;

  std::shared_ptr<pdata::PDataGameBase> validBase_;
  std::shared_ptr<pdata::PDataShared> validShared_;
  std::shared_ptr<Request> activeRequest_;
  PredictionRecords records_;
  bool stopped_ = false;

  WeakEventArgs2<Requests::IRequest&, const pdata::PDataGameBase&> serverProcessedRequestEvent_;
  // Holds the result callback of dispatched requests; cleared at a desync so
  // that answers to requests of the dropped state are not delivered.
  WeakCallbacksStorage callbacks_;
  Requests::DispatchingRequest::ResultCallback resultCallback_;
};

}  // namespace CoreGame::App::Prediction
