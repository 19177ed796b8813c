/*
 * Finds a screen point where a touch would really reach a tagged element, a UI object or a world
 * object, and plays touches there. The point searches run no frame and answer with a TapResult;
 * Tap and Press hand a failed one straight back, so a search that found nothing leaves the input
 * queue and the client untouched. Events go through Push into the runtime's input, and Frames
 * steps the client so that they are taken. The only state kept between calls is finger_: Press
 * sets it, MoveTo updates it and Release clears it, while a Tap is complete in itself.
 */
#include "app/client/TapDriver.h"

#include <cstdio>
#include <limits>
#include <vector>

#include "app/client/ClientApp.h"
#include "core/components/GameTagsManager.h"
#include "core/view/CameraManager.h"
#include "engine/input/EventSystem.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectTransformUtility.h"
#include "view/world/environment/V_ConstantStorage.h"

namespace CoreGame::App {

namespace {

std::string Where(glm::vec2 at) {
  char text[64];
  std::snprintf(text, sizeof text, "(%.1f, %.1f)", static_cast<double>(at.x),
                static_cast<double>(at.y));
  return text;
}

TapResult Failed(std::string error) {
  TapResult result;
  result.error = std::move(error);
  return result;
}

// The lower bounds are inclusive and the upper ones exclusive: on a 1080 wide screen x = 1079.9 is
// on it and x = 1080.0 is off.
bool OnScreen(glm::vec2 at) {
  return at.x >= 0.0f && at.y >= 0.0f && at.x < static_cast<float>(Engine::Screen::Width()) &&
         at.y < static_cast<float>(Engine::Screen::Height());
}

// The topmost UI graphic's object under a screen point, or null.
Engine::SceneObject* TopUiAt(glm::vec2 at) {
  // Null stands both for no event system and for nothing hit. PointOfWorldObject reads it as an
  // uncovered point, PointOfUi as a tap that meets nothing.
  Engine::EventSystem* events = Engine::EventSystem::Current();
  if (events == nullptr)
    return nullptr;
  // Not per frame: a tap's search.
  std::vector<Engine::RaycastResult> hits;
  events->RaycastAll(at, hits);
  return hits.empty() ? nullptr : hits.front().gameObject;
}

// Takes the first enabled collider on the interaction layer, wherever it stands in the list; one
// on another layer is only remembered as a fallback. Null when no enabled collider is found.
const Engine::Collider* TapColliderOf(const Engine::SceneObject& object) {
  std::vector<Engine::Collider*> colliders;
  object.GetComponentsInChildren(colliders);
  const Engine::Collider* first = nullptr;
  for (const Engine::Collider* c : colliders) {
    if (!c->IsActiveAndEnabled())
      continue;
    if (c->GetSceneObject().Layer() == V_ConstantStorage::cUnitsInteractionLayerId())
      return c;
    if (first == nullptr)
      first = c;
  }
  return first;
}

}  // namespace

TapResult TapDriver::PointOfTag(std::string_view tag) const {
  GameTagsManager* tags = GameTagsManager::ExistingInstance();
  Engine::SceneObject* element = tags != nullptr ? tags->TryFindEntity(tag) : nullptr;
  if (element == nullptr)
    return Failed("no active UI element has the tag \"" + std::string(tag) + "\"");
  TapResult point = PointOfUi(*element);
  if (!point)
    point.error = "\"" + std::string(tag) + "\": " + point.error;
  return point;
}

TapResult TapDriver::PointOfUi(const Engine::SceneObject& element) const {
  const std::string name = "UI object \"" + element.Name() + "\"";
  if (!element.ActiveInHierarchy())
    return Failed(name + " is not active");
  const Engine::RectTransform* rect = element.GetRectTransform();
  if (rect == nullptr)
    return Failed(name + " has no rectangle");
  // A widget that is showing or hiding takes no touch yet.
  if (!Engine::CanvasGroup::EffectiveInteractable(element))
    return Failed(name + " is not interactable");
  auto* canvas = element.GetComponentInParent<Engine::Canvas>();
  if (canvas == nullptr)
    return Failed(name + " lies on no canvas");
  // Points are interpolated along the rectangle's own edges, u from corner 0 to corner 3 and v
  // from corner 0 to corner 1, so a rotated or scaled element is still probed inside its shape. u
  // = v = 0.5 is the middle.
  const auto corners = rect->GetWorldCorners();
  Engine::Camera* camera = canvas->EventCamera();
  const auto screenAt = [&](float u, float v) {
    const glm::vec3 world =
        corners[0] + (corners[1] - corners[0]) * v + (corners[3] - corners[0]) * u;
    return Engine::RectTransformUtility::WorldToScreenPoint(camera, world);
  };
  TapResult result;
  result.at = screenAt(0.5f, 0.5f);
  if (!OnScreen(result.at))
    return Failed(name + " is off the screen at " + Where(result.at));
  const Engine::SceneObject* top = TopUiAt(result.at);
  if (top != nullptr && top->IsChildOf(element)) {
    result.ok = true;
    return result;
  }
  // Its middle is covered (a neighbour's bubble, say): a finger takes a
  // part of it that shows.
  for (const float v : {0.5f, 0.3f, 0.7f, 0.15f, 0.85f})
    for (const float u : {0.5f, 0.3f, 0.7f, 0.15f, 0.85f}) {
      // Up to 25 points are tried, row by row, starting again with the middle and staying between
      // 15% and 85% of each side. The screen test comes first, so no raycast is spent on a point
      // outside.
      const glm::vec2 at = screenAt(u, v);
      const Engine::SceneObject* there = OnScreen(at) ? TopUiAt(at) : nullptr;
      if (there != nullptr && there->IsChildOf(element)) {
        result.at = at;
        result.ok = true;
        return result;
      }
    }
  // Both errors describe the middle, not the last grid point tried, because result.at changes only
  // on success.
  if (top == nullptr)
    return Failed("a tap at " + Where(result.at) + " on " + name + " meets no UI graphic");
  return Failed("a tap at " + Where(result.at) + " on " + name + " lands on \"" + top->Name() +
                "\"");
}

TapResult TapDriver::PointOfWorldObject(const Engine::SceneObject& object) const {
  const std::string name = "world object \"" + object.Name() + "\"";
  if (!object.ActiveInHierarchy())
    return Failed(name + " is not active");
  if (!CameraManager::IsAlive())
    return Failed(name + ": no main camera looks at the world");
  const Engine::Collider* collider = TapColliderOf(object);
  if (collider == nullptr)
    return Failed(name + " has no tap collider");
  const Engine::Camera& camera = CameraManager::Instance().MainCamera();
  const Engine::Bounds bounds = collider->WorldBounds();
  const glm::vec3 screen = camera.WorldToScreenPoint(bounds.center);
  TapResult result;
  result.at = {screen.x, screen.y};
  // The depth has to be tested as well: a point behind the camera can still project to coordinates
  // inside the screen.
  if (screen.z <= 0.0f || !OnScreen(result.at))
    return Failed(name + " is off the screen at " + Where(result.at));
  const Engine::SceneObject* top = TopUiAt(result.at);
  if (top == nullptr) {
    result.ok = true;
    return result;
  }
  // Its middle is covered (a customer's bubble, say): a finger takes a part
  // of it that shows and that a ray from there meets.
  for (const float u : {0.0f, -0.3f, 0.3f, -0.6f, 0.6f})
    for (const float w : {0.0f, -0.3f, 0.3f, -0.6f, 0.6f}) {
      // The extents are half sizes, so with an x extent of 2, u = -0.3 lies 0.6 units to the left
      // of the centre. The zero keeps the point at middle height.
      const glm::vec3 part =
          camera.WorldToScreenPoint(bounds.center + bounds.extents * glm::vec3(u, 0.0f, w));
      const glm::vec2 at{part.x, part.y};
      Engine::RaycastHit hit;
      // The bounds are a box around the collider, so a point inside them can still miss the shape
      // itself; the ray against this very collider rules that out.
      if (part.z > 0.0f && OnScreen(at) && TopUiAt(at) == nullptr &&
          collider->Raycast(camera.ScreenPointToRay(at), std::numeric_limits<float>::max(), hit)) {
        result.at = at;
        result.ok = true;
        return result;
      }
    }
  return Failed("a tap at " + Where(result.at) + " on " + name + " lands on UI \"" + top->Name() +
                "\"");
}

void TapDriver::Push(Engine::PointerEvent::Kind kind, glm::vec2 at) {
  client_.Runtime().Events().GetInput().PushPointer({kind, 0, at, {}, 0});
}

void TapDriver::Frames(int count) {
  for (int i = 0; i < count; ++i)
    client_.Step();
}

TapResult TapDriver::Tap(TapResult point, int framesAfter) {
  if (!point)
    return point;
  // Down and up go into separate frames, so the client sees the finger held for one frame. With
  // the default framesAfter of 2 a tap costs three frames; with 0 the up is still queued on return
  // and the next step takes it.
  Push(Engine::PointerEvent::Kind::Down, point.at);
  Frames(1);
  Push(Engine::PointerEvent::Kind::Up, point.at);
  Frames(framesAfter);
  return point;
}

// Unlike the other taps, this checks neither the screen's edges nor what lies under the point: ok
// only means that the events were pushed.
TapResult TapDriver::TapAt(glm::vec2 at, int framesAfter) {
  TapResult point;
  point.ok = true;
  point.at = at;
  return Tap(point, framesAfter);
}

TapResult TapDriver::TapTag(std::string_view tag, int framesAfter) {
  return Tap(PointOfTag(tag), framesAfter);
}

TapResult TapDriver::TapUi(const Engine::SceneObject& element, int framesAfter) {
  return Tap(PointOfUi(element), framesAfter);
}

TapResult TapDriver::TapWorldObject(const Engine::SceneObject& object, int framesAfter) {
  return Tap(PointOfWorldObject(object), framesAfter);
}

TapResult TapDriver::Press(TapResult point) {
  if (!point)
    return point;
  // A second press is refused before anything is pushed, and finger_ keeps its place, so the first
  // press can still be moved and released.
  if (finger_)
    return Failed("a press at " + Where(point.at) + " while the finger is down at " +
                  Where(*finger_));
  Push(Engine::PointerEvent::Kind::Down, point.at);
  finger_ = point.at;
  Frames(1);
  return point;
}

TapResult TapDriver::PressAt(glm::vec2 at) {
  TapResult point;
  point.ok = true;
  point.at = at;
  return Press(point);
}

TapResult TapDriver::PressTag(std::string_view tag) {
  return Press(PointOfTag(tag));
}

TapResult TapDriver::PressWorldObject(const Engine::SceneObject& object) {
  return Press(PointOfWorldObject(object));
}

// With no finger down the move is still pushed and a frame still runs, but finger_ stays empty, so
// a later Release does nothing.
void TapDriver::MoveTo(glm::vec2 at) {
  Push(Engine::PointerEvent::Kind::Move, at);
  if (finger_)
    finger_ = at;
  Frames(1);
}

void TapDriver::Release() {
  if (!finger_)
    return;
  // The up goes where the finger was last pressed or moved to, so a drag ends at its last MoveTo.
  // finger_ is read here and must be reset only afterwards.
  Push(Engine::PointerEvent::Kind::Up, *finger_);
  finger_.reset();
  Frames(1);
}

}  // namespace CoreGame::App
