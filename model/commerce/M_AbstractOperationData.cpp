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
  // Hold the request: a listener may run the next request inside the calls.
  RequestPtr request = activeRequest;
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

void M_OperationData::OnRequestCompleted(IRequest& request) {
  RequestPtr held = ActiveRequest();
  if (held)
    ClearListeners(held->CompleteEvent());
  FireCompleted(request);
  // A listener may have started the next request already; only ours goes.
  if (ActiveRequest().get() == &request)
    SetActiveRequest(nullptr);
}

void M_OperationData::OnRequestCompletedByServer(IRequest& request) {
  ClearListeners(request.CompletedByServerEvent());
  FireCompletedByServer(request);
}

void M_WaitServerOperationData::OnRequestCompleted(IRequest& request) {
  if (RequestPtr held = ActiveRequest())
    ClearListeners(held->CompleteEvent());
  FireCompleted(request);
}

void M_WaitServerOperationData::OnRequestCompletedByServer(IRequest& request) {
  if (RequestPtr held = ActiveRequest())
    ClearListeners(held->CompletedByServerEvent());
  FireCompletedByServer(request);
  if (ActiveRequest().get() == &request)
    SetActiveRequest(nullptr);
}

}  // namespace GameModels
