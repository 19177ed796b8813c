/*
 * Looks up a clip's duration in the manifest and runs a timer against it. Play, Pause and Stop
 * only set the flag and the time; OnFrameUpdate moves the time on and, at the clip's end, settles
 * the player's state before calling the handlers.
 */
#include "engine/animation/VideoPlayer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/assets/Resources.h"
#include "engine/platform/Clock.h"
#include "engine/platform/ErrorReporter.h"

namespace Engine {

std::shared_ptr<const VideoClip> VideoClip::Load(std::string_view path) {
  Resources* resources = Resources::Current();
  if (resources == nullptr || !Resources::IsSafePath(path))
    return nullptr;
  const std::optional<std::string> text = resources->LoadText(kManifestPath);
  if (!text)
    return nullptr;
  return FromManifest(*text, path);
}

std::shared_ptr<const VideoClip> VideoClip::FromManifest(std::string_view manifest,
                                                         std::string_view path) {
  const nlohmann::json doc = nlohmann::json::parse(manifest, nullptr, false);
  // The order of the tests matters: operator[] on a const object requires the key to exist, so
  // contains comes first.
  if (doc.is_discarded() || !doc.is_object() || !doc.contains("clips") ||
      !doc["clips"].is_object()) {
    ErrorReporter::Report(
        "VideoPlayer",
        std::make_exception_ptr(std::runtime_error(std::string("Video manifest '") + kManifestPath +
                                                   "' is not a clip table")));
    return nullptr;
  }
  // The whole path is one key; its slashes are not split into levels.
  const auto entry = doc["clips"].find(std::string(path));
  if (entry == doc["clips"].end() || !entry->is_object())
    return nullptr;
  const auto duration = entry->find("duration");
  if (duration == entry->end() || !duration->is_number())
    return nullptr;
  // Read wide: a double beyond float's range must not be narrowed blindly.
  const double seconds = duration->get<double>();
  // Zero passes. 1e39 is finite as a double but above float's maximum of about 3.4e38, so it gives
  // null.
  if (!std::isfinite(seconds) || seconds < 0.0 ||
      seconds > static_cast<double>(std::numeric_limits<float>::max()))
    return nullptr;
  const auto length = static_cast<float>(seconds);
  auto clip = std::make_shared<VideoClip>();
  clip->name = std::string(path);
  clip->length = length;
  return clip;
}

VideoPlayer::VideoPlayer() {
  SetReceivesFrameUpdate(true);
}

VideoPlayer::~VideoPlayer() = default;

// Leaves the time alone: it is 0 after Stop or a finished clip, and the paused position after
// Pause.
void VideoPlayer::Play() {
  if (clip == nullptr)
    return;
  playing_ = true;
}

void VideoPlayer::Pause() {
  playing_ = false;
}

void VideoPlayer::Stop() {
  playing_ = false;
  time_ = 0.0f;
}

// Ids count up from 1 and are not reused, so an old id cannot remove a newer handler.
int VideoPlayer::AddLoopPointReached(LoopPointHandler handler) {
  const int id = nextId_++;
  handlers_.emplace_back(id, std::move(handler));
  return id;
}

void VideoPlayer::RemoveLoopPointReached(int id) {
  std::erase_if(handlers_, [id](const auto& h) { return h.first == id; });
}

void VideoPlayer::OnFrameUpdate() {
  if (!playing_ || clip == nullptr)
    return;
  time_ += Time::DeltaTime();
  if (time_ < clip->length)
    return;
  // Done before the handlers run, so they see time 0 and may call Play or Stop without being
  // overridden. The overshoot is dropped: at length 4.5, a step from 4.49 to 4.51 restarts at 0,
  // not 0.01.
  if (isLooping) {
    time_ = 0.0f;
  } else {
    playing_ = false;
    time_ = 0.0f;
  }
  // A copy: a handler may add or remove handlers, or clear the clip.
  const std::vector<std::pair<int, LoopPointHandler>> handlers = handlers_;
  // Held by shared_ptr so the flag can still be read if a handler destroys this player; it is
  // tested before each use of handlers_.
  const std::shared_ptr<const LifeState> life = GetLifeToken().State();
  for (const auto& entry : handlers) {
    if (!life->alive)
      return;
    const int id = entry.first;
    // Looks in the live list, so a handler removed by an earlier one in this round is skipped. One
    // added now is not in the copy and waits for the next clip end.
    const bool removed = std::none_of(handlers_.begin(), handlers_.end(),
                                      [id](const auto& x) { return x.first == id; });
    if (removed)
      continue;
    ErrorReporter::Guard("VideoPlayer", [&] { entry.second(*this); });
  }
}

}  // namespace Engine
