#include "view/ui/UiComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/TextLabel.h"
#include "view/ui/controls/UI_Button.h"
#include "view/ui/controls/UI_BuyStateButton.h"
#include "view/ui/controls/UI_ColorStyleSetter.h"
#include "view/ui/controls/UI_HorizontalGroupWidget.h"
#include "view/ui/controls/UI_NotificationWidget.h"
#include "view/ui/controls/UI_ProgressBarWidget.h"
#include "view/ui/controls/UI_PurchaseStateButton.h"
#include "view/ui/controls/UI_RequestButton.h"
#include "view/ui/controls/UI_RequestStateButton.h"
#include "view/ui/controls/UI_StateButton.h"
#include "view/ui/framework/UI_AnimationsChain.h"
#include "view/ui/framework/UI_ContentReadyChecker.h"
#include "view/ui/framework/UI_Element.h"
#include "view/ui/framework/UI_LayeredElement.h"
#include "view/ui/framework/UI_Screen.h"
#include "view/ui/framework/UI_ScreenWidget.h"
#include "view/ui/framework/UI_ScrollListWidget.h"
#include "view/ui/framework/UI_StayInRect.h"
#include "view/ui/framework/UI_TweenAnimations.h"
#include "view/ui/framework/UI_Widget_Content.h"
#include "view/ui/localization/UI_LocalizedTextBase.h"
#include "view/ui/shell/UI_BakedScreenBackground.h"
#include "view/ui/shell/UI_Manager.h"
#include "view/ui/shell/UI_RelativeGridLayoutGroup.h"
#include "view/ui/shell/UI_ScreensControllerBase.h"

namespace CoreGame {

void RegisterUiComponents() {
  Engine::ComponentRegistry::Register<Kelvra::Game::UI::UI_LocalizedTextBase>(
      "UI_LocalizedTextBase");
  Engine::ComponentRegistry::Register<UI_Widget_Content>("UI_Widget_Content");
  Engine::ComponentRegistry::Register<UI_LayeredElement>("UI_LayeredElement");
  Engine::ComponentRegistry::Register<UI_StayInRect>("UI_StayInRect");
  Engine::ComponentRegistry::Register<UI_Element>("UI_Element");
  Engine::ComponentRegistry::Register<UI_ScrollListWidget>("UI_ScrollListWidget");
  Engine::ComponentRegistry::Register<UI_ContentReadyChecker>("UI_ContentReadyChecker");
  Engine::ComponentRegistry::Register<UI_BakedScreenBackground>("UI_BakedScreenBackground");
  Engine::ComponentRegistry::Register<UI_RelativeGridLayoutGroup>("UI_RelativeGridLayoutGroup");
  Engine::ComponentRegistry::Register<UI_Button>("UI_Button");
  Engine::ComponentRegistry::Register<UI_StateButton>("UI_StateButton");
  Engine::ComponentRegistry::Register<UI_ColorStyleSetter>("UI_ColorStyleSetter");
  Engine::ComponentRegistry::Register<UI_RequestStateButton>("UI_RequestStateButton");
  Engine::ComponentRegistry::Register<UI_BuyStateButton>("UI_BuyStateButton");
  Engine::ComponentRegistry::Register<UI_PurchaseStateButton>("UI_PurchaseStateButton");
  Engine::ComponentRegistry::Register<UI_RequestButton>("UI_RequestButton");
  Engine::ComponentRegistry::Register<UI_NotificationWidget>("UI_NotificationWidget");
  Engine::ComponentRegistry::Register<UI_ProgressBarWidget>("UI_ProgressBarWidget");
  Engine::ComponentRegistry::Register<UI_HorizontalGroupWidget>("UI_HorizontalGroupWidget");
  Engine::ComponentRegistry::Register<UI_AnimationsChain>("UI_AnimationsChain");
  Engine::ComponentRegistry::Register<UI_FadeImageAnim>("UI_FadeImageAnim");
  Engine::ComponentRegistry::Register<UI_FadeTextAnim>("UI_FadeTextAnim");
  Engine::ComponentRegistry::Register<UI_FillImageAnim>("UI_FillImageAnim");
  Engine::ComponentRegistry::Register<UI_GroupAlphaAnim>("UI_GroupAlphaAnim");
  Engine::ComponentRegistry::Register<UI_ScaleAnim>("UI_ScaleAnim");
  Engine::ComponentRegistry::Register<UI_MoveFromScreenAnim>("UI_MoveFromScreenAnim");
  // The UI scene's shell and the bare screens and screen widgets.
  Engine::ComponentRegistry::Register<UI_Manager>("UI_Manager");
  Engine::ComponentRegistry::Register<UI_ScreensController_MainGame>(
      "UI_ScreensController_MainGame");
  Engine::ComponentRegistry::Register<UI_Screen>("UI_Screen");
  Engine::ComponentRegistry::Register<UI_ScreenWidget>("UI_ScreenWidget");
}

}  // namespace CoreGame
