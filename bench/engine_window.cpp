// The window's present path: the client's frame (1080 x 1920, RGBA) put
// into a window of the default size on a 1920-pixel-high desktop (972 x
// 1728, nine tenths), beside a bare copy of the frame.
//
//   FrameCopy_Floor       the frame's 8 MB copied as they stand: it leaves out
//                         the channels' move into the window's byte order, the
//                         scaling (each window pixel mixed from four frame
//                         pixels) and the upload to the display.
//   SdlConvertAndStretch  what Present did before: SDL_ConvertPixels into a
//                         staging surface in the window's format (XRGB8888),
//                         then SDL_SoftStretchLinear into the window's surface.
//   FrameScale            the conversion and scaling in one pass
//                         (Engine::FrameScale) into the same surface.
//   Window                SdlWindow::Present whole at the default size: the
//                         bars, the pass above and the video driver's upload.
//                         SDL_VIDEODRIVER picks the driver (dummy when unset:
//                         no upload); run with SDL_VIDEODRIVER=x11 under an X
//                         server to time the upload too.
//   Window_OneToOne       the same in a window of the frame's size (no scaling).
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>
#include <benchmark/benchmark.h>

#include "engine/render/Texture.h"
#include "engine/window/FrameScale.h"
#include "engine/window/SdlWindow.h"

namespace {

constexpr int kFrameWidth = 1080, kFrameHeight = 1920;
constexpr int kWindowWidth = 972, kWindowHeight = 1728;

// A frame with something in every pixel, so no pass meets one colour.
Engine::Texture Frame() {
  Engine::Texture t(kFrameWidth, kFrameHeight);
  for (size_t i = 0; i < t.rgba.size(); ++i)
    t.rgba[i] = static_cast<uint8_t>((i * 2654435761u) >> 13);
  for (size_t i = 3; i < t.rgba.size(); i += 4)
    t.rgba[i] = 255;
  return t;
}

void BM_Present_FrameCopy_Floor(benchmark::State& state) {
  const Engine::Texture frame = Frame();
  std::vector<uint8_t> to(frame.rgba.size());
  for (auto _ : state) {
    std::memcpy(to.data(), frame.rgba.data(), frame.rgba.size());
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_Present_FrameCopy_Floor)->Unit(benchmark::kMillisecond);

void BM_Present_SdlConvertAndStretch(benchmark::State& state) {
  const Engine::Texture frame = Frame();
  SDL_Surface* staging =
      SDL_CreateRGBSurfaceWithFormat(0, kFrameWidth, kFrameHeight, 32, SDL_PIXELFORMAT_RGB888);
  SDL_Surface* window =
      SDL_CreateRGBSurfaceWithFormat(0, kWindowWidth, kWindowHeight, 32, SDL_PIXELFORMAT_RGB888);
  SDL_SetSurfaceBlendMode(staging, SDL_BLENDMODE_NONE);
  for (auto _ : state) {
    SDL_ConvertPixels(kFrameWidth, kFrameHeight, SDL_PIXELFORMAT_RGBA32, frame.rgba.data(),
                      kFrameWidth * 4, SDL_PIXELFORMAT_RGB888, staging->pixels, staging->pitch);
    SDL_Rect target{0, 0, kWindowWidth, kWindowHeight};
    if (SDL_SoftStretchLinear(staging, nullptr, window, &target) != 0) {
      state.SkipWithError(SDL_GetError());
      break;
    }
    benchmark::DoNotOptimize(window->pixels);
    benchmark::ClobberMemory();
  }
  SDL_FreeSurface(window);
  SDL_FreeSurface(staging);
}
BENCHMARK(BM_Present_SdlConvertAndStretch)->Unit(benchmark::kMillisecond);

void BM_Present_FrameScale(benchmark::State& state) {
  const Engine::Texture frame = Frame();
  std::vector<uint8_t> window(static_cast<size_t>(kWindowWidth) * kWindowHeight * 4u);
  Engine::FrameScale scale;
  const Engine::FrameScale::Layout xrgb{2, 1, 0, 3};  // XRGB8888 in memory: B, G, R, X
  for (auto _ : state) {
    scale.Scale(frame.rgba.data(), kFrameWidth, kFrameHeight, window.data(), kWindowWidth * 4,
                kWindowWidth, kWindowHeight, xrgb);
    benchmark::DoNotOptimize(window.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_Present_FrameScale)->Unit(benchmark::kMillisecond);

void PresentInWindow(benchmark::State& state, int width, int height) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);  // unless the person running it chose one
  const Engine::Texture frame = Frame();
  Engine::SdlWindow::Options options;
  options.frameWidth = kFrameWidth;
  options.frameHeight = kFrameHeight;
  options.windowWidth = width;
  options.windowHeight = height;
  std::string error;
  auto window = Engine::SdlWindow::Open(options, error);
  if (!window) {
    state.SkipWithError(error.c_str());
    return;
  }
  window->Present(frame);  // the surface made
  if (window->ReadPresented().width != width) {
    state.SkipWithError("the window is not of the asked size");
    return;
  }
  for (auto _ : state)
    window->Present(frame);
  state.SetLabel(SDL_GetCurrentVideoDriver());
}

void BM_Present_Window(benchmark::State& state) {
  PresentInWindow(state, kWindowWidth, kWindowHeight);
}
BENCHMARK(BM_Present_Window)->Unit(benchmark::kMillisecond);

void BM_Present_Window_OneToOne(benchmark::State& state) {
  PresentInWindow(state, kFrameWidth, kFrameHeight);
}
BENCHMARK(BM_Present_Window_OneToOne)->Unit(benchmark::kMillisecond);

}  // namespace
