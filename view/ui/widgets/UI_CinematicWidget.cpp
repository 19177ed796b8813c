/*
 * Moves two bars and fades a background to the values of a mode. A request goes from nextMode
 * through the refusals of TryStartModeSwitching to RunSwitch, which starts the tweens; the end of
 * the fade then writes currentMode and finishes the widget's showing or hiding. The background's
 * tween doubles as the sign that a switch is running, so setting or resetting it also changes what
 * IsSwitching answers.
 */
#include "view/ui/widgets/UI_CinematicWidget.h"

#include <string>

#include "core/events/WeakRef.h"
#include "core/logging/LogManager.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/tween/TweenShortcuts.h"

namespace Client::View::UI::Widgets {

namespace {
CoreGame::ILog& CinematicWidgetLog() {
  static const auto log = CoreGame::LogManager::GetLogger("UI_CinematicWidget");
  return *log;
}
}  // namespace

void UI_CinematicWidgetModeSettings::Describe(Engine::FieldVisitor& visitor) {
  visitor.Field("ModeType", ModeType);
  visitor.Field("TopImageHeight", TopImageHeight);
  visitor.Field("BottomImageHeight", BottomImageHeight);
  visitor.Field("BackgroundAlpha", BackgroundAlpha);
}

UI_CinematicWidget::~UI_CinematicWidget() {
  ClearPrevTweens();
  MarkDestroyed();
}

void UI_CinematicWidget::Describe(Engine::FieldVisitor& visitor) {
  CoreGame::UI_Widget_Content::Describe(visitor);
  visitor.Field("topImage", topImage);
  visitor.Field("bottomImage", bottomImage);
  visitor.Field("background", background);
  visitor.Field("switchModeDuration", switchModeDuration);
  visitor.Field("modesDescriptions", modesDescriptions);
}

void UI_CinematicWidget::SwitchToMode(eCinematicWidgetMode mode, bool isCheckActiveMode) {
  nextMode = mode;
  UpdateModeSwitching(isCheckActiveMode);
}

void UI_CinematicWidget::UpdateModeSwitching(bool isCheckActiveMode) {
  if (!isCheckActiveMode || IsActive().Value())
    SwitchToModeImpl(nextMode);
}

// switchingToMode keeps its value after the switch has ended, so after a finished switch both
// tests name the same mode. With Default current and a switch to Conversation running,
// Conversation is refused as already under way, while None is accepted.
bool UI_CinematicWidget::TryStartModeSwitching(eCinematicWidgetMode newMode) {
  if (newMode == currentMode.Value() || newMode == switchingToMode)
    return false;
  switchingToMode = newMode;
  return true;
}

void UI_CinematicWidget::ClearPrevTweens() {
  // The loop goes over pointers so that Reset empties the members themselves, not copies.
  for (Engine::TweenRef<Engine::Tween>* tween :
       {&topImageTweener, &bottomImageTweener, &backgroundImageTweener}) {
    if (Engine::Tween* running = tween->Get())
      running->Kill();
    tween->Reset();
  }
}

const UI_CinematicWidgetModeSettings* UI_CinematicWidget::FindSettings(
    eCinematicWidgetMode mode) const {
  for (const UI_CinematicWidgetModeSettings& settings : modesDescriptions.items)
    if (settings.ModeType == mode)
      return &settings;
  return nullptr;
}

void UI_CinematicWidget::SwitchToModeImpl(eCinematicWidgetMode mode) {
  if (TryStartModeSwitching(mode))
    RunSwitch(mode);
}

void UI_CinematicWidget::RunSwitch(eCinematicWidgetMode mode) {
  ClearPrevTweens();
  const UI_CinematicWidgetModeSettings* settings = FindSettings(mode);
  if (settings == nullptr) {
    CinematicWidgetLog().Error("The cinematic widget has no settings for mode " +
                               std::to_string(static_cast<int32_t>(mode)));
    return;
  }
  const auto barTween = [this](Engine::RectTransform* bar, float height) {
    Engine::TweenRef<Engine::Tween> made;
    if (bar == nullptr || bar->SizeDelta().y == height)
      return made;
    auto tween = Engine::Tweens::SizeDelta(*bar, {0.0f, height}, switchModeDuration);
    tween->SetEase(Engine::Ease::OutQuart);
    made = tween;
    return made;
  };
  topImageTweener = barTween(topImage.Get(), settings->TopImageHeight);
  bottomImageTweener = barTween(bottomImage.Get(), settings->BottomImageHeight);
  // The fade may end after the widget is gone, so its callback holds the widget weakly and then
  // does nothing.
  CoreGame::WeakRef<UI_CinematicWidget> self(this);
  if (Engine::Image* image = background.Get()) {
    auto fade = Engine::Tweens::Fade(*image, settings->BackgroundAlpha, switchModeDuration);
    fade->SetEase(Engine::Ease::OutQuart);
    fade->OnComplete([self, mode] {
      if (UI_CinematicWidget* widget = self.Target())
        widget->OnSwitchComplete(mode);
    });
    backgroundImageTweener = fade;
    return;
  }
  // Without a background there is no fade to wait for: the mode counts as reached at once, even
  // while the bars still move.
  OnSwitchComplete(mode);
}

void UI_CinematicWidget::OnSwitchComplete(eCinematicWidgetMode mode) {
  // Reset first, so that listeners of currentMode already find IsSwitching false.
  backgroundImageTweener.Reset();
  currentMode.SetValue(mode);
  if (IsActive().Value())
    OnCompleteShowing();
  else
    OnCompleteHiding();
}

void UI_CinematicWidget::OnStartShowing(bool isInstant) {
  (void)isInstant;
  UpdateModeSwitching(true);
}

void UI_CinematicWidget::OnStartHiding(bool isInstant) {
  (void)isInstant;
  // The wanted mode is forgotten here, so bars come in at a later showing only after a new
  // SwitchToMode.
  nextMode = eCinematicWidgetMode::None;
  const bool switching = IsSwitching();
  if (switching && switchingToMode != eCinematicWidgetMode::None) {
    // Bars coming in from None would be refused, None being still current,
    // and would land shown under a hidden widget.
    switchingToMode = eCinematicWidgetMode::None;
    RunSwitch(eCinematicWidgetMode::None);
  } else if (!switching && currentMode.Value() == eCinematicWidgetMode::None) {
    // No fade will come to complete it (the hide at spawn, for one).
    OnCompleteHiding();
  } else {
    // Two cases arrive here: bars resting in a shown mode, which now start towards None, and bars
    // already on their way to None, whose request is refused and whose running fade completes the
    // hide.
    UpdateModeSwitching(false);
  }
}

void UI_CinematicWidget::ClearBeforeDespawn() {
  ClearPrevTweens();
  CoreGame::UI_Widget_Content::ClearBeforeDespawn();
}

}  // namespace Client::View::UI::Widgets
