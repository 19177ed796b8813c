#pragma once
// UI_FoodTruckRewardWidget: the food truck's chest. It plays "Idle" until
// every order of the task is served, then "Complete" (track 0, looping).
// A tap then completes the task and, once that request succeeded, shows
// the lootbox screen without keeping the food truck as the screen to go
// back to; a tap before shows the chest's possible rewards as a reward tip
// at tipPivot and sends nothing. A task without a chest shows no tip.
// Main thread only.
#include "core/events/WeakRef.h"
#include "engine/scene/Ref.h"
#include "view/ui/controls/UI_Button.h"
#include "view/ui/controls/UI_SkeletonGraphic.h"

namespace GameModels::Base::Tasks {
class BM_Task;
}

namespace CoreGame {

class UI_FoodTruckRewardWidget : public UI_Button {
 public:
  ~UI_FoodTruckRewardWidget() override { MarkDestroyed(); }
  void Describe(Engine::FieldVisitor& visitor) override;

  void MountModel(GameModels::Base::Tasks::BM_Task& bmTask);
  void ClearModel();
  void UpdateAnimation();

  // ---- editor settings ----
  Engine::Ref<UI_SkeletonGraphic> skeletonGraphic;
  Engine::Ref<Engine::Transform> tipPivot;

 protected:
  void OnClicked() override;
  void ClearBeforeDespawn() override;

 private:
  WeakCallbacksStorage modelCallbacks;
  WeakRef<GameModels::Base::Tasks::BM_Task> taskModel;
};

}  // namespace CoreGame
