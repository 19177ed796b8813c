#include "view/ui/UiComponents.h"

#include "engine/ComponentRegistry.h"
#include "engine/TextLabel.h"
#include "view/ui/localization/UI_LocalizedTextBase.h"

namespace CoreGame {

void RegisterUiComponents() {
  Engine::ComponentRegistry::Register<Kelvra::Game::UI::UI_LocalizedTextBase>(
      "UI_LocalizedTextBase");
}

}  // namespace CoreGame
