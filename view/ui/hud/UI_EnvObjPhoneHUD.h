#pragma once
// UI_EnvObjPhoneHUD: the phone's HUD: the number of open sub-tasks of the
// phone's task and the way into the suppliers screen.
//
// - Start-up: the canvas group hides at once, the HUD takes the game tag
//   "UI_SceneHud_Phone"; it fades in on the main screen while the hand is
//   closed or holds a special recipe, and out otherwise.
// - MountModel(entry, task): the count follows the task's sub-tasks (added
//   ones and their completion) until the next mount; without a task the
//   label is left as it is. The label is rewritten only when the count
//   changes.
// - IsReadyToTap: an entry is mounted and the canvas group is not disabled.
// - OnTap: "PhoneHangUp" plays; an active entry opens Suppliers, a locked
//   one toasts "notification_msg_phone_is_not_active"; ClickEvent follows.
// Main thread only.
#include <optional>
#include <string_view>

#include "core/events/WeakCallbacksStorage.h"
#include "core/events/WeakEvent.h"
#include "core/events/WeakRef.h"
#include "engine/scene/Ref.h"
#include "engine/ui/TextLabel.h"
#include "view/ui/framework/UI_Widget.h"
#include "view/ui/hud/UI_SceneHudEnableRule.h"
#include "view/ui/hud/UI_ShowSeamBridge.h"
#include "view/world/toolkit/UI_CanvasGroupControl.h"
#include "view/world/ui/IUI_EnvObjPhoneHUD.h"

namespace CoreGame {

class UI_EnvObjPhoneHUD : public UI_Widget, public UI_ShowSeamBridge<IUI_EnvObjPhoneHUD> {
 public:
  static constexpr std::string_view cGameTag = "UI_SceneHud_Phone";
  static constexpr std::string_view cNotActiveText = "notification_msg_phone_is_not_active";

  ~UI_EnvObjPhoneHUD() override;
  void Describe(Engine::FieldVisitor& visitor) override;

  // IUI_EnvObjPhoneHUD
  void MountModel(GameModels::Base::Tasks::BM_CombinedTaskGroupEntry* entry,
                  GameModels::Base::Tasks::BM_Task* task) override;
  bool IsReadyToTap() override;
  void OnTap() override;

  void PlayTapEffects() {}
  IWeakEventArgs0& ClickEvent() { return clickEvent; }
  bool IsHudEnabled() const { return enableRule.Enabled(); }
  // Times the label was written (a counter rewrites only on a change).
  int LabelWrites() const { return labelWrites; }

  Engine::Ref<UI_CanvasGroupControl> canvasGroupControl;
  Engine::Ref<Engine::TextLabel> countText;

 protected:
  void ShowFromSeam(bool show) override { ShowWidget(show); }
  void InitialPrepare() override;
  void ClearBeforeDespawn() override;

 private:
  void UpdateView();
  void OnEnableChanged(bool enabled);

  WeakRef<GameModels::Base::Tasks::BM_CombinedTaskGroupEntry> entryModel;
  WeakRef<GameModels::Base::Tasks::BM_Task> taskModel;
  WeakCallbacksStorage dynamicCallbacks;
  UI_SceneHudEnableRule enableRule;
  WeakEventArgs0 clickEvent;
  std::optional<size_t> shownCount;
  int labelWrites = 0;
};

}  // namespace CoreGame
