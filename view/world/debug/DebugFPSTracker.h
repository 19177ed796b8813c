#pragma once
// DebugFPSTracker: a smoothed frame rate, sampled about once a second and
// reported as "track_fps" every 30 seconds, both first 5 seconds after
// SetupFpsTrack, on server-time countdowns ticked by the game cycle.
//
// A sample is 1 / the frame's scaled time; the first (FpsAccum within 0.001
// of 0) is taken as it is, later ones weigh 1/30 against 29/30 of the
// accumulated value. A frame time of 0 (a paused game) has no rate: such a
// sample is skipped, and the report's current rate reads 0, instead of
// poisoning the average with infinity. Dispose ends both countdowns.
// Main thread only.
#include <memory>

#include "core/events/WeakCallbacksStorage.h"
#include "core/timing/TimeStamp.h"

namespace Sources::Debugs::Debugging {

class DebugFPSTracker {
 public:
  static constexpr float cTrackFpsIntervalSeconds = 30.0f;
  static constexpr float cTrackFpsDelaySeconds = 5.0f;

  explicit DebugFPSTracker(CoreGame::WeakCallbacksStorage& weakCallbacks);
  ~DebugFPSTracker();
  DebugFPSTracker(const DebugFPSTracker&) = delete;
  DebugFPSTracker& operator=(const DebugFPSTracker&) = delete;

  void SetupFpsTrack();
  float FpsAccum() const { return fpsAccum; }
  void Dispose();

 private:
  void TrackFpsValue();
  void SendFpsRequest();

  std::unique_ptr<CoreGame::TimeStamp> sendFpsRequestTimer;
  std::unique_ptr<CoreGame::TimeStamp> trackFpsValueTimer;
  CoreGame::WeakCallbacksStorage* weakCallbacks;
  float fpsAccum = 0.0f;
};

}  // namespace Sources::Debugs::Debugging
