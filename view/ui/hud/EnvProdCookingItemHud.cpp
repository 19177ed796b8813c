/*
 * Binds one cooking slot's widget to a dish and redraws it from the dish's finish time. MountModel
 * hooks the time events and the buttons; both time events lead to RefreshView, which picks the
 * cooked or the cooking look from the time left. The dish is held weakly, so RefreshView and the
 * main button's handler look it up on each call and do nothing once it is gone. Listeners made per
 * dish live in dynamicCallbacks, which is cleared at the next mount, when hiding starts and before
 * despawn.
 */
#include "view/ui/hud/EnvProdCookingItemHud.h"

#include <chrono>
#include <string>

#include "client_view_data/view_data_tokens.pb.h"

#include "core/timing/TimeStamp.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "model/commerce/BM_DynamicPriceList.h"
#include "model/subtasks/BM_SubTask_Order.h"
#include "model/subtasks/BM_SubTask_OrderPortion.h"
#include "shell/config/ClientConfigsAccessor.h"
#include "shell/localization/LocalizationManager.h"
#include "simulation/level/BM_LevelManager.h"
#include "simulation/level/IV_Character.h"
#include "view/ui/controls/UI_CommonIconsStorage.h"

namespace CoreGame {

namespace {

// A missing image, config accessor or token entry leaves the sprite as it was.
void SetTokenIcon(Engine::Image* image, const std::string& tokenTypeId) {
  const auto* accessor = CoreGameImpl::ClientConfigsAccessor::Instance();
  if (image == nullptr || accessor == nullptr)
    return;
  if (const auto* view = accessor->TokensData().TryFind(tokenTypeId))
    image->SetSpriteName(UI_CommonIconsStorage::GetSprite(view->iconsdata().small_icon()).Path());
}

// Exactly zero time left already counts as cooked; with 1 ms left the dish is still cooking.
bool IsCooked(const GameModels::BM_InvCookingItem& dish) {
  return dish.FinishTime().RemainingTime().count() <= 0;
}

}  // namespace

EnvProdCookingItemHud::~EnvProdCookingItemHud() = default;

void EnvProdCookingItemHud::Describe(Engine::FieldVisitor& visitor) {
  UI_Widget::Describe(visitor);
  visitor.Field("tokenIcn", tokenIcn);
  visitor.Field("timerLabel", timerLabel);
  visitor.Field("completedBadge", completedBadge);
  visitor.Field("progressFill", progressFill);
  visitor.Field("mainButton", mainButton);
  visitor.Field("skipButton", skipButton);
  visitor.Field("skipButtonStayTime", skipButtonStayTime);
}

void EnvProdCookingItemHud::InitialPrepare() {
  UI_Widget::InitialPrepare();
  // This listener sits in the widget's own storage, not in dynamicCallbacks, so the clearing in
  // MountModel does not remove it.
  if (UI_BuyStateButton* skip = skipButton.Get())
    skip->TapClickEvent().AddListener(WeakCallbacks(),
                                      {this, [this](IUI_TapHandler*) {
                                         if (UI_BuyStateButton* button = skipButton.Get())
                                           button->Hide(true);
                                       }});
}

void EnvProdCookingItemHud::MountModel(GameModels::BM_InvCookingItem& model) {
  // Without this, a second mount would leave the previous dish's listeners alive and give the main
  // button two handlers.
  dynamicCallbacks.Clear();
  // Forgetting the seconds makes the next refresh write the label even if the new dish shows the
  // same number as the last one.
  shownSeconds.reset();
  currentModel = WeakRef<GameModels::BM_InvCookingItem>(&model);
  if (const auto& portion = model.OrderPortion())
    SetTokenIcon(tokenIcn.Get(), portion->EntryTypeId());
  if (UI_BuyStateButton* skip = skipButton.Get())
    skip->Hide(true);
  model.FinishTime().TimeUpdatedEvent().AddListener(
      dynamicCallbacks, {this, [this](TimeStamp*) { RefreshView(); }}, false);
  model.FinishTime().TimeComeEvent().AddListener(
      dynamicCallbacks, {this, [this](TimeStamp*) { RefreshView(); }}, false);
  if (UI_Button* button = mainButton.Get())
    button->TapClickEvent().AddListener(dynamicCallbacks,
                                        {this, [this](IUI_TapHandler*) { OnMainButtonClick(); }});
  if (UI_BuyStateButton* skip = skipButton.Get())
    skip->MountModel(&model.SkipPrice(), &model.GetOperationData_SkipCooking(), std::nullopt,
                     std::nullopt);
  // Draws the first state now instead of waiting for a time event.
  RefreshView();
}

void EnvProdCookingItemHud::SetTag(bool completed) {
  // Made once: the countdown sets its tag every frame.
  static const std::vector<std::string> inProgress{std::string(cTag) +
                                                   std::string(cInProgressSuffix)};
  static const std::vector<std::string> done{std::string(cTag) + std::string(cCompletedSuffix)};
  // The other state's tag goes first, so a dish that finishes trades "_InProgress" for
  // "_Completed" and does not carry both.
  UnregisterDynamicGameTag(completed ? inProgress : done);
  RegisterDynamicGameTag(completed ? done : inProgress);
}

void EnvProdCookingItemHud::RefreshView() {
  GameModels::BM_InvCookingItem* dish = currentModel.Target();
  if (dish == nullptr)
    return;
  const bool cooked = IsCooked(*dish);
  if (Engine::Image* badge = completedBadge.Get())
    badge->GetSceneObject().SetActive(cooked);
  if (Engine::TextLabel* timer = timerLabel.Get())
    timer->GetSceneObject().SetActive(!cooked);
  // Leaves early: the timer is inactive by now, so its text and the remembered seconds need no
  // update.
  if (cooked) {
    if (Engine::Image* fill = progressFill.Get())
      fill->SetFillAmount(1.0f);
    if (UI_BuyStateButton* skip = skipButton.Get())
      skip->Hide(true);
    SetTag(true);
    return;
  }
  const TimeStamp& finish = dish->FinishTime();
  const Duration left = finish.RemainingTime();
  if (Engine::TextLabel* timer = timerLabel.Get()) {
    // The text is made of the whole seconds alone.
    const Duration shown = left + std::chrono::seconds(1);
    // The added second keeps the countdown from showing 0 while the dish cooks: 1 ms left gives
    // 1001 / 1000 = 1, and 4300 ms left gives 5.
    const int64_t seconds = shown.count() / 1000;
    const std::string& language = Kelvra::Game::LocalizationManager::CurrentLanguageCode();
    // An empty shownSeconds differs from every number, so a reset forces a new text. The language
    // is compared too, because it can change within the same second.
    if (shownSeconds != seconds || shownLanguage != language) {
      Kelvra::Game::LocalizationManager::FormatTimeString(timerText, shown);
      timer->SetText(timerText);
      shownSeconds = seconds;
      shownLanguage = language;
    }
  }
  if (Engine::Image* fill = progressFill.Get()) {
    const auto total = finish.GetDuration().count();
    // With 10000 ms in total and 2500 ms left the fill is 0.75. A total of zero skips the division
    // and fills the bar; more time left than the total would go negative and is clamped to 0. No
    // upper clamp is needed, as time left is above zero here.
    const double progress =
        total > 0 ? 1.0 - static_cast<double>(left.count()) / static_cast<double>(total) : 1.0;
    fill->SetFillAmount(static_cast<float>(progress < 0.0 ? 0.0 : progress));
  }
  SetTag(false);
}

void EnvProdCookingItemHud::OnMainButtonClick() {
  GameModels::BM_InvCookingItem* dish = currentModel.Target();
  if (dish == nullptr)
    return;
  // Cooked is worked out again at the click, so the choice does not depend on when the view was
  // last refreshed.
  if (dish->SkipPrice().IsNotSet() || IsCooked(*dish)) {
    const auto& order = dish->SubTaskOrder();
    // The destroyed check has to come before Instance(). If no character is found for the order,
    // the click does nothing.
    if (order && !BM_LevelManager::WasDestroyed())
      if (IV_Character* character =
              BM_LevelManager::Instance().TryGetCharacterByOrder(order->OrderGameCycleUniqueId()))
        BM_LevelManager::ShowTarget(character->SceneNode());
    return;
  }
  // A tap while the skip button is visible makes no further ShowTemporary call.
  if (UI_BuyStateButton* skip = skipButton.Get(); skip != nullptr && !skip->IsVisible())
    skip->ShowTemporary(skipButtonStayTime, false);
}

void EnvProdCookingItemHud::OnStartShowing(bool isInstant) {
  UI_Widget::OnStartShowing(isInstant);
  // Brings a dish mounted before the showing up to date; without a dish it changes nothing.
  RefreshView();
}

void EnvProdCookingItemHud::OnStartHiding(bool isInstant) {
  UI_Widget::OnStartHiding(isInstant);
  dynamicCallbacks.Clear();
  // With the dish dropped, a refresh during the hiding finds nothing and leaves the last look in
  // place. A dish must be mounted again before the next showing.
  currentModel = nullptr;
  shownSeconds.reset();
}

void EnvProdCookingItemHud::ClearBeforeDespawn() {
  UI_Widget::ClearBeforeDespawn();
  // Ends the subscriptions even if the widget despawns without having started to hide.
  dynamicCallbacks.Clear();
  shownSeconds.reset();
}

}  // namespace CoreGame
