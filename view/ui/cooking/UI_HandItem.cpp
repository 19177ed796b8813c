#include "view/ui/cooking/UI_HandItem.h"

#include <cstring>

#include "client_view_data/view_data_tokens.pb.h"
#include "config_game/config_env_objects.pb.h"

#include "core/events/WeakDelegate.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "model/inventory/BM_Inventory.h"
#include "model/inventory/BM_InventorySpicesBox.h"
#include "model/state/BM_Root.h"
#include "model/state/GameModelsRoot.h"
#include "model/state/environment/BM_EnvObject_Prod.h"
#include "shell/config/ClientConfigsAccessor.h"
#include "shell/styles/SD_EnvObject.h"
#include "simulation/level/BM_LevelManager.h"
#include "view/ui/controls/UI_CommonIconsStorage.h"
#include "view/ui/framework/UI_Style.h"
#include "view/ui/framework/UI_StylesStorage.h"
#include "view/world/environment/V_EnvGrid.h"
#include "view/world/environment/V_EnvManager.h"
#include "view/world/environment/V_EnvObject_Prod.h"
#include "view/world/environment/V_EnvObject_SpiceStorage.h"
#include "view/world/ui/IUI_HandWidget.h"
#include "view/world/ui/IUI_Manager.h"
#include "view/world/ui/IUI_Notifications.h"

namespace CoreGame {

namespace {

constexpr const char* cTipsCharacter = "Cook";

// The placed appliance that stores `token`, or null.
V_EnvObject_Prod* ApplianceOf(const std::string& token) {
  if (!V_EnvManager::IsAlive())
    return nullptr;
  for (const auto& [id, view] : V_EnvManager::Instance().EnvObjects().Elements()) {
    auto* prod = dynamic_cast<V_EnvObject_Prod*>(view);
    GameModels::BM_EnvObject_Prod* model = prod != nullptr ? prod->CurrentProdModel() : nullptr;
    if (model != nullptr && model->StaticData().ConfigData().prod().storedtokentypeid() == token)
      return prod;
  }
  return nullptr;
}

V_EnvObject_SpiceStorage* SpiceStorage() {
  return V_EnvManager::IsAlive() ? V_EnvManager::Instance().Get<V_EnvObject_SpiceStorage>()
                                 : nullptr;
}

bool SomeBoxHolds(const std::string& spice) {
  if (GameModels::GameModelsRoot::WasDestroyed())
    return false;
  for (const auto& box :
       GameModels::GameModelsRoot::BaseRoot().Inventory().SpicesBoxes().Elements())
    if (box && box->RealStoredTokenTypeID().Value() == spice)
      return true;
  return false;
}

bool IsTag(const std::string& tag, const char* prefix, const std::string& token) {
  const size_t length = std::strlen(prefix);
  return tag.size() == length + token.size() && tag.compare(0, length, prefix) == 0 &&
         tag.compare(length, token.size(), token) == 0;
}

void SetSprite(Engine::Image* image, const Engine::AssetRef& sprite) {
  if (image != nullptr && image->SpriteName().Path() != sprite.Path())
    image->SetSpriteName(sprite.Path());
}

}  // namespace

UI_HandItem::~UI_HandItem() {
  KillLifeToken();
}

void UI_HandItem::Describe(Engine::FieldVisitor& visitor) {
  UI_Widget::Describe(visitor);
  visitor.Field("button", button);
  visitor.Field("icon", icon);
  visitor.Field("frame", frame);
  visitor.Field("showEffectDuration", showEffectDuration);
  visitor.Field("showEffectFadeFactor", showEffectFadeFactor);
}

void UI_HandItem::InitialPrepare() {
  UI_Widget::InitialPrepare();
  if (UI_Button* tap = button.Get())
    tap->TapClickEvent().AddListener(WeakCallbacks(),
                                     {this, [this](IUI_TapHandler*) { OnItemClick(); }});
  auto recompute = [this]() {
    UpdateAvailability();
    UpdateShell();
  };
  if (V_EnvManager::IsAlive()) {
    auto& objects = V_EnvManager::Instance().EnvObjects();
    objects.AddedEvent().AddListener(availabilityCallbacks,
                                     {this, [recompute](const auto&) { recompute(); }}, false);
    objects.RemoveEvent().AddListener(availabilityCallbacks,
                                      {this, [recompute](const auto&) { recompute(); }}, false);
  }
  if (!GameModels::GameModelsRoot::WasDestroyed())
    for (const auto& box :
         GameModels::GameModelsRoot::BaseRoot().Inventory().SpicesBoxes().Elements())
      if (box)
        box->RealStoredTokenTypeID().InstantChangeEvent().AddListener(
            availabilityCallbacks, {this, [recompute](auto*) { recompute(); }}, false);
}

void UI_HandItem::ClearBeforeDespawn() {
  UI_Widget::ClearBeforeDespawn();
  availabilityCallbacks.Clear();
}

void UI_HandItem::SetTag(std::string& current, const char* prefix, bool on) {
  const bool same = on && tokenTypeId && IsTag(current, prefix, *tokenTypeId);
  if (same)
    return;
  if (!current.empty()) {
    UnregisterDynamicGameTag({current});
    current.clear();
  }
  if (on && tokenTypeId) {
    current.assign(prefix).append(*tokenTypeId);
    RegisterDynamicGameTag({current});
  }
}

void UI_HandItem::MountData(int newIndex,
                            const std::string& newTokenTypeId,
                            int newRecipeIngrIdx,
                            bool newIsSpecial,
                            bool newIsReal) {
  index = newIndex;
  if (!tokenTypeId || *tokenTypeId != newTokenTypeId)
    tokenTypeId = newTokenTypeId;
  recipeIngrIdx = newRecipeIngrIdx;
  isSpecial = newIsSpecial;
  isReal = newIsReal;
  if (isReal)
    SetTag(currentAvailableTagId, cTagFull, true);
  else
    SetTag(currentAvailableTagId, cTagEmpty, true);
  UpdateAvailability();
  UpdateVisual();
  ShowWidget(true);
}

void UI_HandItem::ClearData() {
  index = -1;
  recipeIngrIdx = -1;
  isReal = false;
  isSpecial = false;
  SetTag(currentLockTagId, cTagLocked, false);
  SetTag(currentAvailableTagId, cTagFull, false);
  tokenTypeId.reset();
  ShowWidget(false);
}

void UI_HandItem::UpdateAvailability() {
  isAvailable = true;
  if (!isReal && tokenTypeId) {
    if (isSpecial)
      isAvailable = SpiceStorage() != nullptr && SomeBoxHolds(*tokenTypeId);
    else
      isAvailable = ApplianceOf(*tokenTypeId) != nullptr;
  }
  SetTag(currentLockTagId, cTagLocked, !isAvailable);
}

void UI_HandItem::UpdateVisual() {
  UpdateShell();
  UpdateItem();
}

void UI_HandItem::UpdateShell() {
  using Icons = UI_CommonIconsStorage;
  if (isReal)
    SetSprite(frame.Get(),
              isSpecial ? Icons::GetIngridientFrame_Special() : Icons::GetIngridientFrame_Common());
  else if (isAvailable)
    SetSprite(frame.Get(), isSpecial ? Icons::GetIngridientFrame_Empty_Special()
                                     : Icons::GetIngridientFrame_Empty_Common());
  else
    SetSprite(frame.Get(), isSpecial ? Icons::GetIngridientFrame_Unavailable_Special()
                                     : Icons::GetIngridientFrame_Unavailable_Common());
}

void UI_HandItem::UpdateItem() {
  if (!tokenTypeId)
    return;
  const auto* accessor = CoreGameImpl::ClientConfigsAccessor::Instance();
  if (accessor == nullptr)
    return;
  // Required: a token without view data is a configuration error.
  const client_view_data::ViewData_Token& view = accessor->TokensData().Find(*tokenTypeId);
  SetSprite(icon.Get(), UI_CommonIconsStorage::GetSprite(view.iconsdata().small_icon()));
  const UI_Style* style =
      isReal ? (isSpecial ? UI_StylesStorage::GetPreparedTokenItemStyle_Real_Special()
                          : UI_StylesStorage::GetPreparedTokenItemStyle_Real_Common())
             : UI_StylesStorage::GetPreparedTokenItemStyle_Desired();
  SetStyle(const_cast<UI_Style*>(style));
}

void UI_HandItem::SetStyle(UI_Style* style) {
  UI_Widget::SetStyle(style);
  if (style == nullptr)
    return;
  if (Engine::Image* back = frame.Get())
    back->SetColor(style->BackgroundColor());
  if (Engine::Image* image = icon.Get()) {
    if (image->Material() != style->MainMaterial())
      image->SetMaterial(style->MainMaterial());
    image->SetColor(style->ContentColor());
  }
}

void UI_HandItem::OnItemClick() {
  if (!tokenTypeId)
    return;
  const std::string token = *tokenTypeId;
  if (isSpecial) {
    if (!isAvailable) {
      if (IUI_Manager* ui = IUI_Manager::Instance())
        ui->ShowScreen(eScreenType::Ovenry);
      IUI_HandWidget* hand = IUI_HandWidget::FromUiManager();
      if (IUI_TipsWidget* tips = IUI_TipsWidget::FromUiManager())
        tips->ShowMessage_DontHaveSpices(
            hand != nullptr ? hand->GetSpicesForBuy() : std::vector<std::string>{}, cTipsCharacter);
      return;
    }
    if (V_EnvObject_SpiceStorage* storage = SpiceStorage())
      BM_LevelManager::ShowTarget(storage->GetSceneObject());
    return;
  }
  if (V_EnvObject_Prod* prod = ApplianceOf(token))
    BM_LevelManager::ShowTarget(prod->GetSceneObject());
}

}  // namespace CoreGame
