/*
 * Registers the HUD buttons, the top HUD, the visitors flow widgets and the beauty notification
 * under their bare type names. The two namespace aliases only shorten the type arguments and have
 * no effect on the strings.
 */
#include "engine/scene/ComponentRegistry.h"
#include "view/ui/widgets/UI_BeautyLevelNotification.h"
#include "view/ui/widgets/UI_HudButtons.h"
#include "view/ui/widgets/UI_VisitorsFlowWidget.h"
#include "view/ui/widgets/UiWidgetsComponents.h"

namespace CoreGame {

void RegisterUiHudTopComponents() {
  using Engine::ComponentRegistry;
  namespace Buttons = Client::View::UI::Widgets::Buttons;
  namespace Flow = Client::View::UI::Widgets::VisitorsFlow;
  ComponentRegistry::Register<Buttons::UI_CameraToDefaultBtnWidget>("UI_CameraToDefaultBtnWidget");
  ComponentRegistry::Register<Buttons::UI_MainMenuBtnWidget>("UI_MainMenuBtnWidget");
  ComponentRegistry::Register<Buttons::UI_NavigationBtnWidget>("UI_NavigationBtnWidget");
  ComponentRegistry::Register<Buttons::UI_ReturnButtonWidget>("UI_ReturnButtonWidget");
  // This type is spelled out in full because neither alias covers its namespace; the string still
  // carries only the last part of the name.
  ComponentRegistry::Register<Client::View::UI::Widgets::OvenryHUD::UI_OvenryTopHud>(
      "UI_OvenryTopHud");
  ComponentRegistry::Register<Flow::UI_VisitorsFlowWidget>("UI_VisitorsFlowWidget");
  ComponentRegistry::Register<Flow::UI_VisitorsFlowDetailsWidget>("UI_VisitorsFlowDetailsWidget");
  ComponentRegistry::Register<UI_BeautyLevelNotification>("UI_BeautyLevelNotification");
}

}  // namespace CoreGame
