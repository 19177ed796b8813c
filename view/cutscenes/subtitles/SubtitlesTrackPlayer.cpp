/*
 * Steps through a copied subtitle track by frame time, keeping the text name of the line due now
 * until its lifetime runs out, and looks tracks up by id.
 */
#include "view/cutscenes/subtitles/SubtitlesTrackPlayer.h"

#include "core/Exceptions.h"

namespace ViewRules {

void SubtitlesTrackPlayer::Start(
    const client_visualEffect_data::ViewData_VideoSubtitlesTrack& track) {
  subtitles_.assign(track.subtitles().begin(), track.subtitles().end());
  nextIndex_ = 0;
  clock_ = 0.0f;
  lineTextName_.clear();
  lineRemaining_ = 0.0f;
}

void SubtitlesTrackPlayer::Tick(float frameTime) {
  clock_ += frameTime;
  if (lineRemaining_ > 0.0f) {
    lineRemaining_ -= frameTime;
    if (lineRemaining_ <= 0.0f) {
      lineRemaining_ = 0.0f;
      lineTextName_.clear();
    }
  }
  // Stops at the first subtitle still ahead of the clock, so the list must be in time order.
  while (nextIndex_ < subtitles_.size()) {
    const auto& subtitle = subtitles_[nextIndex_];
    if (subtitle.time() > clock_)
      break;
    // A line picked up late keeps only the rest of its lifetime: time 2, lifetime 3 and clock 2.5
    // leave 2.5, while at clock 6 the result is -1 and the line is skipped.
    const float remaining = subtitle.lifetime() - (clock_ - subtitle.time());
    if (remaining > 0.0f) {
      lineTextName_ = subtitle.textname();
      lineRemaining_ = remaining;
    }
    ++nextIndex_;
  }
}

void SubtitlesTrackPlayer::Clear() {
  subtitles_.clear();
  nextIndex_ = 0;
  clock_ = 0.0f;
  lineTextName_.clear();
  lineRemaining_ = 0.0f;
}

const client_visualEffect_data::ViewData_VideoSubtitlesTrack* FindSubtitlesTrack(
    const client_visualEffect_data::ViewData_VideoSubtitlesCollection& collection,
    std::string_view subtitlesId) {
  if (subtitlesId.empty())
    return nullptr;
  auto it = collection.subtitlescollection().find(std::string(subtitlesId));
  if (it == collection.subtitlescollection().end()) {
    throw CoreGame::NullReferenceException("Element with " + std::string(subtitlesId) +
                                           " not found.");
  }
  // Points into the collection's own map, so the result is valid only while that entry lives.
  return &it->second;
}

}  // namespace ViewRules
