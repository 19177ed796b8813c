#pragma once
// The video stand-in: a clip is a name and a duration, and the player only
// keeps time. Nothing is decoded or drawn.
//
// VideoClip::Load(path) finds the clip in the content's video manifest, the
// text asset "Video/VideoManifest":
//   {"clips": {"Video/Clips/Intro": {"duration": 4.5}}}
// keyed by the clip's resource path. Null when the manifest or the entry is
// missing, or the entry's duration is not a finite number >= 0; a broken
// manifest is reported (ErrorReporter), a missing entry is the caller's to
// tell.
//
// VideoPlayer plays its `clip` (set in code): Play starts it from the
// beginning (or resumes it after Pause), and every per-frame update moves
// its time on by the scaled delta. At the clip's end the loop-point
// handlers run, in the order added; a looping player starts again from the
// beginning, any other stops. A clip of duration 0 ends at the first update.
// Play without a clip plays nothing. Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"

namespace Engine {

struct VideoClip {
  static constexpr const char* kManifestPath = "Video/VideoManifest";

  std::string name;  // its resource path
  float length = 0.0f;

  static std::shared_ptr<const VideoClip> Load(std::string_view path);
  // The entry of `path` in a manifest's text, as Load reads it.
  static std::shared_ptr<const VideoClip> FromManifest(std::string_view manifest,
                                                       std::string_view path);
};

class VideoPlayer : public Component {
 public:
  using LoopPointHandler = std::function<void(VideoPlayer&)>;

  VideoPlayer();
  ~VideoPlayer() override;

  std::shared_ptr<const VideoClip> clip;
  bool isLooping = false;

  void Play();
  void Pause();
  void Stop();
  bool IsPlaying() const { return playing_; }
  float Time() const { return time_; }

  // Returns an id for RemoveLoopPointReached.
  int AddLoopPointReached(LoopPointHandler handler);
  void RemoveLoopPointReached(int id);

 protected:
  void OnFrameUpdate() override;

 private:
  std::vector<std::pair<int, LoopPointHandler>> handlers_;
  int nextId_ = 1;
  float time_ = 0.0f;
  bool playing_ = false;
};

}  // namespace Engine
