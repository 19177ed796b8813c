#pragma once
// UI_FlowGradeScreen: the content of the flow grade screen. It lists every
// sub-task of the account's flow-level tasks as sub-task cards (the global
// card template PrefabUiDailyTask), pads the list with placeholders
// (PrefabUiDummyTask) so the visible area is full, shows the finished view
// once no further flow grade exists, and scrolls to a sub-task's card with
// a permanent glow on request (TryShowSubTask).
//
// - The cards follow the flow-level task list for the content's whole life.
// - Order from the top: ready cards, other open cards, completed cards,
//   placeholders.
// - A show request waits until the screen is ready; no open card of that
//   kind and entry: nothing happens. One scroll at a time, the earlier one
//   completed and its glow removed first.
// - A card or placeholder template that loads nothing ends its fill (logged
//   once per path): no fill loop runs without end.
// - A flow level change while shown returns to the main screen.
// Main thread only.
#include <optional>
#include <string>
#include <vector>

#include "pdata/tasks_progress.pb.h"

#include "core/events/WeakCallbacksStorage.h"
#include "core/events/WeakRef.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/TextLabel.h"
#include "model/tasks/BM_Task.h"
#include "view/ui/controls/UI_Button.h"
#include "view/ui/framework/UI_Widget_Content.h"

class V_GlowEffect;

namespace CoreGame {

class UI_SubTask;

class UI_FlowGradeScreen : public UI_Widget_Content {
 public:
  using Task = GameModels::Base::Tasks::BM_Task;
  static constexpr float cScrollSeconds = 0.5f;

  ~UI_FlowGradeScreen() override;
  void Describe(Engine::FieldVisitor& visitor) override;

  void TryShowSubTask(pdata::SubTaskType subTaskType, const std::string& entryTypeId);
  void ScrollToTarget(Engine::RectTransform* target, bool addGlow);

  const std::vector<WeakRef<UI_SubTask>>& RealSubTasks() const { return realSubTasks; }
  size_t DummiesCount() const { return dummies.size(); }
  int MinSubTasksCountOnScreen() const { return minSubTasksCountOnScreen; }
  V_GlowEffect* ActiveGlow() const;

  // ---- editor settings ----
  Engine::Ref<UI_Button> closeBtn;
  Engine::Ref<UI_Button> toChaptersBtn;
  Engine::Ref<Engine::RectTransform> tasksAreaRectTransform;
  Engine::Ref<Engine::TextLabel> chapters_Header;
  Engine::Ref<Engine::TextLabel> chapters_Name;
  Engine::Ref<Engine::TextLabel> chapters_Desc;
  Engine::Ref<Engine::VerticalLayoutGroup> container;
  Engine::Ref<Engine::SceneObject> finishedWidget;
  Engine::Ref<Engine::ScrollRect> scrollRect;
  float subTaskHeight = 180.0f;

 protected:
  void ClearBeforeDespawn() override;
  void InitialPrepare() override;
  void OnStartShowing(bool isInstant) override;
  void OnCompleteShowing() override;

 private:
  void CheckFinished();
  void OnTasksAdded(const std::vector<std::shared_ptr<Task>>& tasks);
  void OnTasksRemoved(const std::vector<std::shared_ptr<Task>>& tasks);
  void CreateCard(Task& task, GameModels::BM_SubTask& subTask);
  void RefillDummies();
  void Sort();
  void UpdateScrollPos();
  void EndScroll();
  void UpdateChapterTexts();
  // One synchronous load under the container; null when it brought nothing.
  Engine::SceneObject* LoadUnderContainer(const std::string& path, const char* what);

  WeakCallbacksStorage modelCallbacks;
  std::vector<WeakRef<UI_SubTask>> realSubTasks;
  std::vector<WeakRef<Engine::SceneObject>> dummies;
  int minSubTasksCountOnScreen = 0;
  Engine::TweenRef<Engine::Tween> tween;
  WeakRef<V_GlowEffect> activeGlow;
  WeakRef<Engine::RectTransform> scrollTarget;
  bool addGlowEffect = false;
  std::vector<std::string> failedTemplates;
};

}  // namespace CoreGame
