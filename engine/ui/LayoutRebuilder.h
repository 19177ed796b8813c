#pragma once
// LayoutRebuilder and CanvasUpdateRegistry: when layouts are computed.
//
// ForceRebuildLayoutImmediate(rect) lays out the subtree at once, in four
// walks over active objects: horizontal inputs (children first), horizontal
// controllers (parents first, self controllers before the others), then the
// same two for the vertical axis, so heights may depend on widths.
//
// MarkLayoutForRebuild(rect) queues the rebuild with the current registry:
// the root of the rebuild is the topmost ancestor chain of layout groups
// above the rect (a child's change re-lays its group). The Runtime serves the
// queue once per frame, before drawing (CanvasUpdateRegistry::PerformUpdate:
// root canvases take the screen size and scale, then queued rebuilds run,
// shallowest root first, each once). A root destroyed meanwhile is skipped;
// marks made during the rebuilds wait for the next frame. Without a
// registry (a bare SceneManager in a test) marks are dropped: use the
// immediate form. Steady frames allocate nothing. Main thread only.
#include <memory>
#include <utility>
#include <vector>

#include "engine/scene/LifeToken.h"

namespace Engine {

class Canvas;
class RectTransform;

class LayoutRebuilder {
 public:
  static void ForceRebuildLayoutImmediate(RectTransform& rect);
  static void MarkLayoutForRebuild(RectTransform& rect);
};

class CanvasUpdateRegistry {
 public:
  CanvasUpdateRegistry();
  ~CanvasUpdateRegistry();
  CanvasUpdateRegistry(const CanvasUpdateRegistry&) = delete;
  CanvasUpdateRegistry& operator=(const CanvasUpdateRegistry&) = delete;

  // The registry of the current Runtime, or null.
  static CanvasUpdateRegistry* Current();

  void RegisterCanvas(Canvas& canvas);
  void UnregisterCanvas(Canvas& canvas);
  // Enabled canvases in the order they were enabled.
  const std::vector<Canvas*>& Canvases() const { return canvases_; }

  void QueueLayoutRebuild(RectTransform& root);
  // Serves a queued rebuild of `root` now, for a reader that measures
  // before the frame's pass; false when none was queued.
  bool RebuildNowIfQueued(RectTransform& root);
  size_t PendingRebuildCount() const { return queue_.size(); }
  void PerformUpdate();

 private:
  using Entry = std::pair<RectTransform*, std::shared_ptr<const LifeState>>;
  std::vector<Canvas*> canvases_;
  std::vector<Entry> queue_;
  std::vector<Entry> working_;
};

}  // namespace Engine
