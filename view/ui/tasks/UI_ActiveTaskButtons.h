#pragma once
// The HUD's task buttons that follow one model each.
//
// UI_ChestBtnWidget: the daily chest. Its model is the first accepted task
// of the "DailyTask" group that holds a has-resources sub-task (the star
// count); it is rebuilt at preparation and whenever the group's accepted
// tasks change. Hidden without a task, once the task is completed or its
// time has come. A tap while stars are missing opens DailyChestTaskProcess
// mounted with task and sub-task; once all are done it completes the task
// (one request per task) and opens LootBox only when that succeeds.
//
// UI_ActiveTaskBtnWidget: the current table task (BM_Tasks.CurrentActiveTask)
// with its reward, its remaining time (the wait's end once the wait has
// started), an "UpDownUI" pulse while a dish is cooked, and a tap that
// serves that dish; without a task a tap opens LocalMission.
//
// UI_ActiveNarrativeBtnWidget: one narrative task mounted by a cutscene;
// shows completion and the wait countdown; a tap opens the wait details
// (once the wait runs) or shows the owner character in the world.
//
// UI_ActiveEventBtnWidget: the running event; a tap opens EventDetails.
//
// UI_ActiveTasksContainer: the narrative buttons, one per task. A second
// AddTask for a task whose button is still loading joins that load: every
// callback gets the one button.
//
// The HUD outlives a desync reload, the model does not. The chest, table
// task and event buttons take the model only in MountModel, drop it at the
// desync (ReleaseModel, keeping their look) and mount the new model once
// the reload's main part has built it. A narrative button goes with its
// task, which the reload destroys.
// Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/components/GameBehaviour.h"
#include "core/events/WeakCallbacksStorage.h"
#include "core/events/WeakDelegate.h"
#include "core/events/WeakRef.h"
#include "engine/animation/Animation.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "model/state/BM_Event.h"
#include "model/subtasks/BM_SubTask_HasResources.h"
#include "model/subtasks/BM_SubTask_Wait.h"
#include "model/tasks/BM_Task.h"
#include "view/ui/controls/UI_Button.h"
#include "view/ui/controls/UI_ProgressViews.h"
#include "view/ui/controls/UI_RewardWidget.h"
#include "view/ui/framework/UI_ModelWidget.h"
#include "view/ui/framework/UI_Widget.h"
#include "view/ui/hud/UI_InfoElement.h"

namespace CoreGame {

class UI_ChestBtnWidget final : public UI_ModelWidget {
 public:
  using Task = GameModels::Base::Tasks::BM_Task;
  static constexpr const char* cGroupId = "DailyTask";
  static constexpr const char* cReadyClip = "ChestReady";

  ~UI_ChestBtnWidget() override;
  void Describe(Engine::FieldVisitor& visitor) override;

  Task* TaskModel() const { return taskModel.Target(); }
  GameModels::BM_SubTask_HasResources* SubTaskModel() const { return subTaskModel.Target(); }

  // ---- editor settings ----
  Engine::Ref<UI_Button> button;
  Engine::Ref<Engine::SceneObject> completedBadge;
  Engine::Ref<Engine::SceneObject> star;
  Engine::Ref<UI_ProgressView> progressView;
  Engine::Ref<Engine::Image> progressImage;
  Engine::Ref<Engine::Animation> animationController;

 protected:
  void Validate() override;
  void PrepareWidget() override;
  void MountModel(GameModels::BM_Root& model) override;
  void ReleaseModel() override { ClearModel(); }
  void ClearBeforeDespawn() override;

 private:
  void UpdateModel();
  void UpdateView();
  void OnButtonClick();
  void ShowLootBoxWindow();
  void ShowTaskProgressWindow();
  void ClearModel();

  WeakRef<Task> taskModel;
  WeakRef<GameModels::BM_SubTask_HasResources> subTaskModel;
  WeakCallbacksStorage modelCallbacks;
};

class UI_ActiveTaskBtnWidget final : public UI_ModelWidget {
 public:
  using Task = GameModels::Base::Tasks::BM_Task;

  ~UI_ActiveTaskBtnWidget() override;
  void Describe(Engine::FieldVisitor& visitor) override;

  Task* Model() const { return model.Target(); }

  // ---- editor settings ----
  Engine::Ref<Engine::SceneObject> remaningTimeView;
  Engine::Ref<Engine::TextLabel> remainingTimeLabel;
  Engine::Ref<UI_RewardWidget> rewards;
  Engine::Ref<UI_InfoElement> infoElement;
  Engine::Ref<Engine::Image> taskIcon;
  Engine::Ref<UI_Button> taskButton;

 protected:
  void Validate() override;
  void PrepareWidget() override;
  void MountModel(GameModels::BM_Root& root) override;
  void ReleaseModel() override;

 private:
  void Rebind(Task* task);
  void Clear();
  void UpdateRemainingTime();
  void UpdatePulse();
  void OnTap();

  WeakRef<Task> model;
  WeakRef<GameModels::BM_SubTask_Wait> subTaskWait;
  WeakCallbacksStorage bindingCallbacks;
  WeakCallbacksStorage completeTimeCallbacks;
  // Written every frame the countdown runs; its storage is reused.
  std::string remainingTimeText;
  bool pulsing = false;
};

class UI_ActiveNarrativeBtnWidget final : public UI_Widget {
 public:
  using Task = GameModels::Base::Tasks::BM_Task;

  ~UI_ActiveNarrativeBtnWidget() override;
  void Describe(Engine::FieldVisitor& visitor) override;

  void MountModel(Task* task, const std::string& iconName);
  Task* Model() const { return model.Target(); }

  // ---- editor settings ----
  Engine::Ref<Engine::SceneObject> remaningTimeView;
  Engine::Ref<Engine::TextLabel> remainingTimeLabel;
  Engine::Ref<Engine::Image> taskIcon;
  Engine::Ref<UI_Button> taskButton;
  Engine::Ref<Engine::SceneObject> completedBadge;

 protected:
  void Validate() override;
  void InitialPrepare() override;

 private:
  void UpdateWaitTime();
  void OnTap();

  WeakRef<Task> model;
  WeakRef<GameModels::BM_SubTask_Wait> subTaskWait;
  WeakCallbacksStorage bindingCallbacks;
  std::string waitTimeText;
  bool tapWired = false;
};

class UI_ActiveEventBtnWidget final : public UI_ModelWidget {
 public:
  ~UI_ActiveEventBtnWidget() override;
  void Describe(Engine::FieldVisitor& visitor) override;

  GameModels::BM_Event* Model() const { return model.Target(); }

  Engine::Ref<UI_Button> button;

 protected:
  void PrepareWidget() override;
  void MountModel(GameModels::BM_Root& root) override;
  void ReleaseModel() override { model = {}; }

 private:
  WeakRef<GameModels::BM_Event> model;
};

class UI_ActiveTasksContainer final : public GameBehaviour {
 public:
  using Task = GameModels::Base::Tasks::BM_Task;
  using LoadedCallback = WeakDelegateArgs1<UI_ActiveNarrativeBtnWidget*>;
  static constexpr const char* cButtonTemplate = "Prefabs/UI/Widgets/ActiveNarrativeBtn";

  ~UI_ActiveTasksContainer() override;

  void AddTask(Task& task,
               Engine::SceneObject* ownerObj,
               const std::string& iconName,
               std::optional<LoadedCallback> widgetLoadedCallback);
  void RemoveTask(Task& task);

  std::vector<UI_ActiveNarrativeBtnWidget*> DynamicTasks() const;
  size_t PendingLoads() const { return pending.size(); }

 protected:
  void ClearBeforeDespawn() override;

 private:
  struct PendingLoad {
    WeakRef<Task> task;
    WeakRef<Engine::SceneObject> owner;
    bool hasOwner = false;
    std::string iconName;
    std::vector<LoadedCallback> callbacks;
  };
  void OnLoaded(Engine::SceneObject* loaded, Task* task);
  void RemoveGoneTasks(const UpdatableObject* gone);

  std::vector<WeakRef<UI_ActiveNarrativeBtnWidget>> dynamicTasks;
  std::vector<PendingLoad> pending;
};

}  // namespace CoreGame
