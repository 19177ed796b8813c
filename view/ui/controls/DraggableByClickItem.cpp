/*
 * Turns pointer callbacks into a press, drag and drop sequence that moves one object and clicks
 * the buttons beside this component. OnPointerDown records the press and measures the offset in
 * screen space, OnDrag moves the object with it, and OnPointerUp clicks and then ends the press
 * through StopPress. They share the press flags, the offset and the cached drag threshold, which
 * belongs to the event system rather than to this item.
 */
#include "view/ui/controls/DraggableByClickItem.h"

#include <vector>

#include "core/view/CameraManager.h"
#include "engine/input/EventSystem.h"
#include "engine/render/Camera.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "view/world/ui/IUI_Manager.h"

namespace CoreGame {

namespace {

// The action is a plain function pointer, which takes captureless lambdas only, so callers pass
// their state through context.
void ForEachButton(const Engine::SceneObject& object,
                   void (*action)(Engine::Button&, void*),
                   void* context) {
  for (size_t i = 0; i < object.ComponentCount(); ++i)
    if (auto* button = dynamic_cast<Engine::Button*>(&object.ComponentAt(i)))
      action(*button, context);
}

// The UI camera's screen point of a world position, as the UI manager
// measures it; without a UI camera the position's own x and y.
glm::vec2 ToScreen(const glm::vec3& world) {
  const Engine::Camera* camera =
      CameraManager::IsAlive() ? CameraManager::Instance().UiCamera() : nullptr;
  const glm::vec3 screen = camera != nullptr ? camera->WorldToScreenPoint(world) : world;
  return {screen.x, screen.y};
}

glm::vec3 ToWorld(glm::vec2 screen) {
  IUI_Manager* ui = IUI_Manager::Instance();
  return ui != nullptr ? ui->ScreenToUIPosition(glm::vec3(screen, 0.0f)) : glm::vec3(screen, 0.0f);
}

}  // namespace

DraggableByClickItem::~DraggableByClickItem() {
  // A press cut short by destruction still gives the threshold back.
  if (savedPixelDragThreshold)
    if (Engine::EventSystem* events = Engine::EventSystem::Current())
      events->SetPixelDragThreshold(cachePixelDragThreshold);
}

void DraggableByClickItem::Describe(Engine::FieldVisitor& visitor) {
  UI_Behaviour::Describe(visitor);
  visitor.Field("draggableObject", draggableObject);
  visitor.Field("useDragOffset", useDragOffset);
}

void DraggableByClickItem::OnConstructed() {
  UI_Behaviour::OnConstructed();
  ForEachButton(
      GetSceneObject(), [](Engine::Button& b, void*) { b.SetEnabled(false); }, nullptr);
}

void DraggableByClickItem::SetValue(Engine::Transform* draggable, bool dragOffset) {
  draggableObject.Set(draggable);
  useDragOffset = dragOffset;
}

void DraggableByClickItem::OnPointerDown(Engine::PointerEventData& eventData) {
  isMouseDown = true;
  havePress = true;
  beganDrag = false;
  startPos = eventData.position;
  SetOffset(eventData.position);
  if (Engine::EventSystem* events = Engine::EventSystem::Current()) {
    // A second press before the release would read back the 0 set below; with a threshold of 10,
    // this guard keeps 10 as the value to restore.
    if (!savedPixelDragThreshold) {
      cachePixelDragThreshold = events->PixelDragThreshold();
      savedPixelDragThreshold = true;
    }
    events->SetPixelDragThreshold(0);
  }
  pointerDownEvent.Invoke(eventData);
}

// A finger at (110, 60) and an object at (100, 50) on screen give an offset of (10, 10); a drag to
// (150, 60) then aims at (140, 50). SetValue does not measure again, so replacing the object
// mid-press keeps the old offset.
void DraggableByClickItem::SetOffset(glm::vec2 currentPos) {
  Engine::Transform* target = draggableObject.Get();
  if (useDragOffset && target != nullptr)
    offset = currentPos - ToScreen(target->Position());
  else
    ResetOffset();
}

void DraggableByClickItem::OnDrag(Engine::PointerEventData& eventData) {
  if (draggableObject.Get() == nullptr)
    return;
  // The first drag call of a press only raises the begin event; the object moves from the second
  // call on.
  if (!beganDrag) {
    BeginDrag(eventData);
    return;
  }
  Drag(eventData);
}

void DraggableByClickItem::BeginDrag(const Engine::PointerEventData&) {
  beganDrag = true;
  beginDragEvent.Invoke();
}

void DraggableByClickItem::Drag(const Engine::PointerEventData& eventData) {
  Engine::Transform* target = draggableObject.Get();
  if (target == nullptr)
    return;
  const glm::vec2 aim = useDragOffset ? eventData.position - offset : eventData.position;
  const glm::vec3 world = ToWorld(aim);
  const glm::vec3 was = target->Position();
  // Only x and y follow the finger, so the object keeps its depth.
  target->SetPosition({world.x, world.y, was.z});
  dragEvent.Invoke(eventData);
}

void DraggableByClickItem::OnPointerUp(Engine::PointerEventData& eventData) {
  // A release with no recorded press neither clicks nor drops.
  if (!havePress)
    return;
  // Clicking comes first so that button listeners still see HavePress and BeganDrag as they stood
  // during the press.
  ButtonClick(eventData);
  StopPress(eventData);
}

void DraggableByClickItem::ButtonClick(Engine::PointerEventData& eventData) {
  ForEachButton(
      GetSceneObject(),
      [](Engine::Button& b, void* data) {
        b.SetEnabled(true);
        b.OnPointerClick(*static_cast<Engine::PointerEventData*>(data));
        b.SetEnabled(false);
      },
      &eventData);
}

void DraggableByClickItem::StopPress(const Engine::PointerEventData& eventData) {
  if (savedPixelDragThreshold) {
    if (Engine::EventSystem* events = Engine::EventSystem::Current())
      events->SetPixelDragThreshold(cachePixelDragThreshold);
    savedPixelDragThreshold = false;
  }
  // Listeners run before the flags are cleared, so BeganDrag still tells them whether a drag or a
  // tap has ended.
  dropEvent.Invoke(eventData);
  havePress = false;
  beganDrag = false;
  startPos = glm::vec2(0.0f);
  ResetOffset();
}

}  // namespace CoreGame
