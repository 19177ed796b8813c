#pragma once
// UI_DailyTasksScreen: the content of the daily tasks screen. It shows the
// best task of the task group "DailyTask" as sub-task cards (the global
// card template PrefabUiDailyTask, a UI_SubTask added to each), the
// completed count as bar and label, the chest the task rewards, the
// countdown to the next daily task ("ui_daily_tasks_respawn_timer") and,
// once the task is missing or completed, the finished view with a button
// that regenerates the daily tasks for the group's price.
//
// - Cards follow the task's sub-tasks: surplus ones go from the end, new
//   ones are appended, and all are mounted again in sub-task order. A card
//   template that loads nothing ends the fill (logged once per path), so
//   the fill never runs without end.
// - Order: ready cards on top, cards without a model or completed at the
//   bottom, redone after each fill and when either flag turns true.
// - Progress: completed / SubTasksToUpdate; a task with no sub-task shows 0.
// - The regenerate request ("Regenerate_DailyTasks", one at a time) hides
//   the button only when it succeeds; a refused one leaves it to tap again.
// - A daily task that completes while the player holds a chest returns to
//   the main screen.
// Subscriptions are made at preparation and live until despawn. Main
// thread only.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/events/WeakCallbacksStorage.h"
#include "core/events/WeakRef.h"
#include "core/timing/TimeStamp.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "model/tasks/BM_Task.h"
#include "view/ui/controls/UI_Button.h"
#include "view/ui/controls/UI_BuyStateButton.h"
#include "view/ui/controls/UI_ProgressBarWidget.h"
#include "view/ui/framework/UI_Widget_Content.h"

namespace GameModels::Base::Tasks {
class BM_CombinedTaskGroup;
}

namespace CoreGame {

class UI_SubTask;

class UI_DailyTasksScreen : public UI_Widget_Content {
 public:
  using Task = GameModels::Base::Tasks::BM_Task;
  static constexpr const char* cGroupId = "DailyTask";
  static constexpr const char* cRegenerateOperationId = "Regenerate_DailyTasks";

  ~UI_DailyTasksScreen() override;
  void Describe(Engine::FieldVisitor& visitor) override;

  const std::vector<WeakRef<UI_SubTask>>& SubTasks() const { return subTasks; }
  TimeStamp* CooldownTimeStamp() const { return cooldownTimeStamp.get(); }
  // The cards in their sibling order (top first).
  std::vector<UI_SubTask*> CardsInOrder() const;

  // ---- editor settings ----
  Engine::Ref<UI_Button> closeButton;
  Engine::Ref<UI_ProgressBarWidget> tasksProgress;
  Engine::Ref<Engine::TextLabel> tasksProgressLabel;
  Engine::Ref<Engine::Image> chestIcon;
  Engine::Ref<Engine::TextLabel> respawnLabel;
  Engine::Ref<Engine::SceneObject> completedView;
  Engine::Ref<UI_BuyStateButton> regenerateTasksButton;
  Engine::Ref<Engine::SceneObject> inProgressView;
  Engine::Ref<Engine::RectTransform> tasksContainer;

 protected:
  void ClearBeforeDespawn() override;
  void Validate() override;
  void InitialPrepare() override;

 private:
  void SetupModel();
  void RestartCountdown(uint32_t finishUnixTime);
  void OnBestTaskChanged();
  void UpdateProgress(Task& task);
  void MatchCards(Task* task);
  void SortCards();
  void Clear();
  uint32_t NextSpawnTime() const;

  GameModels::Base::Tasks::BM_CombinedTaskGroup* taskGroupModel = nullptr;
  std::unique_ptr<TimeStamp> cooldownTimeStamp;
  std::vector<WeakRef<UI_SubTask>> subTasks;
  WeakCallbacksStorage taskCallbacks;
  // The card template path already logged as bringing nothing.
  std::optional<std::string> failedTemplate;
};

}  // namespace CoreGame
