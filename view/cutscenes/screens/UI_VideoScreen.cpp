/*
 * Plays one video clip with timed subtitles and reports its end. Play stores the request, and
 * StartClip hands it to the player at once or when the content turns ready; after that the
 * player's start and complete events drive the state. Between them OnUpdate advances the subtitle
 * track and ShowLine passes its current line to the label. The playing flag tells OnCompleteHiding
 * whether an end is still owed to listeners.
 */
#include "view/cutscenes/screens/UI_VideoScreen.h"

#include "core/logging/LogManager.h"
#include "engine/assets/Resources.h"
#include "engine/platform/Clock.h"
#include "engine/scene/FieldVisitor.h"
#include "shell/config/ClientConfigsAccessor.h"
#include "shell/localization/LocalizationManager.h"
#include "view/world/ui/IUI_Manager.h"

namespace CoreGame {

namespace {

ILog& VideoScreenLog() {
  static const auto log = LogManager::GetLogger("UI_VideoScreen");
  return *log;
}

}  // namespace

UI_VideoScreen::~UI_VideoScreen() {
  MarkDestroyed();
}

void UI_VideoScreen::Describe(Engine::FieldVisitor& visitor) {
  UI_Widget_Content::Describe(visitor);
  visitor.Field("player", player);
  visitor.Field("videoImage", videoImage);
  visitor.Field("subtitles", subtitles);
}

void UI_VideoScreen::InitialPrepare() {
  UI_Widget_Content::InitialPrepare();
  SetImageVisible(false);
  playerCallbacks.Clear();
  if (V_VideoPlayer* video = player.Get()) {
    video->StartPlayEvent().AddListener(playerCallbacks, [this] { OnStartPlay(); });
    video->CompletePlayEvent().AddListener(playerCallbacks, [this] { OnEndPlay(); });
  }
}

void UI_VideoScreen::Play(const std::string& clip, const std::string& subtitlesKey, bool autoHide) {
  // Must come before the lookup: it nulls the track pointer, so an empty key leaves this clip
  // without the previous clip's subtitles.
  ClearSubtitles();
  clipName = clip;
  subtitlesId = subtitlesKey;
  isAutoHide = autoHide;
  if (!subtitlesId.empty())
    subtitlesViewData =
        &CoreGameImpl::ClientConfigsAccessor::Instance()->SubtitlesCollections().Find(subtitlesId);
  // Without this, two calls made before the content is ready would leave two waits, and both would
  // start the clip stored last.
  readyWait.Clear();
  if (IsReady().Value()) {
    StartClip();
    return;
  }
  if (IUI_Manager* ui = IUI_Manager::Instance())
    ui->ShowScreen(eScreenType::Video);
  IsReady().InstantChangeEvent().AddListener(readyWait, [this](IFlag* ready) {
    if (!ready->Value())
      return;
    readyWait.Clear();
    StartClip();
  });
}

void UI_VideoScreen::StartClip() {
  if (!Engine::Resources::IsSafePath(clipName)) {
    VideoScreenLog().Error("The video clip '" + clipName +
                           "' is not a safe resource path; it is not played.");
    OnEndPlay();
    return;
  }
  if (V_VideoPlayer* video = player.Get())
    video->Play(clipName);
}

void UI_VideoScreen::OnStartPlay() {
  playing = true;
  SetImageVisible(true);
  // The track starts on the player's event rather than in Play, so time spent before playback
  // begins does not shift the subtitles.
  if (subtitlesViewData != nullptr)
    subtitleTrack.Start(*subtitlesViewData);
}

void UI_VideoScreen::OnUpdate() {
  UI_Widget_Content::OnUpdate();
  V_VideoPlayer* video = player.Get();
  if (!playing || video == nullptr || !video->IsPlaying())
    return;
  if (subtitlesViewData != nullptr)
    subtitleTrack.Tick(Engine::Time::DeltaTime());
  ShowLine();
}

void UI_VideoScreen::ShowLine() {
  const std::string& line = subtitleTrack.LineTextName();
  // Compares text names, not translated text, so the localization lookup and the label update run
  // only when the line changes.
  if (line == shownLine)
    return;
  shownLine = line;
  if (Engine::TextLabel* label = subtitles.Get())
    label->SetText(line.empty() ? std::string() : Kelvra::Game::LocalizationManager::GetText(line));
}

void UI_VideoScreen::OnEndPlay() {
  // Reset before ShowPreviousScreen, so if hiding completes inside that call, OnCompleteHiding
  // finds no clip playing and does not raise the end a second time.
  playing = false;
  SetImageVisible(false);
  ClearSubtitles();
  if (isAutoHide)
    if (IUI_Manager* ui = IUI_Manager::Instance())
      ui->ShowPreviousScreen();
  onCompletePlay.Invoke();
}

void UI_VideoScreen::ClearSubtitles() {
  subtitleTrack.Clear();
  subtitlesViewData = nullptr;
  shownLine.clear();
  if (Engine::TextLabel* label = subtitles.Get())
    label->SetText("");
}

void UI_VideoScreen::SetImageVisible(bool opaque) {
  if (Engine::RawImage* image = videoImage.Get()) {
    // Only the alpha changes: the frame's tint is the content's, and the
    // stand-in clips bring no pictures, so a white tint would hide the
    // white subtitles.
    glm::vec4 color = image->Color();
    color.a = opaque ? 1.0f : 0.0f;
    image->SetColor(color);
  }
}

void UI_VideoScreen::OnCompleteHiding() {
  // Saved because the flag is reset before the player stops, while the end is raised last, after
  // the subtitles and image are reset and the base class has handled the hiding.
  const bool wasPlaying = playing;
  playing = false;
  if (V_VideoPlayer* video = player.Get())
    video->Stop();
  readyWait.Clear();
  ClearSubtitles();
  SetImageVisible(false);
  UI_Widget_Content::OnCompleteHiding();
  // Hidden mid-clip: the clip is over for whoever waits on its end.
  if (wasPlaying)
    onCompletePlay.Invoke();
}

}  // namespace CoreGame
