/*
 * Runs the loading screen as a small state machine driven by frame updates. Show lends the
 * screen's own language table to the package, then either begins an attempt at once or sets a
 * cooldown that OnFrameUpdate counts down before beginning one. An attempt only raises flags:
 * OnFrameUpdate starts the app state's chain once that is ready, and the chain's sub-state events
 * then move the window the bar is clamped to. Hide resets the flags and takes the table back, so
 * each Show that follows it starts from the same state.
 */
#include "view/ui/widgets/UI_LoadingLevelWidget.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "core/Exceptions.h"
#include "core/text/CompositeFormatter.h"
#include "engine/platform/Clock.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "shell/localization/LanguageSource.h"
#include "shell/localization/LocalizationManager.h"
#include "shell/localization/LocalizationPackage.h"
#include "shell/settings/AppSettings.h"
#include "view/ui/controls/UI_ProgressViews.h"
#include "view/ui/widgets/IAppState_Loading.h"
#include "view/world/debug/DebugManager.h"
#include "view/world/toolkit/ResourcesUtils.h"

namespace Client::View::UI::Widgets::Loading {

namespace {

using Kelvra::Game::LocalizationManager;

// Indexed by sub-state type id, so the order is part of the contract: id 0 gives the connect text
// and id 9 the wipe compensation text. Inserting an entry in the middle would shift the text of
// every later id.
constexpr std::array<std::string_view, 10> kStatusTexts = {
    "ui_loading_status_connect",           "ui_loading_status_prepare_resources",
    "ui_loading_status_load_configs",      "ui_loading_status_load_pdata",
    "ui_loading_status_load_localization", "ui_loading_status_load_static",
    "ui_loading_status_load_dynamic",      "ui_loading_status_load_scripts",
    "ui_loading_status_privacy_policy",    "ui_loading_status_wipe_compensation"};

// These ids are set by the screen itself rather than looked up by sub-state id; the unloading text
// has no entry in the table above.
constexpr std::string_view kConnect = "ui_loading_status_connect";
constexpr std::string_view kUnloading = "ui_loading_status_unloading";
constexpr std::string_view kReason = "ui_loading_reason";
constexpr std::string_view kRemaining = "ui_loading_remaining_time_to_reload";

}  // namespace

// Frame updates drive the cooldown, the start of the chain and the bar, so the screen asks for
// them from the moment it is built.
UI_LoadingLevelWidget::UI_LoadingLevelWidget() {
  SetReceivesFrameUpdate(true);
}

UI_LoadingLevelWidget::~UI_LoadingLevelWidget() {
  MarkDestroyed();
  // A screen destroyed while it shows takes its table with it.
  if (ownSourceInPackage != nullptr)
    Localization::LocalizationPackage::Current().RemoveSource(*ownSourceInPackage);
}

void UI_LoadingLevelWidget::Describe(Engine::FieldVisitor& visitor) {
  Engine::Component::Describe(visitor);
  visitor.Field("loadingScreenStatusText", loadingScreenStatusText);
  visitor.Field("reasonText", reasonText);
  visitor.Field("loadingProgressView", loadingProgressView);
  visitor.Field("retryButton", retryButton);
  visitor.Field("loadingProgressBarSpeed", loadingProgressBarSpeed);
}

// The range is tested on the signed value before the cast, since a negative id would otherwise
// turn into a huge index. The empty result is what OnSubStateStartLoading takes as an unknown id.
std::string_view UI_LoadingLevelWidget::StatusTextId(int32_t subStateTypeId) {
  if (subStateTypeId < 0 || subStateTypeId >= static_cast<int32_t>(kStatusTexts.size()))
    return {};
  return kStatusTexts[static_cast<size_t>(subStateTypeId)];
}

std::string UI_LoadingLevelWidget::ReasonTextId(CoreGame::eDesyncStateReason reason) {
  return CoreGame::CompositeFormatter::Format(
      "{0}_{1}", {"DesyncReason", std::string(CoreGame::ToString(reason))});
}

bool UI_LoadingLevelWidget::IsShown() const {
  return GetSceneObject().ActiveSelf();
}

// Reads the table ahead of the first Show. Show repeats both steps, because the button reference
// may still be empty here.
void UI_LoadingLevelWidget::Awake() {
  TryLoadingLocalizationData();
  if (Engine::Button* retry = retryButton.Get())
    retry->GetSceneObject().SetActive(false);
}

// The listener added in Show captures this and is tied to this storage, so the storage is disposed
// together with the component.
void UI_LoadingLevelWidget::OnDestroy() {
  weakCallbackStorage.Dispose();
}

void UI_LoadingLevelWidget::TryLoadingLocalizationData() {
  if (localizationRead)
    return;
  // Set before the read, so a missing resource is not tried again on later calls; the source then
  // stays without imported rows but is still handed to the package.
  localizationRead = true;
  auto source = std::make_unique<Localization::LanguageSource>();
  source->OnMissingTranslation = Localization::eMissingTranslationAction::ShowTerm;
  if (std::optional<std::vector<uint8_t>> bytes =
          CoreGame::ResourcesUtils::ReadBinaryFile(cLocalizationPath)) {
    source->ImportCSV(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()),
                      ',');
  }
  loadingScreenLocalizationData = std::move(source);
}

void UI_LoadingLevelWidget::Show(CoreGame::eDesyncStateReason desyncReason) {
  Sources::Debugs::Debugging::DebugManager::LoadingShowed();
  TryLoadingLocalizationData();
  // A template binds the button after creation; it never shows.
  if (Engine::Button* retry = retryButton.Get())
    retry->GetSceneObject().SetActive(false);
  // The flag is set only once a chain exists: a Show that comes too early leaves the subscribing
  // to the next one, and repeated Shows do not add a second listener.
  if (!subscribed) {
    if (CoreGame::IAppState_Loading* chain = CoreGame::IAppState_Loading::Instance()) {
      subscribed = true;
      chain->SubStateStartLoadingEvent().AddListener(
          weakCallbackStorage, [this](int32_t id) { OnSubStateStartLoading(id); });
    }
  }
  // Taken before SetActive below, which would make every call look like a repeated Show.
  const bool wasShowing = IsShown();

  // Ownership moves to the package and only the raw pointer stays here. A second Show without a
  // Hide finds that pointer set and adds nothing. This has to precede the text lookups below,
  // which may need the table's entries.
  Localization::LocalizationPackage& package = Localization::LocalizationPackage::Current();
  if (ownSourceInPackage == nullptr && loadingScreenLocalizationData != nullptr)
    ownSourceInPackage = &package.AddSource(std::move(loadingScreenLocalizationData));
  // The package's language stays as the manager left it: a language chosen
  // but not imported yet reads the table held, not bare ids.

  const std::string reasonId = ReasonTextId(desyncReason);
  if (Engine::TextLabel* reason = reasonText.Get()) {
    const bool hasText = LocalizationManager::IsHaveText(reasonId);
    if (hasText)
      reason->SetText(CoreGame::CompositeFormatter::Format(
          LocalizationManager::GetText(kReason), {LocalizationManager::GetText(reasonId)}));
    reason->GetSceneObject().SetActive(hasText);
  }

  // A new desync while the screen is up delays the next attempt. Clearing waitingToStart cancels a
  // start still pending, and OnFrameUpdate calls StartLoading when the cooldown runs out. The
  // object is already active, so the early return skips nothing needed.
  if (desyncReason != CoreGame::eDesyncStateReason::AppWasNotActive && wasShowing) {
    SetProgressViewShown(false);
    progressRunning = false;
    waitingToStart = false;
    startLoadingCooldown = static_cast<float>(
        CoreGame::AppSettings::Instance().ResyncLoadingConfig().RepeatLoadingCooldown());
    return;
  }
  GetSceneObject().SetActive(true);
  StartLoading(desyncReason == CoreGame::eDesyncStateReason::StartLoading ? kConnect : kUnloading);
}

void UI_LoadingLevelWidget::Hide() {
  GetSceneObject().SetActive(false);
  startLoadingCooldown = 0.0f;
  waitingToStart = false;
  progressRunning = false;
  // The package hands the table back to this object, ready for the next Show; localizationRead
  // stays true, so the file is not read a second time.
  if (ownSourceInPackage != nullptr)
    loadingScreenLocalizationData =
        Localization::LocalizationPackage::Current().RemoveSource(*ownSourceInPackage);
  ownSourceInPackage = nullptr;
  Sources::Debugs::Debugging::DebugManager::LoadingHided();
}

// Only prepares an attempt. With the window at [0, 0] the clamp holds the bar at 0 until the first
// sub-state event widens it, and waitingToStart leaves the actual start to OnFrameUpdate.
void UI_LoadingLevelWidget::StartLoading(std::string_view startLoadingStatusTextId) {
  SetProgressViewShown(true);
  loadingProgressBarFrom = 0.0f;
  loadingProgressBarTo = 0.0f;
  SetStatus(startLoadingStatusTextId);
  progressValue = 0.0f;
  progressRunning = true;
  waitingToStart = true;
}

// The window spans the share of the sub-state now loading: with 3 of 10 loaded it is [0.3, 0.4],
// and with 9 of 10 it ends at exactly 1, which lets the bar finish. A chain without sub-states
// keeps the previous window and avoids dividing by zero.
void UI_LoadingLevelWidget::UpdateLoadingProgressTarget() {
  CoreGame::IAppState_Loading* chain = CoreGame::IAppState_Loading::Instance();
  if (chain == nullptr) {
    loadingProgressBarFrom = loadingProgressBarTo = 0.0f;
    return;
  }
  const size_t n = chain->SubStatesCount();
  if (n < 1)
    return;
  const size_t k = chain->LoadedSubStatesCount();
  loadingProgressBarFrom = static_cast<float>(k) / static_cast<float>(n);
  loadingProgressBarTo = static_cast<float>(k + 1) / static_cast<float>(n);
}

// The window moves before the id is checked, so an unknown id still advances the bar even though
// it throws and leaves the status text alone.
void UI_LoadingLevelWidget::OnSubStateStartLoading(int32_t subStateTypeId) {
  UpdateLoadingProgressTarget();
  const std::string_view textId = StatusTextId(subStateTypeId);
  if (textId.empty())
    throw CoreGame::NotImplementedException("Unknown loading state");
  SetStatus(textId);
}

void UI_LoadingLevelWidget::OnFrameUpdate() {
  const float delta = Engine::Time::DeltaTime();
  if (startLoadingCooldown > 0.0f) {
    startLoadingCooldown -= delta;
    if (startLoadingCooldown > 0.0f) {
      // Rounding up means 2.4 seconds left reads 3 and 0.2 reads 1, so the countdown never
      // displays 0.
      SetStatusFormatted(kRemaining, static_cast<int32_t>(std::ceil(startLoadingCooldown)));
    } else {
      startLoadingCooldown = 0.0f;
      StartLoading(kConnect);
    }
  }
  // Placed after the cooldown block, so an attempt begun there can start the chain within the same
  // update. The flag drops before the call, so a StartLoading made from inside it would keep its
  // own request.
  if (waitingToStart) {
    CoreGame::IAppState_Loading* chain = CoreGame::IAppState_Loading::Instance();
    if (chain != nullptr && chain->IsReadyToLoad()) {
      waitingToStart = false;
      chain->StartStatesLoading();
    }
  }
  if (progressRunning) {
    // The clamp works both ways: the bar waits at the upper end while a sub-state is slow, and
    // jumps up to the lower end when sub-states finish faster than it creeps. At speed 0.3 a frame
    // of 0.1 seconds adds 0.03.
    progressValue = std::clamp(progressValue + delta * loadingProgressBarSpeed,
                               loadingProgressBarFrom, loadingProgressBarTo);
    // Drawn before the end test, so the full bar is painted once before the animation stops.
    DrawProgress();
    if (progressValue >= 1.0f)
      progressRunning = false;
  }
}

void UI_LoadingLevelWidget::SetStatus(std::string_view textId) {
  if (Engine::TextLabel* status = loadingScreenStatusText.Get())
    status->SetText(LocalizationManager::GetText(textId));
}

void UI_LoadingLevelWidget::SetStatusFormatted(std::string_view formatId, int32_t seconds) {
  if (Engine::TextLabel* status = loadingScreenStatusText.Get())
    status->SetText(
        CoreGame::CompositeFormatter::Format(LocalizationManager::GetText(formatId), {seconds}));
}

void UI_LoadingLevelWidget::SetProgressViewShown(bool shown) {
  if (CoreGame::UI_ProgressView* view = loadingProgressView.Get())
    view->GetSceneObject().SetActive(shown);
}

void UI_LoadingLevelWidget::DrawProgress() {
  if (CoreGame::UI_ProgressView* view = loadingProgressView.Get())
    view->UpdateData(progressValue, 1.0f);
}

}  // namespace Client::View::UI::Widgets::Loading
