/*
 * Exercises trigger volumes through a running Engine::Runtime, then checks the collider shapes,
 * bounds, rays and layer names by direct calls. In the trigger tests a Listener on the volume's
 * object writes enter and exit events to a journal. Moving, disabling or creating objects only
 * sets the scene up; a runtime step then runs the pass that compares shapes and calls the
 * handlers. The expected journals are ordered, so the sequence of events is checked as well as
 * their number.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/TriggerSystem.h"
#include "engine/platform/VectorMath.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Transform.h"

namespace {

using Engine::BoxCollider;
using Engine::Collider;
using Engine::SceneObject;
using Engine::SphereCollider;
using ::testing::ElementsAre;

// Records the events that reach its object as "enter name" or "exit name". The journal pointer has
// to be set before the first pass, because both handlers write through it unchecked.
struct Listener : Engine::Component {
  std::vector<std::string>* journal = nullptr;
  // Optional hook run after the entry is written, so an enter stays in the journal even when the
  // hook destroys objects.
  std::function<void(Collider&)> onEnter;
  void OnTriggerEnter(Collider& other) override {
    journal->push_back("enter " + other.GetSceneObject().Name());
    if (onEnter)
      onEnter(other);
  }
  void OnTriggerExit(Collider& other) override {
    journal->push_back("exit " + other.GetSceneObject().Name());
  }
};

class TriggerSystemTest : public ::testing::Test {
 protected:
  // Members initialise in declaration order: the runtime takes the clock's address and the scenes
  // reference is bound from the runtime, so this order must stay.
  Engine::ManualClock clock;
  Engine::Runtime runtime{Engine::Runtime::Options{&clock, {}, 0.1f}};
  Engine::SceneManager& scenes = runtime.Scenes();
  std::vector<std::string> journal;

  // The box and its Listener share one object, which is how the volume hears about shapes touching
  // its collider. Size is the full edge length: {2, 2, 2} reaches 1 unit from the centre.
  SceneObject& Volume(const glm::vec3& at, const glm::vec3& size) {
    SceneObject& o = scenes.ActiveScene().CreateObject("volume");
    o.GetTransform().SetPosition(at);
    auto& box = o.AddComponent<BoxCollider>();
    box.SetSize(size);
    box.SetIsTrigger(true);
    o.AddComponent<Listener>().journal = &journal;
    return o;
  }
  // Balls carry no Listener, so the journal holds the volume's side of each pair only.
  SceneObject& Ball(const std::string& name, const glm::vec3& at, float radius = 0.5f) {
    SceneObject& o = scenes.ActiveScene().CreateObject(name);
    o.GetTransform().SetPosition(at);
    o.AddComponent<SphereCollider>().SetRadius(radius);
    return o;
  }
  void Step() { runtime.Step(0.1f); }
};

TEST_F(TriggerSystemTest, EnterAndExitAlternateOncePerPass) {
  Volume({0, 0, 0}, {2, 2, 2});
  SceneObject& ball = Ball("ball", {5, 0, 0});
  Step();
  EXPECT_TRUE(journal.empty());
  // The volume's face is at x = 1 and the ball's surface reaches back to 1.2 - 0.5 = 0.7, so they
  // overlap although the ball's centre is outside.
  ball.GetTransform().SetPosition({1.2f, 0, 0});  // touches the face from outside
  EXPECT_TRUE(journal.empty());                   // nothing until the pass
  Step();
  ball.GetTransform().SetPosition({0.5f, 0, 0});
  Step();  // still inside: no second enter
  ball.GetTransform().SetPosition({5, 0, 0});
  Step();
  ball.GetTransform().SetPosition({0, 0, 0});
  Step();
  EXPECT_THAT(journal, ElementsAre("enter ball", "exit ball", "enter ball"));
}

TEST_F(TriggerSystemTest, ShapesAlreadyInsideEnterOnTheFirstPass) {
  Ball("chair", {0, 0, 0});
  Ball("table", {0.5f, 0, 0});
  SceneObject& volume = Volume({0, 0, 0}, {4, 4, 4});
  // Its own collider is not a shape inside it.
  Step();
  // The enters come in the order the balls were created, and "volume" is absent from the list.
  EXPECT_THAT(journal, ElementsAre("enter chair", "enter table"));
  // A volume switched off hears the exits of what was inside it.
  journal.clear();
  volume.GetComponent<BoxCollider>()->SetEnabled(false);
  Step();
  EXPECT_THAT(journal, ElementsAre("exit chair", "exit table"));
}

TEST_F(TriggerSystemTest, ShapesDisabledOrDestroyedInsideGetTheirExit) {
  Volume({0, 0, 0}, {4, 4, 4});
  SceneObject& a = Ball("a", {0, 0, 0});
  SceneObject& b = Ball("b", {0, 0, 0});
  SceneObject& c = Ball("c", {0, 0, 0});
  Step();
  journal.clear();
  // Deactivating keeps the object for reuse further down, while Destroy gives it up; both must end
  // the pair with one exit.
  a.SetActive(false);
  scenes.Destroy(b);
  Step();
  EXPECT_THAT(journal, ElementsAre("exit a", "exit b"));
  // Freed at once: the exit comes at once, while the shape still exists.
  journal.clear();
  scenes.DestroyImmediate(c);
  EXPECT_THAT(journal, ElementsAre("exit c"));
  // Another pass must not report c's exit a second time, since the immediate destruction has
  // already closed that pair.
  Step();
  EXPECT_THAT(journal, ElementsAre("exit c"));
  // Back again: enters anew.
  a.SetActive(true);
  Step();
  EXPECT_THAT(journal, ElementsAre("exit c", "enter a"));
}

TEST_F(TriggerSystemTest, HandlersMayDestroyObjectsDuringThePass) {
  SceneObject& volume = Volume({0, 0, 0}, {4, 4, 4});
  SceneObject& a = Ball("a", {0, 0, 0});
  SceneObject& b = Ball("b", {0, 0, 0});
  (void)a;
  // The hook runs in the middle of the pass, while b's enter is still to come. The pass therefore
  // has to notice that b is gone before calling out for it; b never entered, so it gets no exit
  // either.
  volume.GetComponent<Listener>()->onEnter = [&](Collider& other) {
    if (other.GetSceneObject().Name() == "a")
      scenes.DestroyImmediate(b);  // b is freed before its own enter
  };
  Step();
  EXPECT_THAT(journal, ElementsAre("enter a"));
  // The volume itself destroyed by a handler: nothing more to it.
  journal.clear();
  // a is still inside from the earlier pass and does not enter again. c's enter destroys the
  // volume, which must silence d's enter in the same pass.
  volume.GetComponent<Listener>()->onEnter = [&](Collider&) { scenes.Destroy(volume); };
  Ball("c", {0, 0, 0});
  Ball("d", {0, 0, 0});
  Step();
  EXPECT_THAT(journal, ElementsAre("enter c"));
  Step();
  // No pair may outlive the destroyed volume, even though a, c and d still exist.
  EXPECT_EQ(runtime.Triggers().PairCount(), 0u);
}

TEST(ColliderShapesTest, ExactTestsBehindTheBoxes) {
  Engine::ManualClock clock;
  Engine::Runtime runtime{Engine::Runtime::Options{&clock, {}, 0.1f}};
  auto& scene = runtime.Scenes().ActiveScene();
  SceneObject& boxObject = scene.CreateObject("box");
  auto& box = boxObject.AddComponent<BoxCollider>();
  box.SetSize({2, 2, 2});
  SceneObject& ballObject = scene.CreateObject("ball");
  auto& ball = ballObject.AddComponent<SphereCollider>();
  ball.SetRadius(0.5f);

  // Near the corner: the boxes around the shapes meet, the shapes do not.
  ballObject.GetTransform().SetPosition({1.4f, 1.4f, 0});
  EXPECT_TRUE(box.WorldBounds().Intersects(ball.WorldBounds()));
  // The box's corner is at (1, 1). From (1.4, 1.4) it is sqrt(0.4² + 0.4²) = 0.566 away, more than
  // the radius 0.5; from (1.3, 1.3) it is 0.424, which overlaps.
  EXPECT_FALSE(box.Overlaps(ball));
  ballObject.GetTransform().SetPosition({1.3f, 1.3f, 0});
  EXPECT_TRUE(box.Overlaps(ball));
  EXPECT_TRUE(ball.Overlaps(box));

  // A box turned 45 degrees: its world box grows, its closest point is on the turned face.
  boxObject.GetTransform().SetRotation(Engine::Math::EulerToQuat({0, 45, 0}));
  EXPECT_NEAR(box.WorldBounds().extents.x, std::sqrt(2.0f), 1e-5f);
  // After the turn a vertical edge of the box points along x, at sqrt(1² + 1²) = 1.414, and that
  // edge is nearest to the query point.
  const glm::vec3 q = box.ClosestPoint({3, 0, 0});
  EXPECT_NEAR(q.x, std::sqrt(2.0f), 1e-5f);
  EXPECT_NEAR(q.z, 0.0f, 1e-5f);

  // Two boxes, one turned: apart along the diagonal, though their world boxes meet.
  SceneObject& otherObject = scene.CreateObject("other");
  auto& other = otherObject.AddComponent<BoxCollider>();
  otherObject.GetTransform().SetPosition({1.45f, 0, 1.45f});
  EXPECT_TRUE(box.WorldBounds().Intersects(other.WorldBounds()));
  // The turned box ends at x + z = 1.414 on this side. Only an axis along its own face normal
  // separates the two; the world axes do not. Moving the other centre from x + z = 2.9 to 2.0
  // brings its near corner across that face.
  EXPECT_FALSE(box.Overlaps(other));
  otherObject.GetTransform().SetPosition({1.0f, 0, 1.0f});
  EXPECT_TRUE(box.Overlaps(other));
}

TEST(BoundsTest, ClosestPointRaysAndPlanes) {
  // Built from centre and full size, so the box spans -1 to 1 on each axis. A ray from x = -5
  // meets it after 4 units, and one starting inside reports 0.
  const Engine::Bounds b({0, 0, 0}, {2, 2, 2});
  EXPECT_EQ(b.ClosestPoint({0.5f, 0, 0}), glm::vec3(0.5f, 0, 0));
  EXPECT_EQ(b.ClosestPoint({3, -5, 0}), glm::vec3(1, -1, 0));
  float d = 0.0f;
  EXPECT_TRUE(b.IntersectRay(Engine::Ray({-5, 0, 0}, {1, 0, 0}), d));
  EXPECT_FLOAT_EQ(d, 4.0f);
  EXPECT_TRUE(b.IntersectRay(Engine::Ray({0, 0, 0}, {1, 0, 0}), d));
  EXPECT_FLOAT_EQ(d, 0.0f);
  EXPECT_FALSE(b.IntersectRay(Engine::Ray({-5, 3, 0}, {1, 0, 0}), d));
  // From y = 5 straight down to the plane at y = 1 is 4 units. The parallel ray and the one
  // pointing away must both miss.
  EXPECT_TRUE(
      Engine::IntersectRayPlane(Engine::Ray({0, 5, 0}, {0, -1, 0}), {0, 1, 0}, {0, 1, 0}, d));
  EXPECT_FLOAT_EQ(d, 4.0f);
  EXPECT_FALSE(
      Engine::IntersectRayPlane(Engine::Ray({0, 5, 0}, {1, 0, 0}), {0, 1, 0}, {0, 1, 0}, d));
  EXPECT_FALSE(
      Engine::IntersectRayPlane(Engine::Ray({0, 5, 0}, {0, 1, 0}), {0, 1, 0}, {0, 1, 0}, d));
}

TEST(LayersTest, NamesBesideMasks) {
  // Layer names are shared by the whole process, so the test resets them before reading and again
  // at the end, to keep "InsideShadow" from reaching other tests.
  Engine::Layers::ResetNames();
  EXPECT_EQ(Engine::Layers::NameToLayer("UI"), 5);
  EXPECT_EQ(Engine::Layers::NameToLayer("Nope"), -1);
  EXPECT_TRUE(Engine::Layers::SetLayerName(25, "InsideShadow"));
  EXPECT_FALSE(Engine::Layers::SetLayerName(32, "Out"));
  EXPECT_EQ(Engine::Layers::LayerToName(25), "InsideShadow");
  EXPECT_EQ(Engine::Layers::LayerToName(40), "");
  // An unknown name adds no bit. NameToLayer gives -1 for it, which must not be used as a shift
  // count.
  EXPECT_EQ(Engine::Layers::GetMask({"Default", "InsideShadow", "Nope"}), (1 << 0) | (1 << 25));
  Engine::Layers::ResetNames();
}

}  // namespace
