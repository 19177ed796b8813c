/*
 * Links a toolkit button to a model operation. A click leads to OnBtnClicked, which asks the
 * operation for a request; the operation's created event brings that request to SetActiveRequest,
 * which makes the button not ready until the completion event. SetIsReady and SetIsEnabled redraw
 * through UpdateView only when their flag changes.
 */
#include "view/ui/controls/UI_RequestButton.h"

#include "core/events/WeakRef.h"
#include "engine/scene/FieldVisitor.h"

namespace CoreGame {

UI_RequestButton::~UI_RequestButton() {
  MarkDestroyed();
  DetachToolkitClick();
}

void UI_RequestButton::Describe(Engine::FieldVisitor& visitor) {
  UI_LayeredElement::Describe(visitor);
  visitor.Field("button", button);
}

void UI_RequestButton::InitialPrepare() {
  UI_LayeredElement::InitialPrepare();
  // The handle test keeps a repeated prepare from subscribing twice. The listener holds a weak
  // reference, so a click that arrives after this object is gone does nothing.
  if (Engine::Button* toolkit = button.Get(); toolkit != nullptr && toolkitClick == 0)
    toolkitClick = toolkit->OnClick().AddListener([self = WeakRef<UI_RequestButton>(this)] {
      if (UI_RequestButton* b = self.Target())
        b->OnBtnClicked();
    });
}

void UI_RequestButton::DetachToolkitClick() {
  if (Engine::Button* toolkit = button.Get())
    toolkit->OnClick().RemoveListener(toolkitClick);
  // Zero marks the subscription as gone, so a later InitialPrepare can attach again.
  toolkitClick = 0;
}

void UI_RequestButton::OnStart() {
  UI_LayeredElement::OnStart();
  SetIsEnabled(true);
  SetIsReady(true);
}

void UI_RequestButton::ClearBeforeDespawn() {
  UI_LayeredElement::ClearBeforeDespawn();
  // Needed besides the next call: SetOperationData returns early when no operation is mounted, yet
  // SetActiveRequest is public and may have set a request without one.
  DropRequest();
  SetOperationData(nullptr);
}

void UI_RequestButton::ClearBeforeDestroy() {
  UI_LayeredElement::ClearBeforeDestroy();
  DropRequest();
  DetachToolkitClick();
}

void UI_RequestButton::SetIsReady(bool value) {
  if (isReady == value)
    return;
  isReady = value;
  UpdateView();
}

void UI_RequestButton::SetIsEnabled(bool value) {
  if (isEnabled == value)
    return;
  isEnabled = value;
  UpdateView();
}

void UI_RequestButton::UpdateView() {
  Engine::Button* toolkit = button.Get();
  if (isEnabled && isReady) {
    if (toolkit != nullptr)
      toolkit->SetInteractable(true);
    TurnOnOnly(cLAYER_READY_STATE);
  } else if (isEnabled) {
    if (toolkit != nullptr)
      toolkit->SetInteractable(false);
    TurnOnOnly(cLAYER_NOT_READY_STATE);
  } else {
    if (toolkit != nullptr)
      toolkit->SetInteractable(false);
    TurnOnOnly(cLAYER_READY_STATE);
  }
}

void UI_RequestButton::OnBtnClicked() {
  // The event goes first and operationData is read afterwards, so an operation that a listener
  // mounts or removes is already taken into account.
  clickEvent.Invoke(this);
  if (operationData != nullptr)
    operationData->CreateRequest();
}

void UI_RequestButton::SetOperationData(GameModels::M_AbstractOperationData* operation) {
  // Mounting the same operation again keeps its subscription and any request in flight.
  if (operation == operationData)
    return;
  // The old operation's request is let go first, so its completion cannot reach OnRequestComplete
  // under the new operation.
  DropRequest();
  if (requestCreatedListener) {
    requestCreatedListener->Dispose();
    requestCreatedListener.reset();
  }
  operationData = operation;
  if (operation != nullptr)
    requestCreatedListener = operation->RequestCreatedEvent().AddListener(
        WeakCallbacks(), {this, [this](IRequest& request) { SetActiveRequest(request); }});
}

void UI_RequestButton::SetActiveRequest(IRequest& request) {
  // Only the newest request counts: the completion of a replaced one is no longer heard.
  if (requestCompleteListener)
    requestCompleteListener->Dispose();
  activeRequest = &request;
  requestCompleteListener =
      request.CompleteEvent().AddListener(WeakCallbacks(), {this, [this](IRequest& done) {
                                                              DropRequest();
                                                              // The button is ready before the hook runs. If the
                                                              // hook starts another request, the not-ready state
                                                              // that sets is therefore not overwritten here.
                                                              SetIsReady(true);
                                                              OnRequestComplete(done);
                                                            }});
  SetIsReady(false);
}

void UI_RequestButton::DropRequest() {
  if (requestCompleteListener) {
    requestCompleteListener->Dispose();
    requestCompleteListener.reset();
  }
  // Ready is restored only if a request was tracked, so a not-ready state set by hand through
  // SetIsReady survives.
  if (activeRequest != nullptr) {
    activeRequest = nullptr;
    SetIsReady(true);
  }
}

}  // namespace CoreGame
