/*
 * Turns events from the model, the rate-request manager, the cutscene manager and the UI into one
 * flag, and turns a change of that flag into an offer to the player. The listeners call
 * UpdateDynamicScreensShowingState, which recomputes canShowPopScreens; its change event runs
 * TryShowPopScreens, which tries the Check methods in order until one returns true. Listeners on
 * the screen and the UI go into WeakCallbacks(), while those on objects a reload may replace go
 * into dynamicCallbacksStorage, so that ListenToModel can drop and rebuild them alone.
 */
#include "view/ui/shell/UI_OvenryScreen.h"

#include "core/app/AppState.h"
#include "model/inventory/BM_Inventory.h"
#include "model/state/BM_Root.h"
#include "model/state/GameModelsRoot.h"
#include "view/ui/framework/UI_ScreenWidget.h"
#include "view/ui/shell/ICS_Manager.h"
#include "view/ui/shell/IUI_RateRequestWidget_Frame.h"
#include "view/ui/shell/UI_Manager.h"
#include "view/world/services/RateRequestManager.h"
#include "view/world/ui/IUI_Notifications.h"

namespace CoreGame {

namespace {

// Both the root and its base model are tested before BaseRoot() is used, because the screen can
// exist while no model is loaded. Callers treat null as an inventory with nothing waiting.
GameModels::BM_Inventory* InventoryOrNull() {
  GameModels::GameModelsRoot* root = GameModels::GameModelsRoot::Instance();
  if (root == nullptr || root->BaseModelRoot().Value() == nullptr)
    return nullptr;
  return &GameModels::GameModelsRoot::BaseRoot().Inventory();
}

bool IsRateRequested() {
  return RateRequestManager::IsAlive() && RateRequestManager::Instance().IsRateRequested().Value();
}

}  // namespace

UI_OvenryScreen::~UI_OvenryScreen() {
  MarkDestroyed();
}

// Each condition here has a listener that recomputes the flag: activity and group widgets in
// InitialPrepare, the cutscene limit in ListenToModel. A condition added without its own listener
// would leave the flag stale.
bool UI_OvenryScreen::CanShowPopScreens() {
  if (!IsActive().Value())
    return false;
  ICS_Manager* cutscenes = ICS_Manager::Instance();
  if (cutscenes == nullptr || cutscenes->IsInputLimited_Ui().Value())
    return false;
  return !UI_ScreenWidget::IsAnyGroupWidgetShowing().Value();
}

bool UI_OvenryScreen::IsSomethingWaiting() const {
  if (GameModels::BM_Inventory* inventory = InventoryOrNull())
    if (!inventory->UnallocatedSpices().Elements().empty() ||
        !inventory->Chests().Elements().empty())
      return true;
  return IsRateRequested();
}

// With one chest waiting, opening a group popup turns the flag false and closing it turns the flag
// true again, so the chest is offered once more.
void UI_OvenryScreen::UpdateDynamicScreensShowingState() {
  canShowPopScreens.SetValue(CanShowPopScreens() && IsSomethingWaiting());
}

void UI_OvenryScreen::TryShowPopScreens() {
  UpdateDynamicScreensShowingState();
  if (!canShowPopScreens.Value())
    return;
  if (CheckUnallocatedSpices())
    return;
  if (CheckChests())
    return;
  CheckRateRequest();
}

bool UI_OvenryScreen::CheckUnallocatedSpices() {
  GameModels::BM_Inventory* inventory = InventoryOrNull();
  if (inventory == nullptr || inventory->UnallocatedSpices().Elements().empty())
    return false;
  // The result says that spices wait, not that the tip was shown: without a tips widget this still
  // returns true and holds back chests and the rate request.
  if (IUI_TipsWidget* tips = IUI_TipsWidget::FromUiManager()) {
    WeakDelegateArgs0 openSpiceStorage(
        dynamicCallbacksStorage,
        {this, [] { UI_Manager::Instance().ShowScreen(eScreenType::SpiceStorage); }});
    tips->ShowMessage_Custom(cSpicesTipMessage, std::move(openSpiceStorage), cSpicesTipButton,
                             cSpicesTipCharacter);
  }
  return true;
}

bool UI_OvenryScreen::CheckChests() {
  GameModels::BM_Inventory* inventory = InventoryOrNull();
  if (inventory == nullptr || inventory->Chests().Elements().empty())
    return false;
  UI_Manager::Instance().ShowScreen(eScreenType::LootBox);
  return true;
}

bool UI_OvenryScreen::CheckRateRequest() {
  if (!IsRateRequested())
    return false;
  IUI_ScreenWidget* frame = UI_Manager::Instance().GetWidgetFrame(eWidgetType::RateRequest);
  // Data is mounted before the frame is shown. A frame of another type is shown without data.
  if (auto* rate = dynamic_cast<IUI_RateRequestWidget_Frame*>(frame))
    rate->MountData({});
  if (frame != nullptr)
    frame->ShowWidget(true);
  return true;
}

void UI_OvenryScreen::InitialPrepare() {
  UI_Screen::InitialPrepare();
  canShowPopScreens.ChangeEvent().AddListener(WeakCallbacks(),
                                              {this, [this](auto*) { TryShowPopScreens(); }});

  ListenToModel();
  // A reload makes a new model (and may make a new rate-request manager):
  // each completed loading follows the current ones.
  AppState::StateCompleteLoadingEvent().AddListener(WeakCallbacks(), [this](AppState*) {
    ListenToModel();
    // AddedEvent reports later additions only, so what the new inventory already holds is picked
    // up by this recompute.
    UpdateDynamicScreensShowingState();
  });

  IsActive().ChangeEvent().AddListener(
      WeakCallbacks(), {this, [this](auto*) { UpdateDynamicScreensShowingState(); }});
  UI_ScreenWidget::IsAnyGroupWidgetShowing().ChangeEvent().AddListener(
      WeakCallbacks(), {this, [this](auto*) { UpdateDynamicScreensShowingState(); }});
}

void UI_OvenryScreen::ListenToModel() {
  // Emptying first keeps a repeated call from registering each listener twice on objects that
  // survived the reload.
  dynamicCallbacksStorage.Clear();
  if (GameModels::BM_Inventory* inventory = InventoryOrNull()) {
    inventory->UnallocatedSpices().AddedEvent().AddListener(
        dynamicCallbacksStorage,
        {this, [this](const auto&) { UpdateDynamicScreensShowingState(); }});
    inventory->Chests().AddedEvent().AddListener(
        dynamicCallbacksStorage,
        {this, [this](const auto&) { UpdateDynamicScreensShowingState(); }});
  }
  if (RateRequestManager::IsAlive())
    RateRequestManager::Instance().IsRateRequested().ChangeEvent().AddListener(
        dynamicCallbacksStorage, {this, [this](auto*) { UpdateDynamicScreensShowingState(); }});
  if (ICS_Manager* cutscenes = ICS_Manager::Instance())
    cutscenes->IsInputLimited_Ui().ChangeEvent().AddListener(
        dynamicCallbacksStorage, {this, [this](auto*) { UpdateDynamicScreensShowingState(); }});
}

void UI_OvenryScreen::ClearBeforeDespawn() {
  UI_Screen::ClearBeforeDespawn();
  dynamicCallbacksStorage.Clear();
}

}  // namespace CoreGame
