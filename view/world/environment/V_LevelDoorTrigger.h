#pragma once
// V_LevelDoorTrigger: the level's door (a scene singleton). Anything that
// enters its trigger volume opens it; it closes openedStateDuration seconds
// (whole milliseconds, on server time) after the last entry. An entry while
// open only prolongs the countdown; leaving the volume does nothing.
//
// The swings tween doorRoot's local rotation towards the Euler angles (x,
// openMaxAngle, z) and (x, 0, z), where x and z are read from the door's
// world rotation at the start of the swing (read in the form with the
// smallest x and z turns, so an open door's yaw past 90 degrees reads as a
// yaw); each kills the running swing
// first and kills itself when done. IsDoorOpened is true from the start of
// the opening swing until the countdown ends. Main thread only.
#include <memory>

#include "core/components/SceneComponentSingleton.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenShortcuts.h"

namespace CoreGame {
class TimeStamp;
}

class V_LevelDoorTrigger : public CoreGame::SceneComponentSingleton<V_LevelDoorTrigger> {
 public:
  V_LevelDoorTrigger();
  ~V_LevelDoorTrigger() override;

  void OpenDoor();
  void CloseDoor();
  bool IsDoorOpened() const { return isDoorOpened; }
  CoreGame::TimeStamp* CloseCountdown() const { return timeStamp.get(); }

  void OnTriggerEnter(Engine::Collider& other) override;
  void Describe(Engine::FieldVisitor& v) override;

  // Scene values.
  Engine::Ref<Engine::SceneObject> doorRoot;
  float openDuration = 0.5f;
  Engine::Ease openEase = Engine::Ease::Linear;
  float closeDuration = 0.5f;
  Engine::Ease closeEase = Engine::Ease::Linear;
  float openMaxAngle = 130.0f;
  float openedStateDuration = 3.0f;

 protected:
  void InitialPrepare() override;
  void ClearBeforeDestroy() override;

 private:
  void Swing(float yaw, float duration, Engine::Ease ease);

  bool isDoorOpened = false;
  Engine::TweenRef<Engine::Tweens::Vec3Tween> doorChangeTween;
  std::unique_ptr<CoreGame::TimeStamp> timeStamp;
};
