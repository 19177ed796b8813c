/*
 * Tests the statistics view and what feeds it: the texture totals, the CPU sampler with its worker
 * thread, the smoothed frame rate, the periodic frame-rate event and the small corner display.
 * Frame times are fed in by hand, so their results can be worked out exactly. The CPU sampler is
 * the exception: it runs on a real thread, so its tests wait for conditions and pass it a scripted
 * source of readings.
 */
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/app/DevelopmentBuild.h"
#include "engine/platform/Device.h"
#include "engine/render/LoadedTextures.h"
#include "tests/view/world/debug/DebugTestSupport.h"
#include "view/world/debug/CpuUsageProfiler.h"
#include "view/world/debug/DebugFPSTracker.h"
#include "view/world/debug/DebugViewStats.h"
#include "view/world/debug/FPSDisplay.h"
#include "view/world/debug/RenderUsageProfiler.h"

namespace {

using Sources::Debugs::Debugging::DebugManager;
using Sources::Debugs::Debugging::DebugViewStats;
using Sources::Debugs::Profiling::CpuUsageProfiler;
using Sources::Debugs::Profiling::LoadedTexture;
using Sources::Debugs::Profiling::RenderUsageProfiler;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// A line break at the very end adds no empty line, so the count is that of the written lines.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    lines.push_back(line);
  return lines;
}

class StatsTest : public DebugTest::DebugFixture {
 protected:
  // The device description is set by this fixture's tests and not covered by the base, which still
  // has to run for everything else.
  void TearDown() override {
    Engine::Device::Configure({});
    DebugFixture::TearDown();
  }
};

TEST_F(StatsTest, TheNineLines) {
  Engine::DeviceInfo device;
  device.deviceModel = "Test Phone";
  Engine::Device::Configure(device);
  // Two sprites' textures held, one released: 1,000,000 + 999,996 bytes.
  auto big = std::make_shared<const Engine::Texture>(500, 500);
  auto tall = std::make_shared<const Engine::Texture>(1, 249'999);
  Engine::LoadedTextures loaded;
  loaded.Track(big);
  loaded.Track(tall);
  // No one else holds this texture, so it is gone when the statement ends. Tracking does not keep
  // it alive, and the count stays at 2.
  loaded.Track(std::make_shared<const Engine::Texture>(8, 8));
  DebugManager::PreloadTime() = 123'456;  // 12.3456 ms
  DebugManager::LoadTime() = 0;
  DebugViewStats view;
  view.Show(true);
  const auto lines = Lines(view.BuildText());
  ASSERT_EQ(lines.size(), 9u);
  EXPECT_THAT(lines[0], StartsWith("V: "));
  EXPECT_THAT(lines[0], HasSubstr(CoreGame::cIsDevelopmentBuild ? "D, TFR: " : ", TFR: "));
  EXPECT_THAT(lines[0], HasSubstr(", VSync: 0"));
  EXPECT_EQ(lines[1], "Device model: Test Phone");
  // "#.##" writes no digit at all for 0.
  EXPECT_EQ(lines[2], "Preload: 12.35ms Load: ms");
  EXPECT_EQ(lines[3], "Current FPS: 0    Accum FPS: 0");
  // The memory figures differ between machines and runs, so just their form is checked: two
  // decimals and the unit.
  EXPECT_THAT(lines[4],
              testing::MatchesRegex("Heap: [0-9]+\\.[0-9][0-9]Mb MonoHeap: [0-9]+\\.[0-9][0-9]Mb "
                                    "MonoUsed: [0-9]+\\.[0-9][0-9]Mb"));
  EXPECT_THAT(lines[5],
              testing::MatchesRegex("Total: [0-9]+\\.[0-9][0-9]Mb Reserved: [0-9]+\\.[0-9][0-9]Mb "
                                    "Unused: [0-9]+\\.[0-9][0-9]Mb"));
  EXPECT_THAT(lines[6], StartsWith("CPU in use: "));
  EXPECT_EQ(lines[7], "Total Texture Count: 2");
  EXPECT_EQ(lines[8], "Texture Memory In Use: 1 mb") << "1,999,996 bytes in whole millions";
  view.Show(false);
}

TEST(RenderUsageProfilerTest, TheEnginesOwnTexturesAreLeftOut) {
  // Hide flags 61, 63 and 45 mark the engine's own textures.
  const std::vector<LoadedTexture> textures{
      {0, 1'000'000}, {61, 5}, {63, 5}, {45, 5}, {1, 999'999}};
  // Flags 0 and 1 both count, so a flag other than 0 is not in itself a reason to leave a texture
  // out: 1,000,000 + 999,999.
  const RenderUsageProfiler profiler(textures);
  EXPECT_EQ(profiler.TextureCount, 2);
  EXPECT_EQ(profiler.TotalTextureMemorySize, 1'999'999);
}

TEST_F(StatsTest, TheRateRefreshesOnlyAfterMoreThanASecond) {
  // The manager does not hold this view, so the test calls Update itself after each frame.
  DebugViewStats view;
  // 0 + (10 - 0) x 0.1 is exactly 1: time reaches 1.0 and does not refresh.
  Frame(10.0f);
  view.Update();
  EXPECT_FLOAT_EQ(view.DeltaTime(), 1.0f);
  EXPECT_EQ(view.Fps(), 0.0f);
  // The smoothed time stays at 1 + (1 - 1) x 0.1 = 1, the sum of times reaches 2 and passes the
  // one second, and the rate becomes 1 / 1.
  Frame(1.0f);
  view.Update();
  EXPECT_FLOAT_EQ(view.Fps(), 1.0f);
  // The real time counts, not the game's scaled time.
  rt.Clock().SetTimeScale(0.0f);
  // With scaled time the frame would count as 0 and the smoothed value would drop to 1 + (0 - 1) x
  // 0.1 = 0.9.
  Frame(1.0f);
  view.Update();
  EXPECT_FLOAT_EQ(view.DeltaTime(), 1.0f);
  rt.Clock().SetTimeScale(1.0f);
}

TEST_F(StatsTest, ShowHideShowLeavesOneWorker) {
  // The count covers the whole process, so a worker left over by another test would spoil the
  // checks below.
  ASSERT_EQ(CpuUsageProfiler::RunningWorkers(), 0);
  {
    DebugViewStats view;
    view.Show(true);
    EXPECT_EQ(CpuUsageProfiler::RunningWorkers(), 1);
    view.Show(false);
    EXPECT_EQ(CpuUsageProfiler::RunningWorkers(), 0);
    view.Show(true);
    EXPECT_EQ(CpuUsageProfiler::RunningWorkers(), 1);
    const auto* first = view.CpuCounter();
    view.Show(false);
    view.Show(true);
    EXPECT_NE(view.CpuCounter(), nullptr);
    (void)first;
    EXPECT_EQ(CpuUsageProfiler::RunningWorkers(), 1);
  }
  // The view was still shown when it went out of scope, so its destructor has to end the worker.
  EXPECT_EQ(CpuUsageProfiler::RunningWorkers(), 0);
}

// Polls every millisecond for at most 20 s, so a broken worker fails the test instead of hanging
// it. The condition is asked once more at the end and must therefore stay true once it has been
// met.
bool WaitUntil(const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!done() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return done();
}

TEST_F(StatsTest, TheProfilerSharesTheOwnTimeOverTheProcessors) {
  {
    // The first reading counts everything so far: 0.5 s x 100 / 0.2 s / 2.
    // A source that cannot be read afterwards leaves the figure as it is.
    std::atomic<int> reads{0};
    CpuUsageProfiler profiler(0.2f, 2, [&]() -> std::optional<double> {
      return reads.fetch_add(1) == 0 ? std::optional<double>(0.5) : std::nullopt;
    });
    EXPECT_TRUE(WaitUntil([&] { return profiler.CpuUsage() == 125.0f; }));
    EXPECT_TRUE(WaitUntil([&] { return reads.load() >= 2; }));
    EXPECT_EQ(profiler.CpuUsage(), 125.0f);
  }
  // Then each sample's difference: 0.1 s per 0.2 s over 2 processors.
  std::atomic<int> reads{0};
  CpuUsageProfiler profiler(0.2f, 2, [&]() -> std::optional<double> {
    const int n = reads.fetch_add(1);
    return 0.5 + 0.1 * n;
  });
  EXPECT_TRUE(WaitUntil([&] { return reads.load() >= 2; }));
  // The count of reads goes up inside the source, before the sample is worked out. The figure is
  // therefore read after Dispose, when no sample is in progress: 0.1 x 100 / 0.2 / 2 = 25.
  profiler.Dispose();
  EXPECT_NEAR(profiler.CpuUsage(), 25.0f, 0.01f);
  const int after = reads.load();
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(reads.load(), after) << "a disposed worker reads no more";
}

TEST_F(StatsTest, TheStatisticsBlockSitsAtTheBottomAcrossTheScreen) {
  DebugManager::Instance().Init();
  DebugManager::Instance().SetActiveDebugView<DebugViewStats>(true);
  Frame();
  const auto& records = rt.Runtime().GetGui().Records();
  ASSERT_EQ(records.size(), 1u);
  const Engine::GuiRecord& block = records[0];
  EXPECT_THAT(block.text, StartsWith("V: "));
  EXPECT_EQ(block.rect.x, 0.0f);
  EXPECT_EQ(block.rect.width, 400.0f);
  EXPECT_FLOAT_EQ(block.rect.y + block.rect.height, 800.0f);
  // 0.036 x 400 = 14.4, cut to 14.
  EXPECT_EQ(block.style.fontSize, 14.0f) << "0.036 x the smaller side, cut";
  EXPECT_TRUE(block.style.wordWrap);
}

class FpsTrackerTest : public DebugTest::DebugFixture {
 protected:
  // The tracker is built on this storage, so it has to be declared first.
  CoreGame::WeakCallbacksStorage storage;
  Sources::Debugs::Debugging::DebugFPSTracker tracker{storage};
  std::vector<std::string> Sent() {
    std::vector<std::string> sent;
    for (const auto& c : analytics.calls)
      if (c.find("track_fps") != std::string::npos)
        sent.push_back(c);
    return sent;
  }
  void RunFor(float seconds, float delta) {
    // Rounds because a quotient such as 4.9 / 0.1 can fall just under 49, and cutting it would
    // lose a frame.
    const int frames = static_cast<int>(std::lround(seconds / delta));
    for (int i = 0; i < frames; ++i)
      Frame(delta);
  }
};

TEST_F(FpsTrackerTest, FirstSampleAndEventAfterFiveSecondsThenEveryThirty) {
  tracker.SetupFpsTrack();
  // 4.9 s is just short of the first sample, and the 0.2 s that follow cross the 5 s mark at 1 /
  // 0.1 = 10 frames a second.
  RunFor(4.9f, 0.1f);
  EXPECT_EQ(tracker.FpsAccum(), 0.0f);
  EXPECT_TRUE(Sent().empty());
  RunFor(0.2f, 0.1f);
  // The first sample is taken as it is.
  EXPECT_FLOAT_EQ(tracker.FpsAccum(), 10.0f);
  ASSERT_EQ(Sent().size(), 1u);
  EXPECT_THAT(Sent()[0], HasSubstr("fps_average=I:10 fps_current=U:10"));
  // The next samples, about a second apart, weigh 1/30.
  RunFor(1.0f, 0.05f);
  EXPECT_FLOAT_EQ(tracker.FpsAccum(), 20.0f * (1.0f / 30.0f) + 10.0f * (29.0f / 30.0f));
  // This brings the total to about 34.1 s, still short of the second event at 35 s; the next 1.5 s
  // pass it.
  RunFor(28.0f, 0.05f);
  EXPECT_EQ(Sent().size(), 1u);
  RunFor(1.5f, 0.05f);
  EXPECT_EQ(Sent().size(), 2u);
  tracker.Dispose();
  RunFor(40.0f, 0.1f);
  EXPECT_EQ(Sent().size(), 2u);
}

TEST_F(FpsTrackerTest, AFrameOfNoTimeGivesNoSample) {
  tracker.SetupFpsTrack();
  // A frame now lasts 0 in game time, from which no rate can be formed. The five seconds still run
  // out in real time, so the event is sent with zeros.
  rt.Clock().SetTimeScale(0.0f);
  RunFor(5.5f, 0.1f);
  EXPECT_EQ(tracker.FpsAccum(), 0.0f);
  ASSERT_EQ(Sent().size(), 1u);
  EXPECT_THAT(Sent()[0], HasSubstr("fps_average=I:0 fps_current=U:0"));
  rt.Clock().SetTimeScale(1.0f);
}

TEST_F(StatsTest, TheFrameRateDisplayInTheTopRightCorner) {
  Engine::SceneObject& o = rt.Scenes().ActiveScene().CreateObject("fps");
  FPSDisplay& display = o.AddComponent<FPSDisplay>();
  Frame(0.1f);
  // The same smoothing from a start of 0: (0.1 - 0) x 0.1 = 0.01 s, shown as 10.0 ms and 1 / 0.01
  // = 100 fps.
  EXPECT_FLOAT_EQ(display.DeltaTime(), 0.01f);
  const auto& records = rt.Runtime().GetGui().Records();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].text, "10.0 ms (100 fps)\nDisplay Resolution800 x 400");
  EXPECT_EQ(records[0].rect, (Engine::GuiRect{0, 0, 400, 16}));
  EXPECT_EQ(records[0].style.alignment, Engine::TextAlignment::TopRight);
  o.SetActive(false);
  Frame(0.1f);
  EXPECT_TRUE(rt.Runtime().GetGui().Records().empty());
}

}  // namespace
