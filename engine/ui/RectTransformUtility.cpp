/*
 * Converts between world, screen and a rectangle's local space, for hit tests and clip bounds. A
 * hit test casts a ray through the screen point, meets the rectangle's plane and moves the hit
 * into local space, with a failure passed up as false. A null camera means world x and y serve
 * directly as screen coordinates.
 */
#include "engine/ui/RectTransformUtility.h"

#include <algorithm>
#include <cmath>

namespace Engine {

glm::vec2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, const glm::vec3& world) {
  if (camera == nullptr)
    return {world.x, world.y};
  return glm::vec2(camera->WorldToScreenPoint(world));
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect,
                                                              const glm::vec2& screen,
                                                              const Camera* camera,
                                                              glm::vec3& world) {
  world = glm::vec3(0.0f);
  // Without a camera the ray runs along +z from depth 0: an unrotated rectangle at z 5 gives denom
  // -1 and t = -5 / -1 = 5.
  const Ray ray = camera != nullptr ? camera->ScreenPointToRay(screen)
                                    : Ray({screen, 0.0f}, {0.0f, 0.0f, 1.0f});
  const glm::vec3 normal = rect.Rotation() * glm::vec3(0.0f, 0.0f, -1.0f);
  const float denom = glm::dot(ray.direction, normal);
  // A plane seen edge-on has no single hit point, and dividing by a denom near 0 would blow up t.
  if (std::fabs(denom) < 1e-6f)
    return false;
  const float t = glm::dot(rect.Position() - ray.origin, normal) / denom;
  // Only a camera rejects hits behind the ray's origin; without one, a rectangle at z -5 is still
  // hit, with t = -5.
  if (camera != nullptr && t < 0.0f)
    return false;
  world = ray.GetPoint(t);
  return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect,
                                                              const glm::vec2& screen,
                                                              const Camera* camera,
                                                              glm::vec2& local) {
  local = glm::vec2(0.0f);
  glm::vec3 world;
  if (!ScreenPointToWorldPointInRectangle(rect, screen, camera, world))
    return false;
  local = glm::vec2(rect.InverseTransformPoint(world));
  return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect,
                                                        const glm::vec2& screen,
                                                        const Camera* camera) {
  glm::vec2 local;
  if (!ScreenPointToLocalPointInRectangle(rect, screen, camera, local))
    return false;
  const Rect r = rect.GetRect();
  return local.x >= r.x && local.x <= r.x + r.width && local.y >= r.y && local.y <= r.y + r.height;
}

ClipRect RectTransformUtility::ScreenBounds(const RectTransform& rect, const Camera* camera) {
  // Starts inside out so that the first corner sets all four sides; a square of side 100 turned by
  // 45 degrees gets bounds about 141 wide.
  ClipRect b{1e30f, 1e30f, -1e30f, -1e30f};
  for (const glm::vec3& c : rect.GetWorldCorners()) {
    const glm::vec2 s = WorldToScreenPoint(camera, c);
    b.x0 = std::min(b.x0, s.x);
    b.y0 = std::min(b.y0, s.y);
    b.x1 = std::max(b.x1, s.x);
    b.y1 = std::max(b.y1, s.y);
  }
  return b;
}

}  // namespace Engine
