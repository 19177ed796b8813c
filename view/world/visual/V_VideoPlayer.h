#pragma once
// V_VideoPlayer: plays a video clip loaded by name from "Video/Clips/{0}"
// on its playback component (a scene setting) and tells when playback
// starts and when the clip has played to its end.
//
// Play of the clip already loaded does nothing; another name first clears
// the loaded one. At the clip's end the clip is cleared and
// CompletePlayEvent raised; Stop stops and clears without an event.
// A name with no clip still raises StartPlayEvent, then, with a warning
// logged, CompletePlayEvent at once: whoever waits for the end of a video
// must never wait for ever. Main thread only.
#include <memory>
#include <string>

#include "core/components/GameBehaviour.h"
#include "core/events/WeakEvent.h"
#include "core/events/WeakRef.h"
#include "engine/animation/VideoPlayer.h"
#include "engine/scene/Ref.h"

class V_VideoPlayer : public CoreGame::GameBehaviour {
 public:
  static constexpr const char* cVideoClipsPath = "Video/Clips/{0}";

  ~V_VideoPlayer() override;

  Engine::Ref<Engine::VideoPlayer> player;

  void Play(const std::string& clipName);
  void Stop();
  bool IsPlaying() const;
  CoreGame::IWeakEventArgs0& StartPlayEvent() { return startPlayEvent; }
  CoreGame::IWeakEventArgs0& CompletePlayEvent() { return completePlayEvent; }
  const Engine::VideoClip* CurrentClip() const { return currentClip.get(); }

  // Editor fields: player.
  void Describe(Engine::FieldVisitor& visitor) override;

 protected:
  void OnConstructed() override;
  void ClearBeforeDestroy() override;

 private:
  void Clear();
  void OnClipEnd();
  void Unsubscribe();

  CoreGame::WeakEventArgs0 startPlayEvent;
  CoreGame::WeakEventArgs0 completePlayEvent;
  std::shared_ptr<const Engine::VideoClip> currentClip;
  CoreGame::WeakRef<Engine::VideoPlayer> subscribedTo;
  int subscription = 0;
};
