/*
 * Connects the stand's two counters to their courier task groups when the stand is mounted. The
 * counters come from the template through Describe, and the stand keeps no state of its own about
 * the groups.
 */
#include "view/world/environment/V_EnvObject_DeliveryStand.h"

#include <string>

#include "engine/scene/FieldVisitor.h"
#include "model/state/BM_Root.h"
#include "model/state/GameModelsRoot.h"
#include "model/tasks/BM_CombinedTaskGroup.h"
#include "model/tasks/BM_Tasks.h"
#include "view/world/environment/V_ConstantStorage.h"

V_EnvObject_DeliveryStand::V_EnvObject_DeliveryStand() = default;

V_EnvObject_DeliveryStand::~V_EnvObject_DeliveryStand() {
  KillLifeToken();
}

void V_EnvObject_DeliveryStand::Describe(Engine::FieldVisitor& v) {
  V_EnvObject_Decor::Describe(v);
  v.Field("interaction1", interaction1);
  v.Field("interaction2", interaction2);
}

void V_EnvObject_DeliveryStand::MountData(GameModels::BM_EnvObject& model) {
  V_EnvObject_Decor::MountData(model);
  GameModels::Base::Tasks::BM_Tasks& tasks = GameModels::GameModelsRoot::BaseRoot().Tasks();
  // Both groups are looked up before either counter is mounted, even if a counter is not set in
  // the template. An unset counter is then skipped and the other one is still mounted.
  GameModels::Base::Tasks::BM_CombinedTaskGroup& first =
      tasks.FindTasksGroup(std::string(V_ConstantStorage::cCourierGroup));
  GameModels::Base::Tasks::BM_CombinedTaskGroup& second =
      tasks.FindTasksGroup(std::string(V_ConstantStorage::cSecondCourierGroup));
  if (V_Interaction_DeliveryStand* counter = interaction1.Get())
    counter->MountModel(first);
  if (V_Interaction_DeliveryStand* counter = interaction2.Get())
    counter->MountModel(second);
}
