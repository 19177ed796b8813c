/*
 * Shows a phone task with its delivery time and reward, and offers to accept or decline it.
 * MountData binds each button to the matching operation of the task and listens for that
 * operation's request to complete; a successful one leads back to the previous screen. The
 * listeners all live in dynamicWeakCallbacks, which is emptied on each mount, when hiding starts
 * and before despawn.
 */
#include "view/ui/cooking/UI_PhoneTaskProcessScreen.h"

#include "core/text/CompositeFormatter.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "model/commerce/M_AbstractOperationData.h"
#include "model/subtasks/BM_SubTask_Wait.h"
#include "model/tasks/BM_Task.h"
#include "requests/IRequest.h"
#include "shell/localization/LocalizationManager.h"
#include "view/ui/cooking/CookingUiHelpers.h"
#include "view/ui/framework/UiHelpers.h"

namespace CoreGame {

namespace {

using UiHelpers::SetActive;

}  // namespace

UI_PhoneTaskProcessScreen::~UI_PhoneTaskProcessScreen() {
  MarkDestroyed();
}

void UI_PhoneTaskProcessScreen::Describe(Engine::FieldVisitor& visitor) {
  UI_Screen::Describe(visitor);
  visitor.Field("acceptBtn", acceptBtn);
  visitor.Field("declineBtn", declineBtn);
  visitor.Field("deliveryTimeText", deliveryTimeText);
  visitor.Field("rewardWidget", rewardWidget);
}

void UI_PhoneTaskProcessScreen::MountData(GameModels::Base::Tasks::BM_Task& taskModel) {
  using Kelvra::Game::LocalizationManager;
  // Drops the listeners of the previous mount first; otherwise an operation of the earlier task
  // could still send the screen back, and mounting the same task twice would listen twice.
  dynamicWeakCallbacks.Clear();
  if (Engine::TextLabel* label = deliveryTimeText.Get()) {
    const auto* delivery = taskModel.DeliverySubTask();
    // A task without a delivery sub-task shows a duration of zero.
    label->SetText(CompositeFormatter::Format(
        LocalizationManager::GetText("PHONE_TASK_PROCESS_DELIVERY_TIME"),
        {LocalizationManager::GetTimeString(delivery != nullptr ? delivery->WaitTime()
                                                                : Duration::zero())}));
  }
  if (UI_RewardWidget* rewards = rewardWidget.Get())
    rewards->MountModel(taskModel.RewardList());
  // Shared by accept and remove. A failed request leaves the screen open, so the player can try
  // again.
  const auto backOnSuccess = [this](GameModels::M_AbstractOperationData& operation) {
    operation.RequestCompletedEvent().AddListener(dynamicWeakCallbacks,
                                                  {this, [](Requests::IRequest& request) {
                                                     if (request.IsSuccess())
                                                       CookingUi::GoBack();
                                                   }});
  };
  GameModels::M_AbstractOperationData& accept = taskModel.GetOperationData_AcceptTask();
  backOnSuccess(accept);
  if (UI_BuyStateButton* button = acceptBtn.Get()) {
    // An accepted task hides the button and leaves its contents unmounted.
    const bool open = !taskModel.IsAcceptedNow();
    if (open)
      button->MountModel(&taskModel.AcceptPrice(), &accept, std::nullopt, std::nullopt);
    SetActive(button, open);
  }
  if (UI_BuyStateButton* button = declineBtn.Get()) {
    const bool removable = taskModel.IsRemovable();
    // The remove operation is fetched and listened to only for a removable task; for others the
    // button is just hidden.
    if (removable) {
      GameModels::M_AbstractOperationData& remove = taskModel.GetOperationData_RemoveTask();
      button->MountModel(&taskModel.RemovePrice(), &remove, std::nullopt, std::nullopt);
      backOnSuccess(remove);
    }
    SetActive(button, removable);
  }
}

void UI_PhoneTaskProcessScreen::OnStartHiding(bool isInstant) {
  UI_Screen::OnStartHiding(isInstant);
  // From here on a request that completes late no longer triggers a step back from a screen
  // already on its way out.
  dynamicWeakCallbacks.Clear();
}

void UI_PhoneTaskProcessScreen::ClearBeforeDespawn() {
  UI_Screen::ClearBeforeDespawn();
  // Covers a despawn that was not preceded by hiding.
  dynamicWeakCallbacks.Clear();
}

}  // namespace CoreGame
