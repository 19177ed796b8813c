#pragma once
// UI_TaskScreenFrame<TContent, TFrame>: the frame of a screen that shows one
// task (the order screen, the multi-orders screen). It keeps the task it is
// given (weakly) and mounts it into the content as soon as the content is
// loaded, so a task given before the content arrives is shown when it does;
// a frame without a task mounts nothing. A task the content cannot show is
// logged (FrameLog) with the error and the screen goes back. Main thread
// only.
#include <exception>

#include "core/events/WeakRef.h"
#include "core/logging/ILog.h"
#include "model/tasks/BM_Task.h"
#include "view/ui/framework/UI_Specific.h"

namespace CoreGame {

// Logs that the screen cannot show task and takes the screen down.
void DropUnshownTaskScreen(ILog& log,
                           const GameModels::Base::Tasks::BM_Task& task,
                           const std::exception& error);

template <class TContent, class TFrame>
class UI_TaskScreenFrame : public UI_Screen_Specific<TContent>, public TFrame {
 public:
  ~UI_TaskScreenFrame() override { this->MarkDestroyed(); }

  void MountData(GameModels::Base::Tasks::BM_Task& value) override {
    SetTask(&value);
    UpdateLoadedContent();
  }
  GameModels::Base::Tasks::BM_Task* Task() const override { return task.Target(); }
  bool LostItsSubject() const override { return IsSubjectGone(task); }
  void SetTask(GameModels::Base::Tasks::BM_Task* value) {
    task = WeakRef<GameModels::Base::Tasks::BM_Task>(value);
  }
  void UpdateLoadedContent() {
    TContent* loaded = this->Content().Value();
    GameModels::Base::Tasks::BM_Task* shown = task.Target();
    if (loaded == nullptr || shown == nullptr)
      return;
    try {
      loaded->MountData(*shown);
    } catch (const std::exception& error) {
      // The content arrives while the screen shows: a task it cannot show
      // (a missing view-data or config entry) takes the screen down again.
      DropUnshownTaskScreen(FrameLog(), *shown, error);
    }
  }

 protected:
  virtual ILog& FrameLog() const = 0;

  void OnSpecificContentLoaded(TContent* loaded) override {
    UI_Screen_Specific<TContent>::OnSpecificContentLoaded(loaded);
    UpdateLoadedContent();
  }

 private:
  WeakRef<GameModels::Base::Tasks::BM_Task> task;
};

}  // namespace CoreGame
