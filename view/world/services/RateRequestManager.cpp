/*
 * Gates and carries out the rating prompt. After a model has loaded, the token listener opens the
 * gate and subscribes once to completed chapter parts, each of which calls RequestRate. A granted
 * request sets isRateRequested, which callers watch through IsRateRequested(); AcceptRate or
 * PostponeRate then answers it. PostponeRate stores the attempt count and time that RequestRate
 * later reads to work out the cooldown, so both must use the same keys and the same local time
 * format.
 */
#include "view/world/services/RateRequestManager.h"

#include <cstdio>
#include <utility>

#include "client_view_data/view_data_narrative.pb.h"
#include "pdata/pdata_shared.pb.h"
#include "pdata/settings.pb.h"
#include "profiles/profiles.pb.h"

#include "core/app/AppState.h"
#include "core/logging/LogManager.h"
#include "engine/assets/Prefs.h"
#include "engine/platform/Application.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Device.h"
#include "model/commerce/ModelRequester.h"
#include "model/inventory/BM_Inventory.h"
#include "model/inventory/BM_SimpleTokens.h"
#include "model/state/BM_Chapters.h"
#include "model/state/BM_Narrative.h"
#include "model/state/BM_Root.h"
#include "model/state/GameModelsRoot.h"
#include "shell/analytics/FolvanoAnalytics.h"
#include "shell/config/ClientConfigsAccessor.h"
#include "shell/settings/AppSettings.h"
#include "view/world/services/IAppState_Lobby.h"

namespace CoreGame {

namespace {

ILog& RateRequestManagerLog() {
  static const auto log = LogManager::GetLogger("RateRequestManager");
  return *log;
}

// Without an accessor or settings, the message's default instance stands in, so callers get a
// valid reference at any time. The two rating getters read it anew on each call, whereas the
// cooldown periods are taken once in InitialPrepare.
const client_view_data::RateRequestSettings& Settings() {
  const auto* accessor = CoreGameImpl::ClientConfigsAccessor::Instance();
  const auto* settings = accessor != nullptr ? accessor->RateRequestSettings() : nullptr;
  return settings != nullptr ? *settings
                             : client_view_data::RateRequestSettings::default_instance();
}

// The device's local wall-clock time, in seconds of the civil calendar.
int64_t LocalNowSeconds() {
  int64_t ms = Engine::Time::UtcNowMs();
  // Integer division rounds toward zero, so a negative remainder takes one more second off to
  // round down: -1500 ms gives -1 - 1 = -2.
  int64_t seconds = ms / 1000 - (ms % 1000 < 0 ? 1 : 0);
  return seconds + int64_t{Engine::Device::UtcOffsetMinutes()} * 60;
}

// A time span as "[d.]hh:mm:ss".
std::string FormatSpan(uint32_t totalSeconds) {
  // For example, 93784 is 1 day with 7384 left over, which gives "1.02:03:04"; 7384 alone gives
  // "02:03:04".
  const uint32_t days = totalSeconds / 86400;
  const uint32_t rest = totalSeconds % 86400;
  char buffer[32];
  const int h = static_cast<int>(rest / 3600), m = static_cast<int>(rest % 3600 / 60),
            s = static_cast<int>(rest % 60);
  if (days > 0)
    std::snprintf(buffer, sizeof buffer, "%u.%02d:%02d:%02d", days, h, m, s);
  else
    std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", h, m, s);
  return buffer;
}

}  // namespace

RateRequestManager::RateRequestManager() : isRateRequested(false) {}

RateRequestManager::~RateRequestManager() = default;

uint32_t RateRequestManager::DefaultRating() const {
  return Settings().defaultrating();
}

uint32_t RateRequestManager::GoodRatingThreshold() const {
  return Settings().goodratingthreshold();
}

void RateRequestManager::InitialPrepare() {
  SceneComponentSingleton<RateRequestManager>::InitialPrepare();
  rateRequestSettings = ViewRules::SortedCooldownPeriods(Settings());
  // Each loading's post part fires once: a reload's is waited for anew.
  modelFollower.Follow(
      [this] {
        AppState::StateMainPartPostLoadingEvent().AddListener(
            modelFollower.Callbacks(), [this](AppState*) { FollowTokens(); });
      },
      [this] {
        // What one model's tokens reported must not keep the gate open for the next model.
        isRateRequestEnabled = false;
        chaptersListened = false;
      });
}

void RateRequestManager::FollowTokens() {
  // Has to be false before the tokens report, or OnRateRequestEnabledChanged would return early
  // and this model's chapters would go unheard.
  chaptersListened = false;
  GameModels::GameModelsRoot::BmInventory().SimpleTokens().AddListener_AllAvailable(
      rateRequestEnableSimpleToken, modelFollower.Callbacks(),
      Callback<bool>(this, [this](bool enabled) { OnRateRequestEnabledChanged(enabled); }), false);
}

void RateRequestManager::OnRateRequestEnabledChanged(bool enabled) {
  isRateRequestEnabled = enabled;
  // Turning the tokens off does not remove the chapter listener; RequestRate refuses instead,
  // because it checks isRateRequestEnabled itself.
  if (!enabled || chaptersListened)
    return;
  // One subscription however often the tokens turn on again.
  GameModels::BM_Narrative* narrative = GameModels::GameModelsRoot::Instance() != nullptr
                                            ? GameModels::GameModelsRoot::BaseRoot().Narrative()
                                            : nullptr;
  // chaptersListened is still false here, so the next report of enabled tokens tries the
  // subscription again.
  if (narrative == nullptr)
    return;
  chaptersListened = true;
  narrative->Chapters().ChapterPartCompleted().AddListener(
      modelFollower.Callbacks(), [this](int32_t, int32_t) { RequestRate(false); }, false);
}

// A missing lobby or profile counts as not rated, so it does not block a request.
bool RateRequestManager::HasRated() const {
  const IAppState_Lobby* lobby = IAppState_Lobby::Instance();
  const pdata::PDataShared* profile = lobby != nullptr ? lobby->ProfileData() : nullptr;
  return profile != nullptr && profile->settings().sentratingtostore().sentratingtogoogle() != 0;
}

// Returns true when a request is showing, whether this call started it or an earlier one did. With
// force, the rated check, the token gate and the cooldown are skipped, but a request already
// showing is still not started twice.
bool RateRequestManager::RequestRate(bool force) {
  if (HasRated() && !force) {
    RateRequestManagerLog().Info("RateRequestManager - already rated");
    return false;
  }
  if (!force && !isRateRequestEnabled) {
    RateRequestManagerLog().Info("RateRequestManager - is not enabled yet");
    return false;
  }
  // Returning here keeps the analytics event below to one per request.
  if (isRateRequested.Value()) {
    RateRequestManagerLog().Info("RateRequestManager - already requested");
    return true;
  }
  Engine::Prefs& prefs = Engine::Prefs::Shared();
  // Counts postponements, as written by PostponeRate. At 0 there is nothing to wait for and the
  // cooldown is skipped.
  const int32_t attempts = prefs.GetInt(cRateAttemptsCount, 0);
  if (!force && attempts >= 1) {
    RateRequestManagerLog().InfoFormat("RateRequestManager - attempts count: {0}", {attempts});
    const std::string last = prefs.GetString(cLastRateAttemptDateTime);
    // A missing or unparsable time does not block: the cooldown cannot be computed, so the request
    // goes ahead.
    if (!last.empty()) {
      const std::optional<int64_t> lastSeconds = ViewRules::ParseRateAttemptTime(last);
      if (!lastSeconds) {
        RateRequestManagerLog().Error(
            "RateRequestManager - can not parse lastAttemptDateTimeString: " + last);
      } else {
        const uint32_t cooldown =
            ViewRules::CooldownWaitSeconds(rateRequestSettings, attempts, false);
        RateRequestManagerLog().Info("RateRequestManager - cooldown: " + FormatSpan(cooldown));
        const int64_t nearest = *lastSeconds + int64_t{cooldown};
        // The end of the cooldown is already allowed: with a last attempt at 1000 and a cooldown
        // of 600, second 1599 is refused and 1600 passes.
        if (LocalNowSeconds() < nearest) {
          RateRequestManagerLog().Info(
              "RateRequestManager - could not request rate now. nearestPossibleDateTime " +
              ViewRules::FormatRateAttemptTime(nearest));
          return false;
        }
      }
    }
  }
  RateRequestManagerLog().Info("RateRequestManager - request rate now");
  FolvanoAnalytics::RequestRateApp();
  isRateRequested.SetValue(true);
  return true;
}

// Sends the rating and returns; everything else waits for the server's completion of the request.
// If that fails, isRateRequested stays true, so RequestRate keeps answering true until
// PostponeRate or a successful AcceptRate clears it.
void RateRequestManager::AcceptRate(int32_t rating,
                                    std::function<void()> sucessCompletedCallback,
                                    std::function<void()> completedCallback) {
  RateRequestManagerLog().Info("RateRequestManager - request accepted");
  profiles::SetRatingRequest request;
  // Clamped because a negative value cast to unsigned would become huge: -1 would be sent as
  // 4294967295.
  request.set_rating(static_cast<uint32_t>(rating < 0 ? 0 : rating));
  auto sent = GameModels::ModelRequester().Add(std::move(request));
  sent->CompletedByServerEvent().AddListener(
      WeakCallbacks(),
      [this, rating, success = std::move(sucessCompletedCallback),
       completed = std::move(completedCallback)](Requests::IRequest& done) {
        if (done.IsSuccess()) {
          isRateRequested.SetValue(false);
          FolvanoAnalytics::RateApp(static_cast<uint32_t>(rating < 0 ? 0 : rating));
          // The sign is tested first, so a negative rating is not good even with a threshold of 0.
          // With a threshold of 4, a rating of 4 opens the store page and 3 opens support.
          const bool good = rating >= 0 && static_cast<uint32_t>(rating) >= GoodRatingThreshold();
          Engine::Application::OpenURL(good ? AppSettings::RateURL()
                                            : std::string(AppSettings::TechSupportURL));
          if (success)
            success();
        }
        // Runs on success and failure alike, after the success callback; either callback may be
        // empty.
        if (completed)
          completed();
      },
      false);
}

void RateRequestManager::PostponeRate() {
  RateRequestManagerLog().Info("RateRequestManager - request postponed");
  Engine::Prefs& prefs = Engine::Prefs::Shared();
  // Count and time are written together because RequestRate combines them: the count picks the
  // cooldown and the time is where it starts.
  prefs.WriteOrReport([](Engine::Prefs& p) {
    // An absent count reads as 0, so the first postponement stores 1, the lowest count at which
    // RequestRate applies a cooldown.
    p.SetInt(cRateAttemptsCount, p.GetInt(cRateAttemptsCount, 0) + 1);
    p.SetString(cLastRateAttemptDateTime, ViewRules::FormatRateAttemptTime(LocalNowSeconds()));
    p.Save();
  });
  // Lets a later RequestRate get past its already-requested check and reach the cooldown.
  isRateRequested.SetValue(false);
}

}  // namespace CoreGame
