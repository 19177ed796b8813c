/*
 * Registers the suppliers components under string keys equal to their class names; a key is
 * separate from its class, so renaming the class alone leaves existing templates working.
 */
#include "view/ui/suppliers/UiSuppliersComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "view/ui/suppliers/UI_SupplierCard.h"
#include "view/ui/suppliers/UI_SuppliersScreen.h"

namespace CoreGame {

void RegisterUiSuppliersComponents() {
  Engine::ComponentRegistry::Register<UI_SupplierCard>("UI_SupplierCard");
  Engine::ComponentRegistry::Register<UI_ExtraSupplierCard>("UI_ExtraSupplierCard");
  Engine::ComponentRegistry::Register<UI_SuppliersScreen>("UI_SuppliersScreen");
  Engine::ComponentRegistry::Register<UI_SuppliersScreen_Frame>("UI_SuppliersScreen_Frame");
}

}  // namespace CoreGame
