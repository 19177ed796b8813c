#pragma once
// UI_OrderTask: one order of a courier task in the multi-orders list: its
// number (sub-task id + 1), its customer ("ui_order_task_customer_header"),
// and one UI_OrderSubTask row per portion while some dish is still to cook.
// A completed order shows its completed view and no rows; one whose dishes
// are all served or cooking shows its in-progress view and no rows; the
// container's bottom padding is subTasksBottomPadding only while rows
// stand. ProblemView is the first unavailable row. Main thread only.
#include <vector>

#include "core/events/WeakCallbacksStorage.h"
#include "core/events/WeakRef.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/TextLabel.h"
#include "view/ui/framework/UI_Behaviour.h"

namespace GameModels {
class BM_SubTask_Order;
class BM_SubTask_OrderPortion;
}  // namespace GameModels

namespace CoreGame {

class UI_OrderSubTask;

class UI_OrderTask : public UI_Behaviour {
 public:
  ~UI_OrderTask() override;
  void Describe(Engine::FieldVisitor& visitor) override;

  void MountData(GameModels::BM_SubTask_Order& orderTask);
  void Clear();

  GameModels::BM_SubTask_Order* OrderTask() const { return orderTask.Target(); }
  UI_OrderSubTask* ProblemView() const { return problemView.Target(); }
  // Rows destroyed elsewhere read as null.
  const std::vector<WeakRef<UI_OrderSubTask>>& SubTaskViews() const { return subTaskViews; }
  bool IsAvailable() const { return ProblemView() == nullptr; }

  // ---- editor settings ----
  Engine::Ref<Engine::TextLabel> numberLabel;
  Engine::Ref<Engine::TextLabel> customerLabel;
  Engine::Ref<Engine::VerticalLayoutGroup> subTasksContainer;
  int32_t subTasksBottomPadding = 50;
  Engine::Ref<Engine::SceneObject> completedView;
  Engine::Ref<Engine::SceneObject> inProgressView;

 protected:
  void ClearBeforeDespawn() override;

 private:
  void CreateSubTaskView(GameModels::BM_SubTask_OrderPortion& portion);
  void Finish(int32_t bottomPadding, bool inProgress);

  WeakRef<GameModels::BM_SubTask_Order> orderTask;
  WeakRef<UI_OrderSubTask> problemView;
  std::vector<WeakRef<UI_OrderSubTask>> subTaskViews;
  WeakCallbacksStorage rowCallbacks;
};

}  // namespace CoreGame
