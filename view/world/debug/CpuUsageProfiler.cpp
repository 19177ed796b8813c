/*
 * Runs a background loop that reads the process's CPU seconds, turns the growth since the last
 * reading into a percentage, waits and repeats. The loop and the profiler share the published
 * figure through a shared pointer. The loop ends when its token is cancelled, which Dispose does
 * and the destructor repeats.
 */
#include "view/world/debug/CpuUsageProfiler.h"

#include <chrono>
#include <cmath>

#include "engine/platform/Device.h"
#include "engine/platform/ProcessStats.h"

namespace Sources::Debugs::Profiling {

CpuUsageProfiler::CpuUsageProfiler(float interval)
    : CpuUsageProfiler(interval, Engine::Device::Info().processorCount, [] {
        return Engine::ProcessStats::OwnCpuSeconds();
      }) {}

CpuUsageProfiler::CpuUsageProfiler(float interval, int processors, CpuTimeSource source)
    : updateInterval(interval),
      processorCount(processors),
      cpuUsage(std::make_shared<std::atomic<float>>(0.0f)) {
  Start(std::move(source));
}

CpuUsageProfiler::~CpuUsageProfiler() {
  Dispose();
}

void CpuUsageProfiler::Start(CpuTimeSource source) {
  // A zero or negative interval or processor count would divide by zero:
  // the figure stays 0 and the worker still paces itself.
  const float interval = updateInterval > 0.0f ? updateInterval : 0.0f;
  const int processors = processorCount;
  const auto periodMs = std::chrono::milliseconds(std::lround(interval * 1000.0f));
  // Counted before the task exists, so RunningWorkers includes a worker that is not scheduled yet.
  running.fetch_add(1);
  cpuThread = std::make_unique<Engine::BackgroundTask>(
      [usage = cpuUsage, source = std::move(source), interval, processors,
       periodMs](const Engine::CancellationToken& token) {
        double previous = 0.0;
        while (!token.IsCancellationRequested()) {
          if (const auto now = source ? source() : std::nullopt) {
            const double used = *now - previous;
            previous = *now;
            // For example, 0.5 s used in a 1 s interval on 8 processors gives 0.5 * 100 / 1 / 8 =
            // 6.25.
            if (interval > 0.0f && processors > 0)
              usage->store(static_cast<float>(used * 100.0 / interval / processors));
          }
          // A period that rounds to 0 ms becomes 1 ms, so the loop cannot spin.
          if (token.WaitFor(periodMs.count() > 0 ? periodMs : std::chrono::milliseconds(1)))
            break;
        }
        running.fetch_sub(1);
      });
}

void CpuUsageProfiler::Dispose() {
  if (cpuThread == nullptr)
    return;
  // Cancel must come first: the loop would otherwise keep going and Join would not return.
  cpuThread->Cancel();
  cpuThread->Join();
  cpuThread.reset();
}

}  // namespace Sources::Debugs::Profiling
