#pragma once
// WatchRecorder: pictures of a running client for a person to look at.
//
// Every `every`-th frame (frames 1, 2, ... as ClientApp counts them; every
// K-th is frame K, 2K, ...) is written as "frame_NNNNNN.png" into `folder`,
// which is created when missing; nothing is written anywhere else, and file
// names come from frame numbers only. The picture is the client's drawing
// (ClientDrawing: the world through the camera rig's main camera, its
// labels, the UI over them), the same bytes a window shows: when the
// drawing already draws every frame (a window), the recorder writes what it
// drew; otherwise it has the runtime draw into it for that frame only, and
// other frames draw nothing. `width` x `height` (both > 0) sets the
// screen's size for the run; 0 keeps the client's screen.
//
// Made over a bare runtime (tests), it keeps a drawing of its own.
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

namespace Engine {
class Runtime;
}  // namespace Engine

namespace CoreGame::App {

struct WatchOptions {
  int every = 1;
  int width = 0, height = 0;
  std::filesystem::path folder;
};

class ClientDrawing;

class WatchRecorder final : public IClientFrameHooks {
 public:
  static constexpr size_t kSheetFrames = 36;
  static constexpr int kSheetWidth = 2400;

  WatchRecorder(ClientApp& client, WatchOptions options, std::ostream& out);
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

 private:
  WatchRecorder(ClientDrawing* drawing,
                Engine::Runtime& runtime,
                WatchOptions options,
                std::ostream& out);

  std::unique_ptr<ClientDrawing> ownDrawing_;
  ClientDrawing& drawing_;
  WatchOptions options_;
  std::ostream& out_;
  std::vector<std::filesystem::path> written_;
  bool capturing_ = false;   // a frame to write is being drawn
  bool switchedOn_ = false;  // and the recorder turned the drawing on for it
};

}  // namespace CoreGame::App
