#pragma once
// UI_MultiOrdersScreen_Frame: the screen frame of the multi-orders screen. It keeps the task
// it is given (weakly) and mounts it into the content as soon as the
// content is loaded, so a task given before the content arrives is shown
// when it does; a frame without a task mounts nothing. A task the content
// cannot show is logged with the error and the screen goes back. Main
// thread only.
#include "core/events/WeakRef.h"
#include "view/ui/cooking/UI_MultiOrdersScreen.h"
#include "view/ui/framework/UI_Specific.h"
#include "view/ui/hud/IUI_MultiOrdersScreen_Frame.h"

namespace CoreGame {

class UI_MultiOrdersScreen_Frame : public UI_Screen_Specific<UI_MultiOrdersScreen>,
                                   public IUI_MultiOrdersScreen_Frame {
 public:
  ~UI_MultiOrdersScreen_Frame() override { MarkDestroyed(); }

  void MountData(GameModels::Base::Tasks::BM_Task& task) override;
  GameModels::Base::Tasks::BM_Task* Task() const override { return task.Target(); }
  void SetTask(GameModels::Base::Tasks::BM_Task* value);
  void UpdateLoadedContent();

 protected:
  void OnSpecificContentLoaded(UI_MultiOrdersScreen* loaded) override;

 private:
  WeakRef<GameModels::Base::Tasks::BM_Task> task;
};

}  // namespace CoreGame
