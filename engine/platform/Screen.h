#pragma once
// Screen: the pixel size of the output surface. Cameras without a target
// size of their own project onto it. Headless runs keep the default (a
// portrait phone, 1080 x 1920) unless a test or the window sets it.
// The safe area is the part of the screen clear of cut-outs and rounded
// corners, in pixels from the bottom-left; it follows the screen size
// until a device (or a test) sets one.
// Main thread only.
namespace Engine {

struct ScreenArea {
  float x = 0, y = 0, width = 0, height = 0;
  bool operator==(const ScreenArea&) const = default;
};

class Screen {
 public:
  static int Width() { return width_; }
  static int Height() { return height_; }
  static void SetSize(int width, int height) {
    width_ = width > 0 ? width : 1;
    height_ = height > 0 ? height : 1;
  }
  static ScreenArea SafeArea() {
    return hasSafeArea_
               ? safeArea_
               : ScreenArea{0.0f, 0.0f, static_cast<float>(width_), static_cast<float>(height_)};
  }
  static void SetSafeArea(ScreenArea area) {
    safeArea_ = area;
    hasSafeArea_ = true;
  }
  static void ResetSafeArea() { hasSafeArea_ = false; }

 private:
  static inline int width_ = 1080;
  static inline int height_ = 1920;
  static inline ScreenArea safeArea_{};
  static inline bool hasSafeArea_ = false;
};

}  // namespace Engine
