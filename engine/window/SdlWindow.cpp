/*
 * Runs a desktop window on SDL calls resolved at run time: system events become pointer, key and
 * text input, and finished frames are scaled into the window's surface. Open has to succeed first,
 * since it fills the shared call table that the other members use. PollEvents drains SDL's queue
 * through Dispatch, which converts positions with the frame size that the latest Present stored.
 * Present writes 32-bit surfaces directly, sharing tall ones with a helper thread, and sends other
 * formats through a staging surface. The destructor undoes whatever part of Open was reached.
 */
#include "engine/window/SdlWindow.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include <SDL.h>

#include "engine/window/SharedLibrary.h"

namespace Engine {
namespace {

// SDL is opened with the first window, not linked: a run without a window
// maps none of it nor of the forty-odd libraries it needs (sound servers,
// X11, Wayland, D-Bus), about 4.5 MB of a headless client's memory.
constexpr const char* kSdlLibrary = "libSDL2-2.0.so.0";  // SDL2's name on every 2.x release

// The calls this file makes (SDL_BlitSurface and SDL_BlitScaled are macros
// for the Upper* calls).
// clang-format off
#define GAME_SDL_CALLS(X)                                                                   \
  X(SetHint) X(InitSubSystem) X(QuitSubSystem) X(GetError) X(GetCurrentVideoDriver)         \
  X(GetDisplayUsableBounds) X(CreateWindow) X(DestroyWindow) X(GetWindowID) X(GetWindowSize) \
  X(GetWindowSurface) X(UpdateWindowSurface) X(StartTextInput) X(StopTextInput) X(PollEvent) \
  X(FreeSurface) X(MapRGB) X(FillRect) X(LockSurface) X(UnlockSurface)                      \
  X(CreateRGBSurfaceWithFormat) X(SetSurfaceBlendMode) X(ConvertPixels) X(UpperBlit)        \
  X(SoftStretchLinear) X(UpperBlitScaled)
// clang-format on

struct SdlCalls {
// Each pointer takes its type from SDL's own declaration; decltype does not evaluate the name, so
// this needs no linking against SDL.
#define GAME_SDL_CALL(name) decltype(&::SDL_##name) name = nullptr;
  GAME_SDL_CALLS(GAME_SDL_CALL)
#undef GAME_SDL_CALL
};

// Filled by the first Open; every other member runs on a window Open made.
SdlCalls sdl;

// Opens SDL and resolves its calls, once a process; false with the reason
// (then and at every later try).
bool LoadSdl(std::string& error) {
  // Both statics outlive the call: the lambda runs at the first call alone, and later calls reuse
  // its result and the stored reason.
  static std::string failure;
  static const bool loaded = [] {
    std::optional<SharedLibrary> library = SharedLibrary::Open(kSdlLibrary, failure);
    bool ok = library.has_value();
// The && chain stops resolving at the first missing call, so the reason left in failure is that
// call's.
#define GAME_SDL_RESOLVE(name) ok = ok && library->Resolve("SDL_" #name, sdl.name, failure);
    GAME_SDL_CALLS(GAME_SDL_RESOLVE)
#undef GAME_SDL_RESOLVE
    return ok;
  }();
  if (!loaded)
    error = "SDL2 cannot be loaded: " + failure;
  return loaded;
}
#undef GAME_SDL_CALLS

// Keys the UI reads; others are not reported.
KeyCode KeyOf(SDL_Keycode key) {
  switch (key) {
    // The back key of Android-style devices acts as Escape.
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      return KeyCode::Escape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return KeyCode::Return;
    case SDLK_BACKSPACE:
      return KeyCode::Backspace;
    case SDLK_TAB:
      return KeyCode::Tab;
    case SDLK_SPACE:
      return KeyCode::Space;
    case SDLK_UP:
      return KeyCode::UpArrow;
    case SDLK_DOWN:
      return KeyCode::DownArrow;
    case SDLK_LEFT:
      return KeyCode::LeftArrow;
    case SDLK_RIGHT:
      return KeyCode::RightArrow;
    default:
      return KeyCode::None;
  }
}

// Right is 1 and middle is 2; the left button and any extra side button count as 0.
int ButtonOf(uint8_t sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_RIGHT:
      return 1;
    case SDL_BUTTON_MIDDLE:
      return 2;
    default:
      return 0;
  }
}

// Windows with fewer rows are scaled on the calling thread alone.
constexpr int kRowsForHelper = 256;

// SDL's drivers that show nothing, drawing into memory only.
bool IsMemoryOnly(std::string_view driver) {
  return driver == "dummy" || driver == "offscreen";
}

// Whether SDL_VIDEODRIVER names `driver` (one name, or several by commas).
bool AskedFor(std::string_view driver) {
  // Matching ignores case: with "x11,Dummy" the first round compares "x11", the second "Dummy",
  // which matches the driver "dummy".
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  if (asked == nullptr)
    return false;
  std::string_view names = asked;
  while (!names.empty()) {
    const size_t comma = names.find(',');
    const std::string_view name = names.substr(0, comma);
    if (name.size() == driver.size() &&
        std::equal(name.begin(), name.end(), driver.begin(), [](char a, char b) {
          return std::tolower(static_cast<unsigned char>(a)) ==
                 std::tolower(static_cast<unsigned char>(b));
        }))
      return true;
    // The last name has to empty the view explicitly: npos + 1 wraps to 0, so substr would return
    // the same text and the loop would not end.
    names = comma == std::string_view::npos ? std::string_view() : names.substr(comma + 1);
  }
  return false;
}

}  // namespace

// One worker thread with a single job slot. Calls go in pairs, Start then Wait; a second Start
// before the Wait would overwrite the slot. It scales with a FrameScale of its own because Scale
// rewrites its taps and its mixed row as it runs, so two threads cannot share one.
class SdlWindow::Helper {
 public:
  // The pointers are borrowed: the frame's pixels and the target must stay valid until Wait
  // returns.
  struct Job {
    const uint8_t* rgba = nullptr;
    int frameWidth = 0, frameHeight = 0;
    uint8_t* to = nullptr;
    int pitch = 0, width = 0, height = 0;
    FrameScale::Layout layout;
    int rowBegin = 0, rowEnd = 0;
  };

  Helper() : thread_([this] { Run(); }) {}
  ~Helper() {
    {
      // Setting the flag under the lock keeps the worker from missing the wake-up between testing
      // its condition and going to sleep.
      std::lock_guard<std::mutex> lock(mutex_);
      quit_ = true;
    }
    wake_.notify_one();
    thread_.join();
  }
  Helper(const Helper&) = delete;
  Helper& operator=(const Helper&) = delete;

  void Start(const Job& job) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      job_ = job;
      pending_ = true;
    }
    wake_.notify_one();
  }
  void Wait() {
    std::unique_lock<std::mutex> lock(mutex_);
    // Returns at once when the job is already done, since the condition is tested before sleeping.
    done_.wait(lock, [this] { return !pending_; });
  }

 private:
  void Run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      wake_.wait(lock, [this] { return pending_ || quit_; });
      // Quit is tested before the job, so a job still pending at destruction is dropped. Present
      // waits for each job it starts, so it leaves none behind.
      if (quit_)
        return;
      const Job job = job_;
      // The lock is released while scaling, and pending_ stays true until the rows are written;
      // that is what Wait relies on.
      lock.unlock();
      scale_.Scale(job.rgba, job.frameWidth, job.frameHeight, job.to, job.pitch, job.width,
                   job.height, job.layout, job.rowBegin, job.rowEnd);
      lock.lock();
      pending_ = false;
      done_.notify_one();
    }
  }

  FrameScale scale_;
  std::mutex mutex_;
  std::condition_variable wake_, done_;
  Job job_;
  bool pending_ = false, quit_ = false;
  std::thread thread_;  // last: starts once the rest is made
};

// The size from the options serves ToScreen until the first Present replaces it with the real
// frame's.
SdlWindow::SdlWindow(OpenKey, const Options& options)
    : options_(options), frameWidth_(options.frameWidth), frameHeight_(options.frameHeight) {}

std::unique_ptr<SdlWindow> SdlWindow::Open(const Options& options, std::string& error) {
  if (options.frameWidth <= 0 || options.frameHeight <= 0) {
    error = "the frame has no size";
    return nullptr;
  }
  if (!LoadSdl(error))
    return nullptr;
  // Touches come as touches; mouse events stay the mouse's.
  sdl.SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // A failure up to here returns without a window object, so nothing calls QuitSubSystem for a
  // subsystem that did not start.
  if (sdl.InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = sdl.GetError();
    return nullptr;
  }
  // On X11 the window's pixels go to the server as a shared-memory image.
  // SDL's default there draws them as an OpenGL texture instead: on a
  // machine without a GPU (a virtual X server) that is Mesa's software
  // rasteriser, which spends more on the upload than the frame cost to
  // draw. SDL_FRAMEBUFFER_ACCELERATION in the environment still decides.
  const char* driver = sdl.GetCurrentVideoDriver();
  // The driver's name is known only once the subsystem runs, and the hint has to be in place
  // before the window's surface is first requested.
  if (driver != nullptr && std::string_view(driver) == "x11")
    sdl.SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // From here on the object owns the subsystem: each early return below destroys it, and its
  // destructor copes with a window that was not created.
  auto window = std::make_unique<SdlWindow>(OpenKey{}, options);
  // With no display SDL falls back to a driver that draws into memory only:
  // the window would run unseen until killed. Such a driver is a window only
  // when asked for by name.
  if (driver != nullptr && IsMemoryOnly(driver) && !AskedFor(driver)) {
    error =
        std::string("there is no display to show it on (SDL found none and fell back to its \"") +
        driver +
        "\" driver, which draws into memory only): start it where DISPLAY or WAYLAND_DISPLAY "
        "names one (e.g. under xvfb-run), or set SDL_VIDEODRIVER=dummy to run the window in "
        "memory on purpose";
    return nullptr;  // the destructor leaves the subsystem
  }
  int width = options.windowWidth;
  int height = options.windowHeight;
  // Without a full size given, the window takes the frame's size, shrunk to at most 90% of the
  // usable desktop. A 1920x1080 frame on 1920x1040 usable gives min(1, 0.9, 0.8667), so 1664x936.
  if (width <= 0 || height <= 0) {
    SDL_Rect usable{0, 0, options.frameWidth, options.frameHeight};
    // When the desktop cannot be measured, the frame's own size stands in for it, which makes the
    // scale 0.9.
    if (sdl.GetDisplayUsableBounds(0, &usable) != 0)
      usable = SDL_Rect{0, 0, options.frameWidth, options.frameHeight};
    const double scale =
        std::min({1.0, 0.9 * usable.w / options.frameWidth, 0.9 * usable.h / options.frameHeight});
    width = std::max(1, static_cast<int>(std::lround(options.frameWidth * scale)));
    height = std::max(1, static_cast<int>(std::lround(options.frameHeight * scale)));
  }
  // With high DPI allowed, the surface may have more pixels than the window has units. Events are
  // therefore mapped with WindowSize, while Present fits the frame to the surface's size.
  window->window_ =
      sdl.CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                       height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (window->window_ == nullptr) {
    error = sdl.GetError();
    return nullptr;  // the destructor leaves the subsystem
  }
  // SDL sends SDL_TEXTINPUT events only while text input is started.
  sdl.StartTextInput();
  return window;
}

SdlWindow::~SdlWindow() {
  // The helper's thread is joined before any surface goes away.
  helper_.reset();
  if (staging_ != nullptr)
    sdl.FreeSurface(staging_);
  if (window_ != nullptr) {
    sdl.StopTextInput();
    sdl.DestroyWindow(window_);
  }
  sdl.QuitSubSystem(SDL_INIT_VIDEO);
}

uint32_t SdlWindow::WindowId() const {
  return sdl.GetWindowID(window_);
}

glm::ivec2 SdlWindow::WindowSize() const {
  int w = 0, h = 0;
  sdl.GetWindowSize(window_, &w, &h);
  return {w, h};
}

// The fit is computed anew for each point, so a resize takes effect at once. With a 1920x1080
// frame in a 960x640 window the picture is 960x540 at y = 50, and window point (480, 50) maps to
// (960, 1080). Points on the bars land outside the frame's range and are not clamped.
glm::vec2 SdlWindow::ToScreen(float windowX, float windowY) const {
  const glm::ivec2 size = WindowSize();
  return FrameFit::Fit(frameWidth_, frameHeight_, size.x, size.y)
      .ToScreen({windowX, windowY}, frameWidth_, frameHeight_);
}

// Gives a finger a small stable pointer number: its slot in fingers_ plus 1, as 0 is the mouse.
// With A and B down as 1 and 2, lifting A frees its slot, so the next finger becomes 1 while B
// stays 2. A move or lift of a finger that has no slot returns -1.
int SdlWindow::TouchPointer(int64_t fingerId, bool down) {
  auto it = std::find(fingers_.begin(), fingers_.end(), fingerId);
  if (it == fingers_.end()) {
    if (!down)
      return -1;
    it = std::find(fingers_.begin(), fingers_.end(), int64_t{-1});
    if (it == fingers_.end()) {
      fingers_.push_back(fingerId);
      it = fingers_.end() - 1;
    } else {
      *it = fingerId;
    }
  }
  return static_cast<int>(it - fingers_.begin()) + 1;
}

bool SdlWindow::PollEvents(Input& input) {
  SDL_Event event;
  // The queue is emptied even after a close event, so input queued behind it still arrives.
  while (sdl.PollEvent(&event) != 0)
    Dispatch(event, input);
  return !closed_;
}

void SdlWindow::Dispatch(const SDL_Event& event, Input& input) {
  using Kind = PointerEvent::Kind;
  switch (event.type) {
    case SDL_QUIT:
      closed_ = true;
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_CLOSE)
        closed_ = true;
      break;
    case SDL_MOUSEMOTION:
      // Mouse events that SDL derives from touches are skipped; the finger events already report
      // them.
      if (event.motion.which == SDL_TOUCH_MOUSEID)
        break;
      mouse_ = ToScreen(static_cast<float>(event.motion.x) + 0.5f,
                        static_cast<float>(event.motion.y) + 0.5f);
      // A move carries the held button, or 0 when none is held, because -1 marks no button here.
      input.PushPointer({Kind::Move, 0, mouse_, {}, mouseButton_ < 0 ? 0 : mouseButton_});
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (event.button.which == SDL_TOUCH_MOUSEID)
        break;
      const int button = ButtonOf(event.button.button);
      mouse_ = ToScreen(static_cast<float>(event.button.x) + 0.5f,
                        static_cast<float>(event.button.y) + 0.5f);
      // One button is tracked at a time. With left held, a right press is ignored, and so is its
      // release because 1 differs from the held 0; only the left release sends Up.
      if (event.type == SDL_MOUSEBUTTONDOWN && mouseButton_ < 0) {
        mouseButton_ = button;
        input.PushPointer({Kind::Down, 0, mouse_, {}, button});
      } else if (event.type == SDL_MOUSEBUTTONUP && mouseButton_ == button) {
        mouseButton_ = -1;
        input.PushPointer({Kind::Up, 0, mouse_, {}, button});
      }
      break;
    }
    case SDL_MOUSEWHEEL: {
      if (event.wheel.which == SDL_TOUCH_MOUSEID)
        break;
      glm::vec2 delta{event.wheel.preciseX, event.wheel.preciseY};
      // Flipped scrolling reports reversed amounts; negating them gives one sign convention on
      // every system.
      if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED)
        delta = -delta;
      // The scroll is placed at the last mouse position seen, since no position is read from the
      // wheel event.
      input.PushPointer({Kind::Scroll, 0, mouse_, delta, 0});
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const bool down = event.type == SDL_FINGERDOWN;
      const int pointer = TouchPointer(event.tfinger.fingerId, down);
      if (pointer < 0)
        break;
      // Finger positions are fractions of the window, 0 to 1, so they are scaled to window units
      // before the mapping.
      const glm::ivec2 size = WindowSize();
      const glm::vec2 at = ToScreen(event.tfinger.x * static_cast<float>(size.x),
                                    event.tfinger.y * static_cast<float>(size.y));
      const Kind kind = down ? Kind::Down : (event.type == SDL_FINGERUP ? Kind::Up : Kind::Move);
      input.PushPointer({kind, pointer, at, {}, 0});
      // The slot is freed only after Up has been pushed with its number; the next finger down may
      // then reuse it.
      if (kind == Kind::Up)
        fingers_[static_cast<size_t>(pointer - 1)] = -1;
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const KeyCode key = KeyOf(event.key.keysym.sym);
      // Auto-repeat is dropped except for Backspace, so holding that key goes on deleting.
      if (key == KeyCode::None || (event.key.repeat != 0 && key != KeyCode::Backspace))
        break;
      input.PushKey(key, event.type == SDL_KEYDOWN);
      break;
    }
    case SDL_TEXTINPUT:
      input.PushText(event.text.text);
      break;
    default:
      break;
  }
}

void SdlWindow::Present(const Texture& frame) {
  if (closed_ || frame.Empty())
    return;
  // Requested again for every frame, because a resize invalidates the surface SDL handed out
  // before.
  SDL_Surface* surface = sdl.GetWindowSurface(window_);
  if (surface == nullptr)
    return;
  // Remembered so that later events map to the pixels of the frame now on show.
  frameWidth_ = frame.width;
  frameHeight_ = frame.height;
  const FrameFit fit = FrameFit::Fit(frame.width, frame.height, surface->w, surface->h);
  SDL_Rect target{fit.x, fit.y, fit.width, fit.height};
  // Only the bars are filled: the frame covers the rest.
  const uint32_t black = sdl.MapRGB(surface->format, 0, 0, 0);
  // Top and bottom bars span the full width, side bars only the frame's rows, so no pixel is
  // filled twice. Bars without area are skipped below.
  const SDL_Rect bars[4] = {{0, 0, surface->w, fit.y},
                            {0, fit.y + fit.height, surface->w, surface->h - fit.y - fit.height},
                            {0, fit.y, fit.x, fit.height},
                            {fit.x + fit.width, fit.y, surface->w - fit.x - fit.width, fit.height}};
  for (const SDL_Rect& bar : bars)
    if (bar.w > 0 && bar.h > 0)
      sdl.FillRect(surface, &bar, black);
  const SDL_PixelFormat& format = *surface->format;
  // The direct path needs four-byte pixels whose colour channels each fill one whole byte, and a
  // target that lies inside the surface, as FrameScale does no clipping.
  if (format.BytesPerPixel == 4 && format.Rloss == 0 && format.Gloss == 0 && format.Bloss == 0 &&
      format.Rshift % 8 == 0 && format.Gshift % 8 == 0 && format.Bshift % 8 == 0 &&
      fit.x + fit.width <= surface->w && fit.y + fit.height <= surface->h) {
    // Scaled and put in the window's byte order in one pass, straight into
    // its pixels.
    const auto byteOf = [](uint8_t shift) {
      // With red at shift 16, green at 8 and blue at 0, little-endian memory holds them in bytes
      // 2, 1 and 0; big-endian in 1, 2 and 3.
      return SDL_BYTEORDER == SDL_LIL_ENDIAN ? shift / 8 : 3 - shift / 8;
    };
    FrameScale::Layout layout;
    layout.red = byteOf(format.Rshift);
    layout.green = byteOf(format.Gshift);
    layout.blue = byteOf(format.Bshift);
    // The four byte positions 0 to 3 add up to 6, so the remainder is the byte no colour uses.
    layout.alpha = 6 - layout.red - layout.green - layout.blue;
    // Locking comes before pixels is read: the pointer of a surface that needs locking is valid
    // only while locked.
    if (SDL_MUSTLOCK(surface))
      sdl.LockSurface(surface);
    auto* pixels = static_cast<uint8_t*>(surface->pixels) +
                   static_cast<ptrdiff_t>(fit.y) * surface->pitch + fit.x * 4;
    int split = fit.height;
    // A height of 901 splits at 450: this thread scales rows 0 to 449, the helper 450 to 900. The
    // thread is made at the first tall frame and kept for later ones.
    if (fit.height >= kRowsForHelper) {
      if (helper_ == nullptr)
        helper_ = std::make_unique<Helper>();
      split = fit.height / 2;
      helper_->Start({frame.rgba.data(), frame.width, frame.height, pixels, surface->pitch,
                      fit.width, fit.height, layout, split, fit.height});
    }
    scale_.Scale(frame.rgba.data(), frame.width, frame.height, pixels, surface->pitch, fit.width,
                 fit.height, layout, 0, split);
    // The helper must finish before the surface is unlocked and shown, and before the caller gets
    // its frame back.
    if (split < fit.height)
      helper_->Wait();
    if (SDL_MUSTLOCK(surface))
      sdl.UnlockSurface(surface);
    sdl.UpdateWindowSurface(window_);
    return;
  }
  // Other pixel formats: SDL converts, then scales.
  const uint32_t pixelFormat = format.format;
  // The staging surface is kept while the frame's size and the window's format stay the same. If
  // creating it fails it stays null, and the next Present tries again.
  if (staging_ == nullptr || staging_->w != frame.width || staging_->h != frame.height ||
      staging_->format->format != pixelFormat) {
    if (staging_ != nullptr)
      sdl.FreeSurface(staging_);
    staging_ = sdl.CreateRGBSurfaceWithFormat(0, frame.width, frame.height, 32, pixelFormat);
    if (staging_ == nullptr)
      return;
    // Without this the blit could blend by the frame's alpha with what the surface held before,
    // instead of replacing it.
    sdl.SetSurfaceBlendMode(staging_, SDL_BLENDMODE_NONE);
  }
  sdl.ConvertPixels(frame.width, frame.height, SDL_PIXELFORMAT_RGBA32, frame.rgba.data(),
                    frame.width * 4, pixelFormat, staging_->pixels, staging_->pitch);
  // Equal sizes need a plain copy. Otherwise the linear stretch is tried first, and the general
  // scaled blit takes over when it reports failure.
  if (fit.width == frame.width && fit.height == frame.height)
    sdl.UpperBlit(staging_, nullptr, surface, &target);
  else if (sdl.SoftStretchLinear(staging_, nullptr, surface, &target) != 0)
    sdl.UpperBlitScaled(staging_, nullptr, surface, &target);
  sdl.UpdateWindowSurface(window_);
}

// Reads back the whole surface, bars included, at the surface's size rather than the frame's;
// empty when there is no surface.
Texture SdlWindow::ReadPresented() const {
  SDL_Surface* surface = sdl.GetWindowSurface(window_);
  if (surface == nullptr)
    return {};
  Texture out(surface->w, surface->h);
  if (SDL_MUSTLOCK(surface))
    sdl.LockSurface(surface);
  sdl.ConvertPixels(surface->w, surface->h, surface->format->format, surface->pixels,
                    surface->pitch, SDL_PIXELFORMAT_RGBA32, out.rgba.data(), surface->w * 4);
  if (SDL_MUSTLOCK(surface))
    sdl.UnlockSurface(surface);
  return out;
}

}  // namespace Engine
