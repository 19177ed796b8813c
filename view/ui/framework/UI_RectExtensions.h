#pragma once
// UI_RectExtensions: whether a UI rectangle is on screen as a camera sees it.
// A corner counts when its screen point lies in [0, width) x [0, height)
// pixels, so a corner exactly on the right or top edge is off screen.
namespace Engine {
class Camera;
class RectTransform;
}  // namespace Engine

namespace CoreGame {

class UI_RectExtensions {
 public:
  UI_RectExtensions() = delete;

  static int CountCornersVisibleFrom(const Engine::RectTransform& rect,
                                     const Engine::Camera* camera);
  static bool IsFullyVisibleFrom(const Engine::RectTransform& rect, const Engine::Camera* camera) {
    return CountCornersVisibleFrom(rect, camera) == 4;
  }
  static bool IsVisibleFrom(const Engine::RectTransform& rect, const Engine::Camera* camera) {
    return CountCornersVisibleFrom(rect, camera) > 0;
  }
};

}  // namespace CoreGame
