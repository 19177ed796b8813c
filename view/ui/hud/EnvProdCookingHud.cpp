/*
 * Binds the cooking widgets over an appliance to its live model and decides when they show.
 * MountModel stores the model, resets the parts through SetView and subscribes to slots, charges,
 * cooldown, hand and clicks; from then on the handlers refresh their own part and mostly end in
 * UpdateView, which shows or hides the whole HUD. UpdateAutohide runs beside it and owns the one
 * timer that hides an idle HUD. The model is held weakly and may vanish, so the handlers look it
 * up again on each call and do nothing with it when it is gone. The mode tests read the configs
 * through the same weak reference, so the model must be stored before anything asks for the mode.
 */
#include "view/ui/hud/EnvProdCookingHud.h"

#include <algorithm>
#include <string>

#include "client_view_data/view_data_env_objects.pb.h"
#include "client_view_data/view_data_tokens.pb.h"
#include "config_game/config_chest_types.pb.h"
#include "config_game/config_env_areas.pb.h"
#include "config_game/config_env_objects.pb.h"
#include "config_game/config_events_types.pb.h"
#include "config_game/config_recipe_types.pb.h"
#include "config_game/config_simple_token_types.pb.h"
#include "config_game/config_token_types.pb.h"

#include "core/timing/TimeData.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "model/commerce/BM_DynamicPriceList.h"
#include "model/commerce/M_AbstractOperationData.h"
#include "model/inventory/BM_InvCookingItem.h"
#include "model/inventory/BM_InvTokenPackage.h"
#include "model/inventory/BM_Inventory.h"
#include "model/state/BM_Recipe.h"
#include "model/state/BM_Root.h"
#include "model/state/GameModelsRoot.h"
#include "requests/IRequest.h"
#include "shell/config/ClientConfigsAccessor.h"
#include "shell/localization/LocalizationManager.h"
#include "shell/styles/SD_EnvObject.h"
#include "simulation/level/IV_LogicUtils.h"
#include "view/ui/controls/UI_CommonIconsStorage.h"
#include "view/ui/framework/UiHelpers.h"
#include "view/ui/hud/IUI_OpenCookingSlotWidget_Frame.h"
#include "view/world/ui/IUI_HandWidget.h"
#include "view/world/ui/IUI_Notifications.h"

namespace CoreGame {

namespace {

// Returns a reference into the config data, or to a static empty string when the accessor or the
// entry is missing, so the result is never dangling at the call but should be used at once and not
// kept across a config reload.
const std::string& SmallIconOfToken(const std::string& tokenTypeId) {
  static const std::string none;
  const auto* accessor = CoreGameImpl::ClientConfigsAccessor::Instance();
  const auto* view = accessor != nullptr ? accessor->TokensData().TryFind(tokenTypeId) : nullptr;
  return view != nullptr ? view->iconsdata().small_icon() : none;
}

const std::string& SmallIconOfEnvObject(const std::string& typeId) {
  static const std::string none;
  const auto* accessor = CoreGameImpl::ClientConfigsAccessor::Instance();
  const auto* view = accessor != nullptr ? accessor->EnvObjectsData().TryFind(typeId) : nullptr;
  return view != nullptr ? view->iconsdata().small_icon() : none;
}

using UiHelpers::SetActive;

void SetColor(Engine::Image* image, const glm::vec4& color) {
  if (image != nullptr)
    image->SetColor(color);
}

}  // namespace

EnvProdCookingHud::EnvProdCookingHud() : autoHideTimeStamp(std::make_unique<TimeStamp>()) {}

EnvProdCookingHud::~EnvProdCookingHud() = default;

// Only the scene references and tuning values are visited. Runtime state such as currentModel,
// clickFallback and lastHandState is left out; MountModel fills it.
void EnvProdCookingHud::Describe(Engine::FieldVisitor& visitor) {
  UI_Widget::Describe(visitor);
  visitor.Field("tokenIcn", tokenIcn);
  visitor.Field("fallbackButton", fallbackButton);
  visitor.Field("autohideDelaySeconds", autohideDelaySeconds);
  visitor.Field("slotsView", slotsView);
  visitor.Field("slots", slots);
  visitor.Field("freeSlotsLabel", freeSlotsLabel);
  visitor.Field("freeSlotsBackground", freeSlotsBackground);
  visitor.Field("freeSlotsBackgroundDefaultColor", freeSlotsBackgroundDefaultColor);
  visitor.Field("freeSlotsBackgroundDisabledColor", freeSlotsBackgroundDisabledColor);
  visitor.Field("addSlotsButton", addSlotsButton);
  visitor.Field("chargesLabel", chargesLabel);
  visitor.Field("chargesBackground", chargesBackground);
  visitor.Field("chargesBackgroundDefaultColor", chargesBackgroundDefaultColor);
  visitor.Field("chargesBackgroundDisabledColor", chargesBackgroundDisabledColor);
  visitor.Field("cooldownProgress", cooldownProgress);
  visitor.Field("skipCooldownButton", skipCooldownButton);
  visitor.Field("skipButtonStayTime", skipButtonStayTime);
  visitor.Field("freeSlotsWidget", freeSlotsWidget);
}

// Read from the live model at each use: a reload replaces the configs, and a
// pointer kept from an earlier mount would outlive them.
const config_game::EnvObjDetails_Prod* EnvProdCookingHud::ModelStaticData() const {
  const GameModels::BM_EnvObject_Prod* model = currentModel.Target();
  return model != nullptr ? &model->StaticData().ConfigData().prod() : nullptr;
}

// False also when no model is mounted, so a false result alone does not mean slot-count mode.
bool EnvProdCookingHud::ChargesUiActive() const {
  return ModelStaticData() != nullptr && ModelStaticData()->cooldowntime() != 0;
}

bool EnvProdCookingHud::SlotsCountUiActive() const {
  if (ModelStaticData() == nullptr || ChargesUiActive())
    return false;
  // With default 1 and maximum 1 there is nothing to count and the result is false; default 1 with
  // maximum 3, or default 2 with maximum 2, gives true.
  return ModelStaticData()->maxcookingslotcount() != ModelStaticData()->defaultcookingslotcount() ||
         ModelStaticData()->defaultcookingslotcount() > 1;
}

bool EnvProdCookingHud::IsCooldownRunning() const {
  GameModels::BM_EnvObject_Prod* model = currentModel.Target();
  return model != nullptr && model->ProductionTime().Running();
}

// Counts the occupied slots of the model, not the slot HUDs bound to dishes, so it stays right
// even when there are fewer HUDs than slots.
size_t EnvProdCookingHud::OccupiedCount() const {
  GameModels::BM_EnvObject_Prod* model = currentModel.Target();
  return model == nullptr ? 0 : model->CookingSlots().Elements().size();
}

// An open hand counts as needing this appliance unless an opened recipe proves otherwise: with no
// fixed recipe, or one not opened yet, the answer is true. Only an opened recipe has its token
// list searched for the token this appliance stores.
bool EnvProdCookingHud::IsHandActiveAndRequiresProd() const {
  if (!handWatch.IsOpen())
    return false;
  IUI_HandWidget* hand = IUI_HandWidget::FromUiManager();
  if (hand == nullptr)
    return false;
  GameModels::BM_Recipe* recipe = hand->FixedRecipe();
  if (recipe == nullptr || !recipe->IsOpenedNow() || ModelStaticData() == nullptr)
    return true;
  const auto& tokens = recipe->StaticData().tokentypeids();
  return std::find(tokens.begin(), tokens.end(), ModelStaticData()->storedtokentypeid()) !=
         tokens.end();
}

void EnvProdCookingHud::MountModel(GameModels::BM_EnvObject_Prod& model,
                                   std::optional<WeakDelegateArgs0> buttonClickFallback) {
  // Must come first: ModelStaticData and both mode tests below read through currentModel, and the
  // next condition dereferences the static data without a null check.
  currentModel = WeakRef<GameModels::BM_EnvObject_Prod>(&model);
  clickFallback = std::move(buttonClickFallback);
  if (model.MaxCookingCount().Value() == 0 && ModelStaticData()->cooldowntime() == 0) {
    DisableWidget();
    return;
  }
  SetView();
  if (UI_Button* button = fallbackButton.Get())
    button->TapClickEvent().AddListener(WeakCallbacks(),
                                        {this, [this](IUI_TapHandler*) { OnButtonClick(); }});
  // The timer only asks the widget to hide; it does not test the conditions again. That works
  // because UpdateAutohide resets it whenever one of the reasons to stay visible is found.
  autoHideTimeStamp->TimeComeEvent().AddListener(
      WeakCallbacks(), {this, [this](TimeStamp*) { ShowWidget(false); }}, false);
  handWatch.Attach([this]() { OnHandChanged(); });
  // Seeds the comparison in OnHandChanged. If the hand is already open at mount and this stayed
  // false, closing the hand would compare false with false and the free-slot counter would not be
  // refreshed.
  lastHandState = IsHandActiveAndRequiresProd();
  model.CookingSlots().InstantRemoveEvent().AddListener(
      WeakCallbacks(), {this, [this](uint32_t slot) { OnCookingSlotsReleased(slot); }});
  // The last argument also reports slots that are already occupied, so the handler can run inside
  // this call. SetView has to be done by then, or it would reset parts the handler has just set.
  model.CookingSlots().InstantAddedEvent().AddListener(
      WeakCallbacks(), {this, [this](uint32_t slot) { OnCookingSlotsOccupied(slot); }}, true);
  if (SlotsCountUiActive()) {
    // A change of the slot count shows the HUD even if UpdateView would hide it, for example with
    // the hand closed and nothing cooking. The explicit UpdateAutohide restarts the delay when the
    // HUD was showing already and no new start of showing would do it.
    model.MaxCookingCount().InstantChangeEvent().AddListener(WeakCallbacks(),
                                                             {this,
                                                              [this](auto*) {
                                                                RefreshSlotsCountView();
                                                                ShowWidget(true);
                                                                UpdateAutohide();
                                                              }},
                                                             false);
    if (UI_Button* add = addSlotsButton.Get())
      add->TapClickEvent().AddListener(WeakCallbacks(),
                                       {this, [this](IUI_TapHandler*) { TryAddSlots(); }});
    RefreshSlotsCountView();
  }
  if (ChargesUiActive()) {
    model.ChargesCount().InstantChangeEvent().AddListener(WeakCallbacks(),
                                                          {this,
                                                           [this](auto*) {
                                                             RefreshChargesCountView();
                                                             UpdateView();
                                                           }},
                                                          false);
    model.ProductionTime().IsRunning().InstantChangeEvent().AddListener(
        WeakCallbacks(), {this, [this](auto* running) { OnCooldownRunning(running->Value()); }},
        true);
    GameModels::M_AbstractOperationData& skip = model.GetOperationData_SkipChargeCooldown();
    if (UI_BuyStateButton* button = skipCooldownButton.Get())
      button->MountModel(&model.SkipPrice(), &skip, std::nullopt, std::nullopt);
    // Passes the outcome of each completed skip request on to the listeners of
    // OnSkipCooldownResponse, true for success.
    skip.RequestCompletedEvent().AddListener(WeakCallbacks(),
                                             {this, [this](Requests::IRequest& request) {
                                                onSkipCooldownResponse.Invoke(request.IsSuccess());
                                              }});
    RefreshChargesCountView();
  }
  RefreshSlotsView();
  UpdateView();
  EnableWidget();
}

// Hides every mode-dependent part first and then shows those of the current mode, so nothing
// remains from the prefab state or the other mode. When neither mode applies, both counters stay
// hidden. The add button is left hidden here; RefreshSlotsCountView decides on it.
void EnvProdCookingHud::SetView() {
  GameModels::BM_EnvObject_Prod* model = currentModel.Target();
  if (Engine::Image* icon = tokenIcn.Get(); icon != nullptr && model != nullptr) {
    // In charges mode the icon is that of the appliance itself, otherwise that of the token it
    // stores.
    const std::string& name =
        ChargesUiActive() ? SmallIconOfEnvObject(model->StaticData().ConfigData().envobjtypeid())
                          : SmallIconOfToken(ModelStaticData()->storedtokentypeid());
    icon->SetSpriteName(UI_CommonIconsStorage::GetSprite(name).Path());
  }
  if (UI_ProgressView* bar = cooldownProgress.Get())
    bar->Hide(true);
  if (UI_BuyStateButton* skip = skipCooldownButton.Get())
    skip->Hide(true);
  SetActive(chargesBackground.Get(), false);
  SetActive(freeSlotsBackground.Get(), false);
  if (UI_Button* add = addSlotsButton.Get())
    add->Hide(true);
  if (ChargesUiActive()) {
    if (UI_ProgressView* bar = cooldownProgress.Get())
      bar->Show(true);
    SetActive(chargesBackground.Get(), true);
  } else if (SlotsCountUiActive()) {
    SetActive(freeSlotsBackground.Get(), true);
  }
}

// Hides at once when no reason is left, without the autohide delay. When there is a reason,
// UpdateAutohide normally just cancels a pending timer, because it tests the same conditions,
// except that it counts the cooldown only in charges mode.
void EnvProdCookingHud::UpdateView() {
  const bool needed = IsHandActiveAndRequiresProd() || OccupiedCount() > 0 || IsCooldownRunning();
  ShowWidget(needed);
  if (needed)
    UpdateAutohide();
}

void EnvProdCookingHud::UpdateAutohide() {
  // Reset comes before the early returns, so a deadline set earlier cannot hide a HUD that has
  // since gained a reason to stay, and an inactive HUD keeps no timer.
  autoHideTimeStamp->Reset();
  if (!IsActive().Value())
    return;
  if (IsHandActiveAndRequiresProd() || (ChargesUiActive() && IsCooldownRunning()) ||
      OccupiedCount() > 0)
    return;
  const int64_t now = TimeData::ServerUnixTimeNowMs();
  // Reached only when the HUD is active with nothing to show for it, such as right after a slot
  // was added. With the default delay of 5 seconds it hides 5 seconds after this server time.
  autoHideTimeStamp->UpdateData(now, autohideDelaySeconds);
}

void EnvProdCookingHud::OnButtonClick() {
  UI_BuyStateButton* skip = skipCooldownButton.Get();
  // The skip button is revealed only if it is not visible yet. A second click while it still
  // shows, or a HUD with no skip button, goes on to the fallback.
  if (ChargesUiActive() && IsCooldownRunning() && skip != nullptr && !skip->IsVisible()) {
    skip->ShowTemporary(skipButtonStayTime, false);
    return;
  }
  if (clickFallback)
    clickFallback->TryInvoke();
}

void EnvProdCookingHud::RefreshChargesCountView() {
  GameModels::BM_EnvObject_Prod* model = currentModel.Target();
  if (!ChargesUiActive() || model == nullptr)
    return;
  Engine::TextLabel* label = chargesLabel.Get();
  // During the cooldown the label reads a fixed 0 in the disabled colour, whatever the model's
  // count says. Once the cooldown is over, the skip button is hidden as well, since it may still
  // be within its temporary stay.
  if (IsCooldownRunning()) {
    if (label != nullptr)
      label->SetText("0");
    SetColor(chargesBackground.Get(), chargesBackgroundDisabledColor);
    return;
  }
  if (UI_BuyStateButton* skip = skipCooldownButton.Get())
    skip->Hide(true);
  if (label != nullptr)
    label->SetText(std::to_string(model->ChargesCount().Value()));
  SetColor(chargesBackground.Get(), chargesBackgroundDefaultColor);
}

void EnvProdCookingHud::OnCooldownRunning(bool running) {
  GameModels::BM_EnvObject_Prod* model = currentModel.Target();
  if (model == nullptr)
    return;
  // Drops the progress listener of the previous run before adding one. Without this a repeated
  // start would update the bar twice per tick, and a stopped cooldown could still move it.
  cooldownCallbacks.Clear();
  UI_ProgressView* bar = cooldownProgress.Get();
  if (running)
    model->ProductionTime().TimeUpdatedEvent().AddListener(
        cooldownCallbacks, {this, [this](TimeStamp* stamp) {
                              if (UI_ProgressView* view = cooldownProgress.Get())
                                view->UpdateBar(stamp->ProgressPercent());
                            }});
  // Sets the bar now instead of waiting for the first time update; a cooldown that is not running
  // shows as a full bar.
  if (bar != nullptr)
    bar->UpdateBar(running ? model->ProductionTime().ProgressPercent() : 1.0f);
  RefreshChargesCountView();
  UpdateView();
}

void EnvProdCookingHud::RefreshSlotsCountView() {
  GameModels::BM_EnvObject_Prod* model = currentModel.Target();
  if (!SlotsCountUiActive() || model == nullptr)
    return;
  const uint32_t opened = model->MaxCookingCount().Value();
  const size_t busy = model->CookingSlots().Elements().size();
  // Guards the unsigned subtraction: 3 opened and 1 busy give 2 free, while 2 opened and 3 busy
  // give 0 instead of wrapping to a huge number.
  const uint32_t free = opened > busy ? opened - static_cast<uint32_t>(busy) : 0u;
  UI_Button* add = addSlotsButton.Get();
  // The number and the add button exclude each other. The number shows only when a slot is free
  // and the hand needs this appliance; with free slots but a closed hand the add button takes its
  // place.
  if (free != 0 && IsHandActiveAndRequiresProd()) {
    if (add != nullptr)
      add->Hide(true);
    if (Engine::TextLabel* label = freeSlotsLabel.Get()) {
      // The other branch deactivates the label object, so it has to be switched on again before
      // its text can be seen.
      label->GetSceneObject().SetActive(true);
      label->SetText(std::to_string(free));
    }
    SetColor(freeSlotsBackground.Get(), freeSlotsBackgroundDefaultColor);
    return;
  }
  if (add != nullptr)
    add->Show(true);
  SetActive(freeSlotsLabel.Get(), false);
  // With every configured slot opened only the background turns to the disabled colour. The add
  // button stays shown, and a click on it leads to the notification in TryAddSlots.
  SetColor(freeSlotsBackground.Get(), opened == ModelStaticData()->maxcookingslotcount()
                                          ? freeSlotsBackgroundDisabledColor
                                          : freeSlotsBackgroundDefaultColor);
}

void EnvProdCookingHud::TryAddSlots() {
  GameModels::BM_EnvObject_Prod* model = currentModel.Target();
  if (model == nullptr || ModelStaticData() == nullptr)
    return;
  // Both counts are widened to signed 64 bits before subtracting. With a maximum of 3 and 4 opened
  // the result is -1 and the notification shows; unsigned arithmetic would wrap to a large value
  // and open the popup.
  if (static_cast<int64_t>(ModelStaticData()->maxcookingslotcount()) -
          static_cast<int64_t>(model->MaxCookingCount().Value()) <
      1) {
    if (IUI_Notifications* notes = IUI_Notifications::Instance())
      notes->ShowTextNotification(
          Kelvra::Game::LocalizationManager::GetText(std::string(cMaxSlotsText)),
          eNotificationStyleType::Notification_Default);
    return;
  }
  // The popup shows this appliance: it gets it before it starts showing.
  IUI_Manager* ui = IUI_Manager::Instance();
  IUI_ScreenWidget* popup =
      ui != nullptr ? ui->GetWidgetFrame(eWidgetType::OpenCookingSlot) : nullptr;
  // The cast gives null for a missing popup as well as for a frame of another type, so the one
  // check below covers both.
  auto* slotPopup = dynamic_cast<IUI_OpenCookingSlotWidget_Frame*>(popup);
  if (slotPopup == nullptr)
    return;
  slotPopup->MountData(*model);
  popup->ShowWidget(true);
}

void EnvProdCookingHud::RefreshSlotsView() {
  if (Engine::SceneObject* view = slotsView.Get())
    view->SetActive(OccupiedCount() > 0);
}

// UpdateView comes last, so the slot area and the counter are already current when the HUD starts
// to show. In charges mode the counter refresh returns without doing anything.
void EnvProdCookingHud::AfterSlotsChange() {
  RefreshSlotsView();
  RefreshSlotsCountView();
  UpdateView();
}

// Finds the dish by the appliance's inventory id together with the slot index, since dishes of
// other appliances are in the same package and can have the same index. If the dish or an unused
// slot HUD is not found, nothing is bound, but the counters and visibility are still refreshed.
void EnvProdCookingHud::OnCookingSlotsOccupied(uint32_t slotIndex) {
  GameModels::BM_EnvObject_Prod* model = currentModel.Target();
  if (model != nullptr && !GameModels::GameModelsRoot::WasDestroyed()) {
    GameModels::BM_InvTokenPackage* package =
        GameModels::GameModelsRoot::BaseRoot().Inventory().TokenPackage().Value().get();
    GameModels::BM_InvCookingItem* dish = nullptr;
    if (package != nullptr)
      for (const auto& [id, item] : package->CookingItems().Elements())
        if (item && item->EnvObjectInvId() == model->EnvObjInvId() &&
            item->EnvObjectSlotIdx() == slotIndex)
          dish = item.get();
    // Slot HUDs are not tied to slot indices: the first one without a model is taken, so the dish
    // of slot 2 can appear in the first HUD. That is why a release has to search by the dish's own
    // slot index.
    EnvProdCookingItemHud* freeSlot = nullptr;
    for (size_t i = 0; i < slots.Size() && freeSlot == nullptr; ++i)
      if (EnvProdCookingItemHud* slot = slots[i];
          slot != nullptr && slot->CurrentModel() == nullptr)
        freeSlot = slot;
    if (dish != nullptr && freeSlot != nullptr) {
      freeSlot->MountModel(*dish);
      freeSlot->ShowWidget(true);
    }
  }
  AfterSlotsChange();
}

void EnvProdCookingHud::OnCookingSlotsReleased(uint32_t slotIndex) {
  for (size_t i = 0; i < slots.Size(); ++i) {
    EnvProdCookingItemHud* slot = slots[i];
    const GameModels::BM_InvCookingItem* dish = slot != nullptr ? slot->CurrentModel() : nullptr;
    // A slot HUD whose dish is already gone returns no model and is skipped;
    // OnCookingSlotsOccupied treats it as free anyway.
    if (dish != nullptr && dish->EnvObjectSlotIdx() == slotIndex) {
      slot->ShowWidget(false);
      // A slot HUD already hidden does not start hiding again: free it here.
      slot->SetCurrentModel(nullptr);
      break;
    }
  }
  AfterSlotsChange();
}

// Makes the slot HUDs whose dish satisfies the match glow for cGlowSeconds. Unbound slots are
// skipped, and an empty match selects nothing.
void EnvProdCookingHud::ShowCookingItems(const IUI_EnvObjProdHUD::CookingItemMatch& match) {
  IV_LogicUtils* utils = IV_LogicUtils::Instance();
  for (size_t i = 0; i < slots.Size(); ++i) {
    EnvProdCookingItemHud* slot = slots[i];
    GameModels::BM_InvCookingItem* dish = slot != nullptr ? slot->CurrentModel() : nullptr;
    if (dish != nullptr && match && match(*dish) && utils != nullptr)
      utils->AddGlowToObject(slot->GetSceneObject(), cGlowSeconds);
  }
}

void EnvProdCookingHud::OnHandChanged() {
  if (currentModel.Target() == nullptr)
    return;
  const bool hand = IsHandActiveAndRequiresProd();
  // Compares the outcome of the hand test, not the event: switching between two opened recipes
  // that both use this appliance's token changes nothing here and returns.
  if (hand == lastHandState)
    return;
  lastHandState = hand;
  RefreshSlotsCountView();
  UpdateView();
}

// Starts the autohide delay for a show that did not come through UpdateView, such as a direct
// ShowWidget call from outside.
void EnvProdCookingHud::OnStartShowing(bool isInstant) {
  UI_Widget::OnStartShowing(isInstant);
  UpdateAutohide();
}

void EnvProdCookingHud::OnStartHiding(bool isInstant) {
  UI_Widget::OnStartHiding(isInstant);
  UpdateAutohide();
}

// cooldownCallbacks is a storage of this class and is cleared here by hand. The hand watch holds a
// lambda with a bare this pointer and no weak owner beside it, so it must be detached before the
// HUD goes away. Disposing the timer ends the autohide.
void EnvProdCookingHud::ClearBeforeDespawn() {
  UI_Widget::ClearBeforeDespawn();
  cooldownCallbacks.Clear();
  handWatch.Detach();
  autoHideTimeStamp->Dispose();
}

}  // namespace CoreGame
