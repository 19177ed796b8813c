#pragma once
// UI_CinematicWidget: the cinematic bars (widget type Cinematic): a top and
// a bottom bar that grow to the heights of a mode over a darkened
// background.
//
// - SwitchToMode stores the wanted mode; it is applied now when the check is
//   off or the widget is active, else at the next showing.
// - A switch is refused when the mode is the current one or the one of the
//   switch last started. A started switch kills the running tweens, tweens a
//   bar only when its height differs, and always fades the background; the
//   background's end sets CurrentMode and then completes showing (active) or
//   hiding (not active), so the widget finishes only once the bars arrived.
// - Showing applies the stored mode, hiding switches to None; neither plays
//   the base animation. A hide during a switch always runs the bars out to
//   None; a hide with the bars resting in None completes at once.
// Main thread only.
#include <cstdint>
#include <string>

#include "core/properties/EventedProperty.h"
#include "engine/scene/RecordList.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "view/ui/framework/UI_Widget_Content.h"

namespace Client::View::UI::Widgets {

enum class eCinematicWidgetMode : int32_t { None = 0, Default = 1, Conversation = 2 };

struct UI_CinematicWidgetModeSettings {
  eCinematicWidgetMode ModeType = eCinematicWidgetMode::None;
  float TopImageHeight = 0.0f;
  float BottomImageHeight = 0.0f;
  float BackgroundAlpha = 0.0f;

  void Describe(Engine::FieldVisitor& visitor);
};

class UI_CinematicWidget final : public CoreGame::UI_Widget_Content {
 public:
  using ModeProperty = CoreGame::EventedProperty<Engine::Object, eCinematicWidgetMode>;

  ~UI_CinematicWidget() override;
  void Describe(Engine::FieldVisitor& visitor) override;

  void SwitchToMode(eCinematicWidgetMode mode, bool isCheckActiveMode);
  void UpdateModeSwitching(bool isCheckActiveMode);
  bool TryStartModeSwitching(eCinematicWidgetMode newMode);
  void SwitchToModeImpl(eCinematicWidgetMode mode);
  void ClearPrevTweens();

  CoreGame::IEventedProperty<Engine::Object, eCinematicWidgetMode>& CurrentMode() {
    return currentMode;
  }
  eCinematicWidgetMode SwitchingToMode() const { return switchingToMode; }
  eCinematicWidgetMode NextMode() const { return nextMode; }
  bool IsSwitching() const { return static_cast<bool>(backgroundImageTweener); }

  // ---- editor settings ----
  Engine::Ref<Engine::RectTransform> topImage;
  Engine::Ref<Engine::RectTransform> bottomImage;
  Engine::Ref<Engine::Image> background;
  float switchModeDuration = 1.0f;
  Engine::RecordList<UI_CinematicWidgetModeSettings> modesDescriptions;

 protected:
  void OnStartShowing(bool isInstant) override;
  void OnStartHiding(bool isInstant) override;
  void ClearBeforeDespawn() override;

 private:
  const UI_CinematicWidgetModeSettings* FindSettings(eCinematicWidgetMode mode) const;
  void OnSwitchComplete(eCinematicWidgetMode mode);
  // The switch once started, past the refusals.
  void RunSwitch(eCinematicWidgetMode mode);

  eCinematicWidgetMode nextMode = eCinematicWidgetMode::None;
  eCinematicWidgetMode switchingToMode = eCinematicWidgetMode::None;
  ModeProperty currentMode{eCinematicWidgetMode::None, this};
  Engine::TweenRef<Engine::Tween> topImageTweener;
  Engine::TweenRef<Engine::Tween> bottomImageTweener;
  Engine::TweenRef<Engine::Tween> backgroundImageTweener;
};

}  // namespace Client::View::UI::Widgets
