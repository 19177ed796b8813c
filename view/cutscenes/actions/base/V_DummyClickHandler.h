#pragma once
// V_DummyClickHandler: the click handler that click-waiting cutscene actions
// put on a scene object. Init(isOverwriteClickEvent) finds what to listen
// to, the first that applies:
//   1. a UI_Button on the object or its children: its clicks (in override
//      mode, with the flag, so the button's own reaction does nothing while
//      the handler lives);
//   2. another tap handler there (not of this class): its outside clicks;
//   3. an engine UI button there: its clicks;
//   4. none: the handler is the tap target itself (IsReadyToTap true, and a
//      tap or a pointer click raises ClickEvent).
// ClickEvent is raised with the handler, in signal mode. Going, the handler
// hands the button its listeners back. Main thread only.
#include "core/components/GameBehaviour.h"
#include "core/events/WeakRef.h"
#include "engine/platform/Signal.h"
#include "engine/ui/EventHandlers.h"
#include "view/world/ui/UI_TapHandlerBase.h"

namespace Engine {
class Button;
}

namespace CoreGame {

class UI_Button;

class V_DummyClickHandler final : public GameBehaviour,
                                  public UI_TapHandlerBase,
                                  public Engine::IPointerClickHandler {
 public:
  V_DummyClickHandler();
  ~V_DummyClickHandler() override;

  void Init(bool isOverwriteClickEvent);
  UI_Button* FindedUiButton() const { return findedUiButton.Target(); }
  bool IsUseDefaultClickHandler() const { return isUseDefaultClickHandler; }

  // IUI_TapHandler
  bool IsReadyToTap() override { return isUseDefaultClickHandler; }
  void OnTap() override { clickEvent.Invoke(this); }
  void PlayTapEffects() override {}

  // Engine::IPointerClickHandler
  void OnPointerClick(Engine::PointerEventData& data) override;

 protected:
  void ClearBeforeDespawn() override;

 private:
  void Raise() { clickEvent.Invoke(this); }

  bool isUseDefaultClickHandler = false;
  bool isOverwriteClickEvent = false;
  WeakRef<UI_Button> findedUiButton;
  WeakRef<Engine::Button> engineButton;
  Engine::Signal<>::Handle engineListener = 0;
  bool hasEngineListener = false;
};

}  // namespace CoreGame
