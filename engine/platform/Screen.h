#pragma once
// Screen: the pixel size of the output surface. Cameras without a target
// size of their own project onto it. Headless runs keep the default (a
// portrait phone, 1080 x 1920) unless a test or the window sets it.
// The safe area is the part of the screen clear of cut-outs and rounded
// corners, in pixels from the bottom-left; it follows the screen size
// until a device (or a test) sets one.
// Each Runtime keeps its own screen, starting from the defaults, and these
// read and write the current runtime's; outside every runtime one screen of
// the process holds. So one run's size never reaches the next.
// Main thread only.
namespace Engine {

struct ScreenArea {
  float x = 0, y = 0, width = 0, height = 0;
  bool operator==(const ScreenArea&) const = default;
};

struct ScreenState {
  int width = 1080;
  int height = 1920;
  ScreenArea safeArea{};
  bool hasSafeArea = false;
};

class Screen {
 public:
  static int Width() { return State().width; }
  static int Height() { return State().height; }
  static void SetSize(int width, int height) {
    ScreenState& s = State();
    s.width = width > 0 ? width : 1;
    s.height = height > 0 ? height : 1;
  }
  static ScreenArea SafeArea() {
    const ScreenState& s = State();
    return s.hasSafeArea
               ? s.safeArea
               : ScreenArea{0.0f, 0.0f, static_cast<float>(s.width), static_cast<float>(s.height)};
  }
  static void SetSafeArea(ScreenArea area) {
    ScreenState& s = State();
    s.safeArea = area;
    s.hasSafeArea = true;
  }
  static void ResetSafeArea() { State().hasSafeArea = false; }

 private:
  // The current runtime's screen, or the process's (defined with the
  // runtime, which knows which one is current).
  static ScreenState& State();
};

}  // namespace Engine
