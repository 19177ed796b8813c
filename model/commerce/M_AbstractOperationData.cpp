/*
 * Runs one request at a time for an action and passes its progress on to listeners.
 * RunCustomRequest stores the request, subscribes to its two completion events and announces it;
 * the subclasses then decide which completion releases it. Both fire their event before releasing,
 * so a listener that calls CreateRequest from a releasing event still gets the old request back.
 */
#include "model/commerce/M_AbstractOperationData.h"

namespace GameModels {

M_AbstractOperationData::M_AbstractOperationData(std::string operationUid,
                                                 CreateRequestFunc createRequest)
    : uid(std::move(operationUid)), createRequestDelegate(std::move(createRequest)) {
  requestCreatedEvent.InitAddedEvent([this](const CoreGame::WeakDelegate<IRequest&>& listener) {
    if (activeRequest)
      listener.Invoke(*activeRequest);
  });
}

M_AbstractOperationData::~M_AbstractOperationData() {
  // Our records die with the storage; the request's events drop them.
  Clear();
}

// Leaves an active request alone; the new function is first used once the operation is free.
void M_AbstractOperationData::UpdateCreateRequestDelegate(CreateRequestFunc createRequest) {
  createRequestDelegate = CreateRequestDelegate(std::move(createRequest));
}

M_AbstractOperationData::RequestPtr M_AbstractOperationData::CreateRequest() {
  return RunCustomRequest(createRequestDelegate);
}

M_AbstractOperationData::RequestPtr M_AbstractOperationData::RunCustomRequest(
    const CreateRequestDelegate& createRequest) {
  if (activeRequest)
    return activeRequest;
  activeRequest = createRequest.Invoke();
  if (!activeRequest)
    return nullptr;
  // Held for the calls below: a listener may complete or replace it.
  RequestPtr request = activeRequest;
  // Subscribed before the created event fires, so a listener that completes the request on the
  // spot is still noticed.
  request->CompleteEvent().AddListener(
      *this, CoreGame::Callback<IRequest&>(this, [this](IRequest& r) { OnRequestCompleted(r); }),
      false);
  request->CompletedByServerEvent().AddListener(
      *this,
      CoreGame::Callback<IRequest&>(this, [this](IRequest& r) { OnRequestCompletedByServer(r); }),
      false);
  requestCreatedEvent.Invoke(*request);
  return request;
}

void M_AbstractOperationData::ReleaseIfActive(const IRequest& request) {
  // Compares addresses, so a late completion of an earlier request does not free the operation
  // from a newer one.
  if (activeRequest.get() == &request)
    activeRequest.reset();
}

void M_OperationData::OnRequestCompleted(IRequest& request) {
  // The local copy keeps the request alive while listeners run, even if one of them replaces the
  // active request.
  RequestPtr held = ActiveRequest();
  if (held)
    ClearListeners(held->CompleteEvent());
  FireCompleted(request);
  // The server subscription is left in place, so the answer is still passed on after the operation
  // is free again.
  ReleaseIfActive(request);
}

void M_OperationData::OnRequestCompletedByServer(IRequest& request) {
  ClearListeners(request.CompletedByServerEvent());
  FireCompletedByServer(request);
}

void M_WaitServerOperationData::OnRequestCompleted(IRequest& request) {
  RequestPtr held = ActiveRequest();
  if (held)
    ClearListeners(held->CompleteEvent());
  FireCompleted(request);
  // A request that failed locally is never sent: no answer will free us.
  if (!request.IsSuccess())
    ReleaseIfActive(request);
}

void M_WaitServerOperationData::OnRequestCompletedByServer(IRequest& request) {
  ClearListeners(request.CompletedByServerEvent());
  FireCompletedByServer(request);
  // After a local success this is the step that frees the operation, whether the server accepted
  // or refused.
  ReleaseIfActive(request);
}

}  // namespace GameModels
