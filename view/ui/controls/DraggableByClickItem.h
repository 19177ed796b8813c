#pragma once
// DraggableByClickItem: a drag that starts at the press itself. The press is
// reported at once (PointerDownEvent), the event system's drag threshold is
// 0 while the press lasts so the first movement begins the drag
// (BeginDragEvent, then DragEvent with the object following the finger), and
// the release always clicks the engine buttons of the object before the drop
// is reported (DropEvent): a tap is a press, a click and a drop on the spot.
//
// The buttons on the object are disabled when it is constructed; only the
// release clicks them. With useDragOffset the object keeps the distance the
// finger had from it at the press; without, it snaps to the finger. Without
// a draggableObject nothing moves and no drag is reported. The threshold
// saved at the press is put back at the release, whatever happened in
// between. Main thread only.
#include "core/events/WeakEvent.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/ui/EventHandlers.h"
#include "view/ui/framework/UI_Behaviour.h"

namespace CoreGame {

class DraggableByClickItem : public UI_Behaviour,
                             public Engine::IPointerDownHandler,
                             public Engine::IPointerUpHandler,
                             public Engine::IDragHandler {
 public:
  using PointerEvent = IWeakEventArgs1<const Engine::PointerEventData&>;

  ~DraggableByClickItem() override;
  void Describe(Engine::FieldVisitor& visitor) override;

  void OnPointerDown(Engine::PointerEventData& eventData) override;
  void OnPointerUp(Engine::PointerEventData& eventData) override;
  void OnDrag(Engine::PointerEventData& eventData) override;

  void SetValue(Engine::Transform* draggable, bool dragOffset);

  PointerEvent& PointerDownEvent() { return pointerDownEvent; }
  PointerEvent& DragEvent() { return dragEvent; }
  PointerEvent& DropEvent() { return dropEvent; }
  IWeakEventArgs0& BeginDragEvent() { return beginDragEvent; }
  bool HavePress() const { return havePress; }
  bool BeganDrag() const { return beganDrag; }

  // ---- editor settings ----
  Engine::Ref<Engine::Transform> draggableObject;
  bool useDragOffset = true;

 protected:
  void OnConstructed() override;

 private:
  void SetOffset(glm::vec2 currentPos);
  void ResetOffset() { offset = glm::vec2(0.0f); }
  void BeginDrag(const Engine::PointerEventData& eventData);
  void Drag(const Engine::PointerEventData& eventData);
  void ButtonClick(Engine::PointerEventData& eventData);
  void StopPress(const Engine::PointerEventData& eventData);

  WeakEventArgs1<const Engine::PointerEventData&> pointerDownEvent;
  WeakEventArgs1<const Engine::PointerEventData&> dragEvent;
  WeakEventArgs1<const Engine::PointerEventData&> dropEvent;
  WeakEventArgs0 beginDragEvent;
  bool havePress = false;
  bool beganDrag = false;
  bool isMouseDown = false;
  glm::vec2 startPos{0.0f};
  glm::vec2 offset{0.0f};
  int cachePixelDragThreshold = 0;
  bool savedPixelDragThreshold = false;
};

}  // namespace CoreGame
