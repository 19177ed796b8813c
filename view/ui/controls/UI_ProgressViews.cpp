/*
 * Turns progress numbers into image fill amounts for three independent widgets. In the twin bar,
 * UpdateProgress stores a target and Tick, run each frame while the widget is active, moves the
 * images towards it; the images' own fill amounts are the animation state. The progress view does
 * not animate: its UpdateData overloads end in the float one, which writes bar and label in the
 * same call.
 */
#include "view/ui/controls/UI_ProgressViews.h"

#include <algorithm>
#include <cmath>

#include "core/text/CompositeFormatter.h"
#include "engine/platform/Clock.h"
#include "engine/scene/FieldVisitor.h"

namespace CoreGame {

void UI_TwinProgressBar::Describe(Engine::FieldVisitor& visitor) {
  UI_Widget::Describe(visitor);
  visitor.Field("realProgress", realProgress);
  visitor.Field("prevProgress", prevProgress);
  visitor.Field("prevProgressMask", prevProgressMask);
  visitor.Field("increaseTime", increaseTime);
  visitor.Field("decreaseTime", decreaseTime);
}

void UI_TwinProgressBar::OnConstructed() {
  UI_Widget::OnConstructed();
  if (Engine::Image* real = realProgress.Get())
    real->SetFillAmount(0.0f);
  if (Engine::Image* prev = prevProgress.Get())
    prev->SetFillAmount(0.0f);
  if (Engine::Image* mask = prevProgressMask.Get())
    mask->SetFillAmount(1.0f);
}

// Moves front bar and mask together so that they stay complementary: a fill of 0.3 gives a mask of
// 0.7. Changing the front fill elsewhere would break that.
void UI_TwinProgressBar::SetReal(float fill) {
  if (Engine::Image* real = realProgress.Get())
    real->SetFillAmount(fill);
  if (Engine::Image* mask = prevProgressMask.Get())
    mask->SetFillAmount(std::clamp(1.0f - fill, 0.0f, 1.0f));
}

void UI_TwinProgressBar::UpdateProgress(int currentValue, int prevValue, uint32_t maxValue) {
  if (maxValue == 0)
    return;
  const float ratio = static_cast<float>(currentValue) / static_cast<float>(maxValue);
  // Rounds to thousandths, the same step as cProgressDelta: 1 of 3 becomes 0.333. The clamp makes
  // 5 of 4 a full bar and a negative value an empty one.
  progressValue = std::clamp(std::round(ratio * 1000.0f) / 1000.0f, 0.0f, 1.0f);
  // An unchanged value also lands at once; only a gain is left for Tick to grow. prevValue just
  // picks the case: the back bar starts from wherever its fill stands.
  if (prevValue >= currentValue)
    SetReal(progressValue);
}

void UI_TwinProgressBar::OnUpdate() {
  UI_Widget::OnUpdate();
  if (IsActive().Value())
    Tick(Engine::Time::DeltaTime());
}

void UI_TwinProgressBar::Tick(float deltaTime) {
  Engine::Image* real = realProgress.Get();
  if (real == nullptr)
    return;
  float fill = real->FillAmount();
  // With increaseTime 10 a frame of 0.02 s adds 0.002; min stops the step from passing the target.
  if (progressValue - fill > cProgressDelta) {
    fill = std::min(progressValue, fill + deltaTime / increaseTime);
    SetReal(fill);
  }
  Engine::Image* prev = prevProgress.Get();
  if (prev == nullptr)
    return;
  const float back = prev->FillAmount();
  if (std::fabs(back - fill) > cProgressDelta) {
    // After a loss from 0.8 to 0.5 the back bar needs 3 s at decreaseTime 10. When it lies below
    // the front bar it jumps level instead.
    if (back > fill)
      prev->SetFillAmount(std::max(fill, back - deltaTime / decreaseTime));
    else
      prev->SetFillAmount(fill);
  }
}

void UI_ProgressView::Describe(Engine::FieldVisitor& visitor) {
  UI_Behaviour::Describe(visitor);
  visitor.Field("progressBar", progressBar);
  visitor.Field("minFill", minFill);
  visitor.Field("maxFill", maxFill);
  visitor.Field("progressLabel", progressLabel);
  visitor.Field("progressText", progressText);
}

void UI_ProgressView::UpdateData(int progress, int maxProgress) {
  UpdateData(static_cast<float>(progress), static_cast<float>(maxProgress));
}

void UI_ProgressView::UpdateData(uint32_t progress, uint32_t maxProgress) {
  UpdateData(static_cast<float>(progress), static_cast<float>(maxProgress));
}

void UI_ProgressView::UpdateData(float progress, float maxProgress) {
  // No maximum: nothing done yet, rather than a division by zero.
  const float ratio = maxProgress > 0.0f ? std::clamp(progress / maxProgress, 0.0f, 1.0f) : 0.0f;
  UpdateBar(ratio);
  // The label gets the unclamped numbers: 12 of 10 shows a full bar, but 12 still reaches the
  // text.
  UpdateLabel(CompositeFormatter::Format(progressText, {progress, maxProgress}));
}

void UI_ProgressView::UpdateBar(float progressPercent) {
  // Maps 0..1 onto the usable part of the image: with minFill 0.1 and maxFill 0.9, 0.25 gives 0.3.
  // Direct callers must clamp for themselves.
  if (Engine::Image* bar = progressBar.Get())
    bar->SetFillAmount(minFill + (maxFill - minFill) * progressPercent);
}

void UI_ProgressView::UpdateLabel(const std::string& progressUiText) {
  if (Engine::TextLabel* label = progressLabel.Get())
    label->SetText(progressUiText);
}

void UI_ProgressBar::Describe(Engine::FieldVisitor& visitor) {
  Engine::Component::Describe(visitor);
  visitor.Field("image", image);
}

void UI_ProgressBar::UpdateProgressBarValue(float percent) {
  if (Engine::Image* i = image.Get())
    i->SetFillAmount(percent);
}

}  // namespace CoreGame
