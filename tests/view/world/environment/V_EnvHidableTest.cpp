/*
 * Checks when parts of the scene hide themselves, either by their direction relative to the camera
 * or by contact with a wall grid. The camera stays at the origin, so an object's position is also
 * its direction from the camera. Tests call the visibility update or the trigger callbacks by hand
 * and compare a short state string that covers the flag, the children and the renderer together. A
 * last test pins that preparing the food truck move does not invoke its callback.
 */
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "core/components/BaseUtils.h"
#include "core/view/CameraManager.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "tests/model/support/ModelTestSupport.h"
#include "tests/view/world/support/EnvViewFixture.h"
#include "view/world/environment/V_EnvCarSystem.h"
#include "view/world/environment/V_EnvHidable.h"

namespace {

using CoreGame::eDirectionType;
using EnvViewTest::EnvViewFixture;

// Supplies a wall and a floor grid model, a main camera and the environment manager, which the
// inner mode consults for edit mode.
class V_EnvHidableTest : public EnvViewFixture {
 protected:
  void SetUp() override {
    AddGrid(doc, 1, "wall");
    AddGrid(doc, 2, "floor");
    Start(doc);
    Engine::Scene& scene = rt.Scenes().ActiveScene();
    auto& cameras = scene.CreateObject("Cameras").AddComponent<CoreGame::CameraManager>();
    cameras.SetMainCamera(&scene.CreateObject("Eye").AddComponent<Engine::Camera>());
    Manager();
  }

  // Creates an object with two children and a renderer, the parts that hiding switches off, and
  // initializes the component after they exist.
  template <class T>
  T& Hidable(const glm::vec3& position) {
    Engine::SceneObject& object = rt.Scenes().ActiveScene().CreateObject("Hidable");
    object.GetTransform().SetPosition(position);
    object.CreateChild("a");
    object.CreateChild("b");
    object.AddComponent<Engine::MeshRenderer>();
    T& hidable = object.AddComponent<T>();
    CoreGame::BaseUtils::TryInitialize(hidable);
    return hidable;
  }
  // Gives for example "hidden 00 -": the flag, one digit for the active state of each child, then
  // r or - for the renderer. A half-applied change therefore shows up as a mismatch.
  static std::string State(V_EnvHidableBase& hidable) {
    Engine::SceneObject& o = hidable.GetSceneObject();
    std::string out = hidable.IsHided() ? "hidden " : "shown ";
    for (size_t i = 0; i < o.ChildCount(); ++i)
      out += o.Child(i).ActiveSelf() ? "1" : "0";
    out += o.GetComponent<Engine::MeshRenderer>()->IsEnabled() ? " r" : " -";
    return out;
  }

  ModelTest::FakeLobby lobby;
  pdata::PDataGameBase doc;
};

TEST_F(V_EnvHidableTest, AnAxisPointingAwayFromTheCameraHides) {
  V_EnvHidable& hidable = Hidable<V_EnvHidable>({0.0f, 0.0f, 10.0f});
  EXPECT_EQ(hidable.useDirection, eDirectionType::ByNegativeX);
  hidable.useDirection = eDirectionType::ByZ;
  EXPECT_EQ(State(hidable), "shown 11 r");  // nothing before the camera moves
  // The object is at z = 10, so its Z axis points on from the camera and it hides. The negative
  // axis used further down points back and shows it again.
  hidable.UpdateVisibilityStatus();
  EXPECT_EQ(State(hidable), "hidden 00 -");
  // Repeating the update must not toggle anything.
  hidable.UpdateVisibilityStatus();
  EXPECT_EQ(State(hidable), "hidden 00 -");
  hidable.useDirection = eDirectionType::ByNegativeZ;
  hidable.UpdateVisibilityStatus();
  EXPECT_EQ(State(hidable), "shown 11 r");

  // Exactly at right angles: shown.
  V_EnvHidable& side = Hidable<V_EnvHidable>({10.0f, 0.0f, 0.0f});
  // The object lies along x, so its Z axis is at right angles to the view direction and neither
  // side wins.
  side.useDirection = eDirectionType::ByZ;
  EXPECT_FALSE(side.IsNeedHideByDirection());
}

TEST_F(V_EnvHidableTest, AnInnerHidableShowsOnlyInEditModeOnTheNextCameraChange) {
  V_EnvHidable& hidable = Hidable<V_EnvHidable>({0.0f, 0.0f, 10.0f});
  hidable.mode = eHidableMode::Inner;
  // This direction would show an object in the default mode, so being hidden here is due to the
  // inner mode alone.
  hidable.useDirection = eDirectionType::ByNegativeZ;
  hidable.UpdateVisibilityStatus();
  EXPECT_EQ(State(hidable), "hidden 00 -");
  Manager().EnableEditMode(true);
  Flush();
  EXPECT_TRUE(hidable.IsHided());  // edit mode alone re-evaluates nothing
  hidable.UpdateVisibilityStatus();
  EXPECT_EQ(State(hidable), "shown 11 r");
}

TEST_F(V_EnvHidableTest, AWallTriggerShowsWhileAWallGridOverlapsIt) {
  V_EnvHidable_Trigger& trigger = Hidable<V_EnvHidable_Trigger>({0.0f, 0.0f, 0.0f});
  // Before the first contact a trigger counts as hidden, the opposite of the directional kind.
  EXPECT_EQ(State(trigger), "hidden 00 -");
  V_EnvGrid& wall = MakeGrid(1);
  V_EnvGrid& floor = MakeGrid(2);
  Engine::SceneObject& part = wall.GetSceneObject().CreateChild("part");
  auto& partCollider = part.AddComponent<Engine::BoxCollider>();
  auto& unmounted = NewGrid("bare").GetSceneObject().AddComponent<Engine::BoxCollider>();

  // Neither a floor grid nor a grid without a model may reveal the trigger.
  trigger.OnTriggerEnter(*floor.GetSceneObject().GetComponent<Engine::BoxCollider>());
  trigger.OnTriggerEnter(unmounted);
  EXPECT_TRUE(trigger.IsHided());
  trigger.OnTriggerEnter(partCollider);  // a collider under the wall grid
  EXPECT_EQ(State(trigger), "shown 11 r");
  // The floor was not counted on entering, so its exit must not take away the wall's contact.
  trigger.OnTriggerExit(*floor.GetSceneObject().GetComponent<Engine::BoxCollider>());
  EXPECT_FALSE(trigger.IsHided());
  // The wall entered through its child collider and leaves through its own. Both belong to the
  // same grid, so the exit still matches.
  trigger.OnTriggerExit(*wall.GetSceneObject().GetComponent<Engine::BoxCollider>());
  EXPECT_EQ(State(trigger), "hidden 00 -");
}

TEST_F(V_EnvHidableTest, PreparingTheFoodTruckMoveNeverCallsBack) {
  V_EnvCarSystem& cars =
      rt.Scenes().ActiveScene().CreateObject("Cars").AddComponent<V_EnvCarSystem>();
  CoreGame::BaseUtils::TryInitialize(cars);
  int calls = 0;
  cars.PrepareToFoodTrackMoving([&calls]() { ++calls; });
  // Runs a few frames so that a callback merely postponed to a later frame would be noticed as
  // well.
  for (int i = 0; i < 3; ++i)
    rt.Frame();
  EXPECT_EQ(calls, 0);
}

}  // namespace
