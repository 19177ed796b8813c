#pragma once
// UI_MultiOrdersScreen: the content of the multi-orders screen, a courier
// task of several orders in one scrolling list: one UI_OrderTask block per
// order (optional ones left out), a separator between two blocks, the
// share of completed orders on the bar and as "m_common_progress" (a task
// without orders shows 0 and "0/0"), the countdown while the task's time
// runs, the reward and the tips of all orders merged.
// - The action button serves the first order that still has a dish to
//   cook (its first such portion into the hand, then the main screen);
//   with none it does nothing. From the first block with an unavailable
//   row on, it is in its Custom state (tag "UI_OrderDetails_FixBtn") and a
//   tap fixes that block's problem; the problem label reads its reason.
// - The screen goes back by itself when the task completes, its time
//   comes or the task goes. Every MountData rebuilds blocks and separators
//   from scratch. Main thread only.
#include <string>
#include <vector>

#include "core/events/WeakCallbacksStorage.h"
#include "core/events/WeakRef.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/TextLabel.h"
#include "view/ui/controls/UI_Button.h"
#include "view/ui/controls/UI_ProgressBarWidget.h"
#include "view/ui/controls/UI_RewardWidget.h"
#include "view/ui/controls/UI_StateButton.h"
#include "view/ui/framework/UI_Widget_Content.h"

namespace GameModels {
class BM_SubTask_Order;
namespace Base::Tasks {
class BM_Task;
}
}  // namespace GameModels

namespace CoreGame {

class UI_OrderTask;

class UI_MultiOrdersScreen : public UI_Widget_Content {
 public:
  using Task = GameModels::Base::Tasks::BM_Task;

  ~UI_MultiOrdersScreen() override;
  void Describe(Engine::FieldVisitor& visitor) override;

  void MountData(Task& task);
  Task* MountedTask() const { return task.Target(); }
  const std::vector<WeakRef<UI_OrderTask>>& OrdersViews() const { return ordersViews; }
  const std::vector<WeakRef<Engine::SceneObject>>& Separators() const { return separators; }

  // ---- editor settings ----
  Engine::Ref<Engine::Image> icon;
  Engine::Ref<Engine::TextLabel> headerLabel;
  Engine::Ref<UI_ProgressBarWidget> progress;
  Engine::Ref<Engine::TextLabel> progressLabel;
  Engine::Ref<UI_Button> closeBtn;
  Engine::Ref<Engine::ScrollRect> tasksScroll;
  Engine::Ref<UI_StateButton> actionBtn;
  Engine::Ref<Engine::TextLabel> problemLabel;
  Engine::Ref<UI_RewardWidget> rewards;
  Engine::Ref<UI_RewardWidget> tipsReward;
  Engine::Ref<UI_Button> tipsButton;
  Engine::Ref<Engine::Transform> tipsNotificationIconPos;
  Engine::Ref<Engine::TextLabel> timerLabel;

 protected:
  void InitialPrepare() override;
  void OnStartHiding(bool isInstant) override;
  void ClearBeforeDespawn() override;

 private:
  void MountTask(Task& shown);
  void Clear();
  void CreateSeparator();
  void CreateOrderView(GameModels::BM_SubTask_Order& order);
  void StartFirstOrder();
  void TryFix();
  Engine::SceneObject* ListParent() const;

  WeakRef<Task> task;
  std::vector<WeakRef<Engine::SceneObject>> separators;
  std::vector<WeakRef<UI_OrderTask>> ordersViews;
  WeakRef<UI_OrderTask> problemOrderView;
  WeakCallbacksStorage dynamicWeakCallbacks;
};

}  // namespace CoreGame
