/*
 * Runs each frame's input through one record per pointer id. Process takes the pointer events from
 * input_ in order and hands each, with its record, to Press, Move, Release or Scroll, which cast a
 * ray at the event's point and look for handlers upward from the topmost hit. Press stores the
 * press and drag targets and the taken flag, and the later Move and Release calls work from those.
 * Events of pointers that are not taken are copied to gestureEvents_, and keys come last, so they
 * reach whatever object the pointers left selected.
 */
#include "engine/input/EventSystem.h"

#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/InputField.h"

namespace Engine {

EventSystem::EventSystem() {
  pointers_.reserve(10);
  gestureEvents_.reserve(32);
}

EventSystem::~EventSystem() = default;

// Records are added on first sight of an id and never removed, so a pointer's last state stays
// readable between events. The result points into pointers_: adding a new id beyond the reserved
// ten can move the records and leave earlier references dangling.
EventSystem::Pointer& EventSystem::PointerFor(int id) {
  for (Pointer& p : pointers_)
    if (p.id == id)
      return p;
  pointers_.emplace_back();
  pointers_.back().id = id;
  pointers_.back().data.pointerId = id;
  pointers_.back().hits.reserve(64);
  return pointers_.back();
}

void EventSystem::RaycastAll(glm::vec2 screen, std::vector<RaycastResult>& out) const {
  GraphicRaycaster::RaycastAll(screen, out);
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
  for (const Pointer& p : pointers_)
    if (p.id == pointerId)
      return p.overUi && p.data.pointerCurrentRaycast.gameObject != nullptr;
  return false;
}

// The flag outlives the release and changes only at the next press, which lets Process keep the
// release event itself out of the gesture list.
bool EventSystem::IsPointerTaken(int pointerId) const {
  for (const Pointer& p : pointers_)
    if (p.id == pointerId)
      return p.taken;
  return false;
}

const std::vector<RaycastResult>& EventSystem::PointerRaycasts(int pointerId) const {
  // A shared empty list, so that an unknown id can still be answered by reference.
  static const std::vector<RaycastResult> none;
  for (const Pointer& p : pointers_)
    if (p.id == pointerId)
      return p.hits;
  return none;
}

void EventSystem::Raycast(Pointer& p, glm::vec2 position) {
  GraphicRaycaster::RaycastAll(position, p.hits);
  p.data.pointerCurrentRaycast = p.hits.empty() ? RaycastResult{} : p.hits.front();
  p.overUi = !p.hits.empty();
}

void EventSystem::SetSelectedGameObject(SceneObject* object) {
  SceneObject* current = selected_.Get();
  // Pressing the object that is already selected sends neither deselect nor select.
  if (current == object)
    return;
  BaseEventData data;
  // Deselect runs before selected_ changes, so a handler that asks for the current selection still
  // gets the old object; in OnSelect it gets the new one.
  ExecuteEvents::Execute<IDeselectHandler>(current,
                                           [&](IDeselectHandler& h) { h.OnDeselect(data); });
  selected_.Set(object);
  ExecuteEvents::Execute<ISelectHandler>(object, [&](ISelectHandler& h) { h.OnSelect(data); });
}

// Sends exit and enter only for the part of the hierarchy that differs. Going from button A to
// button B under one panel, A gets exit and the climb stops at the panel, since B is its child;
// then B gets enter and the second climb stops at the panel too.
void EventSystem::UpdateEnter(Pointer& p) {
  SceneObject* hit = p.data.pointerCurrentRaycast.gameObject;
  SceneObject* entered = p.data.pointerEnter.Get();
  if (hit == entered)
    return;
  // Exit everything up from the old object that is not above the new one.
  for (SceneObject* o = entered; o != nullptr; o = o->Parent()) {
    if (hit != nullptr && hit->IsChildOf(*o))
      break;
    ExecuteEvents::Execute<IPointerExitHandler>(
        o, [&](IPointerExitHandler& h) { h.OnPointerExit(p.data); });
  }
  p.data.pointerEnter.Set(hit);
  for (SceneObject* o = hit; o != nullptr; o = o->Parent()) {
    // An exit handler may have destroyed the old object. It is then no longer compared, and enter
    // goes to the new object and all its parents.
    if (entered != nullptr && entered->IsAlive() && entered->IsChildOf(*o))
      break;
    ExecuteEvents::Execute<IPointerEnterHandler>(
        o, [&](IPointerEnterHandler& h) { h.OnPointerEnter(p.data); });
  }
  p.data.enterEventCamera = p.data.pointerCurrentRaycast.eventCamera;
}

void EventSystem::Press(Pointer& p, const PointerEvent& e) {
  PointerEventData& d = p.data;
  d.Reset();
  d.button = e.button;
  d.position = e.position;
  d.pressPosition = e.position;
  d.delta = glm::vec2(0.0f);
  d.eligibleForClick = true;
  d.dragging = false;
  // Set again for each press, so a handler that turns the threshold off does so for that press
  // only.
  d.useDragThreshold = true;
  Raycast(p, e.position);
  d.pointerPressRaycast = d.pointerCurrentRaycast;
  d.pressEventCamera = d.pointerCurrentRaycast.eventCamera;
  p.pressed = true;
  // Must be cleared before the gesture layer return below, which relies on it to leave the press
  // to the gestures.
  p.taken = false;
  UpdateEnter(p);
  SceneObject* hit = d.pointerCurrentRaycast.gameObject;
  SetSelectedGameObject(ExecuteEvents::GetEventHandler<ISelectHandler>(hit));
  // A control the world's router hits itself: no UI handler gets the press.
  if (hit != nullptr && hit->Layer() >= 0 && hit->Layer() < 32 &&
      (gestureLayerMask_ & (1 << hit->Layer())) != 0) {
    // With no press target there can be no click, and with no drag target Move stops after enter
    // and exit, so dragging stays false and Release sends no drop or end-drag.
    d.pointerPress.Reset();
    d.rawPointerPress.Set(hit);
    d.pointerDrag.Reset();
    return;
  }
  SceneObject* press = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
      hit, [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
  if (press == nullptr)
    press = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
  // Stored only after the pointer-down call, so OnPointerDown cannot yet read this press's target
  // from the event data.
  d.pointerPress.Set(press);
  d.rawPointerPress.Set(hit);
  SceneObject* drag = ExecuteEvents::GetEventHandler<IDragHandler>(hit);
  d.pointerDrag.Set(drag);
  // Any graphic that blocks rays takes the press, handler or not: a screen's
  // plain background hides the world behind it.
  p.taken = hit != nullptr;
  ExecuteEvents::Execute<IInitializePotentialDragHandler>(
      drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(d); });
}

void EventSystem::Move(Pointer& p, const PointerEvent& e) {
  PointerEventData& d = p.data;
  // Taken before position is overwritten, since it is the step from the previous event.
  d.delta = e.position - d.position;
  d.position = e.position;
  Raycast(p, e.position);
  UpdateEnter(p);
  if (!p.pressed)
    return;
  SceneObject* drag = d.pointerDrag.Get();
  if (drag == nullptr)
    return;
  if (!d.dragging) {
    const glm::vec2 moved = d.position - d.pressPosition;
    const float threshold = static_cast<float>(dragThreshold_);
    // Compares squared lengths to avoid a root. With the default 10, a move of (6, 7) gives 85 <
    // 100 and waits, while (6, 8) gives 100 and starts the drag. A threshold of 0 starts it on the
    // first move event.
    if (d.useDragThreshold && glm::dot(moved, moved) < threshold * threshold)
      return;
    ExecuteEvents::Execute<IBeginDragHandler>(drag,
                                              [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
    d.dragging = true;
    // From here on a release over the press target is no click, even if the pointer came back to
    // where it started.
    d.eligibleForClick = false;
    SceneObject* press = d.pointerPress.Get();
    if (press != nullptr && press != drag) {
      ExecuteEvents::Execute<IPointerUpHandler>(press,
                                                [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
      d.pointerPress.Reset();
    }
  }
  // The drag target is read again because the begin-drag or pointer-up handler may have destroyed
  // it.
  ExecuteEvents::Execute<IDragHandler>(d.pointerDrag.Get(), [&](IDragHandler& h) { h.OnDrag(d); });
}

void EventSystem::Release(Pointer& p, const PointerEvent& e, bool cancelled) {
  PointerEventData& d = p.data;
  // Skips an up or cancel that has no open press, so handlers never get a second pointer-up for
  // one press.
  if (!p.pressed)
    return;
  // A release away from the last known point is played as a move first. The drag handlers then see
  // the final position, and the jump itself can start a drag: pressed at (100, 100) and released
  // at (100, 115), it passes a threshold of 10 and the click is lost.
  if (e.position != d.position)
    Move(p, {PointerEvent::Kind::Move, e.pointerId, e.position, {}, d.button});
  d.position = e.position;
  Raycast(p, e.position);
  SceneObject* hit = d.pointerCurrentRaycast.gameObject;
  SceneObject* press = d.pointerPress.Get();
  ExecuteEvents::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
  SceneObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
  // Read again after pointer-up, whose handler may have destroyed the target.
  press = d.pointerPress.Get();
  if (!cancelled && press != nullptr && press == clickHandler && d.eligibleForClick) {
    ExecuteEvents::Execute<IPointerClickHandler>(
        press, [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
  } else if (!cancelled && d.dragging) {
    ExecuteEvents::ExecuteHierarchy<IDropHandler>(hit, [&](IDropHandler& h) { h.OnDrop(d); });
  }
  // Also sent on cancel, so a begun drag gets its end. It follows the drop, so the drop handler
  // runs while the drag is still open.
  if (d.dragging)
    ExecuteEvents::Execute<IEndDragHandler>(d.pointerDrag.Get(),
                                            [&](IEndDragHandler& h) { h.OnEndDrag(d); });
  // The press state is cleared only after the handlers above have read it.
  d.eligibleForClick = false;
  d.dragging = false;
  d.pointerPress.Reset();
  d.rawPointerPress.Reset();
  d.pointerDrag.Reset();
  p.pressed = false;
  // A touch that ends leaves nothing under it; the mouse stays where it is.
  if (e.pointerId != 0 || cancelled) {
    // An empty hit makes UpdateEnter send exit all the way up. The hits list is kept, so
    // PointerRaycasts still answers for this release.
    d.pointerCurrentRaycast = RaycastResult{};
    UpdateEnter(p);
    p.overUi = false;
  } else {
    UpdateEnter(p);
  }
}

void EventSystem::Scroll(Pointer& p, const PointerEvent& e) {
  PointerEventData& d = p.data;
  d.position = e.position;
  d.scrollDelta = e.scrollDelta;
  Raycast(p, e.position);
  ExecuteEvents::ExecuteHierarchy<IScrollHandler>(d.pointerCurrentRaycast.gameObject,
                                                  [&](IScrollHandler& h) { h.OnScroll(d); });
}

void EventSystem::ProcessKeys() {
  SceneObject* selected = selected_.Get();
  if (selected == nullptr)
    return;
  // The frame's text is delivered as one piece before its key events: "ab" and a Backspace in the
  // same frame append both letters, then delete one.
  if (!input_.TextThisFrame().empty()) {
    TextInputEventData data;
    data.text = input_.TextThisFrame().c_str();
    ExecuteEvents::Execute<ITextInputHandler>(selected,
                                              [&](ITextInputHandler& h) { h.OnTextInput(data); });
  }
  for (const KeyEvent& k : input_.KeyEventsThisFrame()) {
    // The selection is looked up for every key, since a submit handler may change or clear it
    // halfway through the list.
    if (!k.down || selected_.Get() == nullptr)
      continue;
    BaseEventData data;
    if (k.key == KeyCode::Return) {
      ExecuteEvents::Execute<ISubmitHandler>(selected_.Get(),
                                             [&](ISubmitHandler& h) { h.OnSubmit(data); });
    } else if (k.key == KeyCode::Backspace) {
      if (auto* field = selected_.Get()->GetComponent<InputField>();
          field && field->IsActiveAndEnabled())
        field->DeleteLastCharacter();
    }
  }
  BaseEventData data;
  ExecuteEvents::Execute<IUpdateSelectedHandler>(
      selected_.Get(), [&](IUpdateSelectedHandler& h) { h.OnUpdateSelected(data); });
}

void EventSystem::Process() {
  input_.BeginFrame();
  gestureEvents_.clear();
  for (const PointerEvent& e : input_.PointerEventsThisFrame()) {
    Pointer& p = PointerFor(e.pointerId);
    switch (e.kind) {
      case PointerEvent::Kind::Down:
        // A second down without an up between them closes the old press as cancelled, so its
        // targets get pointer-up and end-drag before Press overwrites them.
        if (p.pressed)
          Release(p, e, true);
        Press(p, e);
        break;
      case PointerEvent::Kind::Move:
        Move(p, e);
        break;
      case PointerEvent::Kind::Up:
        Release(p, e, false);
        break;
      case PointerEvent::Kind::Cancel:
        Release(p, e, true);
        break;
      case PointerEvent::Kind::Scroll:
        Scroll(p, e);
        break;
    }
    // Decided at the press; the release still belongs to whoever took it.
    if (e.kind != PointerEvent::Kind::Scroll && !PointerFor(e.pointerId).taken)
      gestureEvents_.push_back(e);
  }
  ProcessKeys();
}

}  // namespace Engine
