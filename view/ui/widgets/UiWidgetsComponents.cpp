/*
 * Puts the congratulation cards, the level-up popups and further UI widgets into the component
 * registry. Each line binds one C++ type to one string, and no line uses the result of another.
 * The HUD types are bound by a nested call, so whoever runs this function gets them as well.
 */
#include "view/ui/widgets/UiWidgetsComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "view/ui/widgets/UI_AdvertisingCampaignScreen.h"
#include "view/ui/widgets/UI_BuyAreaWidget.h"
#include "view/ui/widgets/UI_BuyAreaWidget_Frame.h"
#include "view/ui/widgets/UI_ChaptersPartCompletedWidget.h"
#include "view/ui/widgets/UI_ChooseLanguageWidget.h"
#include "view/ui/widgets/UI_Congratulations.h"
#include "view/ui/widgets/UI_DustWalletWidget.h"
#include "view/ui/widgets/UI_EventsWidget.h"
#include "view/ui/widgets/UI_EventsWidget_Frame.h"
#include "view/ui/widgets/UI_LvlUpWidgets.h"
#include "view/ui/widgets/UI_NewAbilityWidget.h"
#include "view/ui/widgets/UI_NewEnvProdWidget.h"
#include "view/ui/widgets/UI_NewTerritoryWidget.h"

namespace CoreGame {

void RegisterUiWidgetsComponents() {
  using Engine::ComponentRegistry;
  // No include is named after UI_AnimatedWidget; the type arrives through one of the other
  // headers, so removing an include that looks unrelated can break this line.
  ComponentRegistry::Register<UI_AnimatedWidget>("UI_AnimatedWidget");
  ComponentRegistry::Register<UI_Congratulations_LvlUp>("UI_Congratulations_LvlUp");
  ComponentRegistry::Register<UI_Congratulations_Increase_Values>(
      "UI_Congratulations_Increase_Values");
  ComponentRegistry::Register<UI_Congratulations_Increase_Territory>(
      "UI_Congratulations_Increase_Territory");
  // Several cards share this long prefix and differ only in the last word. A type paired with a
  // neighbour's string still compiles, so compare both when copying a line.
  ComponentRegistry::Register<UI_Congratulations_NewAvailable_Territory>(
      "UI_Congratulations_NewAvailable_Territory");
  ComponentRegistry::Register<UI_Congratulations_NewAvailable_Ability>(
      "UI_Congratulations_NewAvailable_Ability");
  ComponentRegistry::Register<UI_Congratulations_NewAvailable_EnvObjects>(
      "UI_Congratulations_NewAvailable_EnvObjects");
  ComponentRegistry::Register<UI_UnlockedElement>("UI_UnlockedElement");
  ComponentRegistry::Register<UI_LvlUpWidget>("UI_LvlUpWidget");
  ComponentRegistry::Register<UI_BeautyLvlUpWidget>("UI_BeautyLvlUpWidget");
  ComponentRegistry::Register<UI_FlowLvlUpWidget>("UI_FlowLvlUpWidget");
  // A widget and its frame are two component types, and the line for one does not cover the other.
  // UI_LvlUpWidget above therefore has this second line for its frame.
  ComponentRegistry::Register<UI_LvlUpWidget_Frame>("UI_LvlUpWidget_Frame");
  ComponentRegistry::Register<UI_BeautyLvlUpWidget_Frame>("UI_BeautyLvlUpWidget_Frame");
  ComponentRegistry::Register<UI_FlowLvlUpWidget_Frame>("UI_FlowLvlUpWidget_Frame");
  ComponentRegistry::Register<UI_DustWalletWidget>("UI_DustWalletWidget");
  // Without this call the HUD types would stay unregistered unless another caller ran that
  // function itself.
  RegisterUiHudTopComponents();
  ComponentRegistry::Register<Client::View::UI::Widgets::UI_ChooseLanguageWidget>(
      "UI_ChooseLanguageWidget");
  ComponentRegistry::Register<Client::View::UI::Widgets::UI_AdvertisingCampaignScreen>(
      "UI_AdvertisingCampaignScreen");
  ComponentRegistry::Register<Client::View::UI::Widgets::UI_EventsWidget>("UI_EventsWidget");
  // Types outside CoreGame need their namespace in the type argument, with the frames one level
  // deeper in Frames. The string drops all of it:
  // Client::View::UI::Widgets::Frames::UI_EventsWidget_Frame is registered as
  // "UI_EventsWidget_Frame".
  ComponentRegistry::Register<Client::View::UI::Widgets::Frames::UI_EventsWidget_Frame>(
      "UI_EventsWidget_Frame");
  ComponentRegistry::Register<Client::View::UI::Widgets::UI_BuyAreaWidget>("UI_BuyAreaWidget");
  ComponentRegistry::Register<Client::View::UI::Widgets::Frames::UI_BuyAreaWidget_Frame>(
      "UI_BuyAreaWidget_Frame");
  ComponentRegistry::Register<UI_NewTerritoryWidget>("UI_NewTerritoryWidget");
  ComponentRegistry::Register<UI_NewAbilityWidget>("UI_NewAbilityWidget");
  ComponentRegistry::Register<UI_NewAbilityWidget_Frame>("UI_NewAbilityWidget_Frame");
  ComponentRegistry::Register<UI_NewTerritoryWidget_Frame>("UI_NewTerritoryWidget_Frame");
  ComponentRegistry::Register<UI_Congratulations_NewAvailable_Product>(
      "UI_Congratulations_NewAvailable_Product");
  ComponentRegistry::Register<UI_Congratulations_ChaptersPartComplete>(
      "UI_Congratulations_ChaptersPartComplete");
  ComponentRegistry::Register<UI_NewEnvProdWidget>("UI_NewEnvProdWidget");
  ComponentRegistry::Register<UI_NewEnvProdWidget_Frame>("UI_NewEnvProdWidget_Frame");
  ComponentRegistry::Register<UI_ChaptersPartCompletedWidget>("UI_ChaptersPartCompletedWidget");
  ComponentRegistry::Register<UI_ChaptersPartCompletedWidget_Frame>(
      "UI_ChaptersPartCompletedWidget_Frame");
}

}  // namespace CoreGame
