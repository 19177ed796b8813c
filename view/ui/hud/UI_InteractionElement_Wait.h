#pragma once
// UI_InteractionElement_Wait: the countdown bubble of a narrative wait task
// over a holder a cutscene chose. It is never ready to interact.
//
// Init(task, parent) follows the parent (offset kept), takes the task's
// wait sub-task (none is an error) and shows the localised time left at
// every update of the wait's countdown. When the task's completion time
// comes or the task completes, the text becomes "c_missions_completed_label",
// CompleteEvent fires and the bubble stops listening; it is not destroyed
// by itself. Main thread only.
#include <memory>

#include "core/events/WeakRef.h"
#include "view/ui/hud/UI_InteractionElement.h"

namespace GameModels::Base::Tasks {
class BM_Task;
}
namespace GameModels {
class BM_SubTask_Wait;
}

namespace CoreGame {

class UI_InteractionElement_Wait : public UI_InteractionElement {
 public:
  using Task = GameModels::Base::Tasks::BM_Task;

  static constexpr const char* cCompletedLabel = "c_missions_completed_label";

  void Init(Task& taskModel, Engine::Transform& parent);

  Task* TaskModel() const { return taskModel.Target(); }
  GameModels::BM_SubTask_Wait* WaitModel() const { return waitModel.Target(); }
  bool IsCompleted() const { return completed; }

 private:
  void OnComplete();

  WeakRef<Task> taskModel;
  WeakRef<GameModels::BM_SubTask_Wait> waitModel;
  WeakCallbacksStorage modelCallbacks;
  bool completed = false;
};

}  // namespace CoreGame
