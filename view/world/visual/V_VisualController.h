#pragma once
// V_VisualController: plays the clips of its object's legacy clip player by
// name and keeps an idle clip it returns to whenever a played clip ends.
//
// Play_Impl: the current clip again does nothing (also once it has ended);
// a new clip starts at once when asked to ignore the current one, when
// nothing plays, or when the current clip loops or holds; behind a one-shot
// clip it is queued. Either way the pose is sampled at once. Each late
// update, when this controller plays but the player plays nothing any more,
// it goes back to the idle clip (or stops when there is none); an idle clip
// that was itself the one-shot that ended is therefore not restarted.
//
// Only a clip player on the object itself is used, never one of a child;
// it is looked up when constructed and again whenever it is missing. Clip
// events calling "OnAnmationEvent" raise AnimEvent. Main thread only.
#include <string>

#include "core/components/GameBehaviour.h"
#include "core/events/WeakEvent.h"
#include "core/events/WeakRef.h"
#include "view/world/environment/IV_VisualController.h"

namespace Engine {
class Animation;
}

class V_VisualController : public CoreGame::GameBehaviour, public IV_VisualController {
 public:
  V_VisualController();

  void Play(const std::string& animationName, bool ignoreCurrent) override;
  void Play();
  void Stop();
  void SetIdleAnim(const std::string& animationName) override;
  bool HasPlayer() override { return AnimPlayer() != nullptr; }
  void SetAnimationLength(const std::string& animationName,
                          float length,
                          bool restartIfPlaying) override;
  void RestartCurrent();
  float GetAnimLength(const std::string& animationName);
  void OnAnmationEvent(const std::string& eventId);

  Engine::Animation* AnimPlayer();
  CoreGame::IWeakEventArgs1<std::string>& AnimEvent() override { return animationEvent; }
  CoreGame::IWeakEventArgs0& CompletePlayingEvent() override { return completePlayingEvent; }
  const std::string& CurrentAnimation() const { return currentAnimation; }
  const std::string& IdleAnimation() const { return idleAnimation; }
  bool IsPlaying() const { return isPlaying; }

 protected:
  void OnConstructed() override;
  void OnLateUpdate() override;

 private:
  void Play_Impl(const std::string& animationName, bool ignoreCurrent);
  // The player, which the length operations require (NullReference).
  Engine::Animation& RequirePlayer();

  CoreGame::WeakRef<Engine::Animation> animPlayer;
  CoreGame::WeakEventArgs1<std::string> animationEvent;
  CoreGame::WeakEventArgs0 completePlayingEvent;
  std::string currentAnimation;  // empty: none
  std::string idleAnimation;     // empty: none
  bool isPlaying = false;
};
