#include "view/world/environment/V_LevelDoorTrigger.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "core/timing/TimeData.h"
#include "core/timing/TimeStamp.h"
#include "engine/physics/Collider.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace {

float Wrap(float degrees) {
  float d = std::fmod(degrees, 360.0f);
  if (d > 180.0f)
    d -= 360.0f;
  else if (d <= -180.0f)
    d += 360.0f;
  return d;
}

// Euler angles of `rotation` in the form with the smallest x and z turns.
// glm keeps the y turn within [-90, 90], so an open door (yaw 130) would
// read as (180, 50, 180) and close towards yaw 180; the other form of the
// same rotation, (x + 180, 180 - y, z + 180), reads it as (0, 130, 0).
glm::vec3 YawFreeEuler(const glm::quat& rotation) {
  const glm::vec3 e = glm::degrees(glm::eulerAngles(rotation));
  const glm::vec3 a(Wrap(e.x), Wrap(e.y), Wrap(e.z));
  const glm::vec3 b(Wrap(e.x + 180.0f), Wrap(180.0f - e.y), Wrap(e.z + 180.0f));
  return std::abs(b.x) + std::abs(b.z) < std::abs(a.x) + std::abs(a.z) ? b : a;
}

}  // namespace

V_LevelDoorTrigger::V_LevelDoorTrigger() = default;

V_LevelDoorTrigger::~V_LevelDoorTrigger() {
  KillLifeToken();
}

void V_LevelDoorTrigger::Describe(Engine::FieldVisitor& v) {
  SceneComponentSingleton::Describe(v);
  v.Field("doorRoot", doorRoot);
  v.Field("openDuration", openDuration);
  v.Field("openEase", openEase);
  v.Field("closeDuration", closeDuration);
  v.Field("closeEase", closeEase);
  v.Field("openMaxAngle", openMaxAngle);
  v.Field("openedStateDuration", openedStateDuration);
}

void V_LevelDoorTrigger::InitialPrepare() {
  SceneComponentSingleton::InitialPrepare();
  timeStamp = std::make_unique<CoreGame::TimeStamp>();
  timeStamp->TimeComeEvent().AddListener(
      WeakCallbacks(),
      CoreGame::Callback<CoreGame::TimeStamp*>(this, [this](CoreGame::TimeStamp*) { CloseDoor(); }),
      false);
}

void V_LevelDoorTrigger::ClearBeforeDestroy() {
  if (doorChangeTween)
    doorChangeTween->Kill();
  SceneComponentSingleton::ClearBeforeDestroy();
}

void V_LevelDoorTrigger::OnTriggerEnter(Engine::Collider& other) {
  (void)other;
  OpenDoor();
}

void V_LevelDoorTrigger::OpenDoor() {
  if (timeStamp != nullptr)
    timeStamp->UpdateData(CoreGame::TimeData::ServerUnixTimeNowMs(), openedStateDuration);
  if (isDoorOpened)
    return;
  isDoorOpened = true;
  Swing(openMaxAngle, openDuration, openEase);
}

void V_LevelDoorTrigger::CloseDoor() {
  if (!isDoorOpened)
    return;
  isDoorOpened = false;
  Swing(0.0f, closeDuration, closeEase);
}

void V_LevelDoorTrigger::Swing(float yaw, float duration, Engine::Ease ease) {
  if (doorChangeTween)
    doorChangeTween->Kill();
  doorChangeTween = {};
  Engine::SceneObject* leaf = doorRoot.Get();
  if (leaf == nullptr)
    return;
  Engine::Transform& door = leaf->GetTransform();
  // The x and z come from the world rotation while the swing is local.
  const glm::vec3 world = YawFreeEuler(door.Rotation());
  doorChangeTween = Engine::Tweens::LocalRotate(door, glm::vec3(world.x, yaw, world.z), duration);
  if (doorChangeTween) {
    doorChangeTween->SetEase(ease);
    doorChangeTween->SetAutoKill(true);
  }
}
