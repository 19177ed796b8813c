/*
 * Checks that a component can expose its activity and readiness through IActivableElement and
 * IPreparableElement: a flag is changed on the Widget itself and observed through the interface
 * reference.
 */
#include <gtest/gtest.h>

#include "core/components/GameCycleManager.h"
#include "core/components/IActivableElement.h"
#include "core/components/IPreparableElement.h"
#include "core/events/WeakCallbacksStorage.h"
#include "engine/scene/Component.h"
#include "tests/core/support/CoreTestRuntime.h"

namespace CoreGameTest {
namespace {

// A widget-like component exposing both evented flags with itself as owner.
class Widget : public Engine::Component,
               public CoreGame::IActivableElement,
               public CoreGame::IPreparableElement {
 public:
  CoreGame::IEventedProperty<Engine::Object, bool>& IsActive() override { return isActive; }
  CoreGame::IEventedProperty<Engine::Object, bool>& IsReady() override { return isReady; }

  // Both properties get the widget as their owner, which is what ParentObj() returns. isReady
  // starts false so that setting it to true later is a real change.
  CoreGame::EventedProperty<Engine::Object, bool> isActive{true, this};
  CoreGame::EventedProperty<Engine::Object, bool> isReady{false, this};
};

TEST(ElementInterfacesTest, FlagsAreObservedThroughTheInterfaces) {
  CoreTestRuntime rt;
  Widget& widget = rt.Scenes().ActiveScene().CreateObject("w").AddComponent<Widget>();
  CoreGame::IActivableElement& activable = widget;
  CoreGame::IPreparableElement& preparable = widget;
  EXPECT_TRUE(activable.IsActive().Value());
  EXPECT_EQ(activable.IsActive().ParentObj(), &widget);

  CoreGame::WeakCallbacksStorage callbacks;
  bool seen = false;
  preparable.IsReady().ChangeEvent().AddListener(
      callbacks, [&](CoreGame::IEventedProperty<Engine::Object, bool>* p) { seen = p->Value(); },
      false);
  widget.isReady.SetValue(true);
  // The frame delivers the change event, so it has to run before seen is read.
  rt.Frame();
  EXPECT_TRUE(seen);
}

}  // namespace
}  // namespace CoreGameTest
