/*
 * Ties component classes to the string names they are registered under, through one function that
 * makes a registry call per type. It covers the spice cells, items, screen and frame, the plain
 * storage screen, and two general controls that live outside the spices folder.
 */
#include "view/ui/spices/UiSpicesComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "view/ui/controls/DesiredContainer.h"
#include "view/ui/controls/DraggableByClickItem.h"
#include "view/ui/spices/UI_SpiceScreenCell.h"
#include "view/ui/spices/UI_SpiceScreenCupboardItem.h"
#include "view/ui/spices/UI_SpiceScreenItem.h"
#include "view/ui/spices/UI_SpiceStorageScreen.h"
#include "view/ui/spices/UI_SpiceStorageScreen_Frame.h"
#include "view/ui/spices/UI_StorageScreen.h"

namespace CoreGame {

void RegisterUiSpicesComponents() {
  using Engine::ComponentRegistry;
  // Class and name are separate arguments: renaming a class leaves its string as it was, so the
  // two must be kept in step by hand.
  ComponentRegistry::Register<DraggableByClickItem>("DraggableByClickItem");
  ComponentRegistry::Register<DesiredContainer>("DesiredContainer");
  ComponentRegistry::Register<UI_SpiceScreenCupboardCell>("UI_SpiceScreenCupboardCell");
  ComponentRegistry::Register<UI_SpiceScreenTableCell>("UI_SpiceScreenTableCell");
  ComponentRegistry::Register<UI_SpiceScreenItem>("UI_SpiceScreenItem");
  ComponentRegistry::Register<UI_SpiceScreenCupboardItem>("UI_SpiceScreenCupboardItem");
  ComponentRegistry::Register<UI_SpiceStorageScreen>("UI_SpiceStorageScreen");
  ComponentRegistry::Register<UI_SpiceStorageScreen_Frame>("UI_SpiceStorageScreen_Frame");
  ComponentRegistry::Register<UI_StorageScreen>("UI_StorageScreen");
}

}  // namespace CoreGame
