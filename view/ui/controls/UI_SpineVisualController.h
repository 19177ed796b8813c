#pragma once
// UI_SpineVisualController: plays named animations on track 0 of a skeleton
// graphic and falls back to an idle one. A queue plays its names once each,
// one per completed non-looping entry; then the idle animation (or, without
// one, the skeleton's starting animation) loops. OnAnimationChange names
// every animation started. Main thread only.
#include <deque>
#include <string>
#include <vector>

#include "core/components/GameBehaviour.h"
#include "core/events/WeakEvent.h"
#include "view/ui/controls/IUI_SkeletonGraphic.h"

namespace CoreGame {

class UI_SpineVisualController : public GameBehaviour {
 public:
  ~UI_SpineVisualController() override { MarkDestroyed(); }

  // The graphic is set before start; the controller listens to its
  // completions from then on.
  void SetGraphic(IUI_SkeletonGraphic* newGraphic);
  IUI_SkeletonGraphic* Graphic() const { return graphic; }

  void PlayAnimation(const std::string& animName, bool setAsIdle);
  void PlayAnimationQueue(const std::vector<std::string>& animNames, bool setLastAsIdle);
  IWeakEventArgs1<std::string>& OnAnimationChange() { return onAnimChange; }
  // The track entry of `animation` completed (the graphic's listener).
  void OnTrackComplete(bool loop);

  std::string idleAnimation;

 private:
  void Set(const std::string& name, bool loop);

  IUI_SkeletonGraphic* graphic = nullptr;
  std::deque<std::string> animationQueue;
  WeakEventArgs1<std::string> onAnimChange;
};

}  // namespace CoreGame
