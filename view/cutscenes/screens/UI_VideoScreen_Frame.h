#pragma once
// UI_VideoScreen_Frame: the frame of the video screen. Play keeps the clip,
// the subtitles id and auto-hide and starts the content now when it is
// loaded, else when it loads; the content's end is raised again as the
// frame's OnCompletePlay. The screen is never returned to. Main thread only.
#include <string>

#include "core/events/WeakCallbacksStorage.h"
#include "core/events/WeakEvent.h"
#include "view/cutscenes/screens/UI_VideoScreen.h"
#include "view/ui/framework/UI_Specific.h"

namespace CoreGame {

class UI_VideoScreen_Frame final : public UI_Screen_Specific<UI_VideoScreen> {
 public:
  ~UI_VideoScreen_Frame() override;

  void Play(const std::string& clipName, const std::string& subtitlesId, bool autoHide);
  IWeakEventArgs0& OnCompletePlay() { return onCompletePlay; }
  bool IsSupportReturnToThisScreen() const override { return false; }

  std::string ClipName;
  std::string SubtitlesId;
  bool AutoHide = false;

 protected:
  void OnSpecificContentLoaded(UI_VideoScreen* loaded) override;

 private:
  void StartContent();

  bool pending = false;
  WeakEventArgs0 onCompletePlay;
  WeakCallbacksStorage contentCallbacks;
};

}  // namespace CoreGame
