#pragma once
// FakeUiButton: a component standing for the UI layer's system button; Tap
// raises its click event.
#include "core/events/WeakEvent.h"
#include "engine/scene/Component.h"
#include "view/world/ui/IUI_Button.h"

namespace WorldViewTest {

class FakeUiButton final : public Engine::Component, public CoreGame::IUI_Button {
 public:
  CoreGame::IWeakEventArgs1<CoreGame::IUI_Button*>& ClickEvent() override { return click; }
  void Tap() { click.Invoke(this); }

 private:
  CoreGame::WeakEvent<CoreGame::IUI_Button*> click;
};

}  // namespace WorldViewTest
