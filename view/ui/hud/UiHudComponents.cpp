/*
 * Ties the names found in templates to C++ types; the strings are keys into that data, so renaming
 * a class here must leave its string alone unless the templates change with it.
 */
#include "view/ui/hud/UiHudComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "view/ui/hud/UI_CharacterHUD.h"
#include "view/ui/hud/UI_InteractionElement_Order.h"
#include "view/ui/hud/UI_InteractionElement_Quest.h"
#include "view/ui/hud/UI_MessageElement.h"

namespace CoreGame {

void RegisterUiHudComponents() {
  Engine::ComponentRegistry::Register<UI_MessageElement>("UI_MessageElement");
  Engine::ComponentRegistry::Register<UI_InteractionElement_Order>("UI_InteractionElement_Order");
  Engine::ComponentRegistry::Register<UI_InteractionElement_Quest>("UI_InteractionElement_Quest");
  Engine::ComponentRegistry::Register<UI_CharacterHUD>("UI_CharacterHUD");
}

}  // namespace CoreGame
