#include "view/ui/UiComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/TextLabel.h"
#include "view/ui/localization/UI_LocalizedTextBase.h"

namespace CoreGame {

void RegisterUiComponents() {
  Engine::ComponentRegistry::Register<Kelvra::Game::UI::UI_LocalizedTextBase>(
      "UI_LocalizedTextBase");
}

}  // namespace CoreGame
