/*
 * Feeds pointer events through the event system, one per frame, to a canvas item that carries both
 * a button and a drag control, and compares the order of the callbacks they raise. The listeners
 * write into one journal, so a single comparison covers press, drag, click and drop together. The
 * last test needs no pointer: it follows the child count and the running tweens of a container
 * that mirrors another one, frame by frame.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/components/BaseUtils.h"
#include "engine/input/EventSystem.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "tests/core/support/CoreTestRuntime.h"
#include "tests/view/ui/support/UiTestLobby.h"
#include "tests/view/world/support/RecordingWorldUiManager.h"
#include "view/ui/controls/DesiredContainer.h"
#include "view/ui/controls/DraggableByClickItem.h"

namespace {

using CoreGame::DraggableByClickItem;
using Journal = std::vector<std::string>;
using K = Engine::PointerEvent::Kind;

class DragControlsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ui.AllowScreenToUI(1.0f);
    canvas.AddComponent<Engine::Canvas>();
    rt.Frame();
  }
  Engine::SceneObject& Box(Engine::SceneObject& parent, const char* name, glm::vec2 centre) {
    Engine::SceneObject& o = parent.CreateChild(name, Engine::TransformKind::Rect);
    auto* r = o.GetRectTransform();
    r->SetSizeDelta({100, 100});
    o.GetTransform().SetPosition({centre, 0.0f});
    o.AddComponent<Engine::Image>();
    return o;
  }
  // Sets the drag target before TryInitialize and subscribes afterwards. The click listener sits
  // on the button and the other four on the drag control, so the journal shows where the click
  // falls among them.
  DraggableByClickItem& Draggable(Engine::SceneObject& o) {
    Engine::Button& button = o.AddComponent<Engine::Button>();
    button.OnClick().AddListener([this] { journal.push_back("click"); });
    auto& drag = o.AddComponent<DraggableByClickItem>();
    drag.draggableObject.Set(&o.GetTransform());
    CoreGame::BaseUtils::TryInitialize(o);
    using P = const Engine::PointerEventData&;
    drag.PointerDownEvent().AddListener(
        storage, CoreGame::Callback<P>([this](P) { journal.push_back("down"); }));
    drag.DragEvent().AddListener(storage,
                                 CoreGame::Callback<P>([this](P) { journal.push_back("drag"); }));
    drag.DropEvent().AddListener(storage,
                                 CoreGame::Callback<P>([this](P) { journal.push_back("drop"); }));
    drag.BeginDragEvent().AddListener(storage, {[this] { journal.push_back("begin"); }});
    return drag;
  }
  // Queues one event and runs a frame to deliver it, so a test can assert right after the call.
  void Pointer(K kind, glm::vec2 at) {
    Engine::EventSystem::Current()->GetInput().PushPointer({kind, 0, at, {}, 0});
    rt.Frame();
  }

  CoreGameTest::CoreTestRuntime rt;
  UiTest::UiTestLobby lobby;
  WorldViewTest::RecordingWorldUiManager ui;
  // The initializer already uses rt, so rt must stay declared above this member.
  Engine::SceneObject& canvas =
      rt.Scenes().ActiveScene().CreateObject("Canvas", Engine::TransformKind::Rect);
  CoreGame::WeakCallbacksStorage storage;
  Journal journal;
};

TEST_F(DragControlsTest, ATapIsAPressAClickAndADropWithoutDrag) {
  Engine::SceneObject& item = Box(canvas, "item", {300, 300});
  Draggable(item);
  EXPECT_FALSE(item.GetComponent<Engine::Button>()->IsActiveAndEnabled());
  const int threshold = Engine::EventSystem::Current()->PixelDragThreshold();
  Pointer(K::Down, {300, 300});
  // While the pointer is held the threshold is 0, so the smallest movement can begin a drag. The
  // event system is shared, hence the check below that release restores the old value.
  EXPECT_EQ(Engine::EventSystem::Current()->PixelDragThreshold(), 0);
  Pointer(K::Up, {300, 300});
  // The click arrives although the button is inactive before and after the tap.
  EXPECT_EQ(journal, (Journal{"down", "click", "drop"}));
  EXPECT_EQ(Engine::EventSystem::Current()->PixelDragThreshold(), threshold);
  EXPECT_FALSE(item.GetComponent<Engine::Button>()->IsActiveAndEnabled());
}

TEST_F(DragControlsTest, TheObjectKeepsTheFingersOffsetWhileDragging) {
  Engine::SceneObject& item = Box(canvas, "item", {300, 300});
  Draggable(item);
  Pointer(K::Down, {290, 300});  // 10 pixels left of the centre
  Pointer(K::Move, {295, 300});  // the first movement only begins the drag
  Pointer(K::Move, {400, 500});
  // The press was at 290 with the centre at 300, so the offset is 10 and 400 + 10 = 410;
  // vertically the offset is 0.
  EXPECT_FLOAT_EQ(item.GetTransform().Position().x, 410.0f);
  EXPECT_FLOAT_EQ(item.GetTransform().Position().y, 500.0f);
  Pointer(K::Up, {400, 500});
  // Two moves give one "begin" and one "drag", and a finished drag still raises the click before
  // the drop.
  EXPECT_EQ(journal, (Journal{"down", "begin", "drag", "click", "drop"}));
}

TEST_F(DragControlsTest, TheDesiredContainerMirrorsThenGlidesTheCells) {
  Engine::SceneObject& row = canvas.CreateChild("row", Engine::TransformKind::Rect);
  Engine::SceneObject& mirror = canvas.CreateChild("mirror", Engine::TransformKind::Rect);
  mirror.AddComponent<Engine::HorizontalLayoutGroup>();
  auto& desired = mirror.AddComponent<CoreGame::DesiredContainer>();
  desired.monitoredContainer.Set(&row.GetTransform());
  row.CreateChild("a", Engine::TransformKind::Rect);
  row.CreateChild("b", Engine::TransformKind::Rect);
  rt.Frame();  // the mirror cells appear
  EXPECT_EQ(mirror.ChildCount(), 2u);
  EXPECT_EQ(mirror.Child(1).Name(), "desired cell #1");
  EXPECT_EQ(desired.RunningTweens(), 0u);
  rt.Frame();  // one animation pass
  // Two cells with four tweens make two per cell.
  EXPECT_EQ(desired.RunningTweens(), 4u);
  rt.Frame(20);  // 0.2 s of glides have ended
  EXPECT_EQ(desired.RunningTweens(), 0u);
  // The row has not changed since the glides ended, so the new tweens come from this call alone.
  desired.ForceUpdateAnimations();
  rt.Frame(2);
  EXPECT_EQ(desired.RunningTweens(), 4u);
}

}  // namespace
