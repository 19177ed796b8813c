/*
 * Binds a shop lot widget to one trade lot model and keeps its look in step with whether the lot
 * can be bought. MountData drops the previous model, fills in the icons, name, reward and buy
 * button, then subscribes to model events and refreshes the view. Availability depends on two
 * things, the purchase limit and a missing token, and it drives both the locked style and the
 * reason shown on a tap. Model listeners live in their own callback storage, so a remount can drop
 * them without touching the widget's own listeners. The glow is tracked separately from the model
 * and is removed on despawn.
 */
#include "view/ui/shop/UI_TradeLot.h"

#include "client_view_data/view_data_trade_lots.pb.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "model/commerce/BM_TradeLot.h"
#include "model/commerce/BM_TradeLotContent.h"
#include "model/inventory/BM_Inventory.h"
#include "model/inventory/BM_SimpleToken.h"
#include "model/inventory/BM_SimpleTokens.h"
#include "model/state/GameModelsRoot.h"
#include "shell/localization/LocalizationManager.h"
#include "view/ui/controls/UI_Button.h"
#include "view/ui/controls/UI_CommonIconsStorage.h"
#include "view/ui/controls/UI_GameNotificationsIndicator.h"
#include "view/ui/controls/UI_PurchaseStateButton.h"
#include "view/ui/controls/UI_RewardWidget.h"
#include "view/ui/framework/UI_Style.h"
#include "view/ui/framework/UI_StylesStorage.h"
#include "view/ui/shell/UI_SpriteStorages.h"
#include "view/world/ui/IUI_Notifications.h"
#include "view/world/visual/V_LogicUtils.h"

namespace CoreGame {

using Kelvra::Game::LocalizationManager;

// The storage is created here because ClearModel and MountData dereference it without a null
// check.
UI_TradeLot::UI_TradeLot() : modelCallbacksStorage(std::make_unique<WeakCallbacksStorage>()) {}

UI_TradeLot::~UI_TradeLot() {
  MarkDestroyed();
}

void UI_TradeLot::Describe(Engine::FieldVisitor& visitor) {
  // The base fields are described first. Only the fields marked Required are expected to be set.
  // The others may be left empty, which is why the code below tests each one before use.
  UI_Widget::Describe(visitor);
  visitor.Field("lotButton", lotButton, Engine::FieldFlag::Required);
  visitor.Field("buyButton", buyButton, Engine::FieldFlag::Required);
  visitor.Field("lotIconBackground", lotIconBackground);
  visitor.Field("lotIcon", lotIcon);
  visitor.Field("lotBackground", lotBackground);
  visitor.Field("lotName", lotName, Engine::FieldFlag::Required);
  visitor.Field("rewardWidget", rewardWidget);
  visitor.Field("lockedView", lockedView);
  visitor.Field("lockedDescription", lockedDescription);
  visitor.Field("notificationIndicator_New", notificationIndicator_New);
  visitor.Field("contentTransform", contentTransform);
  visitor.Field("contentCanvasGroup", contentCanvasGroup);
}

GameModels::BM_TradeLot* UI_TradeLot::CurrentModel() const {
  // Null before the first MountData and after ClearModel, so callers must check it.
  return currentModel.Target();
}

UI_PurchaseStateButton* UI_TradeLot::BuyButton() const {
  return buyButton.Get();
}

GameModels::BM_SimpleToken* UI_TradeLot::RequiredSimpleToken() const {
  return requiredSimpleToken.Target();
}

bool UI_TradeLot::IsAvailable() const {
  // Both conditions must hold. With the limit not reached but a token missing, the lot is
  // unavailable and counts as blocked by progress.
  return !MaxLimitReached() && RequiredSimpleToken() == nullptr;
}

Engine::Transform& UI_TradeLot::ContentTransform() const {
  if (Engine::Transform* t = contentTransform.Get())
    return *t;
  // Covers calls made before OnConstructed has filled the empty field with the widget's own
  // transform.
  return GetTransform();
}

bool UI_TradeLot::IsBlockedByProgress() const {
  return !IsAvailable() && RequiredSimpleToken() != nullptr;
}

bool UI_TradeLot::IsBlockedByMaxLimit() const {
  // A missing token takes precedence over the limit. If the limit is reached and a token is also
  // missing, this returns false and IsBlockedByProgress returns true, so at most one of the two
  // reasons applies.
  return !IsAvailable() && RequiredSimpleToken() == nullptr && MaxLimitReached();
}

bool UI_TradeLot::IsBlockedByOther() const {
  return !IsAvailable() && RequiredSimpleToken() == nullptr && !MaxLimitReached();
}

void UI_TradeLot::OnConstructed() {
  UI_Widget::OnConstructed();
  if (contentTransform.Get() == nullptr)
    contentTransform.Set(&GetTransform());
}

void UI_TradeLot::InitialPrepare() {
  UI_Widget::InitialPrepare();
  // This listener goes into the widget's own storage, not modelCallbacksStorage, so it survives
  // ClearModel and is added once rather than on each mount.
  if (UI_Button* b = lotButton.Get())
    b->TapClickEvent().AddListener(WeakCallbacks(),
                                   {this, [this](IUI_TapHandler*) { OnLotClicked(); }});
}

void UI_TradeLot::ClearBeforeDespawn() {
  UI_Widget::ClearBeforeDespawn();
  // ClearModel does not touch the glow, so it has to be removed here before the widget is
  // despawned.
  RemoveGlow();
  ClearModel();
}

void UI_TradeLot::OnLotClicked() {
  UI_PurchaseStateButton* button = buyButton.Get();
  // A tap anywhere on the lot acts as a tap on the buy button while that button is ready.
  // Otherwise the player is told why the lot is blocked, if there is a reason to give.
  if (button != nullptr && button->IsReadyToTap()) {
    button->OnTap();
    return;
  }
  ShowCantBuyReason();
}

void UI_TradeLot::ClearModel() {
  // Listeners go first, so no model event can reach the widget while its references are being
  // reset.
  modelCallbacksStorage->Clear();
  if (!registeredTags.empty()) {
    // Unregisters exactly the tags saved at mount time. Emptying the list afterwards keeps a
    // second ClearModel from unregistering them twice.
    UnregisterDynamicGameTag(registeredTags);
    registeredTags.clear();
  }
  currentModel = nullptr;
  requiredSimpleToken = nullptr;
  if (UI_GameNotificationsIndicator* badge = notificationIndicator_New.Get())
    badge->Clear();
}

void UI_TradeLot::MountData(GameModels::BM_TradeLot& lotModel,
                            const std::string& defaultStyleName,
                            const std::string& lockedStyleName) {
  // Makes remounting possible: without it, the old lot's listeners and tags would stay registered
  // beside the new ones.
  ClearModel();
  if (UI_GameNotificationsIndicator* badge = notificationIndicator_New.Get())
    badge->MountData(lotModel.LotTypeId());
  currentModel = WeakRef<GameModels::BM_TradeLot>(&lotModel);
  defaultStyle = defaultStyleName;
  lockedStyle = lockedStyleName;

  const GameModels::BM_TradeLotContent& content = lotModel.LotContent();
  registeredTags = content.GetLotGameTags();
  if (!registeredTags.empty())
    RegisterDynamicGameTag(registeredTags);
  if (Engine::Image* icon = lotIcon.Get()) {
    if (auto name = content.GetUiLotSmallIconName())
      icon->SetSpriteName(UI_CommonIconsStorage::GetSprite(*name).Path());
  }
  if (Engine::Image* background = lotBackground.Get()) {
    const auto* viewData = content.TradeLotViewData();
    if (viewData != nullptr && viewData->has_iconsdata() &&
        !viewData->iconsdata().original_image().empty())
      background->SetSpriteName(
          UI_OriginalIconsStorage::GetSprite(viewData->iconsdata().original_image()).Path());
  }
  if (Engine::TextLabel* name = lotName.Get())
    name->SetText(LocalizationManager::GetText(content.GetUiLotSubjectName().value_or("")));

  // Everything subscribed through this storage lasts until the next ClearModel.
  WeakCallbacksStorage& storage = *modelCallbacksStorage;
  if (UI_PurchaseStateButton* button = buyButton.Get()) {
    button->MountModel(
        lotModel,
        UI_BuyStateButton::BuyCallback(
            storage,
            {this, [this](GameModels::M_AbstractOperationData* data) { TryBuyObj(data); }}),
        UI_BuyStateButton::ExchangeCallback(storage,
                                            {this, [this](const WeakDelegateArgs0& exchange) {
                                               TryExchangeTokensForObj(exchange);
                                             }}));
    // A change of button state can move the lot within its list, so the sorting order is
    // recomputed.
    button->ButtonState().ChangeEvent().AddListener(
        storage,
        {this, [this](IEventedProperty<UI_StateButton, int>*) { UpdateLotSortingOrder(); }});
  }
  if (UI_RewardWidget* reward = rewardWidget.Get())
    reward->MountModel(lotModel.RewardList());
  // Must be set before UpdateView below, which reads it to decide whether the lot is available.
  requiredSimpleToken = WeakRef<GameModels::BM_SimpleToken>(lotModel.GetNotEnoughSimpleToken());
  GameModels::GameModelsRoot::BaseRoot()
      .Inventory()
      .SimpleTokens()
      .AvailableSimpleTokens()
      .AddedEvent()
      .AddListener(storage, {this, [this](const GameModels::BM_SimpleTokens::AvailableMap::Map&) {
                               GameModels::BM_TradeLot* lot = CurrentModel();
                               if (lot == nullptr)
                                 return;
                               GameModels::BM_SimpleToken* now = lot->GetNotEnoughSimpleToken();
                               // Tokens unrelated to this lot raise the event too. The view is
                               // refreshed only when the missing token changes, for example from
                               // one token to null once the player obtains it.
                               if (now == RequiredSimpleToken())
                                 return;
                               requiredSimpleToken = WeakRef<GameModels::BM_SimpleToken>(now);
                               UpdateView();
                             }});
  UpdateView();
}

void UI_TradeLot::UpdateView() {
  const bool available = IsAvailable();
  UI_PurchaseStateButton* button = buyButton.Get();
  if (button != nullptr)
    button->EnableBtn(available);
  // Without a locked view, the button stays visible and is merely disabled, and no style is
  // applied here.
  if (lockedView.Get() != nullptr) {
    ApplyLockedState(!available);
    // The lock's reason takes the price's place.
    if (button != nullptr)
      button->GetSceneObject().SetActive(available);
  }
}

void UI_TradeLot::ApplyLockedState(bool locked) {
  if (Engine::SceneObject* view = lockedView.Get())
    view->SetActive(locked);
  // An available lot needs only the default style, as the locked view has just been hidden.
  if (!locked) {
    ApplyStyle(defaultStyle);
    return;
  }
  if (IsBlockedByProgress()) {
    // The token can be dereferenced because IsBlockedByProgress has just found it non-null.
    if (Engine::TextLabel* d = lockedDescription.Get())
      d->SetText(RequiredSimpleToken()->GetNotHaveReasonLocalizedText());
    ApplyStyle(lockedStyle);
  } else if (IsBlockedByMaxLimit()) {
    if (Engine::TextLabel* d = lockedDescription.Get())
      d->SetText(GetMaxLimitReachedDescription());
    // A lot at its limit that the player already owns keeps the default look.
    ApplyStyle(OwnedCount() <= 0 ? lockedStyle : defaultStyle);
  } else {
    ApplyStyle(lockedStyle);
  }
}

void UI_TradeLot::ApplyStyle(const std::string& styleName) {
  // The style storage keeps its styles for the game's life; SetStyle only
  // reads the one it is given.
  SetStyle(const_cast<UI_Style*>(&UI_StylesStorage::GetStyle(styleName)));
}

void UI_TradeLot::SetStyle(UI_Style* style) {
  UI_Widget::SetStyle(style);
  // A null style still reaches the base class, but leaves the lot's images and text as they are.
  if (style == nullptr)
    return;
  if (Engine::Image* i = lotIconBackground.Get())
    i->SetMaterial(style->MainMaterial());
  if (Engine::Image* i = lotIcon.Get())
    i->SetMaterial(style->MainMaterial());
  if (Engine::TextLabel* n = lotName.Get())
    n->SetColor(style->TextColor());
  // Only the alpha of the content colour is used, fading the whole content group at once.
  if (Engine::CanvasGroup* g = contentCanvasGroup.Get())
    g->SetAlpha(style->ContentColor().a);
}

bool UI_TradeLot::ShowCantBuyReason() {
  if (IsBlockedByProgress()) {
    ShowToast(RequiredSimpleToken()->GetNotHaveReasonLocalizedText());
    return true;
  }
  if (IsBlockedByMaxLimit()) {
    ShowMaxLimitReachedCantBuyReason();
    return true;
  }
  // False means no reason was found and no toast was requested.
  return false;
}

std::string UI_TradeLot::GetMaxLimitReachedDescription() const {
  return LocalizationManager::GetText("notification_msg_max_limit");
}

void UI_TradeLot::ShowMaxLimitReachedCantBuyReason() {
  ShowToast(UI_TradeLot::GetMaxLimitReachedDescription());
}

void UI_TradeLot::ShowToast(const std::string& localizedText) {
  if (IUI_Notifications* notifications = IUI_Notifications::Instance())
    notifications->ShowTextNotification(localizedText,
                                        eNotificationStyleType::Notification_Default);
}

// Returns null when there is no UI manager, no tips frame, or the frame is not an IUI_TipsWidget,
// so callers must check the result.
IUI_TipsWidget* UI_TradeLot::OpenTipsWidget() {
  IUI_Manager* ui = IUI_Manager::Instance();
  IUI_ScreenWidget* frame = ui != nullptr ? ui->GetWidgetFrame(eWidgetType::Tips) : nullptr;
  if (frame == nullptr)
    return nullptr;
  frame->ShowWidget(true);
  return dynamic_cast<IUI_TipsWidget*>(frame);
}

bool UI_TradeLot::TryBuyObj(GameModels::M_AbstractOperationData* operationData) {
  (void)operationData;
  return false;
}

void UI_TradeLot::TryExchangeTokensForObj(WeakDelegateArgs0 exchangeDelegate) {
  // By default the exchange runs at once, with no confirmation step.
  exchangeDelegate.Invoke();
}

void UI_TradeLot::AddGlow() {
  // Keeps the tag and the effect paired: two AddGlow calls register the tag once, so a single
  // RemoveGlow clears it.
  if (isGlowing)
    return;
  RegisterDynamicGameTag({cAttentionTag});
  V_LogicUtils::AddGlowToObject(GetSceneObject(), 0.0f);
  isGlowing = true;
}

void UI_TradeLot::RemoveGlow() {
  if (!isGlowing)
    return;
  UnregisterDynamicGameTag({cAttentionTag});
  V_LogicUtils::RemoveGlowFromObject(GetSceneObject(), true, 0.0f);
  isGlowing = false;
}

}  // namespace CoreGame
