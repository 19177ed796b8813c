/*
 * Drives track 0 of a skeleton graphic through a queue of names and an idle fallback. Each start
 * goes through Set, which also raises the change event; the graphic's completions come back to
 * OnTrackComplete, which picks what follows.
 */
#include "view/ui/controls/UI_SpineVisualController.h"

#include "core/events/WeakRef.h"

namespace CoreGame {

void UI_SpineVisualController::SetGraphic(IUI_SkeletonGraphic* newGraphic) {
  // The former graphic is released first, so its completions no longer advance this controller's
  // queue.
  if (graphic != nullptr)
    graphic->SetCompleteListener({});
  graphic = newGraphic;
  if (graphic != nullptr)
    graphic->SetCompleteListener(
        [self = WeakRef<UI_SpineVisualController>(this)](std::string_view, bool loop) {
          if (UI_SpineVisualController* c = self.Target())
            c->OnTrackComplete(loop);
        });
}

void UI_SpineVisualController::Set(const std::string& name, bool loop) {
  if (graphic != nullptr)
    graphic->SetAnimation(0, name, loop);
  // Raised even without a graphic.
  onAnimChange.Invoke(name);
}

void UI_SpineVisualController::PlayAnimation(const std::string& animName, bool setAsIdle) {
  // A direct play drops whatever was still queued.
  animationQueue.clear();
  if (setAsIdle)
    idleAnimation = animName;
  Set(animName, setAsIdle);
}

void UI_SpineVisualController::PlayAnimationQueue(const std::vector<std::string>& animNames,
                                                  bool setLastAsIdle) {
  animationQueue.assign(animNames.begin(), animNames.end());
  if (animationQueue.empty())
    return;
  if (setLastAsIdle)
    idleAnimation = animationQueue.back();
  const bool only = animationQueue.size() == 1;
  // Copied, since pop_front destroys the string before Set uses it.
  const std::string first = animationQueue.front();
  animationQueue.pop_front();
  Set(first, only);
}

void UI_SpineVisualController::OnTrackComplete(bool loop) {
  // A looping entry completes on every pass; reacting would restart it each time.
  if (loop)
    return;
  if (!animationQueue.empty()) {
    const std::string next = animationQueue.front();
    animationQueue.pop_front();
    Set(next, false);
    return;
  }
  if (!idleAnimation.empty())
    Set(idleAnimation, true);
  else if (graphic != nullptr)
    Set(graphic->StartingAnimation(), true);
}

}  // namespace CoreGame
