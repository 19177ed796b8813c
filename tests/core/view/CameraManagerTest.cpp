/*
 * Checks how CameraManager, a component placed in the scene, gives out its cameras and its
 * steering without keeping them alive. Something missing is reported in one of two ways: the main
 * camera and the steering throw, while the other cameras read as null. The rig also passes its
 * main camera on to the world drawer and takes it back when it is destroyed. Each test builds its
 * own runtime first, because scenes and the singleton record depend on it.
 */
#include <gtest/gtest.h>

#include "core/Exceptions.h"
#include "core/view/CameraManager.h"
#include "engine/render/Camera.h"
#include "engine/render/WorldDrawer.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "tests/core/support/CoreTestRuntime.h"

namespace CoreGameTest {
namespace {

using CoreGame::CameraManager;

TEST(CameraManagerTest, TheSceneRigHoldsItsTwoCamerasWeakly) {
  CoreTestRuntime rt;
  Engine::Scene& scene = rt.Scenes().ActiveScene();
  // This has to come before a rig is added: Instance finds one in the scene but does not create
  // one by itself.
  EXPECT_THROW(CameraManager::Instance(),
               CoreGame::NotImplementedException);  // a scene rig, never created

  CameraManager& rig = scene.CreateObject("rig").AddComponent<CameraManager>();
  EXPECT_EQ(&CameraManager::Instance(), &rig);
  // Callers get a reference to the main camera, so its absence has to be an exception. The UI
  // camera is a pointer and may be null.
  EXPECT_THROW(rig.MainCamera(), CoreGame::NullReferenceException);
  EXPECT_EQ(rig.UiCamera(), nullptr);  // the overlay UI

  Engine::Camera& main = scene.CreateObject("main").AddComponent<Engine::Camera>();
  Engine::Camera& ui = scene.CreateObject("ui").AddComponent<Engine::Camera>();
  rig.SetMainCamera(&main);
  rig.SetUiCamera(&ui);
  EXPECT_EQ(&rig.MainCamera(), &main);
  EXPECT_EQ(rig.UiCamera(), &ui);

  // No frame runs between this and the check, so the camera must read as gone right after Destroy.
  Engine::Destroy(&ui.GetSceneObject());
  EXPECT_EQ(rig.UiCamera(), nullptr);
}

// Whoever draws the world sees it through the rig's main camera: the rig
// hands it over when set (and when constructed: the client's test loads
// the level's rig), and when it goes takes it back.
TEST(CameraManagerTest, TheWorldIsDrawnThroughTheMainCamera) {
  CoreTestRuntime rt;
  Engine::Scene& scene = rt.Scenes().ActiveScene();
  Engine::WorldDrawer& world = rt.Runtime().World();
  Engine::Camera& main = scene.CreateObject("main").AddComponent<Engine::Camera>();
  Engine::Camera& other = scene.CreateObject("other").AddComponent<Engine::Camera>();
  Engine::SceneObject& rigObject = scene.CreateObject("rig");
  CameraManager& rig = rigObject.AddComponent<CameraManager>();
  // A rig without a main camera leaves the drawer without one as well.
  EXPECT_EQ(world.GetCamera(), nullptr);
  rig.SetMainCamera(&main);
  EXPECT_EQ(world.GetCamera(), &main);
  // Setting another camera replaces the one the drawer holds, with no need to clear it first.
  rig.SetMainCamera(&other);
  EXPECT_EQ(world.GetCamera(), &other);

  Engine::Destroy(&rigObject);
  // A frame passes so that the rig's removal is complete before the drawer is looked at.
  rt.Frame();
  // The camera itself is still alive, so the drawer's null below comes from the rig taking it back
  // and not from the camera's end.
  EXPECT_TRUE(other.IsAlive());
  EXPECT_EQ(world.GetCamera(), nullptr);
}

// A steering that only counts its look-ats.
class CountingSteering final : public CoreGame::IGetMovableSteering,
                               public Engine::WeakReferenceable {
 public:
  // The token is killed in the most derived destructor, so weak references read as gone before any
  // part of the object is torn down.
  ~CountingSteering() override { KillLifeToken(); }
  void TeleportTo(Engine::Transform&) override {}
  void TeleportTo(const glm::vec3&) override {}
  // Counts the call and answers true. The other overloads answer false, so a true result also
  // shows which of them was reached.
  bool SmoothLookAt(Engine::Transform&, Action) override { return ++lookAts > 0; }
  bool SmoothLookAt(Engine::Transform&, bool, Action) override { return false; }
  bool SmoothLookAt(const glm::vec3&, Action) override { return false; }
  bool SmoothLookAt(const glm::vec3&, bool, Action) override { return false; }
  bool SmoothMoveTo(Engine::Transform&, Action) override { return false; }
  bool SmoothMoveTo(Engine::Transform&, bool, Action) override { return false; }
  bool SmoothMoveTo(const glm::vec3&, Action) override { return false; }
  bool SmoothMoveTo(const glm::vec3&, bool, Action) override { return false; }
  void Follow(Engine::Transform*) override {}
  void Follow(Engine::Transform*, bool) override {}
  void ResetStoppingCallback() override {}
  int lookAts = 0;
};

TEST(CameraManagerTest, TheOverlayAndScreenshotCamerasAndTheSteeringAreHeldWeakly) {
  CoreTestRuntime rt;
  Engine::Scene& scene = rt.Scenes().ActiveScene();
  CameraManager& rig = scene.CreateObject("rig").AddComponent<CameraManager>();
  EXPECT_EQ(rig.UiOverlayCamera(), nullptr);
  EXPECT_EQ(rig.ScreenshotsCamera(), nullptr);
  Engine::Camera& overlay = scene.CreateObject("overlay").AddComponent<Engine::Camera>();
  Engine::Camera& shots = scene.CreateObject("shots").AddComponent<Engine::Camera>();
  rig.SetUiOverlayCamera(&overlay);
  rig.SetScreenshotsCamera(&shots);
  EXPECT_EQ(rig.UiOverlayCamera(), &overlay);
  EXPECT_EQ(rig.ScreenshotsCamera(), &shots);
  Engine::Destroy(&shots.GetSceneObject());
  EXPECT_EQ(rig.ScreenshotsCamera(), nullptr);

  // Steering is returned by reference and therefore throws when there is none; HasMovableSteering
  // is the way to ask first.
  EXPECT_THROW(rig.MovableSteering(), CoreGame::NullReferenceException);
  Engine::Transform& target = scene.CreateObject("target").GetTransform();
  {
    // The inner block ends the steering's life while the rig still holds its weak reference, with
    // nothing uninstalled by hand.
    CountingSteering steering;
    rig.InstallMovableSteering(CoreGame::WeakRef<CoreGame::IGetMovableSteering>(&steering));
    EXPECT_TRUE(rig.HasMovableSteering());
    // Goes through Instance instead of `rig`, to show that what was installed on the rig is what
    // other code finds.
    EXPECT_TRUE(CameraManager::Instance().MovableSteering().SmoothLookAt(target, nullptr));
    EXPECT_EQ(steering.lookAts, 1);
  }
  EXPECT_FALSE(rig.HasMovableSteering());  // the controller went with its rig
  EXPECT_THROW(rig.MovableSteering(), CoreGame::NullReferenceException);
}

}  // namespace
}  // namespace CoreGameTest
