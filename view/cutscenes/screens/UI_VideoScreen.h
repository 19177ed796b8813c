#pragma once
// UI_VideoScreen: the content of the video screen (screen type Video). Play
// stores the clip, the subtitles id and auto-hide, looks the subtitle track
// up (a missing id throws before the clip starts) and plays the clip now
// when the content is ready, else opens the screen and plays once ready.
//
// - The player's start makes the image opaque and starts the subtitle clock
//   (ViewRules::SubtitlesTrackPlayer); each frame while the clip plays the
//   clock ticks and the label shows the line it holds, or nothing.
// - The player's end makes the image transparent, clears the subtitles,
//   goes back to the previous screen with auto-hide, then raises
//   OnCompletePlay.
// - Hiding stops the player. A clip still playing then counts as ended
//   (OnCompletePlay is raised), so a caller waiting for the end goes on.
// - A clip name that is not a safe resource path is refused: logged, the
//   clip counts as ended at once.
// Main thread only.
#include <optional>
#include <string>

#include "core/events/WeakCallbacksStorage.h"
#include "core/events/WeakEvent.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "view/cutscenes/subtitles/SubtitlesTrackPlayer.h"
#include "view/ui/framework/UI_Widget_Content.h"
#include "view/world/visual/V_VideoPlayer.h"

namespace CoreGame {

class UI_VideoScreen final : public UI_Widget_Content {
 public:
  ~UI_VideoScreen() override;
  void Describe(Engine::FieldVisitor& visitor) override;

  void Play(const std::string& clipName, const std::string& subtitlesId, bool autoHide);

  const std::string& ClipName() const { return clipName; }
  const std::string& SubtitlesId() const { return subtitlesId; }
  bool IsAutoHide() const { return isAutoHide; }
  const client_visualEffect_data::ViewData_VideoSubtitlesTrack* SubtitlesViewData() const {
    return subtitlesViewData;
  }
  IWeakEventArgs0& OnCompletePlay() { return onCompletePlay; }
  bool IsPlaying() const { return playing; }

  // ---- editor settings ----
  Engine::Ref<V_VideoPlayer> player;
  Engine::Ref<Engine::RawImage> videoImage;
  Engine::Ref<Engine::TextLabel> subtitles;

 protected:
  void InitialPrepare() override;
  void OnUpdate() override;
  void OnCompleteHiding() override;

 private:
  void StartClip();
  void OnStartPlay();
  void OnEndPlay();
  void ClearSubtitles();
  void SetImageVisible(bool opaque);
  void ShowLine();

  std::string clipName;
  std::string subtitlesId;
  bool isAutoHide = false;
  bool playing = false;
  const client_visualEffect_data::ViewData_VideoSubtitlesTrack* subtitlesViewData = nullptr;
  ViewRules::SubtitlesTrackPlayer subtitleTrack;
  std::string shownLine;
  WeakEventArgs0 onCompletePlay;
  WeakCallbacksStorage playerCallbacks;
  WeakCallbacksStorage readyWait;
};

}  // namespace CoreGame
