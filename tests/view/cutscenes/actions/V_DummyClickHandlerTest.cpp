// What the click handler listens to when the object has no UI button: the
// only other tap handler being another click handler falls through.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "tests/core/support/CoreTestRuntime.h"
#include "view/cutscenes/actions/base/V_DummyClickHandler.h"

namespace CoreGame {
namespace {

class V_DummyClickHandlerTest : public testing::Test {
 protected:
  // A handler on an object that already carries one, initialised; its
  // clicks are counted.
  V_DummyClickHandler& Handler(bool engineButton) {
    Engine::SceneObject& object = rt.Scenes().ActiveScene().CreateObject("target");
    object.AddComponent<V_DummyClickHandler>().Init(false);
    if (engineButton)
      button = &object.AddComponent<Engine::Button>();
    auto& handler = object.AddComponent<V_DummyClickHandler>();
    handler.Init(false);
    handler.ClickEvent().AddListener(listeners, [this](IUI_TapHandler*) { ++clicks; });
    return handler;
  }

  CoreGameTest::CoreTestRuntime rt;
  WeakCallbacksStorage listeners;
  Engine::Button* button = nullptr;
  int clicks = 0;
};

TEST_F(V_DummyClickHandlerTest, AnotherClickHandlerIsPassedOverForTheEngineButton) {
  V_DummyClickHandler& handler = Handler(true);
  EXPECT_FALSE(handler.IsReadyToTap());
  button->OnClick().Invoke();
  EXPECT_EQ(clicks, 1);
}

TEST_F(V_DummyClickHandlerTest, WithNothingElseTheHandlerIsTheTapTargetItself) {
  V_DummyClickHandler& handler = Handler(false);
  EXPECT_TRUE(handler.IsReadyToTap());
  handler.OnTap();
  Engine::PointerEventData data;
  handler.OnPointerClick(data);
  EXPECT_EQ(clicks, 2);
}

}  // namespace
}  // namespace CoreGame
