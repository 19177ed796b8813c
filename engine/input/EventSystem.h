#pragma once
// EventSystem: turns this frame's pointer and key events into UI events.
// One per Runtime (Current()); the Runtime runs Process as a step of the
// frame, before the frame updates.
//
// Per pointer event, in order:
//   down    ray cast (GraphicRaycaster) at the point; enter on what is
//           under it; the selection moves to the nearest select handler up
//           from the hit (or clears); pointer-down goes to the nearest down
//           handler up from the hit (the press target; the nearest click
//           handler when none handles down); the nearest drag handler gets
//           initialise-potential-drag and becomes the drag target.
//   move    the delta is recorded; enter/exit follow the hit; with the
//           pointer held, once it has moved pixelDragThreshold pixels from
//           the press point (at once when a handler turned the threshold
//           off) begin-drag goes to the drag target, then drag on each move.
//           A press target that is not the drag target gets pointer-up
//           then and will not be clicked.
//   up      pointer-up to the press target; a click when the nearest click
//           handler under the release point is the press target and the
//           press is still eligible (so a release outside its target sends
//           no click, and a drag below the threshold is a click); drop to
//           the nearest drop handler when dragging; end-drag to the drag
//           target.
//   scroll  to the nearest scroll handler up from the hit.
//   cancel  (a touch the system took away) pointer-up and end-drag, no click.
// Targets are held weakly: a destroyed or deactivated target gets nothing
// more (ExecuteEvents checks each handler right before its call), and a
// handler may destroy objects, itself included, during delivery.
// Keys: typed text goes to the selected object's text handler, Return to its
// submit handler, Backspace deletes in a focused input field; escape (the
// back key) is left to the UI, which reads Input::GetKeyDown.
// The first selected object is where keyboard navigation starts again once
// it runs out of controls (held weakly; nothing selects it by itself).
// IsPointerOverGameObject answers "is this pointer over UI" from the last
// ray cast of that pointer.
//
// Each pointer is decided once, at its press: the UI first, the world only
// what the UI did not take. A press is taken when it lands on any UI graphic
// that blocks rays, whether or not a handler is found above it (a screen's
// plain background takes it as a button does); every event of a taken
// pointer, up to and with its release, stays out of GestureEventsThisFrame,
// the list the world's gestures read (the gestures that see every pointer
// read the input's whole list). A press whose topmost graphic is on one of
// the gesture layers (SetGestureLayerMask: controls that the world's router
// hits itself) is the gestures' alone: the UI handlers get no down, click
// or drag for it. PointerRaycasts keeps every graphic under a pointer at its
// last event, topmost first, for the world's router to read in the frame of
// a release instead of casting again (the objects are only good for that
// frame: a destroyed one is released at its end).
#include <vector>

#include "engine/input/Input.h"
#include "engine/ui/EventHandlers.h"

namespace Engine {

class EventSystem {
 public:
  EventSystem();
  ~EventSystem();
  EventSystem(const EventSystem&) = delete;
  EventSystem& operator=(const EventSystem&) = delete;

  // The event system of the current Runtime, or null.
  static EventSystem* Current();

  Input& GetInput() { return input_; }
  int PixelDragThreshold() const { return dragThreshold_; }
  void SetPixelDragThreshold(int pixels) { dragThreshold_ = pixels < 0 ? 0 : pixels; }

  SceneObject* CurrentSelectedGameObject() const { return selected_.Get(); }
  void SetSelectedGameObject(SceneObject* object);
  SceneObject* FirstSelectedGameObject() const { return firstSelected_.Get(); }
  void SetFirstSelectedGameObject(SceneObject* object) { firstSelected_.Set(object); }

  bool IsPointerOverGameObject(int pointerId = 0) const;
  // Whether the pointer's last press landed on a UI graphic off the gesture
  // layers (false for a pointer never pressed).
  bool IsPointerTaken(int pointerId) const;
  // Every graphic under the pointer at its last event, topmost first (empty
  // for a pointer never seen). Read it in the frame of that event.
  const std::vector<RaycastResult>& PointerRaycasts(int pointerId) const;
  // This frame's pointer events of the pointers the UI did not take, in
  // order (scrolls excluded).
  const std::vector<PointerEvent>& GestureEventsThisFrame() const { return gestureEvents_; }
  // Layers (a bit per layer) whose graphics pass their presses to the
  // gestures instead of the UI handlers; none by default.
  int GestureLayerMask() const { return gestureLayerMask_; }
  void SetGestureLayerMask(int mask) { gestureLayerMask_ = mask; }
  // Ray cast of a screen point over the current canvases (topmost first).
  void RaycastAll(glm::vec2 screen, std::vector<RaycastResult>& out) const;

  // The frame's input step.
  void Process();

 private:
  struct Pointer {
    int id = 0;
    bool pressed = false;
    bool overUi = false;
    bool taken = false;
    PointerEventData data;
    std::vector<RaycastResult> hits;
  };
  Pointer& PointerFor(int id);
  void Raycast(Pointer& p, glm::vec2 position);
  void UpdateEnter(Pointer& p);
  void Press(Pointer& p, const PointerEvent& e);
  void Move(Pointer& p, const PointerEvent& e);
  void Release(Pointer& p, const PointerEvent& e, bool cancelled);
  void Scroll(Pointer& p, const PointerEvent& e);
  void ProcessKeys();

  Input input_;
  std::vector<Pointer> pointers_;
  std::vector<PointerEvent> gestureEvents_;
  int gestureLayerMask_ = 0;
  Ref<SceneObject> selected_;
  Ref<SceneObject> firstSelected_;
  int dragThreshold_ = 10;
};

}  // namespace Engine
