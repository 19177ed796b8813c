#pragma once
// RateRequestManager: decides when to ask the player to rate the game and
// carries out the answer. Once every enabling simple token is set, each
// completed chapter part asks (RequestRate(false)); the ask is refused while
// the player has rated, while a request shows, and, after postponements,
// until the cooldown for that many postponements has passed. The cooldown
// runs on the device's local clock (engine UTC plus the device's offset), as
// the stored attempt time is local time too: moving the device clock moves
// it. A rating goes to the back end as a request; once the back end
// confirmed it the player is sent to the store page (a good rating) or to
// technical support. Attempt count and time live in the device preferences
// ("cRateAttemptsCount", "cLastRateAttemptDateTime") and survive restarts.
// The tokens and the chapters followed are those of each model a desync
// reload builds. A scene singleton; main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/app/ModelFollower.h"
#include "core/components/SceneComponentSingleton.h"
#include "core/properties/EventedProperty.h"
#include "schemas/view_rules/RateRequestCooldown.h"

namespace CoreGame {

class RateRequestManager : public SceneComponentSingleton<RateRequestManager> {
 public:
  static constexpr std::string_view cLastRateAttemptDateTime = "cLastRateAttemptDateTime";
  static constexpr std::string_view cRateAttemptsCount = "cRateAttemptsCount";
  static constexpr std::string_view cDateTimeFormat = "yyyy-MM-dd HH:mm:ss";

  RateRequestManager();
  ~RateRequestManager() override;

  IEventedProperty<RateRequestManager, bool>& IsRateRequested() { return isRateRequested; }
  uint32_t DefaultRating() const;
  uint32_t GoodRatingThreshold() const;
  static bool IsSupportActualPlatform() { return true; }

  bool RequestRate(bool force);
  void AcceptRate(int32_t rating,
                  std::function<void()> sucessCompletedCallback,
                  std::function<void()> completedCallback);
  void PostponeRate();

  const std::vector<std::string>& RateRequestEnableSimpleToken() const {
    return rateRequestEnableSimpleToken;
  }

 protected:
  void InitialPrepare() override;
  // The enabling tokens' state, at once and on every change.
  void OnRateRequestEnabledChanged(bool enabled);

 private:
  bool HasRated() const;
  void FollowTokens();

  const std::vector<std::string> rateRequestEnableSimpleToken{
      std::string(ViewRules::RateRequestEndSimpleToken)};
  EventedProperty<RateRequestManager, bool> isRateRequested;
  ViewRules::CooldownPeriods rateRequestSettings;
  bool isRateRequestEnabled = false;
  bool chaptersListened = false;
  ModelFollower modelFollower;
};

}  // namespace CoreGame
