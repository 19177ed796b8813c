#pragma once
// UI_PhoneTaskProcessScreen: a plain screen to take or decline a delivery
// task: the delivery time ("PHONE_TASK_PROCESS_DELIVERY_TIME" with the wait
// of the task's delivery), its reward, an accept button over the accept
// price (not accepted only) and a decline button over the remove price
// (removable only). A successful accept or removal goes back a screen; a
// failed one changes nothing. The screen table has no type for it; it is
// mounted by whoever shows it. Its task subscriptions end when it starts
// hiding. Main thread only.
#include "core/events/WeakCallbacksStorage.h"
#include "engine/scene/Ref.h"
#include "engine/ui/TextLabel.h"
#include "view/ui/controls/UI_BuyStateButton.h"
#include "view/ui/controls/UI_RewardWidget.h"
#include "view/ui/framework/UI_Screen.h"

namespace GameModels::Base::Tasks {
class BM_Task;
}

namespace CoreGame {

class UI_PhoneTaskProcessScreen : public UI_Screen {
 public:
  ~UI_PhoneTaskProcessScreen() override;
  void Describe(Engine::FieldVisitor& visitor) override;

  void MountData(GameModels::Base::Tasks::BM_Task& taskModel);

  // ---- editor settings ----
  Engine::Ref<UI_BuyStateButton> acceptBtn;
  Engine::Ref<UI_BuyStateButton> declineBtn;
  Engine::Ref<Engine::TextLabel> deliveryTimeText;
  Engine::Ref<UI_RewardWidget> rewardWidget;

 protected:
  void OnStartHiding(bool isInstant) override;
  void ClearBeforeDespawn() override;

 private:
  WeakCallbacksStorage dynamicWeakCallbacks;
};

}  // namespace CoreGame
