/*
 * Moves a fade value each frame towards on or off and notifies listeners when a fade-out finishes.
 * SetHighlighted just flips flags, and OnFrameUpdate acts on them. Switching back on mid-fade
 * continues from the current value and drops the pending notification.
 */
#include "engine/effects/HighlightEffect.h"

#include <algorithm>

#include "engine/platform/Clock.h"
#include "engine/scene/LifeToken.h"

namespace Engine {

HighlightEffect::HighlightEffect() {
  SetReceivesFrameUpdate(true);
}

void HighlightEffect::SetHighlighted(bool on) {
  if (on == highlighted_)
    return;
  highlighted_ = on;
  fadingOut_ = !on;
}

int HighlightEffect::AddHighlightEndListener(EndListener listener) {
  const int id = nextId_++;
  listeners_.emplace_back(id, std::move(listener));
  return id;
}

void HighlightEffect::RemoveHighlightEndListener(int id) {
  std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

void HighlightEffect::OnFrameUpdate() {
  const float dt = Time::DeltaTime();
  if (highlighted_) {
    const float in = profile_.fadeInDuration;
    // With a 0.25 s fade and 0.1 s frames this gives 0.4, 0.8, then 1.2, which is clamped to 1.
    fade_ = in <= 0.0f ? 1.0f : fade_ + dt / in;
    if (fade_ >= 1.0f - 1e-5f)
      fade_ = 1.0f;
    return;
  }
  if (!fadingOut_)
    return;
  const float out = profile_.fadeOutDuration;
  fade_ = out <= 0.0f ? 0.0f : fade_ - dt / out;
  // Steps of the fade time add up to it only within rounding.
  if (fade_ > 1e-5f)
    return;
  fade_ = 0.0f;
  fadingOut_ = false;
  const auto listeners = listeners_;
  // Taken before the calls, since a listener may destroy this component and its members must not
  // be touched afterwards.
  const auto alive = GetLifeToken().State();
  SceneObject& object = GetSceneObject();
  for (const auto& [id, listener] : listeners) {
    if (!alive->alive)
      break;
    listener(object);
  }
}

}  // namespace Engine
