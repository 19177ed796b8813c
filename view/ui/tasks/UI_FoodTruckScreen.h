#pragma once
// UI_FoodTruckScreen: the food truck's orders, chest and time left. Each
// time it starts showing it binds to the best available task of the
// "FoodTruck" group's "Regular" entry: one order widget per order (optional
// ones included, as many as there are widgets; the rest hidden), the chest,
// and the timer ("food_truck_screen_time", or "food_truck_screen_complete"
// once every order is served). It goes to the main screen when the task is
// accomplished, and when its time runs out with orders still open; with
// every order served it stays. Without a task it shows no orders and no
// time. It unbinds when hiding starts. Main thread only.
#include <vector>

#include "core/events/WeakRef.h"
#include "engine/scene/Ref.h"
#include "engine/ui/TextLabel.h"
#include "view/ui/framework/UI_Widget_Content.h"
#include "view/ui/tasks/UI_FoodTruckOrderWidget.h"
#include "view/ui/tasks/UI_FoodTruckRewardWidget.h"

namespace GameModels::Base::Tasks {
class BM_Task;
}

namespace CoreGame {

class TimeStamp;

class UI_FoodTruckScreen : public UI_Widget_Content {
 public:
  static constexpr int cMaxOrdersCount = 6;

  ~UI_FoodTruckScreen() override { MarkDestroyed(); }
  void Describe(Engine::FieldVisitor& visitor) override;

  void UpdateTimer(TimeStamp& stamp);
  GameModels::Base::Tasks::BM_Task* TaskModel() const { return taskModel.Target(); }

  // ---- editor settings ----
  Engine::Ref<Engine::TextLabel> timerText;
  Engine::Ref<UI_FoodTruckRewardWidget> rewardWidget;
  Engine::RefList<UI_FoodTruckOrderWidget> orderWidgets;

 protected:
  void ClearBeforeDespawn() override;
  void OnStartShowing(bool isInstant) override;
  void OnStartHiding(bool isInstant) override;

 private:
  WeakCallbacksStorage modelCallbacks;
  WeakRef<GameModels::Base::Tasks::BM_Task> taskModel;
};

}  // namespace CoreGame
