#pragma once
// TimeStamp: a countdown on server time (TimeData): a start, a duration and
// an end.
//
// Guarantees:
// - Every UpdateData and Reset re-evaluates the state: TimeUpdatedEvent
//   fires, then the countdown either runs (start set, end not reached) or
//   stops; when it stops with the end reached, TimeComeEvent fires. An end
//   already passed therefore fires both at once, update first.
// - While running it is ticked by the game cycle through a weak registration
//   (not in the desync state): TimeUpdatedEvent on each tick until the end is
//   reached, then it stops and fires TimeComeEvent once.
// - IsRunning is an evented flag owned by the countdown; the countdown is no
//   changed object, so its deferred event is flushed with the ownerless items.
// - Late listeners: one added to TimeUpdatedEvent while running, or to
//   TimeComeEvent once the time has come, is called at once (isWhen set).
// - Remaining times never wrap: RemainingTime is a 64-bit duration never
//   below zero, RemainingTimeMilliseconds saturates at UINT32_MAX for
//   countdowns longer than about 49.7 days.
// - Fractional-second durations are cut to whole milliseconds; non-finite
//   values count as zero.
// - Dispose stops the ticks and unregisters the cycle id (skipped after the
//   cycle is gone); a disposed countdown is never ticked again. Destruction
//   disposes it, with weak references already reading it as gone.
// Not copyable or movable (the cycle and listeners refer to it). Main thread only.
#include <cstdint>

#include "core/cycle/IGameCycleUpdatable.h"
#include "core/events/WeakEvent.h"
#include "core/properties/EventedProperty.h"
#include "core/properties/IUpdatableObject.h"
#include "core/timing/TimeData.h"
#include "engine/scene/LifeToken.h"

namespace CoreGame {

class TimeStamp : public Engine::WeakReferenceable,
                  public IGameCycleUpdatable,
                  public IUpdatableObject<uint32_t> {
 public:
  using Event = WeakEventArgs1<TimeStamp*>;
  using IEvent = IWeakEventArgs1<TimeStamp*>;
  using RunningProperty = EventedProperty<TimeStamp, bool>;

  TimeStamp();
  explicit TimeStamp(uint32_t duration);
  TimeStamp(uint32_t duration, bool isStartNow);
  TimeStamp(float duration, bool isStartNow);
  // Starts at `utcStartTime` (unix seconds).
  TimeStamp(uint32_t utcStartTime, uint32_t duration);
  TimeStamp(const TimeStamp&) = delete;
  TimeStamp& operator=(const TimeStamp&) = delete;
  ~TimeStamp() override;

  // ---- cycle ----
  void ExternalUpdate() override;
  uint32_t GetGameCycleUniqueId() const override { return gameCycleUniqueId; }
  void SetGameCycleUniqueId(uint32_t id) override { gameCycleUniqueId = id; }
  const Engine::LifeToken* GameCycleLifeToken() const override { return &GetLifeToken(); }

  // ---- data ----
  void UpdateData(TimePoint dt);
  void UpdateData(TimePoint dt, uint32_t duration);
  void UpdateData(int64_t startUnixTimeMs, int64_t endUnixTimeMs);
  void UpdateData(int64_t startUnixTimeMs, float duration);
  bool IsValidData(const uint32_t& valueData) override { return valueData != 0; }
  // A start in unix seconds; the end follows from the stored duration.
  void UpdateData(const uint32_t& valueData) override {
    UpdateData(TimeData::FromUnixTime(valueData));
  }
  bool Reset() override;
  void Dispose();

  // ---- reading ----
  Duration RemainingTime() const;
  uint32_t RemainingTimeMilliseconds() const;
  Duration ProgressTime() const;
  float ProgressPercent() const;
  bool IsTimeCome() const;
  bool IsCocked() const { return IsSet(stampStart) || IsSet(stampEnd); }
  IEventedProperty<TimeStamp, bool>& IsRunning() { return isRunning; }
  bool Running() const { return isRunning.Value(); }
  TimePoint StampStart() const { return stampStart; }
  TimePoint StampEnd() const { return stampEnd; }
  Duration GetDuration() const { return duration; }
  IEvent& TimeComeEvent() { return timeComeEvent; }
  IEvent& TimeUpdatedEvent() { return timeUpdatedEvent; }

  // Time point of `unixTime` minus server now; negative once passed.
  static Duration GetRemainingTime(uint32_t unixTime);
  // `unixTime` minus server now in seconds, 0 once passed.
  static uint32_t GetRemainingUnixTime(uint32_t unixTime);

  static Duration SecondsToDuration(float seconds);

 private:
  void Initialize();
  void PostUpdate();
  void StartUpdating();
  void StopUpdating();

  uint32_t gameCycleUniqueId = 0;
  Event timeComeEvent;
  Event timeUpdatedEvent;
  Duration duration{0};
  TimePoint stampStart = kUnsetTime;
  TimePoint stampEnd = kUnsetTime;
  bool isDisposed = false;
  RunningProperty isRunning{false, this};
};

}  // namespace CoreGame
