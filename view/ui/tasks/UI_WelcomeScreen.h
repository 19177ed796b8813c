#pragma once
// UI_WelcomeScreen: the first screen after loading when the cash register
// earned gold meanwhile (the "CashRegister" entry of "PassiveRevenue" has an
// uncompleted task). It shows the gold waiting (the sum of the "gold"
// rewards of the uncompleted tasks), the restaurant's seats and the time in
// which the register fills (MaxCount of the grade's revenue template times
// 1140 s, 0 without a template); its button completes the empty sub-task of
// each uncompleted task it shows (one CompleteSubTaskRequest each; a
// sub-task whose request is pending sends nothing new) and goes to the main
// screen. A revenue task without an empty sub-task is logged by id and
// skipped. A missing group or entry fails the mount with the model's lookup
// error.
// The screen outlives a desync reload: it follows the entry through a
// ModelFollower (let go at the desync, found again on the new model) and
// reads the template and the seats at each update. It shows the entry's
// tasks as they come and go, so what the button pays is what it shows.
// Main thread only.
#include <cstdint>
#include <memory>
#include <vector>

#include "core/app/ModelFollower.h"
#include "core/events/WeakRef.h"
#include "engine/scene/Ref.h"
#include "engine/ui/TextLabel.h"
#include "view/ui/controls/UI_Button.h"
#include "view/ui/controls/UI_PopupWidget.h"
#include "view/ui/framework/UI_Widget_Content.h"

namespace GameModels {
class BM_RewardToken;
}
namespace GameModels::Base::Tasks {
class BM_CombinedTaskGroupEntry;
}

namespace CoreGame {

class UI_WelcomeScreen : public UI_Widget_Content {
 public:
  // 19 minutes per revenue task.
  static constexpr uint32_t cRevenueTaskSeconds = 1140;

  ~UI_WelcomeScreen() override { MarkDestroyed(); }
  void Describe(Engine::FieldVisitor& visitor) override;

  void UpdateView();
  std::unique_ptr<GameModels::BM_RewardToken> CalculateGoldAmountSum() const;
  void SendComleteSubTasksRequests();
  void OnSkipClick() { SendComleteSubTasksRequests(); }

  // ---- editor settings ----
  Engine::Ref<Engine::TextLabel> revenueDescription;
  Engine::Ref<Engine::TextLabel> seatPlacesDescription;
  Engine::Ref<Engine::TextLabel> timerLabel;
  Engine::Ref<UI_PopupWidget> hintPopup;
  Engine::Ref<UI_Button> skipBtn;
  Engine::Ref<UI_Button> hintBtn;

 protected:
  void InitialPrepare() override;
  void OnStartShowing(bool isInstant) override;

 private:
  void MountModel();

  CoreGame::ModelFollower modelFollower;
  // Set by the follower only: the current model's entry.
  WeakRef<GameModels::Base::Tasks::BM_CombinedTaskGroupEntry> tasksGroupEntry;
  // The tasks the view shows, by id: what the button collects.
  std::vector<uint32_t> shownTaskIds;
};

}  // namespace CoreGame
