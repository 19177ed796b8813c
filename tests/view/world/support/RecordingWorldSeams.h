#pragma once
// Strict recording fakes of what the world view calls: each journals every
// call ("spawner.Disable", "camera.LookAt:<object name>"); the spawner
// installs itself for its lifetime, the steering is installed on a camera
// rig by the test.
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "core/view/IGetMovableSteering.h"
#include "engine/scene/LifeToken.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "simulation/level/IBM_CharacterSpawner.h"

namespace EnvViewTest {

using Journal = std::vector<std::string>;

class RecordingCharacterSpawner final : public IBM_CharacterSpawner {
 public:
  explicit RecordingCharacterSpawner(Journal& journal) : journal_(journal) { SetInstance(this); }
  ~RecordingCharacterSpawner() override { SetInstance(nullptr); }
  void DisableCharacters() override { journal_.push_back("spawner.Disable"); }
  void EnableCharacters() override { journal_.push_back("spawner.Enable"); }

 private:
  Journal& journal_;
};

// The camera rig's movable steering: records look-ats at scene nodes (a
// touch-blocking one keeps its arrival callback in `arrival`) and fails on
// every other move.
class RecordingSteering final : public Engine::WeakReferenceable,
                                public CoreGame::IGetMovableSteering {
 public:
  explicit RecordingSteering(Journal& journal) : journal_(journal) {}
  ~RecordingSteering() override { KillLifeToken(); }
  bool SmoothLookAt(Engine::Transform& target, Action) override {
    journal_.push_back("camera.LookAt:" + target.GetSceneObject().Name());
    return true;
  }
  void TeleportTo(Engine::Transform&) override { Unexpected("TeleportTo"); }
  void TeleportTo(const glm::vec3&) override { Unexpected("TeleportTo"); }
  bool SmoothLookAt(Engine::Transform& target, bool touchBlock, Action callback) override {
    journal_.push_back("camera.LookAt:" + target.GetSceneObject().Name() +
                       (touchBlock ? ":blocked" : ""));
    arrival = std::move(callback);
    return true;
  }
  bool SmoothLookAt(const glm::vec3&, Action) override { return Unexpected("SmoothLookAt"); }
  bool SmoothLookAt(const glm::vec3&, bool, Action) override { return Unexpected("SmoothLookAt"); }
  bool SmoothMoveTo(Engine::Transform&, Action) override { return Unexpected("SmoothMoveTo"); }
  bool SmoothMoveTo(Engine::Transform&, bool, Action) override {
    return Unexpected("SmoothMoveTo");
  }
  bool SmoothMoveTo(const glm::vec3&, Action) override { return Unexpected("SmoothMoveTo"); }
  bool SmoothMoveTo(const glm::vec3&, bool, Action) override { return Unexpected("SmoothMoveTo"); }
  void Follow(Engine::Transform*) override { Unexpected("Follow"); }
  void Follow(Engine::Transform*, bool) override { Unexpected("Follow"); }
  void ResetStoppingCallback() override { Unexpected("ResetStoppingCallback"); }

  Action arrival;

 private:
  static bool Unexpected(const char* what) {
    ADD_FAILURE() << "unexpected camera steering call: " << what;
    return false;
  }
  Journal& journal_;
};

}  // namespace EnvViewTest
