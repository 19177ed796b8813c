/*
 * Plays the entries of animInfo as a chain: a finished tween starts the entry after it, and
 * stepping past the last one goes through Stop, which lowers the playing flag and empties the
 * tween list. The flag guards the chain, so a completion that arrives after Stop starts nothing.
 */
#include "view/ui/controls/UI_FillImagesAnimation.h"

#include "core/events/WeakRef.h"
#include "engine/scene/FieldVisitor.h"

namespace CoreGame {

UI_FillImagesAnimation::~UI_FillImagesAnimation() {
  MarkDestroyed();
  for (auto& t : tweens)
    if (auto* tween = t.Get())
      tween->Kill();
}

void UI_FillImagesAnimation::Describe(Engine::FieldVisitor& visitor) {
  GameBehaviour::Describe(visitor);
}

void UI_FillImagesAnimation::OnConstructed() {
  GameBehaviour::OnConstructed();
  Reset();
}

void UI_FillImagesAnimation::Reset() {
  for (const FillRateAnimInfo& info : animInfo)
    if (Engine::Image* image = info.Image.Get())
      image->SetFillAmount(0.0f);
}

void UI_FillImagesAnimation::Play() {
  if (playing)
    return;
  Reset();
  playing = true;
  StartEntry(0);
}

void UI_FillImagesAnimation::StartEntry(size_t index) {
  if (index >= animInfo.size()) {
    Stop();
    return;
  }
  const FillRateAnimInfo& info = animInfo[index];
  Engine::Image* image = info.Image.Get();
  auto next = [self = WeakRef<UI_FillImagesAnimation>(this), index] {
    if (UI_FillImagesAnimation* a = self.Target())
      if (a->playing)
        a->StartEntry(index + 1);
  };
  // An entry without an image is skipped at once, its delay and time included, and the chain goes
  // on.
  if (image == nullptr) {
    next();
    return;
  }
  auto tween = Engine::Tweens::To<float>([image] { return image->FillAmount(); },
                                         [image](const float& v) { image->SetFillAmount(v); }, 1.0f,
                                         info.AnimTime);
  if (auto* t = tween.Get()) {
    t->SetEase(info.Ease);
    t->SetDelay(info.Delay);
    t->OnComplete(next);
  }
  tweens.push_back(tween);
}

void UI_FillImagesAnimation::Stop() {
  if (!playing)
    return;
  playing = false;
  // The list is emptied and playing is already false before the kills, so code reached from a Kill
  // sees a stopped animation.
  auto running = std::move(tweens);
  tweens.clear();
  for (auto& t : running)
    if (auto* tween = t.Get())
      tween->Kill();
}

}  // namespace CoreGame
