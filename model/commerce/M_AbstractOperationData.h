#pragma once
// M_AbstractOperationData: one game action that several places can trigger
// (a buy button and the same lot in an offer card, a task card and its HUD
// bubble), holding at most one active request.
//
// - CreateRequest / RunCustomRequest: while a request is active it is
//   returned and nothing is built; otherwise the create function builds and
//   queues the request (it may decline by returning null; a throwing one is
//   logged "Was exception in callback." and counts as declining), the
//   request becomes ActiveRequest, the operation follows its two completion
//   events and RequestCreatedEvent fires with it.
// - When the request completes, the kind decides when the operation is free
//   again: M_OperationData once the local prediction has finished,
//   M_WaitServerOperationData once the back end has answered - or at once
//   when the request failed locally, since such a request is never sent and
//   would otherwise keep the operation busy for good.
// - A listener added to RequestCreatedEvent while a request is active is
//   called at once with it.
// The operation owns its subscriptions to request events (it is their
// callback storage). Main thread only.
#include <memory>
#include <string>

#include "core/events/BoundFunction.h"
#include "core/events/WeakCallbacksStorage.h"
#include "core/events/WeakEvent.h"
#include "core/events/WeakFuncArgs0.h"
#include "requests/IRequest.h"

namespace GameModels {

class M_AbstractOperationData : public CoreGame::WeakCallbacksStorage {
 public:
  using IRequest = CoreGame::Requests::IRequest;
  using RequestPtr = std::shared_ptr<IRequest>;
  using CreateRequestFunc = CoreGame::BoundFunction<RequestPtr()>;
  using CreateRequestDelegate = CoreGame::WeakFuncArgs0<RequestPtr>;
  using Event = CoreGame::IWeakEventArgs1<IRequest&>;

  M_AbstractOperationData(std::string operationUid, CreateRequestFunc createRequest);
  ~M_AbstractOperationData() override;

  const std::string& Uid() const { return uid; }
  const RequestPtr& ActiveRequest() const { return activeRequest; }
  bool IsBusy() const { return activeRequest != nullptr; }
  const CreateRequestDelegate& GetCreateRequestDelegate() const { return createRequestDelegate; }

  Event& RequestCreatedEvent() { return requestCreatedEvent; }
  Event& RequestCompletedEvent() { return requestCompletedEvent; }
  Event& RequestCompletedByServerEvent() { return requestCompletedByServerEvent; }

  // Replaces the create function (also with none).
  void UpdateCreateRequestDelegate(CreateRequestFunc createRequest);
  RequestPtr CreateRequest();
  RequestPtr RunCustomRequest(const CreateRequestDelegate& createRequest);

 protected:
  virtual void OnRequestCompletedByServer(IRequest& request) = 0;
  virtual void OnRequestCompleted(IRequest& request) = 0;

  void SetActiveRequest(RequestPtr request) { activeRequest = std::move(request); }
  // Clears ActiveRequest when it is still `request` (a listener may have
  // started the next one already).
  void ReleaseIfActive(const IRequest& request);
  void FireCompleted(IRequest& request) { requestCompletedEvent.Invoke(request); }
  void FireCompletedByServer(IRequest& request) { requestCompletedByServerEvent.Invoke(request); }

 private:
  std::string uid;
  CreateRequestDelegate createRequestDelegate;
  RequestPtr activeRequest;
  CoreGame::WeakEventArgs1<IRequest&> requestCreatedEvent;
  CoreGame::WeakEventArgs1<IRequest&> requestCompletedEvent;
  CoreGame::WeakEventArgs1<IRequest&> requestCompletedByServerEvent;
};

// Free again as soon as the request completed locally.
class M_OperationData final : public M_AbstractOperationData {
 public:
  using M_AbstractOperationData::M_AbstractOperationData;

 protected:
  void OnRequestCompletedByServer(IRequest& request) override;
  void OnRequestCompleted(IRequest& request) override;
};

// Busy until the back end has answered (or the request failed locally).
class M_WaitServerOperationData final : public M_AbstractOperationData {
 public:
  using M_AbstractOperationData::M_AbstractOperationData;

 protected:
  void OnRequestCompletedByServer(IRequest& request) override;
  void OnRequestCompleted(IRequest& request) override;
};

}  // namespace GameModels
