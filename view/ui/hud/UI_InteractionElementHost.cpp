/*
 * Swaps one interaction component for another on its own scene object and forwards calls to the
 * current one. Both Init calls go through Replace, which drops the previous component, adds the
 * new one and relays its completion into completeEvent, so listeners of the host need not
 * subscribe again after a swap. The element is looked up through its Ref on each forwarded call.
 */
#include "view/ui/hud/UI_InteractionElementHost.h"

#include "core/components/BaseUtils.h"
#include "core/components/EntityExtension.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "view/ui/hud/UI_InteractionElement_FoodTruckOrder.h"
#include "view/ui/hud/UI_InteractionElement_Mission.h"

namespace CoreGame {

UI_InteractionElementHost::~UI_InteractionElementHost() {
  MarkDestroyed();
}

template <class T>
T& UI_InteractionElementHost::Replace() {
  // Cutting the link first means nothing the old element raises from here on can reach
  // completeEvent.
  callbacks.Clear();
  if (UI_InteractionElement* old = element.Get())
    Engine::Destroy(old);
  T& made = EntityExtension::AddComponentAndInit<T>(GetSceneObject());
  element = &made;
  // The relay is in place before the caller runs Init on the returned element, so a completion
  // raised inside that Init is passed on too.
  made.CompleteEvent().AddListener(callbacks,
                                   {this, [this](UI_InfoElement*) { completeEvent.Invoke(); }});
  return made;
}

void UI_InteractionElementHost::InitMission(GameModels::Base::Tasks::BM_Task& task,
                                            Engine::Transform& anchor,
                                            const glm::vec3& offset) {
  Replace<UI_InteractionElement_Mission>().Init(task, anchor, offset);
}

void UI_InteractionElementHost::InitOrder(GameModels::Base::Tasks::BM_Task& task,
                                          Engine::Transform& anchor,
                                          const glm::vec3& offset,
                                          const std::string& ownerName) {
  Replace<UI_InteractionElement_FoodTruckOrder>().Init(task, anchor, offset, ownerName);
}

bool UI_InteractionElementHost::IsReadyToTap() {
  UI_InteractionElement* shown = element.Get();
  return shown != nullptr && shown->IsReadyToTap();
}

void UI_InteractionElementHost::OnTap() {
  if (UI_InteractionElement* shown = element.Get())
    shown->OnTap();
}

void UI_InteractionElementHost::Enable() {
  if (UI_InteractionElement* shown = element.Get())
    shown->Enable();
}

void UI_InteractionElementHost::Disable() {
  if (UI_InteractionElement* shown = element.Get())
    shown->Disable();
}

}  // namespace CoreGame
