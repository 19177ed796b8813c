#pragma once
// Canvas: the root of a UI tree, or a nested canvas with its own sort order.
//
// Render modes: an overlay canvas is drawn over everything in screen pixels
// (no camera); a camera canvas sits planeDistance in front of its camera and
// fills its view (without a camera it behaves as an overlay); a world canvas
// is placed by its transform like any object.
//
// A root canvas is one with no active canvas above it (enabled or not). A screen
// space root owns its rectangle: each canvas update (CanvasUpdateRegistry)
// sizes it to the screen divided by the scale factor, scales it by the scale
// factor and places it over the screen (or the camera's view), so children
// lay out in reference units. A nested canvas takes its parent's sort order
// unless it overrides sorting.
//
// Enabled canvases are listed with the current registry so the frame finds
// them without a search. Main thread only.
#include <cstdint>

#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Engine {

enum class RenderMode : int32_t { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

class Canvas : public Component {
 public:
  ~Canvas() override;

  RenderMode GetRenderMode() const { return renderMode_; }
  void SetRenderMode(RenderMode mode) { renderMode_ = mode; }
  int SortingOrder() const;  // effective: own when root or overriding, else the parent's
  void SetSortingOrder(int order) { sortingOrder_ = order; }
  int OwnSortingOrder() const { return sortingOrder_; }
  bool OverrideSorting() const { return overrideSorting_; }
  void SetOverrideSorting(bool on) { overrideSorting_ = on; }
  float ScaleFactor() const;  // a nested canvas reads its root's
  void SetScaleFactor(float scale) { scaleFactor_ = scale > 0.0f ? scale : 1.0f; }
  float PlaneDistance() const { return planeDistance_; }
  void SetPlaneDistance(float d) { planeDistance_ = d; }
  Camera* WorldCamera() const { return worldCamera_.Get(); }
  void SetWorldCamera(Camera* camera) { worldCamera_.Set(camera); }

  bool IsRootCanvas() const { return ParentCanvas() == nullptr; }
  Canvas& RootCanvas();
  // The nearest canvas of an active object above this one, or null.
  Canvas* ParentCanvas() const;
  // The camera that maps screen points onto this canvas: null for overlay
  // (and for a camera canvas without a camera).
  Camera* EventCamera();

  // Sizes and places a screen-space root's rectangle (see above).
  void UpdateRootRect();

  // renderMode, sortingOrder, overrideSorting, scaleFactor, planeDistance, worldCamera
  void Describe(FieldVisitor& visitor) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
  int32_t sortingOrder_ = 0;
  bool overrideSorting_ = false;
  float scaleFactor_ = 1.0f;
  float planeDistance_ = 100.0f;
  Ref<Camera> worldCamera_;
  // The parent canvas as of a count of layout inputs, which the hierarchy,
  // activity, life and components all step (LayoutInputs.h).
  mutable std::uint64_t parentCanvasKey_ = ~std::uint64_t{0};
  mutable Canvas* parentCanvas_ = nullptr;
};

}  // namespace Engine
