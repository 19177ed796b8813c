#pragma once
// IV_VisualController: the clip player of a placed object as the object
// kinds drive it. The animation player component implements it; a view
// finds it as a component on the node the template names (Find).
//
// - Play(name, ignoreCurrent): starts the named clip; without ignoreCurrent
//   a one-shot clip that is playing is not interrupted (the new one waits).
// - SetAnimationLength(name, length, restartIfPlaying): the clip lasts
//   `length` seconds from now on; restarted when it is the current clip and
//   restartIfPlaying is set.
// - SetIdleAnim(name): the clip to return to whenever a played clip ends
//   (empty: none); HasPlayer tells whether the node has clips to play at
//   all, which SetIdleAnim needs.
// - AnimEvent: the clips' named events ("DropObjectAnimEnd").
// - CompletePlayingEvent: playing stopped (a clip ended with no idle clip).
// Main thread only.
#include <string>

#include "core/events/IWeakEvent.h"

namespace Engine {
class SceneObject;
}

class IV_VisualController {
 public:
  virtual ~IV_VisualController() = default;
  virtual void Play(const std::string& animationName, bool ignoreCurrent) = 0;
  virtual void SetAnimationLength(const std::string& animationName,
                                  float length,
                                  bool restartIfPlaying) = 0;
  virtual void SetIdleAnim(const std::string& animationName) = 0;
  virtual bool HasPlayer() = 0;
  virtual CoreGame::IWeakEventArgs1<std::string>& AnimEvent() = 0;
  virtual CoreGame::IWeakEventArgs0& CompletePlayingEvent() = 0;

  // The player on `node`, or null (no node or no player on it).
  static IV_VisualController* Find(Engine::SceneObject* node);
  // The player on `node`, added as the registered "V_VisualController"
  // when the node has none (null when that type is not registered).
  static IV_VisualController* FindOrAdd(Engine::SceneObject& node);
};
