/*
 * Turns clicks on an object into one ClickEvent, whichever kind of control the object carries.
 * Init picks a single source and subscribes to it; until then pointer clicks raise nothing.
 * ClearBeforeDespawn takes back the override state and the engine button's listener, and the
 * destructor removes that listener if it is still registered.
 */
#include "view/cutscenes/actions/base/V_DummyClickHandler.h"

#include <algorithm>
#include <vector>

#include "engine/ui/Button.h"
#include "view/ui/controls/UI_Button.h"

namespace CoreGame {

V_DummyClickHandler::V_DummyClickHandler() {
  clickEvent.SetSignalMode(true);
}

V_DummyClickHandler::~V_DummyClickHandler() {
  if (hasEngineListener)
    if (Engine::Button* button = engineButton.Target())
      button->OnClick().RemoveListener(engineListener);
}

void V_DummyClickHandler::Init(bool overwrite) {
  isOverwriteClickEvent = overwrite;
  Engine::SceneObject& object = GetSceneObject();
  if (UI_Button* button = object.GetComponentInChildren<UI_Button>()) {
    findedUiButton = WeakRef<UI_Button>(button);
    if (isOverwriteClickEvent)
      button->EnableOverrideClickState();
    button->TapClickEvent().AddListener(WeakCallbacks(),
                                        {this, [this](IUI_TapHandler*) { Raise(); }});
    return;
  }
  std::vector<IUI_TapHandler*> handlers;
  object.GetComponentsInChildren(handlers);
  // The search can find this very handler; left in the list, it would be taken for the source and
  // the cases below would never be reached.
  std::erase_if(handlers,
                [](IUI_TapHandler* h) { return dynamic_cast<V_DummyClickHandler*>(h) != nullptr; });
  if (!handlers.empty()) {
    handlers.front()->ExternSubscribeOnClickEvent().AddListener(
        WeakCallbacks(), {this, [this](IUI_TapHandler*) { Raise(); }});
    return;
  }
  if (Engine::Button* button = object.GetComponentInChildren<Engine::Button>()) {
    engineButton = WeakRef<Engine::Button>(button);
    // This listener is not in the weak storage and captures a raw this, so its handle is kept for
    // removal by hand.
    engineListener = button->OnClick().AddListener([this] { Raise(); });
    hasEngineListener = true;
    return;
  }
  isUseDefaultClickHandler = true;
}

void V_DummyClickHandler::OnPointerClick(Engine::PointerEventData& data) {
  (void)data;
  // With another source in use the pointer click is dropped, since one click could otherwise be
  // reported twice.
  if (isUseDefaultClickHandler)
    Raise();
}

void V_DummyClickHandler::ClearBeforeDespawn() {
  GameBehaviour::ClearBeforeDespawn();
  if (isOverwriteClickEvent)
    if (UI_Button* button = findedUiButton.Target())
      button->DisableOverrideClickState();
  if (hasEngineListener)
    if (Engine::Button* button = engineButton.Target())
      button->OnClick().RemoveListener(engineListener);
  // Keeps the destructor from removing the listener a second time.
  hasEngineListener = false;
}

}  // namespace CoreGame
