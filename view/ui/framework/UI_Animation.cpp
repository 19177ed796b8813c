/*
 * Guards play, stop and complete with one playing flag, while subclasses supply the motion through
 * the virtual hooks.
 */
#include "view/ui/framework/UI_Animation.h"

namespace CoreGame {

UI_Animation::~UI_Animation() = default;

void UI_Animation::Play() {
  if (isPlaying.Value())
    return;
  Reset();
  OnPlay();
  isPlaying.SetValue(true);
}

void UI_Animation::Stop() {
  if (!isPlaying.Value())
    return;
  OnStop();
  isPlaying.SetValue(false);
}

// Stops first, so a listener may call Play again.
void UI_Animation::Complete() {
  Stop();
  onComplete.Invoke();
}

}  // namespace CoreGame
