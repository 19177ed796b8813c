#pragma once
// FakeUiManager: a strict recording stand-in for the UI manager seam. It
// installs itself while it lives; every call is journaled, and a call the
// test did not allow (Allow...) fails the test.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "view/world/IUI_Manager.h"

namespace WorldViewTest {

class FakeUiManager final : public IUI_Manager {
 public:
  FakeUiManager() { IUI_Manager::SetInstance(this); }
  ~FakeUiManager() override { IUI_Manager::SetInstance(nullptr); }
  FakeUiManager(const FakeUiManager&) = delete;
  FakeUiManager& operator=(const FakeUiManager&) = delete;

  void AllowCanvas(Engine::SceneObject* canvas) {
    canvasAllowed = true;
    canvasNode = canvas;
  }
  // Screen points come back scaled by `scale`, z set to 1.
  void AllowScreenToUI(float scale) {
    screenToUIAllowed = true;
    screenScale = scale;
  }

  Engine::SceneObject* VisualEffectsCanvas() override {
    journal.push_back("VisualEffectsCanvas");
    if (!canvasAllowed)
      ADD_FAILURE() << "unexpected VisualEffectsCanvas";
    return canvasNode;
  }
  glm::vec3 ScreenToUIPosition(const glm::vec3& screen) override {
    journal.push_back("ScreenToUIPosition");
    if (!screenToUIAllowed)
      ADD_FAILURE() << "unexpected ScreenToUIPosition";
    return {screen.x * screenScale, screen.y * screenScale, 1.0f};
  }

  std::vector<std::string> journal;

 private:
  bool canvasAllowed = false;
  bool screenToUIAllowed = false;
  Engine::SceneObject* canvasNode = nullptr;
  float screenScale = 1.0f;
};

}  // namespace WorldViewTest
