/*
 * Keeps a moving average of the frame rate and sends it to analytics together with the rate of the
 * moment. Two separate countdowns drive this: each handler does its work and then restarts its own
 * timer, so the chain goes on until Dispose drops both. The average is what the two handlers
 * share.
 */
#include "view/world/debug/DebugFPSTracker.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/timing/TimeData.h"
#include "engine/platform/Clock.h"
#include "shell/analytics/FolvanoAnalytics.h"

namespace Sources::Debugs::Debugging {

namespace {

// 1 / the frame's scaled time, or nothing for a frame of no time.
bool FrameRate(float& out) {
  const float dt = Engine::Time::DeltaTime();
  // The negated test also rejects NaN. A tiny dt such as 1e-39 passes it, but its reciprocal
  // overflows float, hence the second test. On failure out keeps the caller's value.
  if (!(dt > 0.0f) || !std::isfinite(1.0f / dt))
    return false;
  out = 1.0f / dt;
  return true;
}

int32_t Rounded(float value) {
  // Well inside int32 for any frame rate; clamped so a huge one cannot overflow.
  const float clamped = value < -2.0e9f ? -2.0e9f : (value > 2.0e9f ? 2.0e9f : value);
  return static_cast<int32_t>(std::lround(clamped));
}

void Restart(CoreGame::TimeStamp& timer, float seconds) {
  timer.UpdateData(CoreGame::TimeData::ServerUnixTimeNowMs(), seconds);
}

}  // namespace

DebugFPSTracker::DebugFPSTracker(CoreGame::WeakCallbacksStorage& storage)
    : weakCallbacks(&storage) {}

DebugFPSTracker::~DebugFPSTracker() {
  Dispose();
}

void DebugFPSTracker::SetupFpsTrack() {
  // Ends earlier countdowns, so a second call does not leave two sets running; fpsAccum carries
  // over.
  Dispose();
  trackFpsValueTimer = std::make_unique<CoreGame::TimeStamp>(cTrackFpsDelaySeconds, true);
  sendFpsRequestTimer = std::make_unique<CoreGame::TimeStamp>(cTrackFpsDelaySeconds, true);
  trackFpsValueTimer->TimeComeEvent().AddListener(
      *weakCallbacks, [this](CoreGame::TimeStamp*) { TrackFpsValue(); }, false);
  sendFpsRequestTimer->TimeComeEvent().AddListener(
      *weakCallbacks, [this](CoreGame::TimeStamp*) { SendFpsRequest(); }, false);
}

void DebugFPSTracker::TrackFpsValue() {
  float sample = 0.0f;
  if (FrameRate(sample)) {
    // With 60 accumulated, a sample of 30 gives 1 + 58 = 59.
    if (std::fabs(fpsAccum) > 0.001f)
      fpsAccum = sample * (1.0f / 30.0f) + fpsAccum * (29.0f / 30.0f);
    else
      fpsAccum = sample;
  }
  // Stays outside the if: a skipped sample must still restart the timer, or sampling would end at
  // the first pause.
  Restart(*trackFpsValueTimer, 1.0f);
}

void DebugFPSTracker::SendFpsRequest() {
  float current = 0.0f;
  FrameRate(current);
  CoreGame::FolvanoAnalytics::TrackFps(Rounded(fpsAccum),
                                       static_cast<uint32_t>(std::max(Rounded(current), 0)));
  Restart(*sendFpsRequestTimer, cTrackFpsIntervalSeconds);
}

void DebugFPSTracker::Dispose() {
  if (trackFpsValueTimer != nullptr)
    trackFpsValueTimer->Dispose();
  if (sendFpsRequestTimer != nullptr)
    sendFpsRequestTimer->Dispose();
  trackFpsValueTimer.reset();
  sendFpsRequestTimer.reset();
}

}  // namespace Sources::Debugs::Debugging
