#include <gtest/gtest.h>

#include "core/Exceptions.h"
#include "core/view/CameraManager.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "tests/core/support/CoreTestRuntime.h"

namespace CoreGameTest {
namespace {

using CoreGame::CameraManager;

TEST(CameraManagerTest, TheSceneRigHoldsItsTwoCamerasWeakly) {
  CoreTestRuntime rt;
  Engine::Scene& scene = rt.Scenes().ActiveScene();
  EXPECT_THROW(CameraManager::Instance(),
               CoreGame::NotImplementedException);  // a scene rig, never created

  CameraManager& rig = scene.CreateObject("rig").AddComponent<CameraManager>();
  EXPECT_EQ(&CameraManager::Instance(), &rig);
  EXPECT_THROW(rig.MainCamera(), CoreGame::NullReferenceException);
  EXPECT_EQ(rig.UiCamera(), nullptr);  // the overlay UI

  Engine::Camera& main = scene.CreateObject("main").AddComponent<Engine::Camera>();
  Engine::Camera& ui = scene.CreateObject("ui").AddComponent<Engine::Camera>();
  rig.SetMainCamera(&main);
  rig.SetUiCamera(&ui);
  EXPECT_EQ(&rig.MainCamera(), &main);
  EXPECT_EQ(rig.UiCamera(), &ui);

  Engine::Destroy(&ui.GetSceneObject());
  EXPECT_EQ(rig.UiCamera(), nullptr);
}

}  // namespace
}  // namespace CoreGameTest
