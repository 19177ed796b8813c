#pragma once
// WatchRecorder: pictures of a running client for a person to look at.
//
// Every `every`-th frame (frames 1, 2, ... as ClientApp counts them; every
// K-th is frame K, 2K, ...) is drawn by the engine's software renderer (the
// world through the main camera, its labels, then the UI) and written as
// "frame_NNNNNN.png" into `folder`, which is created when missing; nothing
// is written anywhere else, and file names come from frame numbers only.
// Other frames draw as they did (through the renderer set before, if any).
// `width` x `height` (both > 0) sets the
// screen's size for the run; 0 keeps the client's screen.
//
// The world is seen through the camera rig's main camera when the scene has
// a rig with one, else through the first active camera of the scenes; a
// scene without any camera is looked at by an overview camera of our own
// (orthographic, from above at a slant, framing everything drawn, or the
// scene's objects when nothing is) created in the active scene.
// Labels are drawn with the font the content ships, when it opens.
//
// WriteContactSheet puts up to kSheetFrames of the frames written, evenly
// spread over the run, side by side into one "contact_sheet.png" in the
// same folder. Main thread only.
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <vector>

#include "app/client/ClientApp.h"
#include "core/events/WeakRef.h"

namespace Engine {
class Camera;
class FreeTypeTextEngine;
class IRenderer;
class ITextEngine;
class Runtime;
class SoftwareRenderer;
}  // namespace Engine

namespace CoreGame::App {

struct WatchOptions {
  int every = 1;
  int width = 0, height = 0;
  std::filesystem::path folder;
};

class WatchRecorder final : public IClientFrameHooks {
 public:
  static constexpr size_t kSheetFrames = 36;
  static constexpr int kSheetWidth = 2400;

  WatchRecorder(Engine::Runtime& runtime, WatchOptions options, std::ostream& out);
  ~WatchRecorder() override;
  WatchRecorder(const WatchRecorder&) = delete;
  WatchRecorder& operator=(const WatchRecorder&) = delete;

  void BeforeFrame(int64_t frame) override;
  void AfterFrame(int64_t frame) override;

  // False (with a line on the output) when no frame was written or the
  // sheet could not be.
  bool WriteContactSheet();
  const std::vector<std::filesystem::path>& Written() const { return written_; }
  // The camera the last picture was drawn through.
  Engine::Camera* LastCamera() const { return lastCamera_.Target(); }

 private:
  Engine::Camera* ChooseCamera();
  void FrameOverview(Engine::Camera& camera);

  Engine::Runtime& runtime_;
  WatchOptions options_;
  std::ostream& out_;
  std::unique_ptr<Engine::SoftwareRenderer> renderer_;
  Engine::IRenderer* previous_ = nullptr;  // whoever drew before (a window), back after ours
  std::unique_ptr<Engine::FreeTypeTextEngine> font_;
  Engine::ITextEngine* previousText_ = nullptr;
  WeakRef<Engine::Camera> overview_;
  WeakRef<Engine::Camera> lastCamera_;
  std::vector<std::filesystem::path> written_;
  bool capturing_ = false;
};

}  // namespace CoreGame::App
