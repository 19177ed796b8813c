#pragma once
// UI_LinkInteraction: makes the links of a text label on the same object
// tappable. A click on the label raises InteractionEvent with the id of the
// link under the pointer; nothing is ever opened from here, since link ids
// can come from downloaded texts: listeners decide what an id means.
// Main thread only.
#include <string>

#include "core/events/WeakEvent.h"
#include "engine/scene/Component.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/TextLabel.h"

namespace Engine {
class Camera;
}

namespace CoreGame {

class UI_LinkInteraction : public Engine::Component, public Engine::IPointerClickHandler {
 public:
  void Awake() override;
  void OnPointerClick(Engine::PointerEventData& data) override;
  IWeakEventArgs1<std::string>& InteractionEvent() { return interactionEvent; }
  // The camera the label's canvas is seen through; null for an overlay.
  Engine::Camera* FindCamera() const;

  Engine::TextLabel* text = nullptr;

 private:
  WeakEventArgs1<std::string> interactionEvent;
};

}  // namespace CoreGame
