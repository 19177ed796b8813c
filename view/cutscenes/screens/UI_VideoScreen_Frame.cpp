/*
 * Holds a video request until the screen's content exists, then passes it on once and relays the
 * content's end event to the frame's own listeners.
 */
#include "view/cutscenes/screens/UI_VideoScreen_Frame.h"

namespace CoreGame {

UI_VideoScreen_Frame::~UI_VideoScreen_Frame() {
  MarkDestroyed();
}

void UI_VideoScreen_Frame::Play(const std::string& clipName,
                                const std::string& subtitlesId,
                                bool autoHide) {
  ClipName = clipName;
  SubtitlesId = subtitlesId;
  AutoHide = autoHide;
  pending = true;
  StartContent();
}

void UI_VideoScreen_Frame::StartContent() {
  UI_VideoScreen* shown = Content().Value();
  if (shown == nullptr || !pending)
    return;
  pending = false;
  // The relay is set up before Play because a refused clip ends inside that call; clearing first
  // keeps one end from being relayed twice.
  contentCallbacks.Clear();
  shown->OnCompletePlay().AddListener(contentCallbacks, [this] { onCompletePlay.Invoke(); });
  shown->Play(ClipName, SubtitlesId, AutoHide);
}

void UI_VideoScreen_Frame::OnSpecificContentLoaded(UI_VideoScreen* loaded) {
  UI_Screen_Specific<UI_VideoScreen>::OnSpecificContentLoaded(loaded);
  StartContent();
}

}  // namespace CoreGame
