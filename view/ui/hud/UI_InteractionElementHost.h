#pragma once
// UI_InteractionElementHost: the interaction bubble template's answer to
// the world objects (the missions table, the food-truck driver's stand),
// which reach the bubble through IUI_InteractionElement. InitMission adds a
// mission bubble to the object and InitOrder a food-truck order bubble (a
// second Init replaces the first); the other calls go to that bubble (not
// ready, nothing, before either), and CompleteEvent fires when it
// completes. A character HUD adds its own bubble and leaves the host idle.
// Main thread only.
#include "core/events/WeakEvent.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "view/ui/hud/UI_InteractionElement.h"
#include "view/world/ui/IUI_InteractionElement.h"

namespace CoreGame {

class UI_InteractionElementHost : public Engine::Component, public IUI_InteractionElement {
 public:
  ~UI_InteractionElementHost() override;

  void InitMission(GameModels::Base::Tasks::BM_Task& task,
                   Engine::Transform& anchor,
                   const glm::vec3& offset) override;
  void InitOrder(GameModels::Base::Tasks::BM_Task& task,
                 Engine::Transform& anchor,
                 const glm::vec3& offset,
                 const std::string& ownerName) override;
  bool IsReadyToTap() override;
  void OnTap() override;
  void Enable() override;
  void Disable() override;
  IWeakEventArgs0& CompleteEvent() override { return completeEvent; }

  UI_InteractionElement* Element() const { return element.Get(); }

 private:
  template <class T>
  T& Replace();

  Engine::Ref<UI_InteractionElement> element;
  WeakCallbacksStorage callbacks;
  WeakEventArgs0 completeEvent;
};

}  // namespace CoreGame
