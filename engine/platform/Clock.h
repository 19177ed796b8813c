#pragma once
// The one clock of the client: device UTC time, frame delta and frame count.
//
// Game code reads time only through Engine::Time::Clock() (or the shortcuts
// Time::UtcNowMs / DeltaTime / FrameCount), never from the system, so every
// test can run on a ManualClock and be reproducible.
//
// - IClock: what readers see. UtcNowMs() is device UTC in milliseconds since
//   the Unix epoch; DeltaTime() the seconds the current frame advanced (0
//   before the first frame); FrameCount() the number of frames begun (0
//   before the first frame).
// - AdvanceFrame(delta) is called once per frame by the Runtime, at the start
//   of the frame, before any update hook runs. `delta` is real (unscaled)
//   time: UnscaledDeltaTime() is that delta, DeltaTime() the delta times the
//   time scale (1 unless set; a negative scale reads as 0). TimeSinceStart()
//   sums the scaled deltas of every frame begun, UnscaledTimeSinceStart()
//   the unscaled ones (both in double, so long runs stay exact; 0 before the
//   first frame). A time scale set during a frame applies from the next one.
// - ManualClock: tests set the time; AdvanceFrame also moves UTC time forward
//   by delta (fractions of a millisecond are carried, not lost).
// - SystemClock: the only place in the code base that reads the system clock.
// - Time: the static access point. Defaults to a process-wide SystemClock;
//   SetClock installs a clock the caller keeps alive (nullptr restores the
//   default).
// - Real time since start (Time::RealtimeSinceStartup): seconds since the
//   application started, moving on whether frames run or not. A second,
//   separately injectable clock (IRealtimeClock): the default measures from
//   the process's start on the monotonic clock; tests install a
//   ManualRealtimeClock (SetRealtimeClock, or RealtimeScoped).
// Main thread only.
#include <cstdint>

namespace Engine {

class IClock {
 public:
  virtual ~IClock() = default;
  virtual int64_t UtcNowMs() const = 0;
  virtual float DeltaTime() const = 0;
  virtual int64_t FrameCount() const = 0;
  // Begins a frame that advanced `deltaSeconds` (>= 0; negative reads as 0).
  virtual void AdvanceFrame(float deltaSeconds) = 0;

  virtual float UnscaledDeltaTime() const = 0;
  virtual float TimeScale() const = 0;
  virtual void SetTimeScale(float scale) = 0;
  virtual double TimeSinceStart() const = 0;
  virtual double UnscaledTimeSinceStart() const = 0;
};

// The frame bookkeeping both clocks share: deltas, count, scale, sums.
class FrameClock : public IClock {
 public:
  float DeltaTime() const override { return delta_; }
  int64_t FrameCount() const override { return frames_; }
  float UnscaledDeltaTime() const override { return unscaledDelta_; }
  float TimeScale() const override { return scale_; }
  void SetTimeScale(float scale) override { scale_ = scale > 0.0f ? scale : 0.0f; }
  double TimeSinceStart() const override { return sinceStart_; }
  double UnscaledTimeSinceStart() const override { return unscaledSinceStart_; }

 protected:
  // Returns the unscaled delta taken (negative clamped to 0).
  float BeginFrame(float deltaSeconds);

  float delta_ = 0.0f;
  float unscaledDelta_ = 0.0f;
  int64_t frames_ = 0;

 private:
  float scale_ = 1.0f;
  double sinceStart_ = 0.0;
  double unscaledSinceStart_ = 0.0;
};

class ManualClock final : public FrameClock {
 public:
  explicit ManualClock(int64_t utcNowMs = 0) : utcMs_(utcNowMs) {}

  int64_t UtcNowMs() const override { return utcMs_; }
  void AdvanceFrame(float deltaSeconds) override;

  void SetUtcNowMs(int64_t ms) {
    utcMs_ = ms;
    fractionMs_ = 0.0;
  }
  void AdvanceMs(int64_t ms) { utcMs_ += ms; }
  // Sets the current frame's scaled and unscaled delta alike.
  void SetDeltaTime(float seconds) { delta_ = unscaledDelta_ = seconds; }
  void SetFrameCount(int64_t frames) { frames_ = frames; }

 private:
  int64_t utcMs_ = 0;
  double fractionMs_ = 0.0;
};

class SystemClock final : public FrameClock {
 public:
  int64_t UtcNowMs() const override;
  void AdvanceFrame(float deltaSeconds) override;

  // Monotonic seconds since an arbitrary origin, for measuring real frame
  // deltas in an interactive run.
  static double MonotonicSeconds();
};

class IRealtimeClock {
 public:
  virtual ~IRealtimeClock() = default;
  virtual double SecondsSinceStartup() const = 0;
};

class ManualRealtimeClock final : public IRealtimeClock {
 public:
  explicit ManualRealtimeClock(double seconds = 0.0) : seconds_(seconds) {}
  double SecondsSinceStartup() const override { return seconds_; }
  void Set(double seconds) { seconds_ = seconds; }
  void Advance(double seconds) { seconds_ += seconds; }

 private:
  double seconds_;
};

class SystemRealtimeClock final : public IRealtimeClock {
 public:
  double SecondsSinceStartup() const override;
};

class Time {
 public:
  static IClock& Clock();
  // Non-owning; the caller keeps `clock` alive while installed.
  static void SetClock(IClock* clock);
  // The installed clock, or null when the default is in use.
  static IClock* Installed() { return current_; }

  static int64_t UtcNowMs() { return Clock().UtcNowMs(); }
  static float DeltaTime() { return Clock().DeltaTime(); }
  static int64_t FrameCount() { return Clock().FrameCount(); }
  static float UnscaledDeltaTime() { return Clock().UnscaledDeltaTime(); }
  static float TimeScale() { return Clock().TimeScale(); }
  static void SetTimeScale(float scale) { Clock().SetTimeScale(scale); }
  // Game time: seconds of scaled frame time since the first frame.
  static double TimeSinceStart() { return Clock().TimeSinceStart(); }
  static double UnscaledTimeSinceStart() { return Clock().UnscaledTimeSinceStart(); }

  // Seconds since the application started (single precision, as most
  // readers take it; the double form keeps long runs exact).
  static float RealtimeSinceStartup() { return static_cast<float>(RealtimeSinceStartupAsDouble()); }
  static double RealtimeSinceStartupAsDouble();
  // Non-owning; nullptr restores the default.
  static void SetRealtimeClock(IRealtimeClock* clock);

  // Installs a clock for a scope and restores the previous one after.
  class Scoped {
   public:
    explicit Scoped(IClock& clock);
    ~Scoped();
    Scoped(const Scoped&) = delete;
    Scoped& operator=(const Scoped&) = delete;

   private:
    IClock* previous_;
  };
  class RealtimeScoped {
   public:
    explicit RealtimeScoped(IRealtimeClock& clock);
    ~RealtimeScoped();
    RealtimeScoped(const RealtimeScoped&) = delete;
    RealtimeScoped& operator=(const RealtimeScoped&) = delete;

   private:
    IRealtimeClock* previous_;
  };

 private:
  static IClock* current_;
  static IRealtimeClock* realtime_;
};

}  // namespace Engine
