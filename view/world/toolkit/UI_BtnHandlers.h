#pragma once
// Standard button handlers: a designer wires a button to a screen action.
// Each has two optional buttons, "button" (the toolkit's plain button) and
// "uiButton" (a component implementing IUI_Button).
//
// - UI_BtnHandler_OpenCloseWidget (a game behaviour): at its construction
//   step subscribes to every button that is set (the plain one once for the
//   component's life; the system one weakly, through its callback storage).
//   A click shows the widget frame of widgetType when isOpen is set, else
//   hides it.
// - UI_BtnHandler_OpenPrevScreen: when created, subscribes to uiButton
//   when it is set, else to button; never both. A click shows the previous
//   screen.
// - UI_BtnHandler_OpenScreen: subscribes the same way; a click tells the
//   screen frame of screenType to clear its old model, then shows it.
// The screen handlers' storages end when they are destroyed; a plain
// button's listener does nothing once its handler is gone. The UI manager is
// IUI_Manager::Instance(); with none, a click does nothing. Main thread
// only.
#include "core/components/GameBehaviour.h"
#include "core/events/WeakCallbacksStorage.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "view/world/ui/IUI_Manager.h"

namespace CoreGame {

class UI_BtnHandler_OpenCloseWidget : public GameBehaviour {
 public:
  Engine::Ref<Engine::Button> button;
  Engine::Ref<Engine::Component> uiButton;
  eWidgetType widgetType = eWidgetType::Hand;
  bool isOpen = true;

  ~UI_BtnHandler_OpenCloseWidget() override { MarkDestroyed(); }
  void Describe(Engine::FieldVisitor& visitor) override;
  void OnClick();

 protected:
  void OnConstructed() override;

 private:
  bool plainSubscribed = false;
};

class UI_BtnHandler_OpenPrevScreen : public Engine::Component {
 public:
  Engine::Ref<Engine::Button> button;
  Engine::Ref<Engine::Component> uiButton;

  ~UI_BtnHandler_OpenPrevScreen() override { MarkDestroyed(); }
  void Describe(Engine::FieldVisitor& visitor) override;
  void OnClick();

 protected:
  void Awake() override;
  void OnDestroy() override { weakCallbacks.Dispose(); }

 private:
  WeakCallbacksStorage weakCallbacks;
};

class UI_BtnHandler_OpenScreen : public Engine::Component {
 public:
  Engine::Ref<Engine::Button> button;
  Engine::Ref<Engine::Component> uiButton;
  eScreenType screenType = eScreenType::Ovenry;

  ~UI_BtnHandler_OpenScreen() override { MarkDestroyed(); }
  void Describe(Engine::FieldVisitor& visitor) override;
  void OnClick();

 protected:
  void Awake() override;
  void OnDestroy() override { weakCallbacks.Dispose(); }

 private:
  WeakCallbacksStorage weakCallbacks;
};

}  // namespace CoreGame
