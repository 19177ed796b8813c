#pragma once
// UI_LoadingLevelWidget: the loading screen over the game while the app
// state runs its loading chain, at the first start and after every desync;
// it is also what starts each loading attempt. A plain scene component on
// the object the UI manager's resyncWidget loader holds.
//
// - Its own language table (resource cLocalizationPath, CSV, terms shown
//   as themselves when untranslated) is read once and is one of the
//   localisation package's sources from each Show to the next Hide.
// - Show(reason): tells the debug overlay loading shows; the reason line is
//   "ui_loading_reason" filled with the text of "DesyncReason_<reason>"
//   when that text exists, else hidden. Shown again for any reason but
//   AppWasNotActive, it hides the bar and counts the settings'
//   RepeatLoadingCooldown seconds down ("ui_loading_remaining_time_to_reload"
//   with the whole seconds left, rounded up) before it starts; otherwise it
//   starts at once with "ui_loading_status_connect" (a first start) or
//   "ui_loading_status_unloading" (a reload).
// - Starting: the bar shows, its window is [0, 0], the status line is set
//   and the bar's animation restarts from 0; the chain is started as soon as
//   the app state is ready to load (checked on each frame update, the first
//   one being the frame the screen showed in).
// - Each sub-state that starts moves the window to [k/n, (k+1)/n] (k loaded
//   of n) and sets its status text; an id outside 0..9 is logged ("Unknown
//   loading state") and leaves the line as it was.
// - The bar creeps at loadingProgressBarSpeed of the whole bar a second,
//   clamped to the window, until it reaches 1.
// - Hide(): deactivates the object, takes the own table back and tells the
//   debug overlay loading is hidden. The retry button is hidden for good.
// Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/events/WeakCallbacksStorage.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "view/ui/controls/UI_ProgressViews.h"
#include "view/ui/shell/IUI_LoadingLevelWidget.h"

namespace Localization {
class LanguageSource;
}

namespace Client::View::UI::Widgets::Loading {

class UI_LoadingLevelWidget final : public Engine::Component,
                                    public CoreGame::IUI_LoadingLevelWidget {
 public:
  static constexpr std::string_view cLocalizationPath =
      "Localizations/Ovenry Loading Screen Localization - load_screen";

  UI_LoadingLevelWidget();
  ~UI_LoadingLevelWidget() override;
  void Describe(Engine::FieldVisitor& visitor) override;

  void Show(CoreGame::eDesyncStateReason desyncReason) override;
  void Hide() override;
  void StartLoading(std::string_view startLoadingStatusTextId);
  void UpdateLoadingProgressTarget();
  void TryLoadingLocalizationData();

  bool IsShown() const;
  float ProgressValue() const { return progressValue; }
  float LoadingProgressBarFrom() const { return loadingProgressBarFrom; }
  float LoadingProgressBarTo() const { return loadingProgressBarTo; }
  float StartLoadingCooldown() const { return startLoadingCooldown; }
  bool IsWaitingToStart() const { return waitingToStart; }

  // The status text of a sub-state type id (0..9); empty for any other.
  static std::string_view StatusTextId(int32_t subStateTypeId);
  // The text id of a reload's reason line ("DesyncReason_<reason>").
  static std::string ReasonTextId(CoreGame::eDesyncStateReason reason);

  Engine::Ref<Engine::TextLabel> loadingScreenStatusText;
  Engine::Ref<Engine::TextLabel> reasonText;
  Engine::Ref<CoreGame::UI_ProgressView> loadingProgressView;
  Engine::Ref<Engine::Button> retryButton;
  float loadingProgressBarSpeed = 0.3f;

 protected:
  void Awake() override;
  void OnFrameUpdate() override;
  void OnDestroy() override;

 private:
  void OnSubStateStartLoading(int32_t subStateTypeId);
  void SetStatus(std::string_view textId);
  void SetStatusFormatted(std::string_view formatId, int32_t seconds);
  void SetProgressViewShown(bool shown);
  void DrawProgress();

  float loadingProgressBarFrom = 0.0f;
  float loadingProgressBarTo = 0.0f;
  float startLoadingCooldown = 0.0f;
  float progressValue = 0.0f;
  bool progressRunning = false;
  bool waitingToStart = false;
  bool subscribed = false;
  CoreGame::WeakCallbacksStorage weakCallbackStorage;
  // Held here while hidden; the package holds it (ownSourceInPackage) while
  // the screen shows.
  std::unique_ptr<Localization::LanguageSource> loadingScreenLocalizationData;
  Localization::LanguageSource* ownSourceInPackage = nullptr;
  bool localizationRead = false;
};

}  // namespace Client::View::UI::Widgets::Loading
