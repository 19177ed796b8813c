#pragma once
// V_EnvObject_DeliveryStand: the placed delivery stand. It takes no taps
// itself: its two courier counters are tap targets of their own. Mounting
// puts the first counter on the group "Courier" and the second on
// "Courier_2" (a missing group is the tasks model's configuration error);
// each counter then follows its group. Main thread only.
#include "engine/scene/Ref.h"
#include "view/world/environment/V_EnvObject_Decor.h"
#include "view/world/environment/V_Interaction_DeliveryStand.h"

class V_EnvObject_DeliveryStand : public V_EnvObject_Decor {
 public:
  V_EnvObject_DeliveryStand();
  ~V_EnvObject_DeliveryStand() override;

  void MountData(GameModels::BM_EnvObject& model) override;
  bool IsReadyToTap() override { return false; }

  void Describe(Engine::FieldVisitor& v) override;

  // Template values.
  Engine::Ref<V_Interaction_DeliveryStand> interaction1;
  Engine::Ref<V_Interaction_DeliveryStand> interaction2;
};
