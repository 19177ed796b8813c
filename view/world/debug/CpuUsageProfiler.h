#pragma once
// CpuUsageProfiler: a background worker that samples this process's own
// processor time (Engine::ProcessStats, /proc/self) every updateInterval
// seconds and publishes the share of the device's processors it used:
// (difference to the previous sum in seconds) x 100 / interval / processor
// count. The first reading counts everything since the process started
// (the previous sum starts at 0). The worker touches only its own copy of
// the source and the atomic figure; Dispose (and the destructor) cancel it,
// ending a wait between samples at once. Construction and Dispose are
// main-thread calls; CpuUsage() may be read at any time.
#include <atomic>
#include <functional>
#include <memory>
#include <optional>

#include "engine/platform/BackgroundTask.h"

namespace Sources::Debugs::Profiling {

class CpuUsageProfiler {
 public:
  // Seconds of processor time used so far; nullopt when it cannot be read.
  using CpuTimeSource = std::function<std::optional<double>()>;

  explicit CpuUsageProfiler(float updateInterval);
  CpuUsageProfiler(float updateInterval, int processorCount, CpuTimeSource source);
  ~CpuUsageProfiler();
  CpuUsageProfiler(const CpuUsageProfiler&) = delete;
  CpuUsageProfiler& operator=(const CpuUsageProfiler&) = delete;

  float CpuUsage() const { return cpuUsage->load(); }
  void Dispose();
  // Workers of every profiler that have not returned yet.
  static int RunningWorkers() { return running.load(); }

 private:
  void Start(CpuTimeSource source);

  float updateInterval;
  int processorCount;
  std::shared_ptr<std::atomic<float>> cpuUsage;
  std::unique_ptr<Engine::BackgroundTask> cpuThread;
  static inline std::atomic<int> running{0};
};

}  // namespace Sources::Debugs::Profiling
