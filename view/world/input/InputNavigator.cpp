/*
 * Polls the navigation keys once per frame and, on a press, lets Navigate move the event system's
 * selection. Navigate relies on OnFrameUpdate having checked that the event system is not null.
 */
#include "view/world/input/InputNavigator.h"

#include "engine/input/EventSystem.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"

InputNavigator::InputNavigator() {
  SetReceivesFrameUpdate(true);
}

void InputNavigator::Describe(Engine::FieldVisitor& visitor) {
  Component::Describe(visitor);
  visitor.Field("NavigationKeys", NavigationKeys);
}

void InputNavigator::OnFrameUpdate() {
  // The event system is fetched once, on the first frame; if there is none then, later frames
  // return early.
  if (!started) {
    started = true;
    system = Engine::EventSystem::Current();
  }
  _keyDown = false;
  if (system == nullptr || !system->GetInput().AnyKeyDown())
    return;
  for (const int32_t key : NavigationKeys) {
    if (system->GetInput().GetKeyDown(static_cast<Engine::KeyCode>(key))) {
      _keyDown = true;
      // One match is enough, so two navigation keys pressed in the same frame move the selection
      // one step.
      break;
    }
  }
  if (_keyDown)
    Navigate();
}

void InputNavigator::Navigate() {
  Engine::SceneObject* selected = system->CurrentSelectedGameObject();
  if (selected == nullptr)
    return;
  const Engine::Selectable* current = selected->GetComponent<Engine::Selectable>();
  if (current == nullptr)
    return;
  Engine::Selectable* next = current->FindSelectableOnDown();
  if (next == nullptr) {
    // Wraps around: from the lowest control the selection returns to the event system's first
    // object.
    system->SetSelectedGameObject(system->FirstSelectedGameObject());
    return;
  }
  Engine::SceneObject& target = next->GetSceneObject();
  if (target.GetComponent<Engine::InputField>() != nullptr) {
    Engine::PointerEventData click;
    Engine::ExecuteEvents::Execute<Engine::IPointerClickHandler>(
        &target, [&](Engine::IPointerClickHandler& h) { h.OnPointerClick(click); });
  }
  // The click may have destroyed or moved things: select only what still lives.
  if (target.IsAlive())
    system->SetSelectedGameObject(&target);
}
