#pragma once
// The HUD's summary buttons of a list of sub-tasks.
//
// UI_TasksButtonWidgetBase sorts the watched sub-tasks afresh at every view
// update: ready to claim (task and sub-task open, ready), in progress (open,
// not ready), new (id held in the new ids, whatever its state). One badge
// shows, by precedence: countdown, ready, new, in progress; with nothing the
// widget hides. While it offers a claim or new tasks it registers the
// dynamic tags BtnGameTag + "_Claim" / "_NewTasks" and glows (while the
// middle-left HUD is active and no narrative stage limits UI input). A tap
// opens OpenScreenType; leaving that screen marks every sub-task seen.
//
// UI_DailyQuestBtnWidget watches the sub-tasks of the "DailyTask" group's
// best task, or counts down to the group's next spawn while there is none.
// UI_FlowGradeTasksBtnWidget watches the sub-tasks of every flow-level task.
//
// The HUD outlives a desync reload, the model does not: what a button
// watches is mounted on each model (MountModel), dropped at the desync
// (ReleaseModel) and mounted again once the reload's main part has built
// the new model, whose sub-tasks then count as new as after a start. The
// badges keep their look while released. Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/events/WeakCallbacksStorage.h"
#include "core/events/WeakRef.h"
#include "core/timing/TimeStamp.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "model/subtasks/BM_SubTask.h"
#include "view/ui/controls/UI_Button.h"
#include "view/ui/framework/UI_ModelWidget.h"
#include "view/world/ui/UI_ElementTypes.h"
#include "view/world/visual/V_GlowEffect.h"

namespace GameModels::Base::Tasks {
class BM_CombinedTaskGroup;
class BM_Task;
}  // namespace GameModels::Base::Tasks

namespace CoreGame {

class UI_TasksButtonWidgetBase : public UI_ModelWidget {
 public:
  ~UI_TasksButtonWidgetBase() override;
  void Describe(Engine::FieldVisitor& visitor) override;

  void UpdateView();
  void UpdateCooldownTimeView(Duration remaining);
  virtual void ClearModel();

  bool HasCompletedTasks() const { return CompletedTasksCount() > 0; }
  int32_t CompletedTasksCount() const;
  bool HasActiveTasks() const { return ActiveTasksCount() > 0; }
  int32_t ActiveTasksCount() const;
  bool HasNewTasks() const { return NewTasksCount() > 0; }
  int32_t NewTasksCount() const { return static_cast<int32_t>(newSubTasks.size()); }

  TimeStamp* CooldownTimeStamp() const { return cooldownTimeStamp.get(); }
  bool IsGlowing() const;
  virtual std::string_view BtnGameTag() const { return {}; }
  virtual std::string_view CompletedBadgeDescTextKey() const = 0;
  virtual std::string_view NewBadgeDescTextKey() const = 0;
  virtual eScreenType OpenScreenType() const = 0;

  // ---- editor settings ----
  Engine::Ref<UI_Button> button;
  Engine::Ref<Engine::Image> icon;
  std::string normalIconSprite;
  std::string cooldownIconSprite;
  Engine::Ref<Engine::SceneObject> completedBadge;
  Engine::Ref<Engine::TextLabel> completedCountText;
  Engine::Ref<Engine::TextLabel> completedBadgeDescText;
  Engine::Ref<Engine::SceneObject> newBadge;
  Engine::Ref<Engine::TextLabel> newCountText;
  Engine::Ref<Engine::TextLabel> newBadgeDescText;
  Engine::Ref<Engine::SceneObject> activeBadge;
  Engine::Ref<Engine::TextLabel> activeCountText;
  Engine::Ref<Engine::SceneObject> cooldownTimeView;
  Engine::Ref<Engine::TextLabel> cooldownTimeLabel;

 protected:
  using SubTaskPtr = std::shared_ptr<GameModels::BM_SubTask>;

  void Validate() override;
  void ClearBeforeDespawn() override;

  // What does not depend on the model: the tap, the screens, the HUD's
  // activity and the cutscenes' input limit.
  void PrepareWidget() override;
  // A kind's MountModel watches through ModelCallbacks() or a storage its
  // ReleaseModel clears.
  void ReleaseModel() override { ClearModel(); }

  // Starts watching `subTask` as new; its ready and completed flags update
  // the view, a completion takes it off the new ids. Listeners go to
  // `storage`.
  void Watch(const SubTaskPtr& subTask, WeakCallbacksStorage& storage);
  void Unwatch(const SubTaskPtr& subTask, WeakCallbacksStorage& storage);
  void StartCooldown(uint32_t wholeSeconds);

  std::vector<uint32_t> newSubTasks;
  std::vector<WeakRef<GameModels::BM_SubTask>> activeSubTasks;
  std::unique_ptr<TimeStamp> cooldownTimeStamp;
  bool attentionEnabled = true;

 private:
  void UpdateAttention();
  void ClearGlow();
  void SetTag(std::string_view suffix, bool on, bool& held);
  // Which badge text was written last, so an update that keeps the badge
  // writes no text again.
  enum class Shown { None, Completed, New, Active, Cooldown };
  void ListenToHudFrame();
  void ListenToScreens();

  WeakRef<V_GlowEffect> activeGlow;
  bool screensListened = false;
  bool claimTagOn = false;
  bool newTagOn = false;
  Shown shown = Shown::None;
  // The two badge texts, localised once at preparation.
  std::string completedDesc;
  std::string newDesc;
};

class UI_DailyQuestBtnWidget final : public UI_TasksButtonWidgetBase {
 public:
  static constexpr const char* cGroupId = "DailyTask";

  ~UI_DailyQuestBtnWidget() override;

  std::string_view CompletedBadgeDescTextKey() const override {
    return "ui_daily_btn_completed_desc";
  }
  std::string_view NewBadgeDescTextKey() const override { return "ui_daily_btn_new_desc"; }
  eScreenType OpenScreenType() const override { return eScreenType::DailyQuestTaskProcess; }
  void ClearModel() override;

 protected:
  void MountModel(GameModels::BM_Root& model) override;
  void ReleaseModel() override;

 private:
  void UpdateModel();

  WeakRef<GameModels::Base::Tasks::BM_CombinedTaskGroup> taskGroupModel;
  WeakCallbacksStorage modelCallbacks;
};

class UI_FlowGradeTasksBtnWidget final : public UI_TasksButtonWidgetBase {
 public:
  ~UI_FlowGradeTasksBtnWidget() override;

  std::string_view BtnGameTag() const override { return "UI_HUD_FlowGrade_Btn"; }
  std::string_view CompletedBadgeDescTextKey() const override {
    return "ui_flowgrade_btn_completed_desc";
  }
  std::string_view NewBadgeDescTextKey() const override { return "ui_flowgrade_btn_new_desc"; }
  eScreenType OpenScreenType() const override { return eScreenType::FlowGrade; }

 protected:
  void MountModel(GameModels::BM_Root& model) override;
  void ReleaseModel() override;

 private:
  using TaskPtr = std::shared_ptr<GameModels::Base::Tasks::BM_Task>;
  void OnTasksAdded(const std::vector<TaskPtr>& tasks);
  void OnTasksRemoved(const std::vector<TaskPtr>& tasks);

  WeakCallbacksStorage tasksCallbacks;
};

}  // namespace CoreGame
