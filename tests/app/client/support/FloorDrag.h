#pragma once
// A player's drag on the restaurant's floor, for tests that ask whether the
// camera takes it: Eye is the camera's position, SettleCamera steps until
// it has held still for ten frames, and DragOnTheFloor drags a finger from
// the floor below the screen's middle upwards, in twelve moves, where no
// UI lies (false, with a failure, when some UI would take the press).
#include <vector>

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "app/client/ClientApp.h"
#include "core/view/CameraManager.h"
#include "engine/input/EventSystem.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "tests/app/client/support/ClientTestBed.h"

namespace ClientTest {

inline glm::vec3 Eye() {
  return CoreGame::CameraManager::Instance().MainCamera().GetTransform().Position();
}

inline void SettleCamera(CoreGame::App::ClientApp& client) {
  for (int i = 0, still = 0; i < 900 && still < 10; ++i) {
    const glm::vec3 before = Eye();
    client.Step();
    still = Eye() == before ? still + 1 : 0;
  }
}

inline bool DragOnTheFloor(TestTaps& taps) {
  const float width = static_cast<float>(Engine::Screen::Width());
  const float height = static_cast<float>(Engine::Screen::Height());
  const glm::vec2 floor(width * 0.5f, height * 0.36f);
  const glm::vec2 by(0.0f, height * 0.12f);
  std::vector<Engine::RaycastResult> hits;
  Engine::EventSystem::Current()->RaycastAll(floor, hits);
  if (!hits.empty()) {
    ADD_FAILURE() << "the drag would start on the UI";
    return false;
  }
  if (!taps.PressAt(floor))
    return false;
  for (int i = 1; i <= 12; ++i)
    taps.MoveTo(floor + by * (static_cast<float>(i) / 12.0f));
  taps.Release();
  return true;
}

}  // namespace ClientTest
