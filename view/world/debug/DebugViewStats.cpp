/*
 * Gathers build, timing, memory and texture figures and prints them as one text block. Update
 * keeps a smoothed frame time, OnShow creates the two profilers, and BuildText combines their
 * readings with the engine's and the debug manager's. Draw measures that text and places it
 * against the lower screen edge. BuildText also works before the first showing, when both profiler
 * pointers are null.
 */
#include "view/world/debug/DebugViewStats.h"

#include <algorithm>
#include <cstdint>

#include "core/app/DevelopmentBuild.h"
#include "core/text/CompositeFormatter.h"
#include "engine/gui/Gui.h"
#include "engine/platform/Application.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Device.h"
#include "engine/platform/ProcessStats.h"
#include "engine/platform/Screen.h"
#include "engine/render/QualitySettings.h"
#include "view/world/debug/DebugManager.h"

namespace Sources::Debugs::Debugging {

namespace {

// Binary megabytes: 3145728 bytes give 3.0. The texture line in BuildText divides by 1000000
// instead, so the two are not directly comparable.
double Megabytes(int64_t bytes) {
  return static_cast<double>(bytes) / 1048576.0;
}

}  // namespace

DebugViewStats::~DebugViewStats() = default;

void DebugViewStats::OnShow() {
  // The previous showing's worker is joined before the new one starts.
  cpuCounter.reset();
  cpuCounter = std::make_unique<Profiling::CpuUsageProfiler>(0.2f);
  // The texture totals are a snapshot, so textures loaded while the view stays open show up only
  // at the next showing.
  renderStatistic = std::make_unique<Profiling::RenderUsageProfiler>();
}

// The sampler is disposed but not reset: BuildText can still reach the object, and the next OnShow
// replaces it.
void DebugViewStats::OnClose() {
  if (cpuCounter != nullptr)
    cpuCounter->Dispose();
}

void DebugViewStats::Update() {
  // Moves a tenth of the way towards the newest frame time. From 0 with steady 0.020 s frames it
  // goes 0.002, 0.0038, 0.00542 and so on, so the first readings are too small.
  deltaTime += (Engine::Time::Clock().UnscaledDeltaTime() - deltaTime) * 0.1f;
  time += deltaTime;
  // Crossing 1 needs a positive deltaTime in this very step, so the division below never sees 0.
  // At a settled 0.020 s the rate becomes 50; until the first crossing fps stays 0.
  if (time > 1.0f) {
    fps = 1.0f / deltaTime;
    time = 0.0f;
  }
}

std::string DebugViewStats::BuildText() const {
  using CoreGame::CompositeFormatter;
  std::string text;
  // The stand-in renderer has no vertical sync: its count reads 0.
  text += CompositeFormatter::Format(
      "V: {0}{1}, TFR: {2}, VSync: {3}\n",
      {Engine::Application::Version(), CoreGame::cIsDevelopmentBuild ? "D" : "",
       Engine::QualitySettings::TargetFrameRate(), 0});
  text += "Device model: ";
  text += Engine::Device::Info().deviceModel;
  text += "\n";
  // Stays null when Try finds no manager, and the accumulated rate below then prints as 0.
  const DebugManager* manager = nullptr;
  DebugManager::Try([&](DebugManager& m) { manager = &m; });
  const int64_t preload = DebugManager::PreloadTime();
  const int64_t load = DebugManager::LoadTime();
  // Both times are divided by 10000 to get milliseconds: a stored 25000 becomes 2.5.
  text += CompositeFormatter::Format(
      "Preload: {0:#.##}ms Load: {1:#.##}ms\n",
      {static_cast<double>(preload) / 10000.0, static_cast<double>(load) / 10000.0});
  const float accum = manager != nullptr && manager->FpsTracker() != nullptr
                          ? manager->FpsTracker()->FpsAccum()
                          : 0.0f;
  text += CompositeFormatter::Format("Current FPS: {0}    Accum FPS: {1}\n", {fps, accum});
  // This process's memory: resident, data and anonymous resident, then
  // resident, virtual and what of the virtual is not resident.
  const Engine::ProcessMemory memory =
      Engine::ProcessStats::OwnMemory().value_or(Engine::ProcessMemory{});
  text += CompositeFormatter::Format("Heap: {0:F2}Mb MonoHeap: {1:F2}Mb MonoUsed: {2:F2}Mb\n",
                                     {Megabytes(memory.residentBytes), Megabytes(memory.dataBytes),
                                      Megabytes(memory.anonymousResidentBytes)});
  // Unused is virtual minus resident, held at 0 or above: 300 Mb virtual with 120 Mb resident
  // gives 180.
  text += CompositeFormatter::Format(
      "Total: {0:F2}Mb Reserved: {1:F2}Mb Unused: {2:F2}Mb\n",
      {Megabytes(memory.residentBytes), Megabytes(memory.virtualBytes),
       Megabytes(std::max<int64_t>(memory.virtualBytes - memory.residentBytes, 0))});
  text += CompositeFormatter::Format("CPU in use: {0:#.##}%\n",
                                     {cpuCounter != nullptr ? cpuCounter->CpuUsage() : 0.0f});
  const int count = renderStatistic != nullptr ? renderStatistic->TextureCount : 0;
  const int64_t bytes = renderStatistic != nullptr ? renderStatistic->TotalTextureMemorySize : 0;
  text += CompositeFormatter::Format("Total Texture Count: {0}\n", {count});
  // Integer division drops the fraction: 2999999 bytes print as 2.
  text += CompositeFormatter::Format("Texture Memory In Use: {0} mb\n", {bytes / 1000000});
  return text;
}

void DebugViewStats::Draw() {
  Engine::Gui* gui = Engine::Gui::Current();
  if (gui == nullptr)
    return;
  const auto width = static_cast<float>(Engine::Screen::Width());
  const auto height = static_cast<float>(Engine::Screen::Height());
  // A copy of the skin's box style, so the changes below do not leak into other boxes.
  Engine::GuiStyle style = gui->Skin().box;
  style.wordWrap = true;
  // The shorter side sets the size, so rotating the screen keeps it. The inner cast cuts to whole
  // units: 1920 x 1080 gives 38.88, then 38.
  style.fontSize = static_cast<float>(static_cast<int>(0.036f * std::min(width, height)));
  style.alignment = Engine::TextAlignment::Left;
  const std::string text = BuildText();
  // Measured with the same style and width as the label below, so wrapped lines are counted. A
  // 400-high text on a 1080-high screen starts at y = 680.
  const float textHeight = gui->CalcHeight(text, style, width);
  gui->Label({0, height - textHeight, width, textHeight}, text, style);
}

}  // namespace Sources::Debugs::Debugging
