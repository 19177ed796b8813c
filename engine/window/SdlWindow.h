#pragma once
// SdlWindow: the desktop window, through SDL2's video subsystem.
//
// Open makes a resizable window sized to fit the desktop (frames of the
// given size, scaled down so they fit in nine tenths of the usable screen,
// never up), or fails with SDL's message (no display, no video driver).
// SDL itself is opened at the first Open, not linked, so a process that
// never opens a window maps none of it; if it cannot be loaded, Open fails
// with the loader's reason.
// SDL_VIDEODRIVER picks the driver as SDL reads it ("dummy" or "offscreen"
// draws into memory only: CI runs the same window that way). A memory-only
// driver SDL falls back to by itself (no display) is no window: Open fails
// saying so, unless SDL_VIDEODRIVER named it.
//
// Events, in the order SDL reports them:
//   mouse      pointer 0, at the centre of the window pixel under it
//              (in frame pixels): the first button pressed makes Down (button 0
//              left, 1 right, 2 middle) and its release Up; other buttons
//              while one is held are ignored; motion is Move; the wheel is
//              Scroll at the mouse's position (y up is away from the person).
//              Mouse events SDL makes up from touches are dropped, the
//              touches come themselves.
//   touch      each finger a pointer of its own, ids from 1 (the lowest
//              free one when it goes down): Down, Move, Up.
//   keys       Escape (and the back key) as Escape, Return (and keypad
//              Enter), Backspace, Tab, Space and the arrows; held keys'
//              repeats are dropped except Backspace's; typed text as text.
//   close      the window's close button or the system's quit: PollEvents
//              returns false from then on.
// Present scales the frame with its aspect kept (black bars) straight into
// the window's pixels, converted to their format in the same pass
// (FrameScale; SDL's conversion and scaling for a window whose pixels are
// not 32 bits); buffers are kept while the sizes stay, so steady frames
// allocate nothing; a large window's rows are scaled in two halves at once,
// the lower on a second thread (the same bytes). On X11 the window's pixels reach the server as a
// shared-memory image, not through OpenGL (SdlWindow.cpp says why). One SdlWindow at a
// time per process; main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/window/FrameFit.h"
#include "engine/window/FrameScale.h"
#include "engine/window/IWindow.h"

struct SDL_Window;
struct SDL_Surface;
union SDL_Event;

namespace Engine {

class SdlWindow final : public IWindow {
 public:
  struct Options {
    std::string title = "Restaurant";
    int frameWidth = 1080;
    int frameHeight = 1920;
    // The window's size in points; 0: fit the desktop.
    int windowWidth = 0;
    int windowHeight = 0;
  };

  static std::unique_ptr<SdlWindow> Open(const Options& options, std::string& error);
  // Only Open makes one (the key is private).
  struct OpenKey {
   private:
    friend class SdlWindow;
    OpenKey() = default;
  };
  SdlWindow(OpenKey, const Options& options);
  ~SdlWindow() override;
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  bool PollEvents(Input& input) override;
  void Present(const Texture& frame) override;
  bool IsClosed() const override { return closed_; }

  // The window's pixels as the last Present left them, RGBA (tests, CI).
  Texture ReadPresented() const;
  // The window's id (SDL's), for events a test pushes.
  uint32_t WindowId() const;
  glm::ivec2 WindowSize() const;

 private:
  void Dispatch(const SDL_Event& event, Input& input);
  int TouchPointer(int64_t fingerId, bool down);
  glm::vec2 ToScreen(float windowX, float windowY) const;

  Options options_;
  SDL_Window* window_ = nullptr;
  FrameScale scale_;  // the frame into the window's pixels
  // Scales the lower half of a large window's rows on a second thread
  // while Present scales the upper half.
  class Helper;
  std::unique_ptr<Helper> helper_;
  SDL_Surface* staging_ = nullptr;  // the frame in the window's pixel format (not 32 bits)
  int mouseButton_ = -1;            // the button that holds pointer 0 down
  glm::vec2 mouse_{0.0f};
  int frameWidth_, frameHeight_;  // of the last frame shown (input maps onto it)
  std::vector<int64_t> fingers_;  // slot i holds pointer i + 1; -1: free
  bool closed_ = false;
};

}  // namespace Engine
