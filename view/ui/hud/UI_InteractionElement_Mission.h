#pragma once
// UI_InteractionElement_Mission: the bubble over the missions table, for
// the table's active task with an order.
//
// Init(task, parent, offset): follows the parent; CompleteEvent when the
// task's completion time comes or it completes; a sub-task completing while
// others are still open opens the order screen; CookingUpdated refreshes.
// The view: a cooked dish waits: the ready icon and the "UpDown" clip;
// otherwise the special icon (a narrative or special task) or the common
// one, clip stopped. Ready to tap: a cooked dish waits; otherwise, with the
// hand widget closed, a portion left to cook. A tap serves the cooked dish.
// Main thread only.
#include "core/events/WeakRef.h"
#include "view/ui/hud/UI_HandStateWatch.h"
#include "view/ui/hud/UI_InteractionElement.h"

namespace GameModels::Base::Tasks {
class BM_Task;
}

namespace CoreGame {

class UI_InteractionElement_Mission : public UI_InteractionElement {
 public:
  using Task = GameModels::Base::Tasks::BM_Task;

  static constexpr float cDefaultSize = 32.0f;

  void Init(Task& taskModel, Engine::Transform& parent, const glm::vec3& offset);

  Task* TaskModel() const { return taskModel.Target(); }
  bool IsSpecial() const { return isSpecial; }

  bool IsActualModel(const UpdatableObject* model) const override;
  bool IsReadyToInteract() override;
  void StartInteract() override;
  void UpdateStateView();

 private:
  WeakRef<Task> taskModel;
  WeakCallbacksStorage modelCallbacks;
  UI_HandStateWatch handWatch;
  bool isSpecial = false;
};

}  // namespace CoreGame
