#pragma once
// UI_RequestStateButton: a state button that sends a model operation's
// request, with the extra state NotReady while one of the operation's
// requests is in flight (a request already in flight at mount is picked up
// at once). Any completion - success, refusal, cancellation - makes it ready
// again; the button never reads result codes. A tap in Normal asks the
// operation for its request (the operation hands back the one in flight
// rather than make a second). Every subscription to the model lives in
// ModelCallbacks; ClearModel ends them all. The operation is not owned and
// must outlive its mounting. Main thread only.
#include <memory>
#include <optional>

#include "model/commerce/M_AbstractOperationData.h"
#include "view/ui/controls/UI_StateButton.h"

namespace CoreGame {

enum class eRequestButtonViewState : int32_t { Normal = 0, Custom = 1, Disabled = 2, NotReady = 3 };

class UI_RequestStateButton : public UI_StateButton {
 public:
  using IRequest = Requests::IRequest;

  ~UI_RequestStateButton() override;
  void Describe(Engine::FieldVisitor& visitor) override;

  GameModels::M_AbstractOperationData* OperationData() const { return operationData; }
  void SetOperationData(GameModels::M_AbstractOperationData* operation);
  void MountOperationData(GameModels::M_OperationData* operation) { SetOperationData(operation); }
  virtual void ClearModel();

  bool IsRequestReady() const { return isRequestReady; }
  // Takes effect at the next evaluation.
  void SetIsRequestReady(bool value) { isRequestReady = value; }
  WeakCallbacksStorage& ModelCallbacks() { return modelCallbacks; }
  const ButtonViewState& NotReadyState() const { return notReadyState; }
  eRequestButtonViewState CurrentRequestState() const {
    return static_cast<eRequestButtonViewState>(CurrentState());
  }

  bool ClickEventEnabled() const override {
    return CurrentState() == static_cast<int>(eRequestButtonViewState::Normal);
  }
  void MountViewData(const client_view_data::ViewData_Button& viewData) override;

  ButtonViewState notReadyState;

 protected:
  virtual void OnRequestComplete(IRequest& request) { (void)request; }
  void UpdateBtn() override;
  void OnClicked() override;
  void ClearBeforeDespawn() override;

 private:
  void TrackRequest(IRequest& request);
  void ClearRequest();
  void OnRequestCompleteCallback(IRequest& request);

  GameModels::M_AbstractOperationData* operationData = nullptr;
  IRequest* activeRequest = nullptr;
  std::shared_ptr<IRequest> activeRequestHold;
  bool isRequestReady = true;
  std::optional<WeakDelegateArgs1<IRequest&>> requestCreatedListener;
  std::optional<WeakDelegateArgs1<IRequest&>> requestCompleteListener;
  WeakCallbacksStorage modelCallbacks;
};

}  // namespace CoreGame
