/*
 * Follows a model operation's requests and shows their progress as a button state.
 * SetOperationData subscribes to new requests, TrackRequest marks the button not ready and listens
 * for completion, and the completion clears the tracking before calling the OnRequestComplete
 * hook. These steps change isRequestReady and then call UpdateBtn, which alone in this code picks
 * the visible state.
 */
#include "view/ui/controls/UI_RequestStateButton.h"

#include "engine/scene/FieldVisitor.h"

namespace CoreGame {

UI_RequestStateButton::~UI_RequestStateButton() {
  MarkDestroyed();
  modelCallbacks.Clear();
}

void UI_RequestStateButton::Describe(Engine::FieldVisitor& visitor) {
  UI_StateButton::Describe(visitor);
  DescribeViewState(visitor, "notReadyState.styleName", "notReadyState.textKey", notReadyState);
}

void UI_RequestStateButton::SetOperationData(GameModels::M_AbstractOperationData* operation) {
  if (operation == operationData)
    return;
  // Runs before the new operation is stored, and also redraws the button as ready when the old
  // request was still in flight.
  ClearRequest();
  if (requestCreatedListener) {
    requestCreatedListener->Dispose();
    requestCreatedListener.reset();
  }
  operationData = operation;
  if (operation == nullptr)
    return;
  // The event brings a request already in flight at once.
  requestCreatedListener = operation->RequestCreatedEvent().AddListener(
      modelCallbacks, {this, [this](IRequest& request) { TrackRequest(request); }});
  // A set activeRequest means the listener above has already taken the request; this branch covers
  // the case where it has not.
  if (activeRequest == nullptr && operation->ActiveRequest())
    TrackRequest(*operation->ActiveRequest());
}

void UI_RequestStateButton::TrackRequest(IRequest& request) {
  if (requestCompleteListener)
    requestCompleteListener->Dispose();
  activeRequest = &request;
  activeRequestHold.reset();
  // Shared ownership is available only if this is the operation's current request, hence the
  // address comparison. For any other request just the raw pointer is kept.
  if (operationData != nullptr && operationData->ActiveRequest().get() == &request)
    activeRequestHold = operationData->ActiveRequest();
  requestCompleteListener = request.CompleteEvent().AddListener(
      modelCallbacks, {this, [this](IRequest& done) { OnRequestCompleteCallback(done); }});
  isRequestReady = false;
  UpdateBtn();
}

void UI_RequestStateButton::ClearRequest() {
  if (requestCompleteListener) {
    requestCompleteListener->Dispose();
    requestCompleteListener.reset();
  }
  activeRequest = nullptr;
  activeRequestHold.reset();
  // Resets readiness even when nothing was tracked, which also undoes a SetIsRequestReady(false).
  isRequestReady = true;
  UpdateBtn();
}

void UI_RequestStateButton::OnRequestCompleteCallback(IRequest& request) {
  // The request may go with the hold: keep it for the hook.
  const std::shared_ptr<IRequest> keep = activeRequestHold;
  // Must precede the hook: clearing afterwards would drop a request that the hook itself had
  // started.
  ClearRequest();
  OnRequestComplete(request);
}

void UI_RequestStateButton::ClearModel() {
  // Goes further than SetOperationData(nullptr): it also ends subscriptions that others placed in
  // ModelCallbacks.
  modelCallbacks.Clear();
  requestCreatedListener.reset();
  requestCompleteListener.reset();
  operationData = nullptr;
  activeRequest = nullptr;
  activeRequestHold.reset();
  isRequestReady = true;
  UpdateBtn();
}

void UI_RequestStateButton::UpdateBtn() {
  // The order is the priority. A button disabled during a request shows Disabled; enabled again
  // before completion, it evaluates to NotReady because isRequestReady is still false.
  if (!IsEnabled().Value())
    ChangeState(static_cast<int>(eRequestButtonViewState::Disabled), disabledState);
  else if (IsCustomStateEnabled())
    ChangeState(static_cast<int>(eRequestButtonViewState::Custom), customState);
  else if (isRequestReady)
    ChangeState(static_cast<int>(eRequestButtonViewState::Normal), normalState);
  else
    ChangeState(static_cast<int>(eRequestButtonViewState::NotReady), notReadyState);
}

void UI_RequestStateButton::OnClicked() {
  // Tests the state last shown, not isRequestReady, so Custom and Disabled send nothing either.
  if (CurrentState() == static_cast<int>(eRequestButtonViewState::Normal) &&
      operationData != nullptr)
    operationData->CreateRequest();
}

void UI_RequestStateButton::MountViewData(const client_view_data::ViewData_Button& viewData) {
  // Set before the base mount so that a state change made there already uses the new style and
  // text. Without this part in the data the former not-ready state stays.
  if (viewData.has_notreadystate())
    notReadyState.MountStateData(viewData.notreadystate().stylename(),
                                 viewData.notreadystate().textname());
  UI_StateButton::MountViewData(viewData);
}

void UI_RequestStateButton::ClearBeforeDespawn() {
  UI_StateButton::ClearBeforeDespawn();
  ClearModel();
  // ClearModel is virtual; this empties the storage whatever an override does.
  modelCallbacks.Clear();
}

}  // namespace CoreGame
