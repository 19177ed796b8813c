#pragma once
// FakeLogicUtils: a recording stand-in for the world view's glow, installed
// as IV_LogicUtils for its lifetime. Each call is journaled as
// "AddGlowToObject <object name> <lifetime>".
#include <string>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "simulation/level/IV_LogicUtils.h"

namespace SimTest {

class FakeLogicUtils final : public IV_LogicUtils {
 public:
  FakeLogicUtils() { IV_LogicUtils::SetInstance(this); }
  ~FakeLogicUtils() override { IV_LogicUtils::SetInstance(nullptr); }
  FakeLogicUtils(const FakeLogicUtils&) = delete;
  FakeLogicUtils& operator=(const FakeLogicUtils&) = delete;

  void AddGlowToObject(Engine::SceneObject& target, float lifetime) override {
    journal.push_back("AddGlowToObject " + target.Name() + " " + std::to_string(lifetime));
  }

  std::vector<std::string> journal;
};

}  // namespace SimTest
