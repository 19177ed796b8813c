#pragma once
// UI_EnvObjDeliveryStandHUD: the HUD of one courier counter: the countdown
// to the next courier and a paid skip that regenerates the courier tasks.
//
// - Start-up: the canvas group hides at once; it fades in on the main screen
//   while the hand is closed, and out otherwise.
// - MountModel(group, entry): the previous mount is cleared first (its
//   listeners, its countdown, the skip button's binding; the button hides at
//   once). With both given, the skip button is bound to the group's
//   regeneration price and its regenerate operation (when it has a price),
//   and the countdown runs from the entry's nearest spawn template's last
//   charge to its nearest spawn time. The label shows the time left, or
//   nothing under one second, and is rewritten only when its text changes;
//   the fill shows the countdown's progress. Without a template the label is
//   empty and the fill full. Each change of that template's charge (a
//   regeneration starts its round again) mounts the countdown anew.
// - The main button shows the skip button for skipButtonStayTime seconds
//   (only with a price and a bound operation, and while it is hidden).
// - A regeneration that succeeds toasts "notification_msg_courier_on_the_way"
//   and drops the skip button; one that fails leaves it, so the player may
//   try again and is not told a courier is coming.
// Main thread only.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/events/WeakCallbacksStorage.h"
#include "core/events/WeakRef.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "view/ui/controls/UI_Button.h"
#include "view/ui/controls/UI_BuyStateButton.h"
#include "view/ui/framework/UI_Widget.h"
#include "view/ui/hud/UI_SceneHudEnableRule.h"
#include "view/ui/hud/UI_ShowSeamBridge.h"
#include "view/world/toolkit/UI_CanvasGroupControl.h"
#include "view/world/ui/IUI_EnvObjDeliveryStandHUD.h"

namespace CoreGame {

class TimeStamp;

class UI_EnvObjDeliveryStandHUD : public UI_Widget,
                                  public UI_ShowSeamBridge<IUI_EnvObjDeliveryStandHUD> {
 public:
  static constexpr std::string_view cOnTheWayText = "notification_msg_courier_on_the_way";
  // The regenerate operation's task container.
  static constexpr uint32_t cTaskContainer = 1;

  UI_EnvObjDeliveryStandHUD();
  ~UI_EnvObjDeliveryStandHUD() override;
  void Describe(Engine::FieldVisitor& visitor) override;

  // IUI_EnvObjDeliveryStandHUD
  void MountModel(GameModels::Base::Tasks::BM_CombinedTaskGroup* group,
                  GameModels::Base::Tasks::BM_CombinedTaskGroupEntry* entry) override;

  GameModels::Base::Tasks::BM_CombinedTaskGroup* TaskGroupModel() const {
    return taskGroupModel.Target();
  }
  bool IsHudEnabled() const { return enableRule.Enabled(); }
  const TimeStamp* RefreshCountdown() const { return tasksRefreshTimeStamp.get(); }
  // Times the timer label was written.
  int LabelWrites() const { return labelWrites; }

  Engine::Ref<UI_CanvasGroupControl> canvasGroupControl;
  Engine::Ref<Engine::TextLabel> timerLabel;
  Engine::Ref<Engine::Image> progressFill;
  Engine::Ref<UI_BuyStateButton> skipButton;
  Engine::Ref<UI_Button> mainButton;
  float skipButtonStayTime = 2.0f;

 protected:
  void ShowFromSeam(bool show) override { ShowWidget(show); }
  void InitialPrepare() override;
  void ClearBeforeDespawn() override;

 private:
  void ClearModel();
  void OnEnableChanged(bool enabled);
  void OnMainButton();
  void DropSkipButton();
  void MountCountdown();
  void DropCountdown();
  void UpdateTimer(TimeStamp& countdown);
  void SetTimerText(const std::string& text);
  void SetFill(float fill);

  WeakRef<GameModels::Base::Tasks::BM_CombinedTaskGroup> taskGroupModel;
  WeakRef<GameModels::Base::Tasks::BM_CombinedTaskGroupEntry> taskGroupEntryModel;
  WeakCallbacksStorage dynamicCallbacks;
  // The countdown's own listener, let go of whenever it is mounted again.
  WeakCallbacksStorage countdownCallbacks;
  UI_SceneHudEnableRule enableRule;
  std::unique_ptr<TimeStamp> tasksRefreshTimeStamp;
  std::string shownTimer;
  // Where the timer's text is written before it is shown (storage reused).
  std::string timerText;
  // The whole seconds and language the timer's text was built from.
  std::optional<int64_t> shownTimerSeconds;
  std::string shownTimerLanguage;
  bool timerWritten = false;
  int labelWrites = 0;
};

}  // namespace CoreGame
