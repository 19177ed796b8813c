#pragma once
// The two small companions of the cook's hand. Their templates decide
// whether and where they appear; nothing mounts them but their owners.
//
// UI_HandCustomerWidget: the dish being cooked for a customer.
// - MountData(order, orderTask, task): forgets the last mount, then shows
//   the dish's localised name (its token view data is required: a dish
//   without one is a configuration error) and its progress, served plus
//   cooking out of ordered, kept up with the portion's served count.
// - The show-customer button points the camera at the customer who holds
//   the task's first order (for a "Table" task, at the placed phone);
//   nothing when none is found.
// - Clear forgets the mount and hides the widget.
//
// UI_HandUnknownRecipeWidget: a dish's name and icon with a close button
// that empties the hand (the frame of widget type Hand). MountData takes
// the dish's token; a token without view data keeps the last icon and name.
// Main thread only.
#include <string>

#include "core/events/WeakCallbacksStorage.h"
#include "core/events/WeakRef.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "view/ui/controls/UI_Button.h"
#include "view/ui/controls/UI_ProgressViews.h"
#include "view/ui/framework/UI_Widget.h"

namespace GameModels {
class BM_SubTask_Order;
class BM_SubTask_OrderPortion;
class IBM_Order;
class IBM_OrderTask;
namespace Base::Tasks {
class BM_Task;
}
}  // namespace GameModels

namespace CoreGame {

class UI_HandCustomerWidget : public UI_Widget {
 public:
  ~UI_HandCustomerWidget() override;
  void Describe(Engine::FieldVisitor& visitor) override;

  void MountData(GameModels::IBM_Order& order,
                 GameModels::IBM_OrderTask& orderTask,
                 GameModels::Base::Tasks::BM_Task& task);
  void Clear();
  void UpdateProgress();
  void FindAndShowCustomer();

  Engine::Ref<Engine::TextLabel> dishProgressDescription;
  Engine::Ref<UI_ProgressView> dishProgress;
  Engine::Ref<UI_Button> showCustomerButton;

 protected:
  void InitialPrepare() override;

 private:
  void ClearImpl();

  WeakRef<GameModels::Base::Tasks::BM_Task> task;
  WeakRef<GameModels::BM_SubTask_Order> mainOrder;
  WeakRef<GameModels::BM_SubTask_OrderPortion> orderTask;
  WeakCallbacksStorage mountCallbacks;
};

class UI_HandUnknownRecipeWidget : public UI_Widget {
 public:
  ~UI_HandUnknownRecipeWidget() override;
  void Describe(Engine::FieldVisitor& visitor) override;

  void MountData(const std::string& resultTokenTypeId);
  void ShowCloseButton(bool show);

  Engine::Ref<Engine::Button> closeButton;
  Engine::Ref<Engine::Image> dishIcon;
  Engine::Ref<Engine::TextLabel> dishName;

 protected:
  void InitialPrepare() override;
};

}  // namespace CoreGame
