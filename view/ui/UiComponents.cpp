/*
 * Ties component classes to the text keys that content refers to them by. Each Register call takes
 * the class as a template argument and the key as a string, so the two are linked nowhere else in
 * this code and a class rename leaves its key as it was. Control runs straight down one public
 * function, which makes its own calls, hands the popups to a file-local helper and hands whole UI
 * areas to their own register functions. There is no branch and no result to check. A new
 * component of the shared layer needs its header in the include list and one Register line.
 */
#include "view/ui/UiComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/TextLabel.h"
#include "view/ui/bank/UiBankComponents.h"
#include "view/ui/chapters/UiChaptersComponents.h"
#include "view/ui/controls/UI_Button.h"
#include "view/ui/controls/UI_BuyStateButton.h"
#include "view/ui/controls/UI_ColorStyleSetter.h"
#include "view/ui/controls/UI_CurrencyWidget.h"
#include "view/ui/controls/UI_DiscountWidget.h"
#include "view/ui/controls/UI_FillImagesAnimation.h"
#include "view/ui/controls/UI_GameNotificationsIndicator.h"
#include "view/ui/controls/UI_GlobalPointerEvents.h"
#include "view/ui/controls/UI_HitTest.h"
#include "view/ui/controls/UI_HorizontalGroupWidget.h"
#include "view/ui/controls/UI_LinkInteraction.h"
#include "view/ui/controls/UI_NotificationWidget.h"
#include "view/ui/controls/UI_PointsDispersion.h"
#include "view/ui/controls/UI_PopupInfo.h"
#include "view/ui/controls/UI_PopupWidget.h"
#include "view/ui/controls/UI_PriceListWidget.h"
#include "view/ui/controls/UI_ProgressBarWidget.h"
#include "view/ui/controls/UI_ProgressViews.h"
#include "view/ui/controls/UI_PurchaseStateButton.h"
#include "view/ui/controls/UI_RemainingTimeWidget.h"
#include "view/ui/controls/UI_RequestButton.h"
#include "view/ui/controls/UI_RequestStateButton.h"
#include "view/ui/controls/UI_RewardWidget.h"
#include "view/ui/controls/UI_SettingsBtnWidget.h"
#include "view/ui/controls/UI_SimpleTokensRequirementsWidget.h"
#include "view/ui/controls/UI_SkeletonGraphic.h"
#include "view/ui/controls/UI_SpineFitter.h"
#include "view/ui/controls/UI_SpineVisualController.h"
#include "view/ui/controls/UI_StateButton.h"
#include "view/ui/controls/UI_Tab.h"
#include "view/ui/controls/UI_Tabs.h"
#include "view/ui/controls/UI_TextAnimation.h"
#include "view/ui/controls/UI_Toggle.h"
#include "view/ui/controls/UI_ValuableElement.h"
#include "view/ui/cooking/UiCookingComponents.h"
#include "view/ui/events/UiEventsComponents.h"
#include "view/ui/framework/UI_AnimationsChain.h"
#include "view/ui/framework/UI_ContentFitters.h"
#include "view/ui/framework/UI_ContentReadyChecker.h"
#include "view/ui/framework/UI_Element.h"
#include "view/ui/framework/UI_HorizontalGroup.h"
#include "view/ui/framework/UI_LayeredElement.h"
#include "view/ui/framework/UI_Screen.h"
#include "view/ui/framework/UI_ScreenWidget.h"
#include "view/ui/framework/UI_ScrollListWidget.h"
#include "view/ui/framework/UI_StayInRect.h"
#include "view/ui/framework/UI_TextFitter.h"
#include "view/ui/framework/UI_TweenAnimations.h"
#include "view/ui/framework/UI_Widget_Content.h"
#include "view/ui/hud/UiHudComponents.h"
#include "view/ui/hud/UiObjectHudComponents.h"
#include "view/ui/localization/UI_LocalizedText.h"
#include "view/ui/localization/UI_LocalizedTextBase.h"
#include "view/ui/shell/UI_AttentionMask.h"
#include "view/ui/shell/UI_BakedScreenBackground.h"
#include "view/ui/shell/UI_CutoutController.h"
#include "view/ui/shell/UI_Debug.h"
#include "view/ui/shell/UI_MainMenuWidget.h"
#include "view/ui/shell/UI_Manager.h"
#include "view/ui/shell/UI_Notifications.h"
#include "view/ui/shell/UI_OvenryScreen.h"
#include "view/ui/shell/UI_RelativeGridLayoutGroup.h"
#include "view/ui/shell/UI_ScreensControllerBase.h"
#include "view/ui/shell/UI_SettingsScreen.h"
#include "view/ui/shop/UiShopComponents.h"
#include "view/ui/spices/UiSpicesComponents.h"
#include "view/ui/suppliers/UiSuppliersComponents.h"
#include "view/ui/tasks/UiTaskScreensComponents.h"
#include "view/ui/tasks/UiTasksComponents.h"
#include "view/ui/widgets/UI_BeautyLevelWidget.h"
#include "view/ui/widgets/UI_CinematicWidget.h"
#include "view/ui/widgets/UI_CinematicWidget_Frame.h"
#include "view/ui/widgets/UI_ExchangeTokensWidget.h"
#include "view/ui/widgets/UI_ExchangeTokensWidget_Frame.h"
#include "view/ui/widgets/UI_GoldWalletWidget.h"
#include "view/ui/widgets/UI_LevelHUD.h"
#include "view/ui/widgets/UI_LevelHUDWidget.h"
#include "view/ui/widgets/UI_LoadingLevelWidget.h"
#include "view/ui/widgets/UI_LoadingMessageBoxWidget.h"
#include "view/ui/widgets/UI_MessageBoxWidget.h"
#include "view/ui/widgets/UI_MessageBoxWidget_Frame.h"
#include "view/ui/widgets/UI_OpenCookingSlotWidget.h"
#include "view/ui/widgets/UI_OpenCookingSlotWidget_Frame.h"
#include "view/ui/widgets/UI_PrivacyPolicyWidget.h"
#include "view/ui/widgets/UI_RateRequestWidget.h"
#include "view/ui/widgets/UI_RateRequestWidget_Frame.h"
#include "view/ui/widgets/UI_SeatPlacesWalletWidget.h"
#include "view/ui/widgets/UI_SilverWalletWidget.h"
#include "view/ui/widgets/UI_TipsWidget.h"
#include "view/ui/widgets/UI_TipsWidget_Frame.h"
#include "view/ui/widgets/UI_WipeCompensationWidget.h"
#include "view/ui/widgets/UiWidgetsComponents.h"

namespace CoreGame {

namespace {

// The popups of the screen widgets: the tips, the message boxes and the
// token exchange, each frame with its content.
void RegisterPopupComponents() {
  namespace W = Client::View::UI::Widgets;
  namespace F = Client::View::UI::Widgets::Frames;
  // The alias F covers the Frames namespace and W the Widgets namespace around it. The key carries
  // neither, so a frame and its content are told apart by the _Frame suffix alone:
  // "UI_TipsWidget_Frame" against "UI_TipsWidget".
  Engine::ComponentRegistry::Register<F::UI_TipsWidget_Frame>("UI_TipsWidget_Frame");
  Engine::ComponentRegistry::Register<W::UI_TipsWidget>("UI_TipsWidget");
  // A tips type with no _Frame partner and no header of its own name in the include list; its
  // declaration arrives with another included header, so removing an include that looks unrelated
  // can break this line.
  Engine::ComponentRegistry::Register<W::UI_TipsMessage>("UI_TipsMessage");
  // Frame and content are two separate components with two keys. Registering one does not cover
  // the other, so a popup built from both needs both lines.
  Engine::ComponentRegistry::Register<F::UI_MessageBoxWidget_Frame>("UI_MessageBoxWidget_Frame");
  Engine::ComponentRegistry::Register<W::UI_MessageBoxWidget>("UI_MessageBoxWidget");
  // The class sits in Widgets::Frames, while the key on the next line is the bare class name. The
  // same pattern holds for the content line that follows, which takes its class from Widgets.
  Engine::ComponentRegistry::Register<F::UI_OpenCookingSlotWidget_Frame>(
      "UI_OpenCookingSlotWidget_Frame");
  Engine::ComponentRegistry::Register<W::UI_OpenCookingSlotWidget>("UI_OpenCookingSlotWidget");
  // Here too the frame comes from F and the content from W. Swapping the aliases would not compile
  // unless the other namespace had a class of that name.
  Engine::ComponentRegistry::Register<F::UI_RateRequestWidget_Frame>("UI_RateRequestWidget_Frame");
  Engine::ComponentRegistry::Register<W::UI_RateRequestWidget>("UI_RateRequestWidget");
  // The token exchange has one frame but three content classes below it: the general widget, a
  // Default one and an Unavailable one. Each has its own key, so content can name any of the three
  // independently.
  Engine::ComponentRegistry::Register<F::UI_ExchangeTokensWidget_Frame>(
      "UI_ExchangeTokensWidget_Frame");
  Engine::ComponentRegistry::Register<W::UI_ExchangeTokensWidget>("UI_ExchangeTokensWidget");
  // This class and UI_ExchangeUnavailableWidget have no include named after them; they come in
  // through the headers included above.
  Engine::ComponentRegistry::Register<W::UI_ExchangeTokensDefaultWidget>(
      "UI_ExchangeTokensDefaultWidget");
  Engine::ComponentRegistry::Register<W::UI_ExchangeUnavailableWidget>(
      "UI_ExchangeUnavailableWidget");
  // The last frame and content pair of the helper. A further popup of this kind would add two
  // lines here, the frame through F and the content through W.
  Engine::ComponentRegistry::Register<F::UI_CinematicWidget_Frame>("UI_CinematicWidget_Frame");
  Engine::ComponentRegistry::Register<W::UI_CinematicWidget>("UI_CinematicWidget");
}

}  // namespace

// Runs as one flat sequence: shared controls first, the popup helper in the middle, then the
// shell, the areas with their own register functions, and the wallets and levels. No call here
// uses the result of an earlier one, and no call is conditional, so each run asks for the same
// registrations in the same order.
void RegisterUiComponents() {
  // Written with its full namespace because the class lives outside CoreGame. The key drops the
  // namespace, so it shares one flat set of names with the CoreGame classes below, and two classes
  // with the same short name in different namespaces would compete for one key.
  Engine::ComponentRegistry::Register<Kelvra::Game::UI::UI_LocalizedTextBase>(
      "UI_LocalizedTextBase");
  // From here on, an unqualified class name is looked up from inside CoreGame, the namespace this
  // function stands in.
  Engine::ComponentRegistry::Register<UI_Widget_Content>("UI_Widget_Content");
  Engine::ComponentRegistry::Register<UI_LayeredElement>("UI_LayeredElement");
  Engine::ComponentRegistry::Register<UI_StayInRect>("UI_StayInRect");
  // General building blocks such as this one have a key of their own as well as the more specific
  // classes. A registration names exactly one class, and classes related to it still need their
  // own lines.
  Engine::ComponentRegistry::Register<UI_Element>("UI_Element");
  Engine::ComponentRegistry::Register<UI_ScrollListWidget>("UI_ScrollListWidget");
  Engine::ComponentRegistry::Register<UI_ContentReadyChecker>("UI_ContentReadyChecker");
  Engine::ComponentRegistry::Register<UI_BakedScreenBackground>("UI_BakedScreenBackground");
  Engine::ComponentRegistry::Register<UI_RelativeGridLayoutGroup>("UI_RelativeGridLayoutGroup");
  // The buttons are registered one by one, from the plain one to those for states, requests and
  // purchases. Each key picks a different class, so content that swaps one button key for another
  // gets different behaviour, not just a different look.
  Engine::ComponentRegistry::Register<UI_Button>("UI_Button");
  Engine::ComponentRegistry::Register<UI_StateButton>("UI_StateButton");
  Engine::ComponentRegistry::Register<UI_ColorStyleSetter>("UI_ColorStyleSetter");
  Engine::ComponentRegistry::Register<UI_RequestStateButton>("UI_RequestStateButton");
  Engine::ComponentRegistry::Register<UI_BuyStateButton>("UI_BuyStateButton");
  // The bank lot's BuyButton() returns this type, and UI_BankLotWidget adds its tap listener for
  // the Custom state to it and switches that state on and off. A lot template that names this
  // button depends on this key.
  Engine::ComponentRegistry::Register<UI_PurchaseStateButton>("UI_PurchaseStateButton");
  Engine::ComponentRegistry::Register<UI_RequestButton>("UI_RequestButton");
  Engine::ComponentRegistry::Register<UI_NotificationWidget>("UI_NotificationWidget");
  Engine::ComponentRegistry::Register<UI_PopupWidget>("UI_PopupWidget");
  // UI_PopupInfo is a class in Widgets, while PopupInfo on the next line is a namespace in Widgets
  // that holds UI_PopupInfoObject. The two keys differ by the Object suffix only.
  Engine::ComponentRegistry::Register<Client::View::UI::Widgets::UI_PopupInfo>("UI_PopupInfo");
  Engine::ComponentRegistry::Register<Client::View::UI::Widgets::PopupInfo::UI_PopupInfoObject>(
      "UI_PopupInfoObject");
  Engine::ComponentRegistry::Register<UI_GlobalWidgetsStorage>("UI_GlobalWidgetsStorage");
  // Not the same component as UI_ProgressBar, registered further down with UI_ProgressView and
  // UI_TwinProgressBar. The Widget suffix is part of the key and selects the class.
  Engine::ComponentRegistry::Register<UI_ProgressBarWidget>("UI_ProgressBarWidget");
  Engine::ComponentRegistry::Register<UI_HorizontalGroupWidget>("UI_HorizontalGroupWidget");
  Engine::ComponentRegistry::Register<UI_AnimationsChain>("UI_AnimationsChain");
  // The animation classes from here to UI_MoveFromScreenAnim each have a key, though none has an
  // include of its own name. An animation class added beside them is not reachable by name until
  // it gets a line here.
  Engine::ComponentRegistry::Register<UI_FadeImageAnim>("UI_FadeImageAnim");
  Engine::ComponentRegistry::Register<UI_FadeTextAnim>("UI_FadeTextAnim");
  Engine::ComponentRegistry::Register<UI_FillImageAnim>("UI_FillImageAnim");
  Engine::ComponentRegistry::Register<UI_GroupAlphaAnim>("UI_GroupAlphaAnim");
  Engine::ComponentRegistry::Register<UI_ScaleAnim>("UI_ScaleAnim");
  Engine::ComponentRegistry::Register<UI_MoveFromScreenAnim>("UI_MoveFromScreenAnim");
  // The reward widget and its element are separate components, as are the price list and the
  // single price below. Content for the list and content for its entries each need their own key.
  Engine::ComponentRegistry::Register<UI_RewardWidget>("UI_RewardWidget");
  Engine::ComponentRegistry::Register<UI_RewardElementWidget>("UI_RewardElementWidget");
  Engine::ComponentRegistry::Register<UI_PriceListWidget>("UI_PriceListWidget");
  Engine::ComponentRegistry::Register<UI_PriceWidget>("UI_PriceWidget");
  Engine::ComponentRegistry::Register<UI_CurrencyWidget>("UI_CurrencyWidget");
  Engine::ComponentRegistry::Register<UI_ValuableElement>("UI_ValuableElement");
  Engine::ComponentRegistry::Register<UI_DiscountWidget>("UI_DiscountWidget");
  Engine::ComponentRegistry::Register<UI_GameNotificationsIndicator>(
      "UI_GameNotificationsIndicator");
  Engine::ComponentRegistry::Register<UI_RemainingTimeWidget>("UI_RemainingTimeWidget");
  Engine::ComponentRegistry::Register<UI_SimpleTokensRequirementsWidget>(
      "UI_SimpleTokensRequirementsWidget");
  // This key has Token in the singular where the widget above has Tokens. The spelling must be
  // copied exactly, since the element's key cannot be derived from the widget's key.
  Engine::ComponentRegistry::Register<UI_SimpleTokenRequirementsElementWidget>(
      "UI_SimpleTokenRequirementsElementWidget");
  Engine::ComponentRegistry::Register<UI_Notifications>("UI_Notifications");
  // This class, the loading message box, the privacy policy and the wipe compensation sit in
  // nested or outer Widgets namespaces, hence the qualified names. Their keys are again the short
  // class names.
  Engine::ComponentRegistry::Register<Client::View::UI::Widgets::Loading::UI_LoadingLevelWidget>(
      "UI_LoadingLevelWidget");
  Engine::ComponentRegistry::Register<
      Client::View::UI::Widgets::MessageBox::UI_LoadingMessageBoxWidget>(
      "UI_LoadingMessageBoxWidget");
  Engine::ComponentRegistry::Register<Client::View::UI::Widgets::UI_PrivacyPolicyWidget>(
      "UI_PrivacyPolicyWidget");
  Engine::ComponentRegistry::Register<Client::View::UI::Widgets::UI_WipeCompensationWidget>(
      "UI_WipeCompensationWidget");
  // The helper has internal linkage, so the popup registrations can be reached only through this
  // function.
  RegisterPopupComponents();
  // The notification kinds below are separate classes from UI_Notifications above. Tip appears in
  // three keys, UI_TextTipNotification, UI_RewardTipNotification and UI_TipNotification, and each
  // one selects another class.
  Engine::ComponentRegistry::Register<UI_TextNotification>("UI_TextNotification");
  Engine::ComponentRegistry::Register<UI_TextTipNotification>("UI_TextTipNotification");
  Engine::ComponentRegistry::Register<UI_RewardTipNotification>("UI_RewardTipNotification");
  Engine::ComponentRegistry::Register<UI_PointerNotification>("UI_PointerNotification");
  Engine::ComponentRegistry::Register<UI_IconMessageNotification>("UI_IconMessageNotification");
  Engine::ComponentRegistry::Register<UI_TipNotification>("UI_TipNotification");
  Engine::ComponentRegistry::Register<UI_CustomContentFitter>("UI_CustomContentFitter");
  Engine::ComponentRegistry::Register<UI_MinSizeContentFitter>("UI_MinSizeContentFitter");
  // Class and key are both spelled Horizantal, unlike UI_HorizontalGroup on the next registration.
  // Content refers to the key as it stands, so changing the string alone would leave content that
  // uses it without a match.
  Engine::ComponentRegistry::Register<UI_HorizantalGroupSpaceFitter>(
      "UI_HorizantalGroupSpaceFitter");
  Engine::ComponentRegistry::Register<UI_HorizontalGroup>("UI_HorizontalGroup");
  Engine::ComponentRegistry::Register<UI_TextFitter>("UI_TextFitter");
  Engine::ComponentRegistry::Register<UI_TextAnimation>("UI_TextAnimation");
  Engine::ComponentRegistry::Register<UI_FillImagesAnimation>("UI_FillImagesAnimation");
  Engine::ComponentRegistry::Register<UI_TwinProgressBar>("UI_TwinProgressBar");
  Engine::ComponentRegistry::Register<UI_ProgressView>("UI_ProgressView");
  Engine::ComponentRegistry::Register<UI_ProgressBar>("UI_ProgressBar");
  Engine::ComponentRegistry::Register<UI_LinkInteraction>("UI_LinkInteraction");
  // Both dispersion classes stay registered under separate keys, so content can name either the
  // plain one or the _v2 one, and neither stands in for the other.
  Engine::ComponentRegistry::Register<UI_PointsDispersion>("UI_PointsDispersion");
  Engine::ComponentRegistry::Register<UI_PointsDispersion_v2>("UI_PointsDispersion_v2");
  // Three localized text classes have keys: this one, UI_LocalizedText below, and
  // UI_LocalizedTextBase, the first registration of this function, which comes from another
  // namespace.
  Engine::ComponentRegistry::Register<UI_LocalizedTMPBase>("UI_LocalizedTMPBase");
  Engine::ComponentRegistry::Register<UI_LocalizedText>("UI_LocalizedText");
  Engine::ComponentRegistry::Register<UI_HitTest>("UI_HitTest");
  Engine::ComponentRegistry::Register<UI_SpineVisualController>("UI_SpineVisualController");
  Engine::ComponentRegistry::Register<UI_SpineFitter>("UI_SpineFitter");
  Engine::ComponentRegistry::Register<UI_SkeletonGraphic>("UI_SkeletonGraphic");
  Engine::ComponentRegistry::Register<UI_CutoutController>("UI_CutoutController");
  Engine::ComponentRegistry::Register<UI_AttentionMask>("UI_AttentionMask");
  Engine::ComponentRegistry::Register<UI_Toggle>("UI_Toggle");
  Engine::ComponentRegistry::Register<UI_GlobalPointerEvents>("UI_GlobalPointerEvents");
  Engine::ComponentRegistry::Register<UI_SettingsScreen>("UI_SettingsScreen");
  Engine::ComponentRegistry::Register<UI_MainMenuWidget>("UI_MainMenuWidget");
  Engine::ComponentRegistry::Register<UI_Debug>("UI_Debug");
  Engine::ComponentRegistry::Register<UI_OvenryScreen>("UI_OvenryScreen");
  // Lives in Widgets::Buttons, so it needs the full path although the buttons above do not.
  Engine::ComponentRegistry::Register<Client::View::UI::Widgets::Buttons::UI_SettingsBtnWidget>(
      "UI_SettingsBtnWidget");
  // The keys of the single tab and of the tab set differ by one letter, so a slip in content still
  // names a registered component, but the wrong one.
  Engine::ComponentRegistry::Register<UI_Tab>("UI_Tab");
  Engine::ComponentRegistry::Register<UI_Tabs>("UI_Tabs");
  // The UI scene's shell and the bare screens and screen widgets.
  Engine::ComponentRegistry::Register<UI_Manager>("UI_Manager");
  // The included header is named for the controller base, yet the class with a key is the
  // _MainGame one. The base has no registration in this function.
  Engine::ComponentRegistry::Register<UI_ScreensController_MainGame>(
      "UI_ScreensController_MainGame");
  Engine::ComponentRegistry::Register<UI_Screen>("UI_Screen");
  Engine::ComponentRegistry::Register<UI_ScreenWidget>("UI_ScreenWidget");
  // These nine calls each add the components of one area. Dropping one would take away that area's
  // keys together, and content of that area would then name components unknown to the registry.
  RegisterUiHudComponents();
  RegisterUiCookingComponents();
  RegisterUiEventsComponents();
  RegisterUiTaskScreensComponents();
  RegisterUiTasksComponents();
  RegisterUiShopComponents();
  // The bank's lot widget and lots group have no line of their own in this function.
  RegisterUiBankComponents();
  RegisterUiSuppliersComponents();
  RegisterUiObjectHudComponents();
  // The HUD's wallets and levels.
  Engine::ComponentRegistry::Register<UI_GoldWalletWidget>("UI_GoldWalletWidget");
  Engine::ComponentRegistry::Register<UI_SilverWalletWidget>("UI_SilverWalletWidget");
  Engine::ComponentRegistry::Register<UI_SeatPlacesWalletWidget>("UI_SeatPlacesWalletWidget");
  // The account and beauty level HUD widgets have separate keys, and UI_LevelHUD is a third class
  // beside them.
  Engine::ComponentRegistry::Register<UI_AccountLevelHUDWidget>("UI_AccountLevelHUDWidget");
  Engine::ComponentRegistry::Register<UI_BeautyLevelHUDWidget>("UI_BeautyLevelHUDWidget");
  Engine::ComponentRegistry::Register<UI_LevelHUD>("UI_LevelHUD");
  // Differs from UI_BeautyLevelHUDWidget above by the missing HUD in the key; the two are separate
  // classes.
  Engine::ComponentRegistry::Register<UI_BeautyLevelWidget>("UI_BeautyLevelWidget");
  // The last three areas follow the same pattern as the nine calls above. When the final call
  // returns, the whole set has been asked for, and content may be loaded.
  RegisterUiSpicesComponents();
  RegisterUiWidgetsComponents();
  RegisterUiChaptersComponents();
}

}  // namespace CoreGame
