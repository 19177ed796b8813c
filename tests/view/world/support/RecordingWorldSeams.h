#pragma once
// Strict recording fakes of the world view's seams: each installs itself
// for its lifetime and journals every call ("spawner.Disable",
// "level.Show:<object name>").
#include <string>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "view/world/IBM_CharacterSpawner.h"
#include "view/world/IBM_LevelManager.h"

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

class RecordingLevelManager final : public IBM_LevelManager {
 public:
  explicit RecordingLevelManager(Journal& journal) : journal_(journal) { SetInstance(this); }
  ~RecordingLevelManager() override { SetInstance(nullptr); }
  void ShowTarget(Engine::SceneObject& target) override {
    journal_.push_back("level.Show:" + target.Name());
  }

 private:
  Journal& journal_;
};

}  // namespace EnvViewTest
