/*
 * Two inputs feed this widget's display: counts of the lot's object, kept current by listeners on
 * placed objects and on the inventory item, and a limit recomputed when the available simple
 * tokens change. MountData resolves the lot's content and type, lets the base bind, then
 * subscribes. Each callback updates its own number and ends in UpdateView, which redraws from the
 * stored fields. The listeners go through envObjSpecificCallbacks, and watchedObjects has to be
 * emptied together with it, as it records which objects are already counted and listened to.
 */
#include "view/ui/shop/UI_TradeLot_EnvObj.h"

#include "client_view_data/view_data_simple_tokens.pb.h"
#include "client_view_data/view_data_styles.pb.h"
#include "config_game/config_env_objects.pb.h"

#include "core/text/CompositeFormatter.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "model/commerce/BM_TradeLot.h"
#include "model/commerce/BM_TradeLotContent_EnvObject.h"
#include "model/inventory/BM_InvItem_EnvObj.h"
#include "model/inventory/BM_Inventory.h"
#include "model/inventory/BM_SimpleToken.h"
#include "model/inventory/BM_SimpleTokens.h"
#include "model/state/BM_Root.h"
#include "model/state/GameModelsRoot.h"
#include "model/state/environment/BM_EnvObject.h"
#include "model/state/environment/BM_Environments.h"
#include "shell/config/GameConfigsAccessor.h"
#include "shell/localization/LocalizationManager.h"
#include "shell/styles/SD_EnvObject.h"
#include "shell/styles/SD_Style.h"
#include "view/ui/controls/UI_PurchaseStateButton.h"
#include "view/ui/framework/UI_Style.h"
#include "view/ui/shell/UI_SpriteStorages.h"
#include "view/world/ui/IUI_Notifications.h"

namespace CoreGame {

using Kelvra::Game::LocalizationManager;

namespace {

// One gems price among several is enough. A lot without a price list, or with null entries only,
// counts as not special.
bool AnyGemsPrice(const GameModels::BM_TradeLot& lot) {
  const GameModels::BM_PriceList* prices = lot.PriceList();
  if (prices == nullptr)
    return false;
  for (const auto& price : prices->Prices())
    if (price != nullptr && price->IsGems())
      return true;
  return false;
}

}  // namespace

// The storage is created here because the other methods dereference it without a null check.
UI_TradeLot_EnvObj::UI_TradeLot_EnvObj()
    : envObjSpecificCallbacks(std::make_unique<WeakCallbacksStorage>()) {}

// The destructor body runs before the members are destroyed, so the mark is set while the callback
// storage and the counts still exist.
UI_TradeLot_EnvObj::~UI_TradeLot_EnvObj() {
  MarkDestroyed();
}

void UI_TradeLot_EnvObj::Describe(Engine::FieldVisitor& visitor) {
  UI_TradeLot::Describe(visitor);
  visitor.Field("beautyView", beautyView);
  visitor.Field("lotMaxCountView", lotMaxCountView);
  visitor.Field("lotMaxCount", lotMaxCount);
  visitor.Field("styleIcon", styleIcon);
  visitor.Field("beautyReward", beautyReward);
}

// A limit of 0 is a real limit: owning 0 already reaches it, since 0 >= 0. A negative maxCount is
// what turns the check off.
bool UI_TradeLot_EnvObj::MaxLimitReached() const {
  if (maxCount < 0)
    return false;
  return OwnedCount() >= maxCount;
}

int32_t UI_TradeLot_EnvObj::OwnedCount() const {
  return static_cast<int32_t>(inventoryCount + sceneCount);
}

// A stored object overrides both the limit and the missing token. With maxCount 2, one stored and
// one placed, the limit is reached but the lot stays available; once the stored one is placed too
// (0 stored, 2 placed), the lot is locked.
bool UI_TradeLot_EnvObj::IsAvailable() const {
  return inventoryCount != 0 || (!MaxLimitReached() && RequiredSimpleToken() == nullptr);
}

GameModels::BM_SimpleToken* UI_TradeLot_EnvObj::MaxLimitRequiredSimpleToken() const {
  return maxLimitRequiredSimpleToken.Target();
}

void UI_TradeLot_EnvObj::ClearBeforeDespawn() {
  UI_TradeLot::ClearBeforeDespawn();
  envObjSpecificCallbacks->Clear();
}

// An id left in watchedObjects after its listener is gone would make OnObjectsAdded skip that
// object in the next binding, so it would be neither counted nor followed.
void UI_TradeLot_EnvObj::ClearModel() {
  UI_TradeLot::ClearModel();
  envObjSpecificCallbacks->Clear();
  watchedObjects.clear();
  inventoryItem.reset();
}

void UI_TradeLot_EnvObj::MountData(GameModels::BM_TradeLot& lotModel,
                                   const std::string& defaultStyleName,
                                   const std::string& lockedStyleName) {
  // The counts, isSpecial and the type fields are set before the base call, so an override or a
  // style applied from there on reads the new lot's values and not those of the previous one.
  inventoryCount = 0;
  sceneCount = 0;
  isSpecial = AnyGemsPrice(lotModel);
  // The cast gives null for any other kind of content; the base part is then still mounted, but
  // nothing is counted or followed. The pointer does not own the content, so the lot must outlive
  // its use here.
  contentModel =
      dynamic_cast<const GameModels::BM_TradeLotContent_EnvObject*>(&lotModel.LotContent());
  envObjTypeModel = nullptr;
  envObjTypeId.clear();
  if (contentModel != nullptr) {
    envObjTypeId = contentModel->EnvObjTypeID();
    envObjTypeModel =
        &CoreGameImpl::GameConfigsAccessor::Instance()->EnvObjects().Find(envObjTypeId);
  }
  UI_TradeLot::MountData(lotModel, defaultStyleName, lockedStyleName);
  envObjSpecificCallbacks->Clear();
  watchedObjects.clear();
  inventoryItem.reset();
  if (contentModel == nullptr)
    return;
  FollowObjectsAndInventory();

  // The limit depends on the player's simple tokens, so gaining one and losing one both lead to a
  // new calculation.
  auto& available =
      GameModels::GameModelsRoot::BaseRoot().Inventory().SimpleTokens().AvailableSimpleTokens();
  using Map = GameModels::BM_SimpleTokens::AvailableMap::Map;
  available.AddedEvent().AddListener(*envObjSpecificCallbacks,
                                     {this, [this](const Map&) { UpdateMaxCount(); }});
  available.RemoveEvent().AddListener(*envObjSpecificCallbacks,
                                      {this, [this](const Map&) { UpdateMaxCount(); }});

  // The icon is switched on or off in both cases, so a reused widget hides the logo of its
  // previous lot when the new style has none.
  if (Engine::Image* icon = styleIcon.Get()) {
    const CoreGameImpl::SD_Style* style = contentModel->TargetObjectViewData().StyleData();
    const bool hasLogo = style != nullptr && style->ViewData().has_logoicon() &&
                         !style->ViewData().logoicon().small_icon().empty();
    if (hasLogo)
      icon->SetSpriteName(
          UI_EnvStylesSpritesStorage::GetSprite(style->ViewData().logoicon().small_icon()).Path());
    icon->GetSceneObject().SetActive(hasLogo);
  }
  UpdateMaxCount();
}

// Objects already placed get into sceneCount only by passing through OnObjectsAdded; nothing else
// here starts counting an object. Without environments the inventory is still tracked.
void UI_TradeLot_EnvObj::FollowObjectsAndInventory() {
  GameModels::BM_Root& root = GameModels::GameModelsRoot::BaseRoot();
  if (GameModels::BM_Environments* environments = root.Environments().Value().get()) {
    using Map = GameModels::BM_Environments::ObjectsDictionary::Map;
    environments->ObjectsAll().AddedEvent().AddListener(
        *envObjSpecificCallbacks, {this, [this](const Map& added) { OnObjectsAdded(added); }},
        true);
    environments->ObjectsAll().RemoveEvent().AddListener(
        *envObjSpecificCallbacks, {this, [this](const Map& removed) { OnObjectsRemoved(removed); }},
        false);
  }
  root.Inventory().InvItems_EnvObjects().StartTrackValue(
      envObjTypeId, *envObjSpecificCallbacks,
      {this, [this](const std::shared_ptr<GameModels::BM_InvItem_EnvObj>& item) {
         OnInventoryItem(item);
       }});
}

// Objects of other types are watched too, because a later restyle can turn them into the lot's
// type. An id already in watchedObjects is skipped, which prevents a second count and a second
// listener. The view is redrawn once per batch.
void UI_TradeLot_EnvObj::OnObjectsAdded(
    const std::map<uint32_t, std::shared_ptr<GameModels::BM_EnvObject>>& added) {
  for (const auto& [invId, object] : added) {
    if (object == nullptr || watchedObjects.count(invId) != 0)
      continue;
    const bool same = object->EnvObjTypeId().Value() == envObjTypeId;
    if (same)
      ++sceneCount;
    watchedObjects[invId] = same;
    // A placed object changes its type when its style is changed.
    object->EnvObjTypeId().ChangeEvent().AddListener(
        *envObjSpecificCallbacks,
        {this,
         [this, id = invId](GameModels::BM_EnvObject::IProp<std::string>* type) {
           OnObjectTypeChanged(id, type->Value());
         }},
        false);
  }
  UpdateView();
}

void UI_TradeLot_EnvObj::OnObjectsRemoved(
    const std::map<uint32_t, std::shared_ptr<GameModels::BM_EnvObject>>& removed) {
  for (const auto& [invId, object] : removed) {
    auto it = watchedObjects.find(invId);
    if (it == watchedObjects.end())
      continue;
    // Ends just this object's type listener; the rest of the storage stays subscribed.
    if (object != nullptr)
      envObjSpecificCallbacks->ClearListeners(object->EnvObjTypeId().ChangeEvent());
    // The stored flag decides, not the object's present type, so the decrement matches the
    // increment made earlier. The check above zero keeps the unsigned count from wrapping round.
    if (it->second && sceneCount > 0)
      --sceneCount;
    watchedObjects.erase(it);
  }
  UpdateView();
}

// Only a change into or out of the lot's type moves the count. With sceneCount 2, an object
// restyled into the type makes it 3 and restyled away makes it 2 again; a change between two other
// types returns before any redraw.
void UI_TradeLot_EnvObj::OnObjectTypeChanged(uint32_t invId, const std::string& typeId) {
  auto it = watchedObjects.find(invId);
  if (it == watchedObjects.end())
    return;
  const bool same = typeId == envObjTypeId;
  if (same == it->second)
    return;
  it->second = same;
  if (same)
    ++sceneCount;
  else if (sceneCount > 0)
    --sceneCount;
  UpdateView();
}

// When the tracked item is replaced, the old one's count listener must go first, or its later
// changes would overwrite the count of the new item. Holding the item as a shared pointer keeps
// its event reachable for that. A null item means none is stored.
void UI_TradeLot_EnvObj::OnInventoryItem(
    const std::shared_ptr<GameModels::BM_InvItem_EnvObj>& item) {
  if (inventoryItem != nullptr && inventoryItem != item)
    envObjSpecificCallbacks->ClearListeners(inventoryItem->Count().ChangeEvent());
  inventoryItem = item;
  if (item == nullptr) {
    inventoryCount = 0;
    UpdateView();
    return;
  }
  item->Count().ChangeEvent().AddListener(
      *envObjSpecificCallbacks,
      {this, [this](IEventedProperty<GameModels::BM_InvItem_EnvObj, uint32_t>* count) {
         inventoryCount = count->Value();
         UpdateView();
       }});
}

void UI_TradeLot_EnvObj::UpdateMaxCount() {
  if (contentModel == nullptr)
    return;
  // The limit comes first because the lookup of the token that is not enough takes it as its
  // argument.
  maxCount = contentModel->CalculateMaxCount();
  maxLimitRequiredSimpleToken =
      WeakRef<GameModels::BM_SimpleToken>(contentModel->GetNotEnoughSimpleToken(maxCount));
  UpdateView();
}

void UI_TradeLot_EnvObj::UpdateView() {
  // Covers both no limit and a limit of zero; neither shows a counter.
  if (maxCount < 1) {
    if (Engine::TextLabel* label = lotMaxCount.Get())
      label->SetText("");
    if (Engine::SceneObject* view = lotMaxCountView.Get())
      view->SetActive(false);
  } else {
    // With 1 stored, 2 placed and a limit of 5, the text receives 3 and 5. The counter is hidden
    // while the lot is locked.
    if (Engine::TextLabel* label = lotMaxCount.Get())
      label->SetText(CompositeFormatter::Format(
          LocalizationManager::GetText("label_count_maxcount"), {OwnedCount(), maxCount}));
    if (Engine::SceneObject* view = lotMaxCountView.Get())
      view->SetActive(IsAvailable());
  }
  Engine::TextLabel* beautyText = beautyReward.Get();
  Engine::SceneObject* beautyObject = beautyView.Get();
  if (beautyText != nullptr && beautyObject != nullptr) {
    // Hidden first, then shown again only by a branch that has a value, so nothing from an earlier
    // lot remains visible. Beauty wins over seats: an object with beauty 10 and 4 seats shows just
    // the beauty.
    beautyObject->SetActive(false);
    if (envObjTypeModel != nullptr && envObjTypeModel->has_decor()) {
      const auto& decor = envObjTypeModel->decor();
      if (decor.beauty() != 0) {
        beautyText->SetText(CompositeFormatter::Format(
            LocalizationManager::GetText(isSpecial ? "trade_lot_beauty_special"
                                                   : "trade_lot_beauty"),
            {decor.beauty()}));
        beautyObject->SetActive(true);
      } else if (decor.seatplacescount() != 0) {
        beautyText->SetText(CompositeFormatter::Format(
            LocalizationManager::GetText(isSpecial ? "trade_lot_seats_special" : "trade_lot_seats"),
            {decor.seatplacescount()}));
        beautyObject->SetActive(true);
      } else {
        beautyText->SetText("");
      }
    }
  }
  if (UI_PurchaseStateButton* button = BuyButton())
    button->EnableCustomState(inventoryCount != 0);
  UI_TradeLot::UpdateView();
}

// When a token stands in the way of a higher limit, its own text explains the refusal; otherwise
// the base text is used.
std::string UI_TradeLot_EnvObj::GetMaxLimitReachedDescription() const {
  const GameModels::BM_SimpleToken* token = MaxLimitRequiredSimpleToken();
  if (token != nullptr && token->ViewData() != nullptr)
    return LocalizationManager::GetText(token->ViewData()->nothavereasontextid());
  return UI_TradeLot::GetMaxLimitReachedDescription();
}

// Three outcomes: the base reason without a usable token, the tips widget for a beauty level
// token, and a toast with the token's text for the rest.
void UI_TradeLot_EnvObj::ShowMaxLimitReachedCantBuyReason() {
  const GameModels::BM_SimpleToken* token = MaxLimitRequiredSimpleToken();
  if (token == nullptr || token->ViewData() == nullptr) {
    UI_TradeLot::ShowMaxLimitReachedCantBuyReason();
    return;
  }
  if (token->ViewData()->specificgrouptype() ==
      client_view_data::ViewData_SimpleToken::BeautyLevel) {
    // The return below applies with or without a tips widget, so a beauty level token never falls
    // through to the toast.
    if (IUI_TipsWidget* tips = OpenTipsWidget())
      tips->ShowMessage_GetBeautyLevel(*token, "Administrator");
    return;
  }
  ShowToast(LocalizationManager::GetText(token->ViewData()->nothavereasontextid()));
}

void UI_TradeLot_EnvObj::SetStyle(UI_Style* style) {
  UI_TradeLot::SetStyle(style);
  if (style == nullptr)
    return;
  // A special lot keeps the colour its beauty label already has, whichever style is applied.
  if (Engine::TextLabel* beauty = beautyReward.Get(); beauty != nullptr && !isSpecial)
    beauty->SetColor(style->TextColor());
}

}  // namespace CoreGame
