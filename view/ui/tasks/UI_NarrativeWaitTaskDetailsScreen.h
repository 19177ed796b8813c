#pragma once
// UI_NarrativeWaitTaskDetailsScreen: a narrative task that waits. The wait
// counts down in the sub-task's own description once it has started (the
// text keeps what it had before); skip pays the wait's skip price through
// "SkipSubTask:<id>" (or opens the exchange without the money), and close
// and skip both go to the main screen, as does the task's accomplishment.
// Every mount starts by dropping the subscriptions of the one before; they
// live in the screen's own storage and outlast hiding. Main thread only.
#include "core/events/WeakRef.h"
#include "engine/scene/Ref.h"
#include "engine/ui/TextLabel.h"
#include "view/ui/controls/UI_Button.h"
#include "view/ui/controls/UI_BuyStateButton.h"
#include "view/ui/framework/UI_Widget_Content.h"

namespace GameModels {
class BM_SubTask_Wait;
}
namespace GameModels::Base::Tasks {
class BM_Task;
}

namespace CoreGame {

class UI_NarrativeWaitTaskDetailsScreen : public UI_Widget_Content {
 public:
  ~UI_NarrativeWaitTaskDetailsScreen() override { MarkDestroyed(); }
  void Describe(Engine::FieldVisitor& visitor) override;

  void MountData(GameModels::Base::Tasks::BM_Task& taskModel,
                 GameModels::BM_SubTask_Wait& subTaskModel);
  void Clear();
  void UpdateWaitTime();

  // ---- editor settings ----
  Engine::Ref<UI_Button> closeButton;
  Engine::Ref<UI_BuyStateButton> skipButton;
  Engine::Ref<Engine::TextLabel> timeText;
  Engine::Ref<Engine::TextLabel> headerRibbonLabel;

 protected:
  void InitialPrepare() override;

 private:
  WeakCallbacksStorage mountCallbacks;
  WeakRef<GameModels::Base::Tasks::BM_Task> task;
  WeakRef<GameModels::BM_SubTask_Wait> subTask;
};

}  // namespace CoreGame
