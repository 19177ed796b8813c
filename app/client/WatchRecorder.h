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
// other frames draw nothing. The frame is drawn at the client's screen
// size, which watching never changes (nor anything else the game sees: a
// watched run plays as an unwatched one); `width` x `height` (both > 0) is
// the size of the files, the whole screen scaled into it with its shape
// kept (black bars where the shapes differ); 0 keeps the screen's size.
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
#include "engine/render/Texture.h"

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
  // `drawn` at the size asked for (itself when it has that size already).
  const Engine::Texture& Picture(const Engine::Texture& drawn);

  WatchRecorder(ClientDrawing* drawing,
                Engine::Runtime& runtime,
                WatchOptions options,
                std::ostream& out);

  std::unique_ptr<ClientDrawing> ownDrawing_;
  ClientDrawing& drawing_;
  WatchOptions options_;
  std::ostream& out_;
  std::vector<std::filesystem::path> written_;
  Engine::Texture picture_;  // the last frame scaled, kept for the next
  bool capturing_ = false;   // a frame to write is being drawn
  bool switchedOn_ = false;  // and the recorder turned the drawing on for it
};

}  // namespace CoreGame::App
