/*
 * Fills and refreshes two kinds of card from game models. In both, MountModel first calls
 * ClearModel, then holds the model through a weak reference, fills the widgets and subscribes
 * through callback storages the card owns, so emptying a storage drops its subscriptions. The
 * supplier card sends model changes through ApplyModel, which ends in UpdateState, where the
 * sold-out state picks style, button and stamp. The extra card is filled once per mount, and
 * afterwards the token availability callback switches its icon and button state.
 * ClearBeforeDespawn empties either card.
 */
#include "view/ui/suppliers/UI_SupplierCard.h"

#include "config_game/config_shop.pb.h"
#include "config_game/config_task_system.pb.h"

#include "core/text/CompositeFormatter.h"
#include "engine/platform/Random.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "model/commerce/BM_RewardToken.h"
#include "model/commerce/BM_TradeLot.h"
#include "model/commerce/M_AbstractOperationData.h"
#include "model/inventory/BM_Inventory.h"
#include "model/inventory/BM_SimpleToken.h"
#include "model/inventory/BM_SimpleTokens.h"
#include "model/state/BM_Root.h"
#include "model/state/GameModelsRoot.h"
#include "model/subtasks/BM_SubTask_SpendResources.h"
#include "model/tasks/BM_Task.h"
#include "shell/localization/LocalizationManager.h"
#include "view/ui/framework/UI_Style.h"
#include "view/ui/framework/UI_StylesStorage.h"
#include "view/world/services/IV_RewardListEffects.h"
#include "view/world/ui/IUI_Notifications.h"
#include "view/world/visual/V_LogicUtils.h"

namespace CoreGame {

using Kelvra::Game::LocalizationManager;

// ---- supplier card ----

UI_SupplierCard::UI_SupplierCard()
    : modelCallbacks(std::make_unique<WeakCallbacksStorage>()),
      operationCallbacks(std::make_unique<WeakCallbacksStorage>()) {}

UI_SupplierCard::~UI_SupplierCard() {
  // Runs in the destructor body, so the callback storages and other members still exist at this
  // point.
  MarkDestroyed();
}

void UI_SupplierCard::Describe(Engine::FieldVisitor& visitor) {
  UI_Behaviour::Describe(visitor);
  visitor.Field("content", content, Engine::FieldFlag::Required);
  visitor.Field("headerText", headerText, Engine::FieldFlag::Required);
  visitor.Field("rewardWidget", rewardWidget);
  visitor.Field("rewardsPlaceholders", rewardsPlaceholders);
  visitor.Field("buyButton", buyButton, Engine::FieldFlag::Required);
  visitor.Field("defaultStyle", defaultStyle);
  visitor.Field("completedStyle", completedStyle);
  visitor.Field("contentCanvasGroup", contentCanvasGroup);
  visitor.Field("soldOutImage", soldOutImage);
  visitor.Field("targetBuyButton", targetBuyButton);
}

GameModels::BM_SubTask_SpendResources* UI_SupplierCard::Model() const {
  return model.Target();
}

void UI_SupplierCard::InitialPrepare() {
  UI_Behaviour::InitialPrepare();
  RegisterDynamicGameTag({cCardTag});
  if (GameBehaviour* target = targetBuyButton.Get())
    target->RegisterDynamicGameTag({cButtonTag});
}

void UI_SupplierCard::ClearBeforeDespawn() {
  UI_Behaviour::ClearBeforeDespawn();
  ClearModel();
}

// Drops the subscriptions along with the model, so a card that is mounted again no longer reacts
// to its former sub-task. It leaves the visible state alone; MountModel refreshes that through
// UpdateState.
void UI_SupplierCard::ClearModel() {
  modelCallbacks->Clear();
  operationCallbacks->Clear();
  model = nullptr;
  if (UI_BuyStateButton* button = buyButton.Get())
    button->ClearModel();
}

// Clearing has to come first, because the tap listener added next lives in the same storage that
// ClearModel empties. A null model is valid: the card goes through UpdateState, which hides the
// body, and subscribes to no model events.
void UI_SupplierCard::MountModel(GameModels::BM_SubTask_SpendResources* mounted) {
  ClearModel();
  if (UI_BuyStateButton* button = buyButton.Get())
    button->TapClickEvent().AddListener(*modelCallbacks, {this, [this](IUI_TapHandler*) {
                                                            V_LogicUtils::RemoveGlowFromObject(
                                                                GetSceneObject(), true, 0.0f);
                                                          }});
  model = WeakRef<GameModels::BM_SubTask_SpendResources>(mounted);
  if (mounted == nullptr) {
    UpdateState();
    return;
  }
  ApplyModel();
  mounted->IsCompleted().ChangeEvent().AddListener(
      *modelCallbacks, {this, [this](IEventedProperty<UpdatableObject, bool>*) { UpdateState(); }});
  // Any other change of the sub-task rebuilds the whole card, whereas completion alone needs just
  // UpdateState.
  mounted->ChangeEvent().AddListener(*modelCallbacks,
                                     {this, [this](UpdatableObject*) { ApplyModel(); }}, false);
}

// Runs at mount and again on each model change, so every step must replace earlier results instead
// of adding to them.
void UI_SupplierCard::ApplyModel() {
  GameModels::BM_SubTask_SpendResources* mounted = Model();
  if (mounted == nullptr)
    return;
  std::string names;
  for (const auto& token : mounted->RewardList().RewardsTokens()) {
    if (token == nullptr)
      continue;
    // The separator is added only after null tokens are skipped, so tokens A, null, B read "A, B"
    // with no stray comma.
    if (!names.empty())
      names += ", ";
    names += LocalizationManager::GetText(token->TextName());
  }
  if (Engine::TextLabel* header = headerText.Get())
    header->SetText(names);
  if (UI_RewardWidget* reward = rewardWidget.Get())
    reward->MountModel(mounted->RewardList());
  // Starts from an empty list so that repeated calls don't add the same rewards up. The purchase
  // callback below reads this member rather than the sub-task, which it never touches.
  rewards = GameModels::BM_RewardList();
  rewards.MergeRewardList(mounted->RewardList());
  // Removes the listener of the previous run; otherwise one purchase would spawn the effects once
  // per refresh. The separate storage lets this happen without losing the model listeners in
  // modelCallbacks.
  operationCallbacks->Clear();
  GameModels::M_AbstractOperationData& operation = mounted->GetOperationData_CompleteSubTask(false);
  operation.RequestCompletedEvent().AddListener(
      *operationCallbacks, {this, [this](Requests::IRequest& request) {
                              if (!request.IsSuccess())
                                return;
                              UI_BuyStateButton* button = buyButton.Get();
                              if (IV_RewardListEffects* effects = IV_RewardListEffects::Current())
                                if (button != nullptr)
                                  effects->SpawnRewardListVisualEffects(
                                      rewards, button->GetTransform().Position());
                            }});
  if (UI_BuyStateButton* button = buyButton.Get())
    button->MountModel(&mounted->SpendPrice(), &operation, std::nullopt, std::nullopt);
  UpdateState();
}

// A missing model counts as sold out, which keeps the buy button off on an empty card. Without a
// parent task, the sub-task's own completion decides.
bool UI_SupplierCard::IsSoldOut() const {
  GameModels::BM_SubTask_SpendResources* mounted = Model();
  if (mounted == nullptr)
    return true;
  GameModels::Base::Tasks::BM_Task* task = mounted->ParentTask();
  return mounted->IsCompleted().Value() || (task != nullptr && task->IsCompleted().Value());
}

// An available sub-task gets the default style, an enabled button and no stamp; a completed one
// gets the opposite of each. Without a model the style stays as it was, since the body is hidden
// anyway.
void UI_SupplierCard::UpdateState() {
  const bool hasModel = Model() != nullptr;
  const bool soldOut = IsSoldOut();
  if (Engine::SceneObject* body = content.Get())
    body->SetActive(hasModel);
  if (hasModel)
    SetStyle(const_cast<UI_Style*>(
        &UI_StylesStorage::GetStyle(soldOut ? completedStyle : defaultStyle)));
  if (UI_BuyStateButton* button = buyButton.Get())
    button->EnableBtn(!soldOut);
  ShowSoldOut(soldOut);
}

void UI_SupplierCard::ShowSoldOut(bool shown) {
  Engine::Image* stamp = soldOutImage.Get();
  if (stamp == nullptr)
    return;
  Engine::SceneObject& object = stamp->GetSceneObject();
  if (!shown) {
    object.SetActive(false);
    return;
  }
  // A stamp already showing keeps its angle, so repeated updates don't make it jump. A new angle
  // is drawn only when it goes from hidden to shown.
  if (object.ActiveSelf())
    return;
  object.SetActive(true);
  const float angle = static_cast<float>(Engine::Random::Range(-360, 360));
  object.GetTransform().SetRotation(glm::angleAxis(glm::radians(angle), glm::vec3(0, 0, 1)));
}

void UI_SupplierCard::SetStyle(UI_Style* style) {
  UI_Behaviour::SetStyle(style);
  // Null still reaches the base class, but the card's parts keep their last look.
  if (style == nullptr)
    return;
  if (Engine::TextLabel* header = headerText.Get())
    header->SetColor(style->TextColor());
  if (UI_RewardWidget* reward = rewardWidget.Get())
    reward->SetStyle(style);
  // Only the alpha of the content colour is used, to fade the content as a whole.
  if (Engine::CanvasGroup* group = contentCanvasGroup.Get())
    group->SetAlpha(style->ContentColor().a);
  for (size_t i = 0; i < rewardsPlaceholders.Size(); ++i)
    if (Engine::Image* image = rewardsPlaceholders[i])
      image->SetMaterial(style->MainMaterial());
}

// ---- extra supplier card ----

UI_ExtraSupplierCard::UI_ExtraSupplierCard()
    : dynamicCallbacks(std::make_unique<WeakCallbacksStorage>()) {}

UI_ExtraSupplierCard::~UI_ExtraSupplierCard() {
  MarkDestroyed();
}

void UI_ExtraSupplierCard::Describe(Engine::FieldVisitor& visitor) {
  UI_Behaviour::Describe(visitor);
  visitor.Field("content", content);
  visitor.Field("extraCountText", extraCountText);
  visitor.Field("headerText", headerText);
  visitor.Field("simpleTokensRequirementsWidget", simpleTokensRequirementsWidget);
  visitor.Field("lockIcon", lockIcon);
  visitor.Field("lockedSprite", lockedSprite);
  visitor.Field("unlockedSprite", unlockedSprite);
  visitor.Field("buyButton", buyButton, Engine::FieldFlag::Required);
}

void UI_ExtraSupplierCard::InitialPrepare() {
  UI_Behaviour::InitialPrepare();
  if (Engine::TextLabel* header = headerText.Get())
    header->SetText(LocalizationManager::GetText("extraSupplierCard_Header"));
}

void UI_ExtraSupplierCard::ClearBeforeDespawn() {
  UI_Behaviour::ClearBeforeDespawn();
  ClearModel();
}

void UI_ExtraSupplierCard::ClearModel() {
  tradeLotTypeId.clear();
  lot = nullptr;
  dynamicCallbacks->Clear();
  if (UI_BuyStateButton* button = buyButton.Get())
    button->ClearModel();
}

// Needs both arguments: the entry gives the number of suppliers, the lot gives price, operation
// and required tokens. If either is null the card stays cleared and subscribes to nothing.
void UI_ExtraSupplierCard::MountModel(const config_game::SubTaskCountEntry* entry,
                                      GameModels::BM_TradeLot* tradeLot) {
  ClearModel();
  if (entry == nullptr || tradeLot == nullptr)
    return;
  lot = WeakRef<GameModels::BM_TradeLot>(tradeLot);
  tradeLotTypeId = tradeLot->LotTypeId();
  // A count of 2 shows as "+2".
  if (Engine::TextLabel* count = extraCountText.Get())
    count->SetText(CompositeFormatter::Format("+{0}", {std::to_string(entry->counttocreate())}));
  // One list feeds both the requirements widget and the availability listener, so the tokens shown
  // are the ones that unlock the card.
  const auto& requiredConfig = tradeLot->StaticData().requiredsimpletokens();
  const std::vector<std::string> required(requiredConfig.begin(), requiredConfig.end());
  if (UI_SimpleTokensRequirementsWidget* tokens = simpleTokensRequirementsWidget.Get())
    tokens->MountModel(required);
  UI_BuyStateButton* button = buyButton.Get();
  if (button != nullptr) {
    button->MountModel(tradeLot->PriceList(), &tradeLot->GetOperationData(), std::nullopt,
                       std::nullopt);
    // Handles taps in the Custom state, which the availability callback below turns on while
    // tokens are missing. The lot is looked up at tap time through the weak reference; if it is
    // gone or no token is missing, the tap does nothing.
    button->AddListener_OnClick(
        static_cast<int>(eBuyButtonViewState::Custom), *dynamicCallbacks,
        {this, [this](UI_Button*) {
           GameModels::BM_TradeLot* shown = lot.Target();
           GameModels::BM_SimpleToken* missing =
               shown != nullptr ? shown->GetNotEnoughSimpleToken() : nullptr;
           if (missing == nullptr)
             return;
           if (IUI_Notifications* notifications = IUI_Notifications::Instance())
             notifications->ShowTextNotification(missing->GetNotHaveReasonLocalizedText(),
                                                 eNotificationStyleType::Notification_Default);
         }});
  }
  // Drives the lock from the tokens: with all set, the icon takes the unlocked sprite and the
  // Custom state goes off; otherwise the reverse. An empty sprite name leaves the icon's current
  // sprite in place.
  GameModels::GameModelsRoot::BaseRoot().Inventory().SimpleTokens().AddListener_AllAvailable(
      required, *dynamicCallbacks,
      {this,
       [this](bool allSet) {
         if (Engine::Image* icon = lockIcon.Get()) {
           const std::string& sprite = allSet ? unlockedSprite : lockedSprite;
           if (!sprite.empty())
             icon->SetSpriteName(sprite);
         }
         if (UI_BuyStateButton* b = buyButton.Get())
           b->EnableCustomState(!allSet);
       }},
      false);
}

}  // namespace CoreGame
