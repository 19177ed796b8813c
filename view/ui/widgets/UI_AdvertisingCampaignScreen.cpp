/*
 * Shows the energy amount, its bar and restore timer, and two queue buttons that each offer a full
 * reset or, when that cannot be paid, a plain reset. Fixed texts and tap handlers are set once in
 * InitialPrepare, while all that hangs on the model is bound in FollowModel, which runs again
 * after an app state completes loading. The model listeners share modelCallbacks, so one clear
 * cuts the screen off from the previous model. UpdateButtonsState and UpdateEnergyView look the
 * model up themselves and return when there is none.
 */
#include "view/ui/widgets/UI_AdvertisingCampaignScreen.h"

#include <algorithm>
#include <string>

#include "core/Exceptions.h"
#include "core/app/AppState.h"
#include "core/helpers/StandardContainersExtension.h"
#include "core/text/CompositeFormatter.h"
#include "core/timing/TimeStamp.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "model/commerce/BM_Price.h"
#include "model/commerce/BM_PriceList_InGame.h"
#include "model/commerce/M_AbstractOperationData.h"
#include "model/inventory/BM_Inventory.h"
#include "model/inventory/BM_ValuableElement.h"
#include "model/state/BM_Energy.h"
#include "shell/localization/LocalizationManager.h"
#include "view/ui/controls/UI_ButtonStateIds.h"
#include "view/ui/framework/UiHelpers.h"
#include "view/ui/widgets/HudModel.h"
#include "view/world/ui/IUI_Manager.h"
#include "view/world/ui/IUI_Notifications.h"

namespace Client::View::UI::Widgets {

namespace {

using CoreGame::CompositeFormatter;
using CoreGame::TextValue;
using Kelvra::Game::LocalizationManager;

using CoreGame::BuyButtonIds::kCustom;
using CoreGame::BuyButtonIds::kNormal;
using CoreGame::UiHelpers::SetText;

}  // namespace

// Both mediators exist from the start, so the pointers are not null even if no model ever arrives;
// FollowModel replaces them for each model.
UI_AdvertisingCampaignScreen::UI_AdvertisingCampaignScreen()
    : fullResetDefaultPriceListMediator(std::make_unique<GameModels::BM_PriceListMediator>()),
      fullResetSpecialPriceListMediator(std::make_unique<GameModels::BM_PriceListMediator>()) {}

UI_AdvertisingCampaignScreen::~UI_AdvertisingCampaignScreen() {
  // Called in this destructor's body, so it runs while the members of this class still exist.
  MarkDestroyed();
}

void UI_AdvertisingCampaignScreen::Describe(Engine::FieldVisitor& visitor) {
  CoreGame::UI_Widget_Content::Describe(visitor);
  visitor.Field("headerLabel", headerLabel);
  visitor.Field("descriptionLabel", descriptionLabel);
  visitor.Field("energyDescriptionLabel", energyDescriptionLabel);
  visitor.Field("energyValueLabel", energyValueLabel);
  visitor.Field("energyTimerValueLabel", energyTimerValueLabel);
  visitor.Field("closeButton", closeButton);
  visitor.Field("energyBar", energyBar);
  visitor.Field("defaultQueueStartBtn", defaultQueueStartBtn);
  visitor.Field("specialQueueStartBtn", specialQueueStartBtn);
  visitor.Field("defaultQueueBtnComponentAccessor", defaultQueueBtnComponentAccessor);
  visitor.Field("specialQueueBtnComponentAccessor", specialQueueBtnComponentAccessor);
}

// One-time setup. The handlers added here use WeakCallbacks and last as long as the screen, unlike
// those in modelCallbacks, which are renewed with each model.
void UI_AdvertisingCampaignScreen::InitialPrepare() {
  CoreGame::UI_Widget_Content::InitialPrepare();
  if (CoreGame::UI_Button* close = closeButton.Get())
    static_cast<::IUI_TapHandler&>(*close).ClickEvent().AddListener(
        WeakCallbacks(), {this, [](::IUI_TapHandler*) {
                            if (CoreGame::IUI_Manager* ui = CoreGame::IUI_Manager::Instance())
                              ui->ShowPreviousScreen();
                          }});
  SetText(headerLabel.Get(),
          LocalizationManager::GetText("advertising_campaign_widget_header_lunch"));
  SetText(descriptionLabel.Get(), LocalizationManager::GetText("advertising_campaign_widget_desc"));
  SetText(energyDescriptionLabel.Get(),
          LocalizationManager::GetText("advertising_campaign_widget_energy_desc"));

  for (CoreGame::UI_BuyStateButton* button :
       {defaultQueueStartBtn.Get(), specialQueueStartBtn.Get()}) {
    // A missing button is passed over here, so a template without a game can still show its texts.
    if (button == nullptr)
      continue;
    // The two handlers split by button state: a tap in the normal state leads to the Ovenry
    // screen, a tap in the custom state only explains that the limit is reached.
    // UpdateButtonsState decides when the custom state is on.
    button->AddListener_OnClick(
        kNormal, WeakCallbacks(),
        {this, [](CoreGame::UI_Button*) {
           if (CoreGame::IUI_Manager* ui = CoreGame::IUI_Manager::Instance())
             ui->ShowScreen(CoreGame::eScreenType::Ovenry);
         }});
    button->AddListener_OnClick(
        kCustom, WeakCallbacks(),
        {this, [](CoreGame::UI_Button*) {
           if (auto* notes = CoreGame::IUI_Notifications::Instance())
             notes->ShowTextNotification(
                 LocalizationManager::GetText("advertising_campaign_max_visitors_count"),
                 CoreGame::eNotificationStyleType::Notification_Default);
         }});
  }
  // Called directly as well as from the event below, because a model may already be loaded when
  // the screen is prepared.
  FollowModel();
  // The screen outlives a reload, which makes a new model: follow each one.
  CoreGame::AppState::StateCompleteLoadingEvent().AddListener(
      WeakCallbacks(), [this](CoreGame::AppState*) { FollowModel(); });
}

// Binds the screen to the current model and can be repeated safely for the same one, since it
// drops its earlier listeners first.
void UI_AdvertisingCampaignScreen::FollowModel() {
  // Comes before the null check and before the mediators are replaced: the old listeners hold raw
  // pointers and references into the previous model and must go even when no new model is found.
  modelCallbacks.Clear();
  // A template loaded without a game shows its texts only.
  GameModels::BM_Root* root = CoreGame::HudModel();
  if (root == nullptr)
    return;
  // Fresh mediators for each model, made before SetupResetButton receives references to them.
  fullResetDefaultPriceListMediator = std::make_unique<GameModels::BM_PriceListMediator>();
  fullResetSpecialPriceListMediator = std::make_unique<GameModels::BM_PriceListMediator>();
  GameModels::BM_Energy& energy = root->Energy();
  CoreGame::TimeStamp& cooldown = energy.RestoreCooldown();
  // Two events feed the timer: a change of the running flag shows or hides the label, and a time
  // update renews the remaining time. The cooldown is captured by reference, which holds only
  // while this model is the one followed.
  cooldown.IsRunning().ChangeEvent().AddListener(
      modelCallbacks, {this, [this, &cooldown](auto*) { UpdateTimerView(cooldown); }}, true);
  cooldown.TimeUpdatedEvent().AddListener(
      modelCallbacks, {this, [this](CoreGame::TimeStamp* ts) { UpdateTimerView(*ts); }}, true);
  energy.NotAcceptedEnergyTasksCount().ChangeEvent().AddListener(
      modelCallbacks, {this, [this](auto*) { UpdateButtonsState(); }}, true);
  // The text and the bar depend on both the maximum and the amount, so a change of either redraws
  // both.
  energy.MaxAmount().ChangeEvent().AddListener(modelCallbacks,
                                               {this, [this](auto*) { UpdateEnergyView(); }}, true);
  energy.Amount().ChangeEvent().AddListener(modelCallbacks,
                                            {this, [this](auto*) { UpdateEnergyView(); }}, true);

  // The two calls differ in button, title, mediator, prices and operation data; the counter text
  // key is the same. Mixing the default and special arguments would still compile, as their types
  // match.
  SetupResetButton(
      defaultQueueStartBtn.Get(), defaultQueueBtnComponentAccessor.Get(),
      "advertising_campaign_default_queue_title",
      "advertising_campaign_widget_energy_full_reset_count", *fullResetDefaultPriceListMediator,
      energy.FullResetGenerationPrice_DefaultQueue(), energy.ResetGenerationPrice_DefaultQueue(),
      energy.GetOperationData_ResetTaskGeneration_Default());
  SetupResetButton(
      specialQueueStartBtn.Get(), specialQueueBtnComponentAccessor.Get(),
      "advertising_campaign_special_queue_title",
      "advertising_campaign_widget_energy_full_reset_count", *fullResetSpecialPriceListMediator,
      energy.FullResetGenerationPrice_SpecialQueue(), energy.ResetGenerationPrice_SpecialQueue(),
      energy.GetOperationData_ResetTaskGeneration_Special());
}

// Prepares one queue button: the title is set once, the counter follows the wallet, and the
// offered price follows whether the full reset can be paid. The price lists and operation data are
// kept by reference in the listeners, so they must live until modelCallbacks is cleared.
void UI_AdvertisingCampaignScreen::SetupResetButton(
    CoreGame::UI_BuyStateButton* button,
    CoreGame::V_EntityComponentAccessor* componentAccessor,
    std::string_view titleLocalizationKey,
    std::string_view counterLocalizationKey,
    GameModels::BM_PriceListMediator& priceMediator,
    GameModels::BM_PriceList_InGame& fullResetPrice,
    GameModels::BM_PriceList_InGame& resetPrice,
    GameModels::M_AbstractOperationData& operationData) {
  // Reached only with a model present, when a missing part is an error and no longer just an
  // incomplete template.
  if (button == nullptr || componentAccessor == nullptr)
    throw CoreGame::NullReferenceException(
        "The campaign screen misses a queue button or its parts.");
  // The mediator is given the full price only, so its flag says nothing about whether the plain
  // reset can be paid.
  priceMediator.Init(fullResetPrice);
  SetText(&componentAccessor->FindComponent<Engine::TextLabel>(cResetTitleLabel),
          LocalizationManager::GetText(titleLocalizationKey));
  Engine::TextLabel* counter =
      &componentAccessor->FindComponent<Engine::TextLabel>(cResetCounterLabel);

  // Checked before front() is used, which is undefined on an empty list; the title key in the
  // message tells which queue is at fault.
  if (fullResetPrice.Prices().empty() || fullResetPrice.Prices().front() == nullptr)
    throw CoreGame::NullReferenceException("The full reset price of '" +
                                           std::string(titleLocalizationKey) + "' is empty.");
  // The first price alone picks the currency whose balance the counter shows; further prices in
  // the list are not read here.
  const std::string currency = fullResetPrice.Prices().front()->CurrencyTypeId();
  auto& elements = GameModels::GameModelsRoot::BmInventory().ValuableElements().Elements();
  const auto& element = CoreGame::StandardContainersExtension::Find(elements, currency);
  if (element == nullptr)
    throw CoreGame::NullReferenceException("Element with key '" + currency + "' not found.");
  const std::string counterFormat = LocalizationManager::GetText(counterLocalizationKey);
  // The listener keeps plain pointers to the wallet and the counter label, and its own copy of the
  // format text, so a balance change does not look the text up again.
  GameModels::BM_ValuableElement* wallet = element.get();
  wallet->Amount().ChangeEvent().AddListener(
      modelCallbacks,
      {this,
       [counter, counterFormat, wallet](auto*) {
         SetText(counter, CompositeFormatter::Format(
                              counterFormat, {TextValue(wallet->GetUiCountWithSymbol(false))}));
       }},
      true);

  priceMediator.IsNotEnoughMoney().ChangeEvent().AddListener(
      modelCallbacks,
      {this,
       [button, counter, &fullResetPrice, &resetPrice, &operationData](
           CoreGame::IEventedProperty<GameModels::BM_PriceListMediator, bool>* notEnough) {
         // If the full reset costs 100 and the wallet holds 60, the flag is true and the button
         // gets the plain reset price; at 120 it gets the full price back. The operation data is
         // the same in both cases.
         const bool cannotPayFull = notEnough->Value();
         button->MountModel(cannotPayFull ? &resetPrice : &fullResetPrice, &operationData,
                            std::nullopt, std::nullopt);
         // The counter belongs to the full reset offer, so it is hidden while the plain reset is
         // offered.
         counter->GetSceneObject().SetActive(!cannotPayFull);
       }},
      true);
}

// One count governs both buttons, so they enter and leave the custom state together.
void UI_AdvertisingCampaignScreen::UpdateButtonsState() {
  GameModels::BM_Root* root = CoreGame::HudModel();
  if (root == nullptr)
    return;
  // Strictly greater: a count equal to cMaxNotAcceptedEnergyTasks still leaves the buttons in
  // their normal state.
  const bool full =
      root->Energy().NotAcceptedEnergyTasksCount().Value() > cMaxNotAcceptedEnergyTasks;
  for (CoreGame::UI_BuyStateButton* button :
       {defaultQueueStartBtn.Get(), specialQueueStartBtn.Get()})
    if (button != nullptr)
      button->EnableCustomState(full);
}

void UI_AdvertisingCampaignScreen::UpdateEnergyView() {
  GameModels::BM_Root* root = CoreGame::HudModel();
  if (root == nullptr)
    return;
  GameModels::BM_Energy& energy = root->Energy();
  const int32_t amount = energy.Amount().Value();
  const uint32_t max = energy.MaxAmount().Value();
  // The text shows the raw amount, so 150 of 120 is printed as such even though the bar stops at
  // full.
  SetText(energyValueLabel.Get(),
          CompositeFormatter::Format(LocalizationManager::GetText("label_count_maxcount"),
                                     {TextValue(amount), TextValue(max)}));
  // An amount of 30 with a maximum of 120 gives 0.25; 150 of 120 gives 1.25, held to 1, and a
  // negative amount gives 0. A maximum of 0 is handled apart to avoid the division.
  const float progress =
      max == 0 ? 0.0f
               : std::clamp(static_cast<float>(amount) / static_cast<float>(max), 0.0f, 1.0f);
  if (CoreGame::UI_ProgressBarWidget* bar = energyBar.Get())
    bar->SetValue(progress, true);
}

// Takes the time stamp from the caller, so the listeners and OnStartShowing share the same drawing
// code.
void UI_AdvertisingCampaignScreen::UpdateTimerView(CoreGame::TimeStamp& ts) {
  Engine::TextLabel* label = energyTimerValueLabel.Get();
  if (label == nullptr)
    return;
  // A stopped cooldown hides the whole label, so no old remaining time stays on screen.
  if (!ts.Running()) {
    label->GetSceneObject().SetActive(false);
    return;
  }
  label->GetSceneObject().SetActive(true);
  SetText(label, CompositeFormatter::Format(
                     LocalizationManager::GetText("advertising_campaign_widget_timer"),
                     {TextValue(LocalizationManager::GetTimeString(ts.RemainingTime()))}));
}

// Redraws buttons, energy and timer from the current values each time the screen opens. The prices
// and wallet counters are left to the listeners set up in FollowModel.
void UI_AdvertisingCampaignScreen::OnStartShowing(bool isInstant) {
  CoreGame::UI_Widget_Content::OnStartShowing(isInstant);
  UpdateButtonsState();
  UpdateEnergyView();
  if (GameModels::BM_Root* root = CoreGame::HudModel())
    UpdateTimerView(root->Energy().RestoreCooldown());
}

}  // namespace Client::View::UI::Widgets
