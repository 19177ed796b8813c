#pragma once
// UI_DailyChestTaskProcessScreen: the content of the daily chest screen. It
// shows how many chest stars ("daily_chest_star") the chest task's
// sub-task has collected out of how many, what the task's first chest may
// give and the time left; its go button leads to a visitor whose task pays
// stars (else a tip spoken by "Cook"). The screen closes itself to the main
// screen when the task's time comes. Bound from MountModel until hiding
// starts. Main thread only.
#include "core/events/WeakCallbacksStorage.h"
#include "engine/scene/Ref.h"
#include "engine/ui/TextLabel.h"
#include "model/subtasks/BM_SubTask.h"
#include "model/tasks/BM_Task.h"
#include "view/ui/controls/UI_Button.h"
#include "view/ui/controls/UI_ProgressViews.h"
#include "view/ui/controls/UI_RewardWidget.h"
#include "view/ui/framework/UI_Widget_Content.h"

namespace CoreGame {

class UI_DailyChestTaskProcessScreen : public UI_Widget_Content {
 public:
  using Task = GameModels::Base::Tasks::BM_Task;
  static constexpr const char* cStarToken = "daily_chest_star";

  ~UI_DailyChestTaskProcessScreen() override;
  void Describe(Engine::FieldVisitor& visitor) override;

  void MountModel(Task& taskModel, GameModels::BM_SubTask& subTaskModel);
  void ClearModel() { modelCallbacks.Clear(); }
  void OnGo();

  // ---- editor settings ----
  Engine::Ref<UI_Button> closeButton;
  Engine::Ref<UI_Button> goButton;
  Engine::Ref<Engine::TextLabel> headerText;
  Engine::Ref<Engine::TextLabel> descriptionText;
  Engine::Ref<Engine::TextLabel> timeText;
  Engine::Ref<UI_ProgressView> progressView;
  Engine::Ref<UI_RewardWidget> rewardWidget;

 protected:
  void ClearBeforeDespawn() override;
  void InitialPrepare() override;
  void OnStartHiding(bool isInstant) override;

 private:
  WeakCallbacksStorage modelCallbacks;
};

}  // namespace CoreGame
