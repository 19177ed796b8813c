#pragma once
// UI_FillImagesAnimation: images that fill one after another (each to 1
// over its time, after its delay, with its ease). Play restarts from empty
// fills unless already playing; Stop kills the running tweens where they
// are, without completing them. Main thread only.
#include <vector>

#include "core/components/GameBehaviour.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Image.h"

namespace CoreGame {

struct FillRateAnimInfo {
  Engine::Ref<Engine::Image> Image;
  float AnimTime = 0.0f;
  float Delay = 0.0f;
  Engine::Ease Ease = Engine::Ease::Linear;
};

class UI_FillImagesAnimation : public GameBehaviour {
 public:
  ~UI_FillImagesAnimation() override;
  void Describe(Engine::FieldVisitor& visitor) override;

  void Play();
  void Stop();
  void Reset();
  bool isPlaying() const { return playing; }

  std::vector<FillRateAnimInfo> animInfo;

 protected:
  void OnConstructed() override;

 private:
  void StartEntry(size_t index);

  bool playing = false;
  std::vector<Engine::TweenRef<Engine::Tweens::FloatTween>> tweens;
};

}  // namespace CoreGame
