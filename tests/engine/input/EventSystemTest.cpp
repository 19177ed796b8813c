/*
 * Drives a whole Runtime with made-up pointer, key and text input and checks what UI handlers,
 * raycasts, controls and gestures do with it. A test builds boxes under one canvas, queues events
 * on the runtime's Input and steps a frame; only then do the events reach their targets. Probe
 * components write each event they get into the fixture's journal, so one list shows both who was
 * called and in what order. Controls such as buttons and sliders are checked through their own
 * listeners and state instead. Positions are screen pixels with y up, and a test must step a frame
 * between two events when it needs them in different frames.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/input/EventSystem.h"
#include "engine/input/GestureManager.h"
#include "engine/input/TapGesture.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/TestSupport.h"

namespace {

using Engine::Button;
using Engine::Image;
using Engine::PointerEvent;
using Engine::PointerEventData;
using Engine::SceneObject;
using Engine::TransformKind;
using EngineTest::Journal;
using ::testing::ElementsAre;

// Journals every press event it gets, tagged with its object's name.
class Probe : public Engine::Component,
              public Engine::IPointerDownHandler,
              public Engine::IPointerUpHandler,
              public Engine::IPointerClickHandler {
 public:
  // Must be set before the first event, since Log writes through it unchecked; ProbeOn does this.
  Journal* journal = nullptr;
  std::function<void(const char*)> onEvent;
  void OnPointerDown(PointerEventData&) override { Log("down"); }
  void OnPointerUp(PointerEventData&) override { Log("up"); }
  void OnPointerClick(PointerEventData&) override { Log("click"); }

 protected:
  // The entry is written before the hook runs, because the hook may destroy this very object and
  // its name is needed for the entry.
  void Log(const char* what) {
    journal->push_back(GetSceneObject().Name() + "." + what);
    if (onEvent)
      onEvent(what);
  }
};

// The same, and the drag events too.
class DragProbe : public Probe,
                  public Engine::IBeginDragHandler,
                  public Engine::IDragHandler,
                  public Engine::IEndDragHandler {
 public:
  void OnBeginDrag(PointerEventData&) override { Log("beginDrag"); }
  void OnDrag(PointerEventData&) override { Log("drag"); }
  void OnEndDrag(PointerEventData&) override { Log("endDrag"); }
};

// Member order matters: the clock comes first because the runtime keeps working with its address,
// and the references below it point into the runtime. Destruction runs the other way, so the clock
// outlives the runtime.
class EventFixture : public ::testing::Test {
 protected:
  Engine::ManualClock clock{0};
  Engine::Runtime runtime{Engine::Runtime::Options{&clock, {}, 1.0f / 60.0f}};
  SceneObject& root = runtime.Scenes().ActiveScene().CreateObject("Canvas", TransformKind::Rect);
  Engine::Canvas& canvas = root.AddComponent<Engine::Canvas>();
  Engine::Input& input = runtime.Events().GetInput();
  Journal journal;

  // The canvas goes through one frame before a test body starts, and so before Box reads its
  // rectangle.
  void SetUp() override { runtime.Step(0.016f); }

  // A child graphic whose rectangle's centre is at `centre` (screen pixels).
  SceneObject& Box(SceneObject& parent, const char* name, glm::vec2 centre, glm::vec2 size) {
    // Both anchors sit on the parent's lower left corner, so the size delta is the plain size and
    // the anchored position is an offset from that corner. A parent centred at (540, 500) and
    // sized 1000 by 400 has its corner at (40, 300); a child wanted at (300, 500) gets the offset
    // (260, 200).
    SceneObject& o = parent.CreateChild(name, TransformKind::Rect);
    auto* r = o.GetRectTransform();
    r->SetAnchorMin({0, 0});
    r->SetAnchorMax({0, 0});
    r->SetSizeDelta(size);
    const auto parentRect = parent.GetRectTransform()->GetRect();
    // GetRect is relative to the parent's own position, so the two are added to get the corner in
    // screen pixels.
    const glm::vec2 parentOrigin =
        glm::vec2(parent.GetRectTransform()->Position()) + parentRect.Min();
    r->SetAnchoredPosition(centre - parentOrigin);
    // The image is what a ray can hit; tests that want the box to let rays through switch off its
    // raycast target.
    o.AddComponent<Image>();
    return o;
  }
  template <class P = Probe>
  P& ProbeOn(SceneObject& o) {
    // The journal is connected right here, so a probe made this way is ready for the next frame's
    // events.
    auto& p = o.AddComponent<P>();
    p.journal = &journal;
    return p;
  }
  void Pointer(PointerEvent::Kind kind, glm::vec2 at, int id = 0) {
    // Only queues the event. Several calls before one Frame are delivered in that frame, in the
    // order they were pushed.
    input.PushPointer({kind, id, at, {}, 0});
  }
  void Frame() { runtime.Step(0.016f); }
};

using K = PointerEvent::Kind;

// The release goes to the object that took the press, wherever the pointer ends up, while the
// click also needs the pointer to be over that object. That is why the last two cases still hold
// "a.up".
TEST_F(EventFixture, ClickNeedsReleaseOnThePressTargetAndSmallDragsStillClick) {
  SceneObject& a = Box(root, "a", {300, 300}, {200, 100});
  Box(root, "b", {800, 300}, {200, 100});
  ProbeOn(a);
  struct Case {
    const char* name;
    glm::vec2 release;
    std::vector<std::string> expected;
  };
  // The second case moves 5 px on both axes, about 7.1 px in all, which stays under the 10 px drag
  // threshold.
  const Case cases[] = {
      {"tap", {300, 300}, {"a.down", "a.up", "a.click"}},
      {"moved inside, below threshold", {305, 305}, {"a.down", "a.up", "a.click"}},
      {"released on another graphic", {800, 300}, {"a.down", "a.up"}},
      {"released on nothing", {600, 900}, {"a.down", "a.up"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    journal.clear();
    Pointer(K::Down, {300, 300});
    Frame();
    Pointer(K::Up, c.release);
    Frame();
    EXPECT_EQ(journal, c.expected);
  }
}

TEST_F(EventFixture, DragBeyondTheThresholdGoesToTheDragTargetAndCancelsTheClick) {
  // The list covers x from 40 to 1040 and its probe handles presses as well as drags. It still
  // gets no "down", because the button on the child is found first and takes the press.
  SceneObject& list = Box(root, "list", {540, 500}, {1000, 400});
  ProbeOn<DragProbe>(list);
  SceneObject& item = Box(list, "item", {300, 500}, {200, 100});
  auto& button = item.AddComponent<Button>();
  int clicks = 0;
  button.OnClick().AddListener([&] { ++clicks; });
  Pointer(K::Down, {300, 500});
  Frame();
  Pointer(K::Move, {309, 500});  // 9 px: below the 10 px threshold
  Frame();
  EXPECT_TRUE(journal.empty());
  // Both moves arrive in one frame and neither is merged away: the first, 40 px from the press,
  // gives beginDrag and a drag, the second another drag.
  Pointer(K::Move, {340, 500});
  Pointer(K::Move, {360, 500});
  Frame();
  Pointer(K::Up, {360, 500});
  Frame();
  // The button took the press; the list only the drag.
  EXPECT_THAT(journal, ElementsAre("list.beginDrag", "list.drag", "list.drag", "list.endDrag"));
  // The item spans x from 200 to 400, so the pointer at 360 is still over the button after the
  // release, and it is left highlighted although the drag took its click.
  EXPECT_EQ(button.CurrentSelectionState(), Engine::Selectable::SelectionState::Highlighted);
  EXPECT_EQ(clicks, 0);
  // The same press without the drag clicks.
  Pointer(K::Down, {300, 500});
  // 4 px across and 3 px down is a distance of 5 px, so this stays a click even with press, move
  // and release in a single frame.
  Pointer(K::Move, {304, 497});
  Pointer(K::Up, {304, 497});
  Frame();
  EXPECT_EQ(clicks, 1);
}

TEST_F(EventFixture, DestroyedOrDeactivatedTargetsGetNothingMore) {
  SceneObject& a = Box(root, "a", {300, 300}, {200, 100});
  ProbeOn(a);
  Pointer(K::Down, {300, 300});
  Frame();
  // The press target goes inactive between press and release, so neither an up nor a click may
  // follow.
  a.SetActive(false);
  Pointer(K::Up, {300, 300});
  Frame();
  EXPECT_THAT(journal, ElementsAre("a.down"));

  a.SetActive(true);
  journal.clear();
  Pointer(K::Down, {300, 300});
  Frame();
  // Destroy defers the removal, so the object is still in the hierarchy when the release is
  // processed. It must be skipped because it is marked, not because it is gone.
  Engine::Destroy(&a);
  Pointer(K::Up, {300, 300});
  Frame();
  EXPECT_THAT(journal, ElementsAre("a.down"));
  EXPECT_EQ(root.ChildCount(), 0u);  // released at the end of that frame
}

TEST_F(EventFixture, AHandlerMayDestroyItselfAndOthersDuringDelivery) {
  SceneObject& a = Box(root, "a", {300, 300}, {200, 100});
  SceneObject& other = Box(root, "other", {300, 300}, {50, 50});  // drawn above a's centre
  // Without this the smaller box, which lies on top, would be hit at (300, 300) and the probes
  // would get no press.
  other.GetComponent<Image>()->SetRaycastTarget(false);
  Probe& first = ProbeOn(a);
  // Both probes log under the same object name, so a second call would show as a second "a.down"
  // in the journal.
  Probe& second = ProbeOn(a);  // a second handler on the same object
  first.onEvent = [&](const char* what) {
    if (std::string(what) == "down") {
      // This runs inside the delivery of the press, with a handler of the object still on the call
      // stack and the release waiting in the same frame.
      Engine::Destroy(&a);
      Engine::Destroy(&other);
    }
  };
  (void)second;
  Pointer(K::Down, {300, 300});
  Pointer(K::Up, {300, 300});
  Frame();
  // The first handler's destroy stops the second and every later event.
  EXPECT_THAT(journal, ElementsAre("a.down"));
  EXPECT_EQ(root.ChildCount(), 0u);
  // A further tap at the same place checks that no stale target is kept from the press that was
  // cut short.
  Pointer(K::Down, {300, 300});
  Pointer(K::Up, {300, 300});
  Frame();
  EXPECT_THAT(journal, ElementsAre("a.down"));
}

TEST_F(EventFixture, RayCastsHonourOrderGroupsTargetsMasksAndSorting) {
  SceneObject& under = Box(root, "under", {500, 500}, {300, 300});
  SceneObject& over = Box(root, "over", {500, 500}, {100, 100});
  std::vector<Engine::RaycastResult> hits;
  // Gives the name of the topmost hit. The vector is shared by the calls and has to be refilled by
  // each one, or a miss after a hit would not read "none".
  auto top = [&](glm::vec2 p) {
    Engine::GraphicRaycaster::RaycastAll(p, hits);
    return hits.empty() ? std::string("none") : hits.front().gameObject->Name();
  };
  EXPECT_EQ(top({500, 500}), "over");
  EXPECT_EQ(hits.size(), 2u);
  // 120 px right of the centre is outside the small box, which reaches 50 px, but inside the large
  // one, which reaches 150 px.
  EXPECT_EQ(top({620, 500}), "under");
  EXPECT_EQ(top({900, 900}), "none");

  over.AddComponent<Engine::CanvasGroup>().SetBlocksRaycasts(false);
  EXPECT_EQ(top({500, 500}), "under");
  // Each way of hiding the box is undone before the next is tried, so every check rests on one
  // cause alone.
  over.GetComponent<Engine::CanvasGroup>()->SetBlocksRaycasts(true);
  over.GetComponent<Image>()->SetRaycastTarget(false);
  EXPECT_EQ(top({500, 500}), "under");
  over.GetComponent<Image>()->SetRaycastTarget(true);

  // A nested canvas that sorts higher wins over a later sibling.
  auto& nested = under.AddComponent<Engine::Canvas>();
  // The order 5 lifts the first sibling above the second, which otherwise wins because it is drawn
  // later.
  nested.SetOverrideSorting(true);
  nested.SetSortingOrder(5);
  EXPECT_EQ(top({500, 500}), "under");
  // Switched off so that the sorting no longer plays a part; the graphics below it still take
  // hits, as the child does next.
  nested.SetEnabled(false);

  // A mask clips its children's hits to its rectangle.
  SceneObject& child = Box(under, "child", {700, 500}, {100, 100});
  // The child covers x from 650 to 750 and its parent ends at 650. It is hit outside its parent
  // until the mask is added, and then no longer.
  EXPECT_EQ(top({700, 500}), "child");
  under.AddComponent<Engine::RectMask2D>();
  EXPECT_EQ(top({700, 500}), "none");
  (void)child;
}

TEST_F(EventFixture, PointerOverUiAndKeysThisFrame) {
  // Covers x from 340 to 740 and y from 760 to 1160, so the press at (10, 10) further down misses
  // it.
  Box(root, "panel", {540, 960}, {400, 400});
  Engine::EventSystem& events = runtime.Events();
  Pointer(K::Down, {540, 960}, 3);
  Frame();
  EXPECT_TRUE(events.IsPointerOverGameObject(3));
  // One touch ends and another starts in the same frame, which checks that the two ids are kept
  // apart and that the ended one has left the pointer list afterwards.
  Pointer(K::Up, {540, 960}, 3);
  Pointer(K::Down, {10, 10}, 4);
  Frame();
  EXPECT_FALSE(events.IsPointerOverGameObject(3));  // a touch that ended is over nothing
  EXPECT_FALSE(events.IsPointerOverGameObject(4));
  ASSERT_EQ(input.Pointers().size(), 1u);
  EXPECT_EQ(input.Pointers()[0].pointerId, 4);

  input.PushKey(Engine::KeyCode::Escape);
  Frame();
  EXPECT_TRUE(input.GetKeyDown(Engine::KeyCode::Escape));
  EXPECT_TRUE(input.GetKey(Engine::KeyCode::Escape));
  EXPECT_TRUE(input.AnyKeyDown());
  // No key event is pushed for this frame: the key counts as held, but the "down" lasted for the
  // one frame of its press.
  Frame();
  EXPECT_FALSE(input.GetKeyDown(Engine::KeyCode::Escape));
  EXPECT_FALSE(input.AnyKeyDown()) << "held is not down";
  input.PushKey(Engine::KeyCode::Escape, false);
  Frame();
  EXPECT_FALSE(input.GetKey(Engine::KeyCode::Escape));
  EXPECT_FALSE(input.AnyKeyDown()) << "a release is not a key down";
}

// The controls are 200 by 100, laid out so that one condition at a time decides the result. With
// "near" out of the way the choice is between "far", 900 px straight down, and "offAxis", 200 px
// down but 600 px to the side.
TEST_F(EventFixture, NavigationPicksTheNearestInteractableControlAhead) {
  auto control = [&](const char* name, glm::vec2 centre) -> Button& {
    return Box(root, name, centre, {200, 100}).AddComponent<Button>();
  };
  Button& top = control("top", {300, 1500});
  Button& near = control("near", {300, 1200});
  Button& far = control("far", {300, 600});
  control("beside", {600, 1500});   // level with top: not below it
  control("offAxis", {900, 1300});  // nearer to top's edge than far, but well aside
  auto below = [](const Button& from) -> std::string {
    const Engine::Selectable* s = from.FindSelectableOnDown();
    return s != nullptr ? s->GetSceneObject().Name() : "none";
  };
  EXPECT_EQ(below(top), "near");
  near.SetInteractable(false);
  EXPECT_EQ(below(top), "far") << "a control that is not interactable is passed over";
  near.SetInteractable(true);
  near.GetSceneObject().SetActive(false);
  EXPECT_EQ(below(top), "far") << "an inactive control too";
  EXPECT_EQ(below(far), "none") << "nothing lies below the lowest";
  // "near" is still inactive here, which is why the search upwards passes it and ends at "top".
  Engine::Selectable* up = far.FindSelectable({0.0f, 1.0f});
  ASSERT_NE(up, nullptr);
  EXPECT_EQ(up->GetSceneObject().Name(), "top") << "the other directions go the same way";
  canvas.SetEnabled(false);
  EXPECT_EQ(below(top), "none") << "only the canvases that are up count";
}

TEST_F(EventFixture, SelectionMovesWithSelectAndDeselectAndTheFirstSelectedIsHeldWeakly) {
  class SelectProbe : public Engine::Component,
                      public Engine::ISelectHandler,
                      public Engine::IDeselectHandler {
   public:
    Journal* journal = nullptr;
    void OnSelect(Engine::BaseEventData&) override {
      journal->push_back(GetSceneObject().Name() + ".select");
    }
    void OnDeselect(Engine::BaseEventData&) override {
      journal->push_back(GetSceneObject().Name() + ".deselect");
    }
  };
  Engine::EventSystem& events = runtime.Events();
  SceneObject& a = Box(root, "a", {300, 300}, {100, 100});
  SceneObject& b = Box(root, "b", {600, 300}, {100, 100});
  a.AddComponent<SelectProbe>().journal = &journal;
  b.AddComponent<SelectProbe>().journal = &journal;
  // Selecting the object that is already selected must do nothing, so the two calls leave one
  // "a.select". Moving on to b tells the old object first, then the new one, and selecting null
  // only deselects.
  events.SetSelectedGameObject(&a);
  events.SetSelectedGameObject(&a);
  events.SetSelectedGameObject(&b);
  events.SetSelectedGameObject(nullptr);
  EXPECT_THAT(journal, ElementsAre("a.select", "a.deselect", "b.select", "b.deselect"));
  events.SetFirstSelectedGameObject(&b);
  EXPECT_EQ(events.FirstSelectedGameObject(), &b);
  // Destroys at once, without a frame in between, so the getter has to notice by itself that its
  // object is gone and return null.
  Engine::DestroyImmediate(&b);
  EXPECT_EQ(events.FirstSelectedGameObject(), nullptr);
}

// Writes into the same journal as the probes, which makes the order of input and frame updates
// visible.
class FrameJournal : public Engine::Component {
 public:
  Journal* journal = nullptr;

 protected:
  void OnFrameUpdate() override { journal->push_back("frameUpdate"); }
};

TEST_F(EventFixture, InputIsDeliveredBeforeTheFrameUpdatesAndScriptsRunFrameByFrame) {
  SceneObject& a = Box(root, "a", {300, 300}, {200, 100});
  ProbeOn(a);
  auto& f = a.AddComponent<FrameJournal>();
  f.journal = &journal;
  f.SetReceivesFrameUpdate(true);
  Engine::ScriptedFrame down, up;
  down.pointers.push_back({K::Down, 0, {300, 300}, {}, 0});
  up.pointers.push_back({K::Up, 0, {300, 300}, {}, 0});
  // Each step uses up one scripted frame. The empty one in the middle still counts, so the release
  // comes in the third step and the second holds a frame update alone.
  input.QueueScript({down, {}, up});
  Frame();
  Frame();
  Frame();
  EXPECT_THAT(journal, ElementsAre("a.down", "frameUpdate", "frameUpdate", "a.up", "a.click",
                                   "frameUpdate"));
  EXPECT_EQ(input.ScriptFramesLeft(), 0u);
}

TEST_F(EventFixture, ControlsAnswerClicksDragsAndTyping) {
  // Button: not interactable (its own flag or a group's) means no click.
  SceneObject& b = Box(root, "button", {200, 200}, {100, 100});
  auto& button = b.AddComponent<Button>();
  int clicks = 0;
  button.OnClick().AddListener([&] { ++clicks; });
  input.PushTap({200, 200});
  Frame();
  // The button's own flag stays on; the group above it is enough to disable it. The second tap
  // therefore adds no click, and the tint changes to the disabled colour.
  b.AddComponent<Engine::CanvasGroup>().SetInteractable(false);
  input.PushTap({200, 200});
  Frame();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(button.CurrentSelectionState(), Engine::Selectable::SelectionState::Disabled);
  EXPECT_EQ(b.GetComponent<Image>()->TransitionTint(), button.Colors().disabledColor);

  // Toggles in a group: one on at a time; the one on can't switch off.
  auto& group = root.AddComponent<Engine::ToggleGroup>();
  SceneObject& t1 = Box(root, "t1", {200, 400}, {100, 100});
  SceneObject& t2 = Box(root, "t2", {400, 400}, {100, 100});
  auto& toggle1 = t1.AddComponent<Engine::Toggle>();
  auto& toggle2 = t2.AddComponent<Engine::Toggle>();
  toggle1.SetGroup(&group);
  toggle2.SetGroup(&group);
  std::vector<bool> changes;
  // Added after both toggles have joined the group, so the list holds what the taps change and
  // nothing from the setup, which leaves the last one to join switched on.
  toggle1.OnValueChanged().AddListener([&](bool on) { changes.push_back(on); });
  EXPECT_TRUE(toggle2.IsOn());
  EXPECT_FALSE(toggle1.IsOn());
  input.PushTap({200, 400});
  Frame();
  EXPECT_TRUE(toggle1.IsOn());
  EXPECT_FALSE(toggle2.IsOn());
  // The second tap hits the toggle that is already on. The group keeps it on, and no change is
  // reported, so the list stays at one entry.
  input.PushTap({200, 400});
  Frame();
  EXPECT_TRUE(toggle1.IsOn());
  EXPECT_EQ(changes, std::vector<bool>{true});

  // Slider: pressing and dragging sets the value from the pointer.
  SceneObject& s = Box(root, "slider", {540, 700}, {400, 40});
  auto& slider = s.AddComponent<Engine::Slider>();
  SceneObject& fill = s.CreateChild("fill", TransformKind::Rect);
  slider.SetFillRect(fill.GetRectTransform());
  slider.SetRange(0.0f, 4.0f);
  slider.SetWholeNumbers(true);
  std::vector<float> values;
  slider.OnValueChanged().AddListener([&](float v) { values.push_back(v); });
  // The slider spans x from 340 to 740 and its range is 0 to 4. At 440 the value is 100 / 400 * 4
  // = 1; at 630 it is 290 / 400 * 4 = 2.9, rounded to 3. The release at the same place reports
  // nothing new.
  Pointer(K::Down, {540 - 200 + 100, 700});  // a quarter along
  Pointer(K::Move, {540 - 200 + 290, 700});  // 72.5% along: rounds to 3
  Pointer(K::Up, {540 - 200 + 290, 700});
  Frame();
  EXPECT_EQ(values, (std::vector<float>{1.0f, 3.0f}));
  // The fill's right anchor follows the value as a share of the range: 3 / 4 = 0.75.
  EXPECT_FLOAT_EQ(fill.GetRectTransform()->AnchorMax().x, 0.75f);

  // Input field: focus by click, typed text up to the limit, escaped label,
  // submit ends the edit.
  SceneObject& f = Box(root, "field", {540, 1200}, {600, 80});
  auto& field = f.AddComponent<Engine::InputField>();
  auto& label = f.CreateChild("label", TransformKind::Rect).AddComponent<Engine::TextLabel>();
  field.SetTextComponent(&label);
  field.SetCharacterLimit(8);
  std::vector<std::string> submitted, ended;
  field.OnSubmit().AddListener([&](const std::string& t) { submitted.push_back(t); });
  field.OnEndEdit().AddListener([&](const std::string& t) { ended.push_back(t); });
  // Nothing has the focus yet, so this text must be dropped and not kept for the field that is
  // tapped next.
  input.PushText("ignored");
  Frame();
  EXPECT_EQ(field.Text(), "");
  input.PushTap({540, 1200});
  Frame();
  EXPECT_TRUE(field.IsFocused());
  // Exactly 8 characters, so the whole text fits the limit. The backspace of the same frame is
  // applied after it and removes the "y"; the other way round the "y" would remain.
  input.PushText("<b>Bobby");
  input.PushKey(Engine::KeyCode::Backspace);
  Frame();
  EXPECT_EQ(field.Text(), "<b>Bobb");
  // Read as markup, the "<b>" would vanish and leave 4 characters.
  EXPECT_EQ(label.CharacterCount(), 7);  // shown as typed, no tag opened
  input.PushKey(Engine::KeyCode::Return);
  Frame();
  EXPECT_EQ(submitted, std::vector<std::string>{"<b>Bobb"});
  EXPECT_EQ(ended, std::vector<std::string>{"<b>Bobb"});
  EXPECT_FALSE(field.IsFocused());
}

TEST_F(EventFixture, ScrollViewDragsSpringsBackAndKeepsItsInertia) {
  SceneObject& view = Box(root, "view", {540, 960}, {600, 400});
  view.AddComponent<Engine::RectMask2D>();
  auto& scroll = view.AddComponent<Engine::ScrollRect>();
  SceneObject& content = view.CreateChild("content", TransformKind::Rect);
  auto* c = content.GetRectTransform();
  // Anchored and pivoted at the view's top edge, the content shows its top at y = 0 and moves up
  // as y grows. The normalized position runs the other way: 1 is the top, 0 is y = 1000.
  c->SetAnchorMin({0, 1});
  c->SetAnchorMax({1, 1});
  c->SetPivot({0.5f, 1.0f});
  c->SetSizeDelta({0, 1400});  // 1000 px more than the view
  c->SetAnchoredPosition({0, 0});
  scroll.SetContent(c);
  scroll.SetHorizontal(false);
  EXPECT_NEAR(scroll.VerticalNormalizedPosition(), 1.0f, 1e-4f);
  scroll.SetVerticalNormalizedPosition(0.0f);
  EXPECT_NEAR(c->AnchoredPosition().y, 1000.0f, 1e-3f);
  scroll.SetVerticalNormalizedPosition(0.5f);
  EXPECT_NEAR(c->AnchoredPosition().y, 500.0f, 1e-3f);

  // Over-drag past the top edge, release: the elastic view springs back.
  scroll.SetVerticalNormalizedPosition(1.0f);
  Pointer(K::Down, {540, 960});
  Frame();
  // The pointer goes down by 160 px in all, which pulls the content's top below the view's top and
  // makes y negative.
  Pointer(K::Move, {540, 900});
  Frame();
  Pointer(K::Move, {540, 800});
  Frame();
  EXPECT_TRUE(scroll.IsDragging());
  EXPECT_LT(c->AnchoredPosition().y, 0.0f);
  EXPECT_GT(c->AnchoredPosition().y, -160.0f);  // rubber band: less than the pointer moved
  Pointer(K::Up, {540, 800});
  // 120 frames of 0.016 s give the spring about 1.9 s to settle within half a pixel.
  for (int i = 0; i < 120; ++i)
    Frame();
  EXPECT_NEAR(c->AnchoredPosition().y, 0.0f, 0.5f);

  // A fling keeps moving after release until StopMovement.
  scroll.SetVerticalNormalizedPosition(0.5f);
  scroll.SetVelocity({0.0f, 2000.0f});
  Frame();
  const float moved = c->AnchoredPosition().y;
  EXPECT_GT(moved, 500.0f);
  scroll.StopMovement();
  Frame();
  EXPECT_FLOAT_EQ(c->AnchoredPosition().y, moved);
}

// The UI first, the world only what the UI did not take: the gestures see
// a pointer only when its press met no UI graphic, or a graphic on a
// gesture layer (whose handlers then get nothing). A graphic without a
// handler (a screen's background) takes its press all the same.
TEST_F(EventFixture, EachPointerIsDecidedOnceAtItsPress) {
  constexpr int kOverlayLayer = 19;
  Engine::EventSystem& events = runtime.Events();
  Engine::GestureManager& gestures = runtime.Gestures();
  // The world's side writes into the same journal as the UI probes, so an event that reached both
  // sides, or the wrong one, would show up in the comparison.
  gestures.PointersPressed().AddListener([&](auto&) { journal.push_back("world.down"); });
  gestures.PointersReleased().AddListener([&](auto&) { journal.push_back("world.up"); });
  auto& tap =
      runtime.Scenes().ActiveScene().CreateObject("gestures").AddComponent<Engine::TapGesture>();
  tap.Tapped().AddListener([&](auto&) { journal.push_back("world.tap"); });
  ProbeOn(Box(root, "button", {200, 200}, {100, 100}));
  Box(root, "panel", {500, 200}, {100, 100});
  Box(root, "glass", {500, 900}, {100, 100}).GetComponent<Image>()->SetRaycastTarget(false);
  ProbeOn<DragProbe>(Box(root, "list", {800, 200}, {100, 100}));
  SceneObject& overlay = Box(root, "overlay", {200, 600}, {100, 100});
  overlay.SetLayer(kOverlayLayer);
  // Has a probe of its own although none of the expected lists names it: an "overlay.down" would
  // mean the UI had kept a press that belongs to the gestures.
  ProbeOn(overlay);
  // The mask holds one bit per layer, so layer 19 is bit 19.
  events.SetGestureLayerMask(1 << kOverlayLayer);

  struct Case {
    const char* name;
    glm::vec2 press, release;
    Journal expected;
    bool taken;
  };
  // Two orders are fixed here as well: a drag target gets its up before endDrag, and a tap is
  // reported before the manager's released event. In the last case the button ends at y = 250, so
  // the press at 270 misses it and the release at 240 lies on it.
  const Case cases[] = {
      {"a button takes its tap",
       {200, 200},
       {200, 200},
       {"button.down", "button.up", "button.click"},
       true},
      {"a graphic without a handler takes its press", {500, 200}, {500, 200}, {}, true},
      {"and keeps it when the finger leaves it", {500, 200}, {500, 600}, {}, true},
      {"a drag target takes its drag",
       {800, 200},
       {800, 230},
       {"list.down", "list.beginDrag", "list.drag", "list.up", "list.endDrag"},
       true},
      {"a gesture layer's control is the world's",
       {200, 600},
       {200, 600},
       {"world.down", "world.tap", "world.up"},
       false},
      {"nothing under it", {600, 900}, {600, 900}, {"world.down", "world.tap", "world.up"}, false},
      {"a graphic that lets rays through takes nothing",
       {500, 900},
       {500, 900},
       {"world.down", "world.tap", "world.up"},
       false},
      {"a press outside stays the world's over a button",
       {200, 270},
       {200, 240},
       {"world.down", "world.tap", "world.up"},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    journal.clear();
    Pointer(K::Down, c.press);
    Frame();
    // Read after the press frame and before any move, as the decision must already stand by then.
    EXPECT_EQ(events.IsPointerTaken(0), c.taken);
    Pointer(K::Move, c.release);
    Frame();
    Pointer(K::Up, c.release);
    Frame();
    EXPECT_EQ(journal, c.expected);
  }

  // The router reads the graphics under the release in its frame.
  Pointer(K::Down, {200, 600});
  Frame();
  Pointer(K::Up, {200, 600});
  Frame();
  // Asserted, not expected, because the next line reads the first element.
  ASSERT_FALSE(events.PointerRaycasts(0).empty());
  EXPECT_EQ(events.PointerRaycasts(0).front().gameObject, &overlay);
  EXPECT_TRUE(events.PointerRaycasts(7).empty()) << "a pointer never seen";
}

}  // namespace
