/*
 * Decides whether an order row's dish can be cooked and draws the row to match. UpdateStateView is
 * the entry point: it has UpdateAvailability recompute the flag, the reason text and the stored
 * fix, then picks the look from the portion's cooking state. TryFix later runs whatever fix that
 * last update stored, so reason and fix change together. The fixes themselves only show a tip
 * through the tips widget and do nothing when there is none.
 */
#include "view/ui/cooking/UI_OrderSubTask.h"

#include "client_view_data/view_data_env_objects.pb.h"
#include "client_view_data/view_data_tokens.pb.h"
#include "config_game/config_env_objects.pb.h"

#include "core/text/CompositeFormatter.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "model/commerce/BM_GameShop.h"
#include "model/commerce/BM_GameShopGroup.h"
#include "model/commerce/BM_RewardEnvObject.h"
#include "model/commerce/BM_TradeLot.h"
#include "model/state/BM_Recipe.h"
#include "model/state/BM_Root.h"
#include "model/state/GameModelsRoot.h"
#include "model/subtasks/BM_SubTask_OrderPortion.h"
#include "shell/config/ClientConfigsAccessor.h"
#include "shell/config/GameConfigsAccessor.h"
#include "shell/localization/LocalizationManager.h"
#include "view/ui/controls/UI_CommonIconsStorage.h"
#include "view/ui/framework/UI_StylesStorage.h"
#include "view/world/ui/IUI_Notifications.h"

namespace CoreGame {

namespace {

using Kelvra::Game::LocalizationManager;

// Takes null, so a row whose optional icon is not set can still be drawn.
void SetShown(Engine::Component* part, bool on) {
  if (part != nullptr)
    part->GetSceneObject().SetActive(on);
}

}  // namespace

// The body runs before the members are torn down, so the row is marked destroyed while its fields
// still exist.
UI_OrderSubTask::~UI_OrderSubTask() {
  MarkDestroyed();
}

void UI_OrderSubTask::Describe(Engine::FieldVisitor& visitor) {
  UI_OrderPortion::Describe(visitor);
  visitor.Field("attentionIcon", attentionIcon);
  visitor.Field("statusIcon", statusIcon);
}

// Availability comes first because the branch for uncooked portions draws from isAvailable.
// Without a portion the row keeps its present look.
void UI_OrderSubTask::UpdateStateView() {
  UpdateAvailability();
  GameModels::BM_SubTask_OrderPortion* portion = SubTask();
  if (portion == nullptr)
    return;
  if (portion->IsNotCompletelyCooked()) {
    DefaultStateView();
    SetAvailableView(isAvailable);
    SetShown(statusIcon.Get(), false);
    return;
  }
  // Resets the style and attention icon that an earlier update may have left in the unavailable
  // state.
  SetAvailableView(true);
  SetText(count, "");
  SetText(reward, "");
  if (Engine::Image* status = statusIcon.Get()) {
    status->SetSpriteName(portion->IsCompletedNow()
                              ? UI_CommonIconsStorage::GetCustomerOrderIcon_Done().Path()
                              : UI_CommonIconsStorage::GetCustomerOrderIcon_Wait().Path());
    SetShown(status, true);
  }
}

void UI_OrderSubTask::SetAvailableView(bool available) {
  UI_Style style = UI_StylesStorage::GetSubTaskStyle(available ? "Available" : "NotAvailable");
  SetStyle(&style);
  SetShown(attentionIcon.Get(), !available);
}

// Starts from "available", so each early return leaves no stale reason or fix behind. Ingredients
// are tested before spices and the first hit wins: with both a topping and a spice missing, only
// the topping is reported until it is there.
void UI_OrderSubTask::UpdateAvailability() {
  isAvailable = true;
  notAvailableReasonText.clear();
  fixAction = nullptr;
  GameModels::BM_SubTask_OrderPortion* portion = SubTask();
  if (portion == nullptr || !portion->IsNotCompletelyCooked())
    return;
  const GameModels::BM_Recipe* recipe = portion->RecipeModel();
  if (recipe == nullptr)
    return;
  if (std::optional<std::string> ingredient = recipe->GetNotAvailableIngrididentId()) {
    isAvailable = false;
    notAvailableReasonText = CompositeFormatter::Format(
        LocalizationManager::GetText("c_order_screen_dont_have_topping"),
        {LocalizationManager::GetText(GetMissingEnvObjTextName(*ingredient))});
    // The id is captured by value, since the optional holding it ends with this block while the
    // fix runs on a later tap.
    fixAction = [this, id = *ingredient] { TryFix_EnvObj(id); };
    return;
  }
  if (std::optional<std::string> spice = recipe->GetNotAvailableSpiceId()) {
    const auto& view = CoreGameImpl::ClientConfigsAccessor::Instance()->TokensData().Find(*spice);
    isAvailable = false;
    notAvailableReasonText =
        CompositeFormatter::Format(LocalizationManager::GetText("c_order_screen_dont_have_spice"),
                                   {LocalizationManager::GetText(view.textname())});
    fixAction = [this, id = *spice] { TryFix_Spices(id); };
  }
}

void UI_OrderSubTask::TryFix() {
  if (fixAction)
    fixAction();
}

void UI_OrderSubTask::TryFix_EnvObj(const std::string& prodTokenTypeId) {
  if (IUI_TipsWidget* tips = IUI_TipsWidget::FromUiManager())
    tips->ShowMessage_DontHaveTopping(prodTokenTypeId, cCharacterId);
}

void UI_OrderSubTask::TryFix_Spices(const std::string& spiceId) {
  if (IUI_TipsWidget* tips = IUI_TipsWidget::FromUiManager())
    tips->ShowMessage_DontHaveSpices({spiceId}, cCharacterId);
}

// Searches the shop's lots for the object whose type stores the token and returns the first match.
// If the first lot sells an object storing "a" and the second one storing "b", asking for "b"
// passes over the first and yields the second object's text id.
std::string UI_OrderSubTask::GetMissingEnvObjTextName(const std::string& prodTokenTypeId) {
  const GameModels::BM_GameShopGroup* group =
      GameModels::GameModelsRoot::BaseRoot().GameShop().IngredientsShopGroup();
  if (group == nullptr)
    return {};
  const auto* configs = CoreGameImpl::GameConfigsAccessor::Instance();
  for (const auto& entry : group->LotEntries()) {
    const auto& lot = entry.second.TradeLot();
    if (lot == nullptr)
      continue;
    for (const auto& object : lot->RewardList().RewardsEnvObjects()) {
      // The same item type id keys both configs: the game config tells what the object stores, the
      // client config holds its text id.
      const auto& type = configs->EnvObjects().Find(object->ItemTypeId());
      if (type.prod().storedtokentypeid() == prodTokenTypeId)
        return CoreGameImpl::ClientConfigsAccessor::Instance()
            ->EnvObjectsData()
            .Find(object->ItemTypeId())
            .textname();
    }
  }
  return {};
}

}  // namespace CoreGame
