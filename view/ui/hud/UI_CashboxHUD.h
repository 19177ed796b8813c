#pragma once
// UI_CashboxHUD: the tappable HUD on the cash register: a revenue bar with
// its sign and a message bubble. The cash register's view feeds it through
// IUI_CashboxHUD (progress, revenue text, show); unfed it stays idle (sign
// off, bar empty). Nothing calls SetActiveMisclickHandler yet.
//
// - Usable on the main screen with the hand closed; otherwise the canvas
//   group is disabled (drawn dimmed, not interactable), never hidden.
// - SetProgress(p): stored; while the sign shows and no tween runs, the
//   drawn value tweens to it over 0.2 s (a value stored meanwhile is drawn
//   by a later call); while the sign is off it is drawn at once.
// - Completed showing: the bar takes the stored value; the sign turns on
//   exactly when it is above 0; the bubble hides; the blocker goes off.
//   Completed hiding: the sign goes off and a running tween stops.
// - SetActiveMisclickHandler: the blocker shows for misclickHandlerShowTime.
// - A tap target of its own: always ready; a tap plays clickAudioType and
//   raises ClickEvent.
// Main thread only.
#include <string>

#include "core/events/WeakEvent.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "view/ui/framework/UI_Widget.h"
#include "view/ui/hud/UI_MessageElement.h"
#include "view/ui/hud/UI_SceneHudEnableRule.h"
#include "view/ui/hud/UI_ShowSeamBridge.h"
#include "view/world/services/V_AudioEventStorage.h"
#include "view/world/toolkit/UI_CanvasGroupControl.h"
#include "view/world/ui/IUI_CashboxHUD.h"
#include "view/world/ui/UI_TapHandlerBase.h"

namespace CoreGame {

class UI_CashboxHUD : public UI_Widget,
                      public UI_ShowSeamBridge<IUI_CashboxHUD>,
                      public UI_TapHandlerBase {
 public:
  static constexpr float cProgressTweenTime = 0.2f;

  ~UI_CashboxHUD() override;
  void Describe(Engine::FieldVisitor& visitor) override;

  // IUI_CashboxHUD
  void SetProgress(float progress) override;
  void SetPassiveRevenueNumber(const std::string& countString) override;
  void SetActiveMisclickHandler();
  UI_MessageElement* MessageWidget() const { return messageWidget.Get(); }
  bool IsActiveProgress() const;
  bool IsActiveTimer() const;
  // IUI_TapHandler
  bool IsReadyToTap() override { return true; }
  void OnTap() override;

  float DrawnProgress() const { return tempPassiveRevenueProgress; }
  bool IsHudEnabled() const { return enableRule.Enabled(); }
  bool IsTweening() const { return tweenRunning; }

  Engine::Ref<Engine::Image> progressBar;
  Engine::Ref<Engine::SceneObject> passiveRevenueSign;
  Engine::Ref<Engine::SceneObject> misclickHandlerObject;
  Engine::Ref<Engine::TextLabel> passiveRevenueCountText;
  Engine::Ref<UI_MessageElement> messageWidget;
  Engine::Ref<UI_CanvasGroupControl> canvasGroupControl;
  eAudioEventType clickAudioType = eAudioEventType::ButtonClick;
  float misclickHandlerShowTime = 1.0f;

 protected:
  void ShowFromSeam(bool show) override { ShowWidget(show); }
  void InitialPrepare() override;
  void OnCompleteShowing() override;
  void OnCompleteHiding() override;
  void OnUpdate() override;
  void ClearBeforeDespawn() override;

 private:
  void DrawProgress();

  UI_SceneHudEnableRule enableRule;
  float passiveSilverRevenue = 0.0f;
  float tempPassiveRevenueProgress = 0.0f;
  bool tweenRunning = false;
  float tweenFrom = 0.0f;
  float tweenTo = 0.0f;
  double tweenStart = 0.0;
  double misclickUntil = -1.0;
};

}  // namespace CoreGame
