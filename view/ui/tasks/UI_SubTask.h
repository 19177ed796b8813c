#pragma once
// UI_SubTask: the card of one sub-task of a player task in a list: its
// description, small icon, progress (label and bar), reward, a progress
// view while it runs and a complete view once it is ready or done; while it
// is open the skip and Go buttons (UI_SubTaskButtonsFactory) under
// "actionsContainer"; once ready (and not auto-complete) a claim button
// under "claimContainer" that asks the sub-task to complete. A tester's
// profile gets the force-complete button.
//
// Parts are found by name through the object's V_EntityComponentAccessor
// when the card is constructed: "progressView" and "completeView" are
// required ("Not found game object with name '{0}'."), the rest optional;
// "forceCompleteButton" is needed at preparation.
//
// Claims: a tap while the sub-task's complete request is pending gets that
// request and listens to nothing more, so one request flies and its reward
// effects spawn once, when it completes (from the tapped button, else the
// rewards widget, else the card). A failed request leaves the claim button.
//
// Every subscription goes through the card's WeakCallbacks (pending button
// loads included); Clear ends them, forgets the models and destroys the
// buttons; the views keep their last state. Main thread only.
#include <memory>

#include "core/events/WeakRef.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "model/subtasks/BM_SubTask.h"
#include "model/tasks/BM_Task.h"
#include "view/ui/controls/UI_Button.h"
#include "view/ui/controls/UI_ProgressBarWidget.h"
#include "view/ui/controls/UI_RewardWidget.h"
#include "view/ui/framework/UI_Behaviour.h"

namespace CoreGame::Requests {
class IRequest;
}

namespace CoreGame {

class UI_SubTask : public UI_Behaviour {
 public:
  using Task = GameModels::Base::Tasks::BM_Task;

  static constexpr const char* cProgressViewName = "progressView";
  static constexpr const char* cCompleteViewName = "completeView";
  static constexpr const char* cDescriptionName = "description";
  static constexpr const char* cIconName = "icon";
  static constexpr const char* cProgressBarName = "progressBar";
  static constexpr const char* cProgressLabelName = "progressLabel";
  static constexpr const char* cActionsContainerName = "actionsContainer";
  static constexpr const char* cClaimContainerName = "claimContainer";
  static constexpr const char* cRewardsName = "rewards";
  static constexpr const char* cBaseInfoName = "baseInfo";
  static constexpr const char* cSubTaskCompletedName = "subTaskCompleted";
  static constexpr const char* cForceCompleteButtonName = "forceCompleteButton";
  static constexpr const char* cClaimGameTag = "UI_FlowGrade_Claim_Btn";

  ~UI_SubTask() override;

  void MountModel(Task& taskModel, GameModels::BM_SubTask& subTaskModel);
  virtual void Clear();
  void UpdateProgress();
  void UpdateCompletedView();
  void CreateButton_Claim();
  void ClearActionButtonsContainer();
  void ClearClaimButtonsContainer();
  void ClearAllButtons();

  Task* TaskModel() const { return taskModel.Target(); }
  GameModels::BM_SubTask* Model() const { return model.Target(); }

  Engine::SceneObject* BaseInfoView() const { return baseInfoView.Get(); }
  Engine::SceneObject* SubTaskCompletedView() const { return subTaskCompletedView.Get(); }
  Engine::Image* Icon() const { return icon.Get(); }
  Engine::TextLabel* Description() const { return description.Get(); }
  UI_ProgressBarWidget* ProgressBar() const { return progressBar.Get(); }
  Engine::TextLabel* ProgressLabel() const { return progressLabel.Get(); }
  UI_RewardWidget* Rewards() const { return rewards.Get(); }
  Engine::SceneObject* CompleteView() const { return completeView.Get(); }
  Engine::SceneObject* ProgressView() const { return progressView.Get(); }
  Engine::RectTransform* ActionsContainer() const { return actionsContainer.Get(); }
  Engine::RectTransform* ClaimContainer() const { return claimContainer.Get(); }
  UI_Button* ForceCompleteButton() const { return forceCompleteButton.Get(); }

 protected:
  void OnConstructed() override;
  void ClearBeforeDespawn() override;
  void Validate() override;
  void InitialPrepare() override;
  virtual void OnMountModel() {}

  // Spawns the reward list's flying effects from `from` (else the rewards
  // widget, else the card).
  void SpawnRewardEffects(const GameModels::BM_RewardList& rewardList, Engine::SceneObject* from);
  // Listens to `request`'s completion once: a request already listened to
  // (the pending one, given again) adds nothing.
  void ListenToClaim(const std::shared_ptr<Requests::IRequest>& request, Engine::SceneObject* from);
  Engine::SceneObject* FindPart(const char* name, bool required) const;

 private:
  void SetViews(bool complete);

  Engine::Ref<Engine::SceneObject> baseInfoView;
  Engine::Ref<Engine::SceneObject> subTaskCompletedView;
  Engine::Ref<Engine::Image> icon;
  Engine::Ref<Engine::TextLabel> description;
  Engine::Ref<UI_ProgressBarWidget> progressBar;
  Engine::Ref<Engine::TextLabel> progressLabel;
  Engine::Ref<UI_RewardWidget> rewards;
  Engine::Ref<Engine::SceneObject> completeView;
  Engine::Ref<Engine::SceneObject> progressView;
  Engine::Ref<Engine::RectTransform> actionsContainer;
  Engine::Ref<Engine::RectTransform> claimContainer;
  Engine::Ref<UI_Button> forceCompleteButton;

  WeakRef<Task> taskModel;
  WeakRef<GameModels::BM_SubTask> model;
  std::weak_ptr<Requests::IRequest> listenedClaim;
};

}  // namespace CoreGame
