#pragma once
// DebugViewStats: the statistics block at the bottom of the screen: build,
// device, start-up times, frame rate, memory of this process, its processor
// use and the loaded textures.
//
// Each showing starts a new processor sampler and a new texture count (the
// previous sampler is ended first, so only one worker ever runs); hiding
// cancels the sampler. The per-frame step smooths the frame's real
// (unscaled) time and refreshes the shown rate once more than a second has
// gathered. The text is rebuilt in every GUI pass. Main thread only.
#include <memory>
#include <string>

#include "view/world/debug/CpuUsageProfiler.h"
#include "view/world/debug/DebugViewBase.h"
#include "view/world/debug/RenderUsageProfiler.h"

namespace Sources::Debugs::Debugging {

class DebugViewStats final : public DebugViewBase {
 public:
  ~DebugViewStats() override;

  void OnShow() override;
  void OnClose() override;
  void Update() override;
  void Draw() override;

  // The nine lines as they would be drawn now.
  std::string BuildText() const;

  float DeltaTime() const { return deltaTime; }
  float Fps() const { return fps; }
  const Profiling::CpuUsageProfiler* CpuCounter() const { return cpuCounter.get(); }
  const Profiling::RenderUsageProfiler* RenderStatistic() const { return renderStatistic.get(); }

 private:
  float deltaTime = 0.0f;
  float fps = 0.0f;
  float time = 0.0f;
  std::unique_ptr<Profiling::CpuUsageProfiler> cpuCounter;
  std::unique_ptr<Profiling::RenderUsageProfiler> renderStatistic;
};

}  // namespace Sources::Debugs::Debugging
