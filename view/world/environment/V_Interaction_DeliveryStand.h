#pragma once
// V_Interaction_DeliveryStand: one courier counter of the delivery stand.
// Mounted on a courier group, it follows the group's entry "Regular" (a
// missing entry is the tasks model's configuration error) and the group's
// best task: the HUD shows the group while the entry is active and the
// group has no best task, and is emptied and hidden otherwise. Taps go to
// the counter's purchase interaction (when there is one and it is ready),
// then the counter clicks; it is ready to tap only through that interaction
// and never while the cook's hand is shown. Main thread only.
#include "core/components/GameBehaviour.h"
#include "core/events/WeakEvent.h"
#include "core/events/WeakRef.h"
#include "engine/scene/Ref.h"
#include "view/world/environment/V_Interaction_BuySimpleToken.h"
#include "view/world/ui/IUI_TapHandler.h"
#include "view/world/ui/UI_TapHandlerBase.h"

class IUI_EnvObjDeliveryStandHUD;
namespace GameModels::Base::Tasks {
class BM_CombinedTaskGroup;
class BM_CombinedTaskGroupEntry;
}  // namespace GameModels::Base::Tasks

class V_Interaction_DeliveryStand : public CoreGame::GameBehaviour, public UI_TapHandlerBase {
 public:
  V_Interaction_DeliveryStand();
  ~V_Interaction_DeliveryStand() override;

  // IUI_TapHandler
  bool IsReadyToTap() override;
  void OnTap() override;

  void MountModel(GameModels::Base::Tasks::BM_CombinedTaskGroup& taskGroup);
  GameModels::Base::Tasks::BM_CombinedTaskGroup* TasksGroupModel() const {
    return tasksGroupModel.Target();
  }

  void Describe(Engine::FieldVisitor& v) override;

  // Scene values: the purchase interaction (may be absent) and the node of
  // the counter's HUD.
  Engine::Ref<V_Interaction_BuySimpleToken> interactionBuyExtraStand;
  Engine::Ref<Engine::SceneObject> hud;

 private:
  IUI_EnvObjDeliveryStandHUD* Hud() const;
  void UpdateView();

  CoreGame::WeakRef<GameModels::Base::Tasks::BM_CombinedTaskGroup> tasksGroupModel;
  CoreGame::WeakRef<GameModels::Base::Tasks::BM_CombinedTaskGroupEntry> tasksGroupEntryModel;
};
