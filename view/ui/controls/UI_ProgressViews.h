#pragma once
// Progress displays.
//
// UI_TwinProgressBar: a front bar for the value and a back bar for the
// previous one. A gain grows the front bar over increaseTime (full scale)
// with the back bar following; a loss drops the front bar at once and lets
// the back bar shrink over decreaseTime, showing what was lost. The mask's
// fill is 1 - front fill. UpdateProgress with a maximum of 0 does nothing.
//
// UI_ProgressView: a bar filled from minFill to maxFill and a label of
// progressText applied to progress and maximum; a maximum of 0 counts as
// no progress (fill minFill). UI_ProgressBar: a plain filled image.
// Main thread only.
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "view/ui/framework/UI_Widget.h"

namespace CoreGame {

class UI_TwinProgressBar : public UI_Widget {
 public:
  static constexpr float cProgressDelta = 0.001f;

  ~UI_TwinProgressBar() override { MarkDestroyed(); }
  void Describe(Engine::FieldVisitor& visitor) override;

  void UpdateProgress(int currentValue, int prevValue, uint32_t maxValue);
  float ProgressValue() const { return progressValue; }
  // One frame of convergence (the frame update calls it while active).
  void Tick(float deltaTime);

  Engine::Ref<Engine::Image> realProgress;
  Engine::Ref<Engine::Image> prevProgress;
  Engine::Ref<Engine::Image> prevProgressMask;
  float increaseTime = 10.0f;
  float decreaseTime = 10.0f;

 protected:
  void OnConstructed() override;
  void OnUpdate() override;

 private:
  void SetReal(float fill);

  float progressValue = 0.0f;
};

class UI_ProgressView : public UI_Behaviour {
 public:
  ~UI_ProgressView() override { MarkDestroyed(); }
  void Describe(Engine::FieldVisitor& visitor) override;

  void SetProgressTextFormat(std::string format) { progressText = std::move(format); }
  void UpdateData(int progress, int maxProgress);
  void UpdateData(uint32_t progress, uint32_t maxProgress);
  void UpdateData(float progress, float maxProgress);
  void UpdateBar(float progressPercent);
  void UpdateLabel(const std::string& progressUiText);

  Engine::Ref<Engine::Image> progressBar;
  float minFill = 0.0f;
  float maxFill = 1.0f;
  Engine::Ref<Engine::TextLabel> progressLabel;
  std::string progressText = "{0}/{1}";
};

class UI_ProgressBar : public Engine::Component {
 public:
  void Describe(Engine::FieldVisitor& visitor) override;
  void UpdateProgressBarValue(float percent);

  Engine::Ref<Engine::Image> image;
};

}  // namespace CoreGame
