/*
 * Couples one loaded clip to the playback component and turns the component's loop point callback
 * into the completion event. OnConstructed subscribes, OnClipEnd clears the clip and reports, and
 * both ClearBeforeDestroy and the destructor unsubscribe. A non-null currentClip marks a clip as
 * loaded, so the paths that end playback reset it.
 */
#include "view/world/visual/V_VideoPlayer.h"

#include "core/logging/LogManager.h"
#include "engine/assets/Resources.h"
#include "engine/scene/FieldVisitor.h"

namespace {

CoreGame::ILog& VideoPlayerLog() {
  static const auto log = CoreGame::LogManager::GetLogger("V_VideoPlayer");
  return *log;
}

std::string ClipPath(const std::string& clipName) {
  std::string path = V_VideoPlayer::cVideoClipsPath;
  return path.replace(path.find("{0}"), 3, clipName);
}

}  // namespace

V_VideoPlayer::~V_VideoPlayer() {
  Unsubscribe();
}

void V_VideoPlayer::Describe(Engine::FieldVisitor& visitor) {
  GameBehaviour::Describe(visitor);
  visitor.Field("player", player);
}

void V_VideoPlayer::OnConstructed() {
  GameBehaviour::OnConstructed();
  Engine::VideoPlayer* p = player.Get();
  // Already subscribed to this very component: a second listener would report each clip end twice.
  if (p == nullptr || subscribedTo.Target() == p)
    return;
  Unsubscribe();
  // The listener holds this behaviour weakly, so a call that comes after it has gone does nothing.
  CoreGame::WeakRef<V_VideoPlayer> self(this);
  subscription = p->AddLoopPointReached([self](Engine::VideoPlayer&) {
    if (V_VideoPlayer* owner = self.Target())
      owner->OnClipEnd();
  });
  subscribedTo = p;
}

void V_VideoPlayer::ClearBeforeDestroy() {
  Unsubscribe();
  GameBehaviour::ClearBeforeDestroy();
}

void V_VideoPlayer::Unsubscribe() {
  // Removed from the component that gave the subscription id, not from the current player setting,
  // which may name another one by now.
  if (Engine::VideoPlayer* p = subscribedTo.Target())
    p->RemoveLoopPointReached(subscription);
  subscribedTo.Reset();
  subscription = 0;
}

void V_VideoPlayer::Play(const std::string& clipName) {
  // The name comes from content and cutscenes: one that leaves the clips'
  // folder plays nothing, and its end is reported so a waiting caller goes on.
  if (!Engine::Resources::IsSafePath(ClipPath(clipName))) {
    VideoPlayerLog().Error("Video clip name '" + clipName +
                           "' is refused, its end is reported at once.");
    Stop();
    completePlayEvent.Invoke();
    return;
  }
  if (currentClip != nullptr) {
    // A clip that was not found left currentClip null, so asking for it again does not stop here
    // but retries the load and raises both events again.
    if (currentClip->name == ClipPath(clipName))
      return;
    Clear();
  }
  const std::string path = ClipPath(clipName);
  currentClip = Engine::VideoClip::Load(path);
  Engine::VideoPlayer* p = player.Get();
  if (p != nullptr) {
    p->clip = currentClip;
    p->Play();
  }
  startPlayEvent.Invoke();
  if (currentClip == nullptr) {
    VideoPlayerLog().Warn("Video clip " + path + " is not found, its end is reported at once.");
    completePlayEvent.Invoke();
  }
}

void V_VideoPlayer::Stop() {
  if (Engine::VideoPlayer* p = player.Get())
    p->Stop();
  Clear();
}

bool V_VideoPlayer::IsPlaying() const {
  const Engine::VideoPlayer* p = player.Get();
  return p != nullptr && p->IsPlaying();
}

void V_VideoPlayer::Clear() {
  if (Engine::VideoPlayer* p = player.Get())
    p->clip.reset();
  currentClip.reset();
}

void V_VideoPlayer::OnClipEnd() {
  // Cleared before the event, so a listener may call Play with the same name and have it start
  // again.
  Clear();
  completePlayEvent.Invoke();
}
