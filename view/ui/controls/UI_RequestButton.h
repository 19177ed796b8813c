#pragma once
// UI_RequestButton: the plain request button: no states, styles, animation
// or sound, a ready layer (0) and a not-ready layer (1). Enabled and ready:
// interactable, ready layer; enabled, request in flight: not interactable,
// not-ready layer; not enabled: not interactable, ready layer (the not-ready
// layer never shows). A tap raises the click event, then asks the mounted
// operation for its request; the toolkit button's interactable flag is the
// only guard. Each spawn starts enabled and ready. The operation is not
// owned. Main thread only.
#include <memory>
#include <optional>

#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "model/commerce/M_AbstractOperationData.h"
#include "view/ui/framework/UI_LayeredElement.h"
#include "view/world/ui/IUI_TapHandler.h"
#include "view/world/ui/UI_TapHandlerBase.h"

namespace CoreGame {

class UI_RequestButton : public UI_LayeredElement, public UI_TapHandlerBase {
 public:
  using IRequest = Requests::IRequest;
  static constexpr int cLAYER_READY_STATE = 0;
  static constexpr int cLAYER_NOT_READY_STATE = 1;

  ~UI_RequestButton() override;
  void Describe(Engine::FieldVisitor& visitor) override;

  bool IsReadyToTap() override { return isReady && isEnabled; }
  void OnTap() override { OnBtnClicked(); }

  Engine::Button* Button() const { return button.Get(); }
  GameModels::M_AbstractOperationData* OperationData() const { return operationData; }
  void SetOperationData(GameModels::M_AbstractOperationData* operation);
  bool IsReady() const { return isReady; }
  void SetIsReady(bool value);
  bool IsEnabled() const { return isEnabled; }
  void SetIsEnabled(bool value);
  bool IsActive() const { return isReady && isEnabled; }
  void SetActiveRequest(IRequest& request);

  Engine::Ref<Engine::Button> button;

 protected:
  virtual void UpdateView();
  virtual void OnRequestComplete(IRequest& request) { (void)request; }
  virtual void OnBtnClicked();

  void InitialPrepare() override;
  void OnStart() override;
  void ClearBeforeDespawn() override;
  void ClearBeforeDestroy() override;

 private:
  void DropRequest();
  void DetachToolkitClick();

  GameModels::M_AbstractOperationData* operationData = nullptr;
  IRequest* activeRequest = nullptr;
  bool isReady = true;
  bool isEnabled = true;
  // The toolkit button's click subscription (0: none).
  Engine::UiEvent<>::Handle toolkitClick = 0;
  std::optional<WeakDelegateArgs1<IRequest&>> requestCreatedListener;
  std::optional<WeakDelegateArgs1<IRequest&>> requestCompleteListener;
};

}  // namespace CoreGame
