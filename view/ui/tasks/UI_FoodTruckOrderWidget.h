#pragma once
// UI_FoodTruckOrderWidget: one order of the food truck: its dish, the
// served-of-ordered counter of its first portion (the completed colour once
// the portion is done), the packages while it is partly served, up to three
// spice slots of the dish's recipe (the rest switched off), the dust mark
// when the order pays "tix", and, while the order is open, the portion's
// action button; the check mark and cap once it is completed. An order
// without a first portion is logged by its id and shows nothing. Main
// thread only.
#include <vector>

#include "core/events/WeakRef.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "view/ui/framework/UI_Behaviour.h"
#include "view/ui/tasks/UI_SubTaskGoButtons.h"

namespace GameModels {
class BM_SubTask_Order;
class BM_SubTask_OrderPortion;
}  // namespace GameModels
namespace GameModels::Base::Tasks {
class BM_Task;
}

namespace CoreGame {

class UI_FoodTruckOrderWidget : public UI_Behaviour {
 public:
  static constexpr int cMaxSpicesCount = 3;

  ~UI_FoodTruckOrderWidget() override { MarkDestroyed(); }
  void Describe(Engine::FieldVisitor& visitor) override;

  void MountModel(GameModels::Base::Tasks::BM_Task& bmTask,
                  GameModels::BM_SubTask_Order& bmSubTaskOrder);
  void ClearModel();
  void UpdateView();
  GameModels::BM_SubTask_OrderPortion* PortionModel() const { return portionModel.Target(); }

  // ---- editor settings ----
  Engine::Ref<Engine::TextLabel> counterText;
  glm::vec4 defaultCounterColor{0.0f, 0.0f, 0.0f, 1.0f};
  glm::vec4 completedCounterColor{0.0f, 0.0f, 0.0f, 1.0f};
  Engine::Ref<Engine::TextLabel> titleText;
  Engine::Ref<UI_Order_ActionButton> actionButton;
  Engine::Ref<Engine::SceneObject> processPackages;
  Engine::Ref<Engine::SceneObject> completedCheckMark;
  Engine::Ref<Engine::SceneObject> completedCap;
  Engine::RefList<Engine::Image> spiceIcons;
  Engine::Ref<Engine::SceneObject> dustIcon;

 protected:
  void ClearBeforeDespawn() override;

 private:
  WeakCallbacksStorage modelCallbacks;
  WeakRef<GameModels::Base::Tasks::BM_Task> taskModel;
  WeakRef<GameModels::BM_SubTask_Order> subTaskModel;
  WeakRef<GameModels::BM_SubTask_OrderPortion> portionModel;
};

}  // namespace CoreGame
