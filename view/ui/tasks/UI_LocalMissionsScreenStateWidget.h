#pragma once
// UI_LocalMissionsScreenStateWidget: one panel of the missions table's state
// area, shown for one state of the current mission. The order panel has no
// content of its own; the delivery panel counts the active mission's wait
// down while it shows and offers to skip it for the wait's skip price
// ("SkipSubTask:<id>"). Main thread only.
#include <cstdint>

#include "core/events/WeakRef.h"
#include "engine/scene/Ref.h"
#include "engine/ui/TextLabel.h"
#include "view/ui/controls/UI_BuyStateButton.h"
#include "view/ui/framework/UI_Widget.h"

namespace GameModels {
class BM_SubTask_Wait;
}

namespace CoreGame {

enum class eTaskViewState : int32_t {
  Default = 0,
  Accepted = 1,
  Order = 2,
  Delivery = 3,
  Completed = 4
};

class UI_LocalMissionsScreenStateWidget : public UI_Widget {
 public:
  virtual eTaskViewState StateType() const = 0;
};

class UI_LocalMissionsScreenState_Order : public UI_LocalMissionsScreenStateWidget {
 public:
  ~UI_LocalMissionsScreenState_Order() override { MarkDestroyed(); }
  eTaskViewState StateType() const override { return eTaskViewState::Order; }
};

class UI_LocalMissionsScreenState_Delivery : public UI_LocalMissionsScreenStateWidget {
 public:
  ~UI_LocalMissionsScreenState_Delivery() override { MarkDestroyed(); }
  void Describe(Engine::FieldVisitor& visitor) override;
  eTaskViewState StateType() const override { return eTaskViewState::Delivery; }
  GameModels::BM_SubTask_Wait* SubTaskWait() const { return subTask_Wait.Target(); }

  // ---- editor settings ----
  Engine::Ref<Engine::TextLabel> deliveryTime;
  Engine::Ref<UI_BuyStateButton> skipDeliveryBtn;

 protected:
  void OnStartShowing(bool isInstant) override;
  void OnStartHiding(bool isInstant) override;

 private:
  WeakCallbacksStorage timeCallbacks;
  WeakRef<GameModels::BM_SubTask_Wait> subTask_Wait;
};

}  // namespace CoreGame
