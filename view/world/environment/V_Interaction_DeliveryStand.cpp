/*
 * Connects one task group to the counter's HUD and passes taps on to an optional purchase
 * interaction. MountModel stores weak references and subscribes to the entry and the group; either
 * change runs UpdateView, which reads both models afresh rather than using the event's value. The
 * tap path does not touch the task models.
 */
#include "view/world/environment/V_Interaction_DeliveryStand.h"

#include <string>

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "model/tasks/BM_CombinedTaskGroup.h"
#include "model/tasks/BM_CombinedTaskGroupEntry.h"
#include "model/tasks/BM_Task.h"
#include "view/world/environment/V_ConstantStorage.h"
#include "view/world/ui/IUI_EnvObjDeliveryStandHUD.h"
#include "view/world/ui/IUI_HandWidget.h"
#include "view/world/ui/IUI_Manager.h"

namespace Tasks = GameModels::Base::Tasks;

V_Interaction_DeliveryStand::V_Interaction_DeliveryStand() = default;

V_Interaction_DeliveryStand::~V_Interaction_DeliveryStand() {
  KillLifeToken();
}

void V_Interaction_DeliveryStand::Describe(Engine::FieldVisitor& v) {
  GameBehaviour::Describe(v);
  v.Field("interactionBuyExtraStand", interactionBuyExtraStand);
  v.Field("hud", hud);
}

IUI_EnvObjDeliveryStandHUD* V_Interaction_DeliveryStand::Hud() const {
  Engine::SceneObject* node = hud.Get();
  // Null both for a missing node and for a node without the HUD component; UpdateView then does
  // nothing.
  return node == nullptr ? nullptr : node->GetComponent<IUI_EnvObjDeliveryStandHUD>();
}

bool V_Interaction_DeliveryStand::IsReadyToTap() {
  if (CoreGame::IUI_Manager* ui = CoreGame::IUI_Manager::Instance();
      ui != nullptr && ui->IsHandOpen())
    return false;
  V_Interaction_BuySimpleToken* buy = interactionBuyExtraStand.Get();
  return buy != nullptr && buy->IsReadyToTap();
}

void V_Interaction_DeliveryStand::OnTap() {
  if (V_Interaction_BuySimpleToken* buy = interactionBuyExtraStand.Get();
      buy != nullptr && buy->IsReadyToTap())
    buy->OnTap();
  // Invoked after the purchase interaction has handled the tap, and also when that interaction is
  // absent or not ready.
  clickEvent.Invoke(this);
}

void V_Interaction_DeliveryStand::MountModel(Tasks::BM_CombinedTaskGroup& taskGroup) {
  Tasks::BM_CombinedTaskGroupEntry& entry =
      taskGroup.FindTasksEntry(std::string(V_ConstantStorage::cCourierTasksDefaultEntry));
  // Drops the listeners of the previous mount; otherwise a change in the old group would still
  // refresh this counter. It clears everything registered through WeakCallbacks(), so new
  // listeners must be added after it.
  WeakCallbacks().Clear();
  tasksGroupModel = CoreGame::WeakRef<Tasks::BM_CombinedTaskGroup>(&taskGroup);
  tasksGroupEntryModel = CoreGame::WeakRef<Tasks::BM_CombinedTaskGroupEntry>(&entry);
  using ActiveArg = CoreGame::IEventedProperty<Tasks::BM_CombinedTaskGroupEntry, bool>::EventArg;
  entry.IsActive().ChangeEvent().AddListener(
      WeakCallbacks(), CoreGame::Callback<ActiveArg>(this, [this](ActiveArg) { UpdateView(); }),
      true);
  using TaskArg = CoreGame::IEventedProperty<Tasks::BM_CombinedTaskGroup,
                                             Tasks::BM_CombinedTaskGroup::TaskPtr>::EventArg;
  taskGroup.BestAvailableTask().ChangeEvent().AddListener(
      WeakCallbacks(), CoreGame::Callback<TaskArg>(this, [this](TaskArg) { UpdateView(); }), true);
  // Brings the HUD in line with the new models without waiting for a change.
  UpdateView();
}

void V_Interaction_DeliveryStand::UpdateView() {
  IUI_EnvObjDeliveryStandHUD* view = Hud();
  Tasks::BM_CombinedTaskGroup* group = tasksGroupModel.Target();
  Tasks::BM_CombinedTaskGroupEntry* entry = tasksGroupEntryModel.Target();
  if (view == nullptr)
    return;
  // Both models are weak and may be gone, which counts as nothing to show. An active entry with no
  // best task shows the HUD; the same entry with a best task hides it.
  if (group != nullptr && entry != nullptr && entry->IsActive().Value() &&
      group->BestAvailableTask().Value() == nullptr) {
    view->MountModel(group, entry);
    view->Show(true);
  } else {
    // Empties the HUD as well as hiding it, so it is not left mounted on the earlier group and
    // entry.
    view->MountModel(nullptr, nullptr);
    view->Show(false);
  }
}
