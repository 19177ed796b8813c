#pragma once
// SubtitlesTrackPlayer: the one subtitle line of the video screen, walked
// over a track of "view_data_subtitles" frame by frame.
//
// - Start copies the track (playback started; clock 0, first subtitle next).
// - Tick runs one frame in which the video plays: the clock advances by the
//   frame time, the shown line loses the frame time (emptied at 0 or below),
//   then every subtitle from the next index on whose Time is not later than
//   the clock is due. A due subtitle with remaining time Lifetime - (clock -
//   Time) above 0 replaces the line, with that remaining time; the index
//   moves past every due subtitle, shown or not, and the walk stops at the
//   first subtitle not yet due (list order, not Time order).
//   The line decays before the walk so a subtitle that just appeared is not
//   charged the frame twice.
// - Clear drops the track and the line (playback completed, screen hidden).
// Single precision throughout. Main thread only.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "client_visualEffect_data/view_data_subtitles.pb.h"

namespace ViewRules {

class SubtitlesTrackPlayer {
 public:
  void Start(const client_visualEffect_data::ViewData_VideoSubtitlesTrack& track);
  void Tick(float frameTime);
  void Clear();

  // True while subtitles remain to be walked.
  bool IsPlaying() const { return nextIndex_ < subtitles_.size(); }
  // Text id of the subtitle on the line; empty when the line is empty.
  const std::string& LineTextName() const { return lineTextName_; }
  float LineRemainingTime() const { return lineRemaining_; }
  float Clock() const { return clock_; }

 private:
  std::vector<client_visualEffect_data::ViewData_Subtitle> subtitles_;
  std::size_t nextIndex_ = 0;
  float clock_ = 0.0f;
  std::string lineTextName_;
  float lineRemaining_ = 0.0f;
};

// The track a play-video request names: nullptr for an empty subtitles id
// (the clip plays without subtitles); an id the payload lacks is the
// lookup's NullReferenceException.
const client_visualEffect_data::ViewData_VideoSubtitlesTrack* FindSubtitlesTrack(
    const client_visualEffect_data::ViewData_VideoSubtitlesCollection& collection,
    std::string_view subtitlesId);

}  // namespace ViewRules
