#pragma once
// IUI_HandWidget: the cook's hand widget (the frame of widget type Hand) as
// the placed objects ask it. The UI layer's hand widget implements it
// beside its widget-frame interface; the world view reaches it through the
// UI manager's GetWidgetFrame(Hand) (FromUiManager).
//
// - GetProdTapPriority(tokenTypeId): how much a tap on an appliance that
//   makes this token matters to the hand's fixed recipe (2: the recipe
//   still lacks it, 3: an operation ingredient the hand is ready for, 0
//   otherwise).
// - IsWidgetActive: whether the widget is shown.
// - FixedRecipe: the recipe the hand works on, null when it has none.
// - GetSpicesForBuy: the spices of that recipe the player has to buy.
// - ChangedEvent: raised when the hand shows or hides, when its fixed recipe
//   changes and when a slot of the hand changes. Views that follow the hand
//   listen to it and read the hand then; nothing polls it each frame.
// - Clear(updateView): forgets the hand's work and asks the model to empty
//   the cook's hand; the emptying request, or null when there was nothing
//   to empty. Redraws when updateView.
// - SetOrderToHand(order, portion, task): puts a portion of an order of a
//   task into the hand (the portion belongs to the order, the order to the
//   task); the order screens start serving with it.
// Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/events/IWeakEvent.h"
#include "view/world/ui/IUI_Manager.h"

namespace GameModels {
class BM_Recipe;
class BM_SubTask_Order;
class BM_SubTask_OrderPortion;
namespace Base::Tasks {
class BM_Task;
}
}  // namespace GameModels
namespace CoreGame::Requests {
class IRequest;
}

class IUI_HandWidget {
 public:
  virtual ~IUI_HandWidget() = default;
  virtual int32_t GetProdTapPriority(const std::string& tokenTypeId) = 0;
  virtual bool IsWidgetActive() const = 0;
  virtual GameModels::BM_Recipe* FixedRecipe() = 0;
  virtual std::vector<std::string> GetSpicesForBuy() = 0;
  virtual CoreGame::IWeakEventArgs0& ChangedEvent() = 0;
  virtual std::shared_ptr<CoreGame::Requests::IRequest> Clear(bool updateView) = 0;
  virtual void SetOrderToHand(GameModels::BM_SubTask_Order& order,
                              GameModels::BM_SubTask_OrderPortion& orderPortion,
                              GameModels::Base::Tasks::BM_Task& task) = 0;

  // The hand of the installed UI manager, or null (no manager, no frame, or
  // a frame that is not a hand).
  static IUI_HandWidget* FromUiManager() {
    CoreGame::IUI_Manager* ui = CoreGame::IUI_Manager::Instance();
    if (ui == nullptr)
      return nullptr;
    return dynamic_cast<IUI_HandWidget*>(ui->GetWidgetFrame(CoreGame::eWidgetType::Hand));
  }
};
