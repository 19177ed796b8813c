#include "view/world/debug/GUIController.h"

namespace Sources::Debugs::Helpers {

GUIController::~GUIController() {
  KillLifeToken();
}

void GUIController::OnGUI() {
  if (callback) {
    // A copy: the callback may clear or replace itself.
    const auto run = callback;
    run();
  }
}

void GUIController::OnEnable() {
  registeredWith = Engine::Gui::Current();
  if (registeredWith != nullptr)
    registeredWith->AddHandler(*this, GetLifeToken().State());
}

void GUIController::OnDisable() {
  // The GUI outlives the scenes of its runtime, so the pointer is still good here.
  if (registeredWith != nullptr && registeredWith == Engine::Gui::Current())
    registeredWith->RemoveHandler(*this);
  registeredWith = nullptr;
}

}  // namespace Sources::Debugs::Helpers
