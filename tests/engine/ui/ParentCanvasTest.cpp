// A canvas keeps the parent canvas it found until the hierarchy, activity,
// life or components change: each such change must be seen by the next ask.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/platform/Clock.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"

namespace {

using Engine::Canvas;
using Engine::SceneObject;
using Engine::TransformKind;

// top (canvas) > middle > inner (canvas), and a spare canvas root.
struct Nest {
  // The members are built in declaration order and each uses earlier ones: the runtime is handed
  // the clock's address, the scene comes from the runtime, and the objects come from the scene.
  // Moving a line up would use something not yet built.
  Engine::ManualClock clock{0};
  Engine::Runtime runtime{Engine::Runtime::Options{&clock, {}, 1.0f / 60.0f}};
  Engine::Scene& scene = runtime.Scenes().ActiveScene();
  SceneObject& top = scene.CreateObject("top", TransformKind::Rect);
  Canvas& topCanvas = top.AddComponent<Canvas>();
  SceneObject& spare = scene.CreateObject("spare", TransformKind::Rect);
  Canvas& spareCanvas = spare.AddComponent<Canvas>();
  SceneObject& middle = top.CreateChild("middle", TransformKind::Rect);
  SceneObject& inner = middle.CreateChild("inner", TransformKind::Rect);
  Canvas& innerCanvas = inner.AddComponent<Canvas>();
};

TEST(ParentCanvasTest, AChangeOnTheWayUpIsSeenByTheNextAsk) {
  struct Case {
    std::string name;
    std::function<void(Nest&)> change;
    // Evaluated after the change, because the expected canvas may not exist before it, as with the
    // one added to middle.
    std::function<const Canvas*(Nest&)> expected;
  };
  const Case cases[] = {
      {"a canvas added between", [](Nest& n) { n.middle.AddComponent<Canvas>(); },
       [](Nest& n) { return n.middle.GetComponent<Canvas>(); }},
      {"the top canvas destroyed", [](Nest& n) { Engine::DestroyImmediate(&n.topCanvas); },
       [](Nest&) -> const Canvas* { return nullptr; }},
      {"the middle moved under the spare root",
       [](Nest& n) { n.middle.SetParent(&n.spare, false); },
       [](Nest& n) { return &n.spareCanvas; }},
      {"the inner moved to a root", [](Nest& n) { n.inner.SetParent(nullptr, false); },
       [](Nest&) -> const Canvas* { return nullptr; }},
      {"the top object deactivated", [](Nest& n) { n.top.SetActive(false); },
       [](Nest&) -> const Canvas* { return nullptr; }},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    // A new nest for each case, since the changes destroy, move or deactivate parts of the old
    // one.
    Nest nest;
    // This first ask makes the canvas find and keep top's canvas. Without it the ask after the
    // change would be the first one, and a stale answer could not show.
    ASSERT_EQ(nest.innerCanvas.ParentCanvas(), &nest.topCanvas);
    test.change(nest);
    EXPECT_EQ(nest.innerCanvas.ParentCanvas(), test.expected(nest));
    // A canvas is a root exactly when it has no parent canvas, so both answers must change
    // together.
    EXPECT_EQ(nest.innerCanvas.IsRootCanvas(), test.expected(nest) == nullptr);
  }
}

}  // namespace
