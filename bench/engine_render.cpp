// The world picture's hot paths beside their floors: one frame of a
// restaurant-sized scene drawn by the software renderer at the client's
// screen size (1080 x 1920) beside a full clear of the same image (every
// block written, as a frame where everything moved must: it leaves out
// every triangle), and encoding that frame as PNG beside zlib's deflate of
// the same bytes.
//
// The scene (tests/engine/render/support/RestaurantScene.h) stands in for
// the sample restaurant; the renderer's byte checks draw the same one. The
// frame is drawn still (the blocks the renderer kept are taken again), with
// the visitors walking (the blocks they stand in are drawn again), and with
// the camera panning (nothing kept).
//
// A screen's translucent panels: a full-screen sliced panel (the shipped
// panel sprite's 32 texels, borders two pixels a texel) in a dark tint at
// 0.92, then the same panel white at 0.01 (a nearly clear button over the
// whole screen), as a window with a backdrop and a skip button draws them
// every frame, over the restaurant's picture. The floor blends the same two
// colours over the same picture as plain full-screen quads; it leaves out
// the slices' texel taps and the soft corners and edges, filtered pixel by
// pixel.
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <zlib.h>

#include "engine/render/PngCodec.h"
#include "engine/render/SoftwareRenderer.h"
#include "tests/engine/render/support/RestaurantScene.h"
#include "tests/engine/render/support/SlicedPanel.h"

namespace {

using Restaurant = TestSupport::RestaurantScene;
constexpr int kWidth = Restaurant::kWidth, kHeight = Restaurant::kHeight;

void BM_WorldFrame_ClearFloor(benchmark::State& state) {
  Engine::SoftwareRenderer r;
  for (auto _ : state) {
    r.BeginFrame(kWidth, kHeight, {0.1f, 0.1f, 0.12f, 1});
    r.ClearWholeImage();
    benchmark::DoNotOptimize(r.Target().rgba.data());
  }
}
BENCHMARK(BM_WorldFrame_ClearFloor)->Unit(benchmark::kMillisecond);

void BM_WorldFrame_Restaurant(benchmark::State& state) {
  Restaurant scene;
  Engine::SoftwareRenderer r;
  for (auto _ : state) {
    scene.Frame(r);
    benchmark::DoNotOptimize(r.Target().rgba.data());
  }
  state.counters["triangles"] = static_cast<double>(scene.drawer.TriangleCount());
}
BENCHMARK(BM_WorldFrame_Restaurant)->Unit(benchmark::kMillisecond);

// As the restaurant runs: the twelve visitors walk a little every frame, so
// the blocks they stand in are drawn again and the rest are kept.
void BM_WorldFrame_RestaurantWalking(benchmark::State& state) {
  Restaurant scene;
  Engine::SoftwareRenderer r;
  int frame = 0;
  for (auto _ : state) {
    const float step = 0.02f * static_cast<float>(frame++ % 50);
    for (size_t k = 0; k < scene.visitors.size(); ++k) {
      Engine::Transform& t = scene.visitors[k]->GetTransform();
      t.SetPosition(
          {3.0f + static_cast<float>(k) * 2.2f + step, 0, 5.0f + static_cast<float>(k % 4) * 4.0f});
    }
    scene.Frame(r);
    benchmark::DoNotOptimize(r.Target().rgba.data());
  }
}
BENCHMARK(BM_WorldFrame_RestaurantWalking)->Unit(benchmark::kMillisecond);

// Nothing kept: the camera pans every frame, so every mesh is projected and
// every strip drawn again.
void BM_WorldFrame_RestaurantPanning(benchmark::State& state) {
  Restaurant scene;
  Engine::SoftwareRenderer r;
  int frame = 0;
  for (auto _ : state) {
    scene.eye->GetTransform().SetPosition(
        {15.0f + 0.01f * static_cast<float>(frame++ % 100), 30, -6});
    scene.Frame(r);
    benchmark::DoNotOptimize(r.Target().rgba.data());
  }
}
BENCHMARK(BM_WorldFrame_RestaurantPanning)->Unit(benchmark::kMillisecond);

// The restaurant's picture, then each panel's quads drawn over it.
template <class DrawPanels>
void PanelsOverThePicture(benchmark::State& state, DrawPanels drawPanels) {
  Restaurant scene;
  Engine::SoftwareRenderer world, r;
  scene.Frame(world);
  Engine::Quad picture;
  picture.x1 = static_cast<float>(kWidth);
  picture.y1 = static_cast<float>(kHeight);
  picture.texture = &world.Target();
  const glm::vec4 backdrop{0.08f, 0.06f, 0.12f, 0.92f}, skip{1.0f, 1.0f, 1.0f, 0.01f};
  for (auto _ : state) {
    state.PauseTiming();
    r.BeginFrame(kWidth, kHeight, {0, 0, 0, 1});
    r.DrawQuad(picture);  // copied row by row
    state.ResumeTiming();
    drawPanels(r, backdrop);
    drawPanels(r, skip);
    benchmark::DoNotOptimize(r.Target().rgba.data());
  }
}

void BM_TranslucentPanels(benchmark::State& state) {
  const Engine::Texture panel = TestSupport::PanelTexture();
  PanelsOverThePicture(state, [&panel](Engine::SoftwareRenderer& r, glm::vec4 color) {
    for (const Engine::Quad& q :
         TestSupport::PanelSlices(panel, 0.0f, 0.0f, static_cast<float>(kWidth),
                                  static_cast<float>(kHeight), 2.0f, color))
      r.DrawQuad(q);
  });
}
BENCHMARK(BM_TranslucentPanels)->Unit(benchmark::kMillisecond);

void BM_TranslucentPanels_PlainFloor(benchmark::State& state) {
  PanelsOverThePicture(state, [](Engine::SoftwareRenderer& r, glm::vec4 color) {
    Engine::Quad q;
    q.x1 = static_cast<float>(kWidth);
    q.y1 = static_cast<float>(kHeight);
    q.color = color;
    r.DrawQuad(q);
  });
}
BENCHMARK(BM_TranslucentPanels_PlainFloor)->Unit(benchmark::kMillisecond);

void BM_FramePng_Encode(benchmark::State& state) {
  Restaurant scene;
  Engine::SoftwareRenderer r;
  scene.Frame(r);
  std::vector<uint8_t> out;
  std::string error;
  for (auto _ : state) {
    if (!Engine::PngCodec::EncodePng(r.Target(), out, error))
      state.SkipWithError(error.c_str());
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["bytes"] = static_cast<double>(out.size());
}
BENCHMARK(BM_FramePng_Encode)->Unit(benchmark::kMillisecond);

// The floor: the same pixels through zlib's deflate at its default level,
// which is what PNG's compression is made of.
void BM_FramePng_DeflateFloor(benchmark::State& state) {
  Restaurant scene;
  Engine::SoftwareRenderer r;
  scene.Frame(r);
  const std::vector<uint8_t>& pixels = r.Target().rgba;
  std::vector<uint8_t> out(compressBound(static_cast<uLong>(pixels.size())));
  uLongf size = 0;
  for (auto _ : state) {
    size = static_cast<uLongf>(out.size());
    compress2(out.data(), &size, pixels.data(), static_cast<uLong>(pixels.size()),
              Z_DEFAULT_COMPRESSION);
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["bytes"] = static_cast<double>(size);
}
BENCHMARK(BM_FramePng_DeflateFloor)->Unit(benchmark::kMillisecond);

}  // namespace
