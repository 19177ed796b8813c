#pragma once
// Screen: the pixel size of the output surface. Cameras without a target
// size of their own project onto it. Headless runs keep the default (a
// portrait phone, 1080 x 1920) unless a test or the window sets it.
// Main thread only.
namespace Engine {

class Screen {
 public:
  static int Width() { return width_; }
  static int Height() { return height_; }
  static void SetSize(int width, int height) {
    width_ = width > 0 ? width : 1;
    height_ = height > 0 ? height : 1;
  }

 private:
  static inline int width_ = 1080;
  static inline int height_ = 1920;
};

}  // namespace Engine
