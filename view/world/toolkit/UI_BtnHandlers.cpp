/*
 * Turns button clicks into calls on the UI manager. The screen handlers subscribe in Awake through
 * SubscribeOne, the widget handler in OnConstructed, where it may listen to both buttons. The
 * manager is looked up at each click, so it need not exist when a handler subscribes.
 */
#include "view/world/toolkit/UI_BtnHandlers.h"

#include "engine/scene/FieldVisitor.h"
#include "view/world/ui/IUI_Button.h"

namespace CoreGame {

namespace {

// Null both for an empty reference and for a component that does not implement IUI_Button.
IUI_Button* SystemButton(const Engine::Ref<Engine::Component>& ref) {
  return dynamic_cast<IUI_Button*>(ref.Get());
}

// A plain button holds its listeners strongly: the listener checks that its
// handler still lives.
template <class Handler>
void ListenPlain(Engine::Button& button, Handler& handler) {
  // The closure keeps its own hold on the life state, and touches the handler only after that
  // state says it is alive.
  button.OnClick().AddListener([&handler, life = handler.GetLifeToken().State()] {
    if (life->alive)
      handler.OnClick();
  });
}

// With both buttons set, the plain one is ignored. A uiButton without the IUI_Button interface
// counts as unset, so the plain one is used.
template <class Handler>
void SubscribeOne(Handler& handler, WeakCallbacksStorage& storage) {
  if (IUI_Button* system = SystemButton(handler.uiButton)) {
    system->ClickEvent().AddListener(storage,
                                     {&handler, [&handler](IUI_Button*) { handler.OnClick(); }});
  } else if (Engine::Button* plain = handler.button.Get()) {
    ListenPlain(*plain, handler);
  }
}

}  // namespace

void UI_BtnHandler_OpenCloseWidget::Describe(Engine::FieldVisitor& visitor) {
  GameBehaviour::Describe(visitor);
  visitor.Field("button", button);
  visitor.Field("uiButton", uiButton);
  visitor.Field("widgetType", widgetType);
  visitor.Field("isOpen", isOpen);
}

void UI_BtnHandler_OpenCloseWidget::OnConstructed() {
  GameBehaviour::OnConstructed();
  // The plain listener is not tied to the callback storage, so running this step again would add a
  // second one and a click would act twice; the flag prevents that.
  if (Engine::Button* plain = button.Get(); plain != nullptr && !plainSubscribed) {
    plainSubscribed = true;
    ListenPlain(*plain, *this);
  }
  if (IUI_Button* system = SystemButton(uiButton)) {
    system->ClickEvent().AddListener(WeakCallbacks(), {this, [this](IUI_Button*) { OnClick(); }});
  }
}

void UI_BtnHandler_OpenCloseWidget::OnClick() {
  IUI_Manager* manager = IUI_Manager::Instance();
  if (manager == nullptr)
    return;
  if (IUI_ScreenWidget* widget = manager->GetWidgetFrame(widgetType))
    widget->ShowWidget(isOpen);
}

void UI_BtnHandler_OpenPrevScreen::Describe(Engine::FieldVisitor& visitor) {
  Component::Describe(visitor);
  visitor.Field("button", button);
  visitor.Field("uiButton", uiButton);
}

void UI_BtnHandler_OpenPrevScreen::Awake() {
  SubscribeOne(*this, weakCallbacks);
}

void UI_BtnHandler_OpenPrevScreen::OnClick() {
  if (IUI_Manager* manager = IUI_Manager::Instance())
    manager->ShowPreviousScreen();
}

void UI_BtnHandler_OpenScreen::Describe(Engine::FieldVisitor& visitor) {
  Component::Describe(visitor);
  visitor.Field("button", button);
  visitor.Field("uiButton", uiButton);
  visitor.Field("screenType", screenType);
}

void UI_BtnHandler_OpenScreen::Awake() {
  SubscribeOne(*this, weakCallbacks);
}

void UI_BtnHandler_OpenScreen::OnClick() {
  IUI_Manager* manager = IUI_Manager::Instance();
  if (manager == nullptr)
    return;
  // Clearing comes before showing, so the screen does not open on its old model. Without a frame
  // there is nothing to clear, and ShowScreen is still called.
  if (IUI_Screen* screen = manager->GetScreenFrame(screenType))
    screen->ClearOldModel();
  manager->ShowScreen(screenType);
}

}  // namespace CoreGame
