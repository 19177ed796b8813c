/*
 * Checks ray casts against colliders, the way canvas groups combine up the hierarchy, and the
 * delivery of pointer and animation events to components. The physics tests place boxes through a
 * shared fixture and cast rays into a caller's buffer, working out the expected distances from the
 * shapes' faces. The event tests record calls in a vector, so that both the order and the absence
 * of a call can be checked. Errors the engine reports are captured and compared instead of ending
 * the test.
 */
#include <array>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/animation/AnimationEvent.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventTrigger.h"
#include "tests/engine/TestSupport.h"

namespace {

using Engine::BoxCollider;
using Engine::Physics;
using Engine::Ray;
using Engine::RaycastHit;
using Engine::SceneManager;
using Engine::SceneObject;
using Engine::SphereCollider;
using ::testing::ElementsAre;

class PhysicsTest : public ::testing::Test {
 protected:
  SceneManager m;

  // The position is the box's centre and the size its full extent: a default box at z = 3 reaches
  // from 2.5 to 3.5. Hit distances in the tests are therefore half a size short of the position.
  SceneObject& Box(const char* name, glm::vec3 at, glm::vec3 size = glm::vec3(1)) {
    SceneObject& o = m.ActiveScene().CreateObject(name);
    o.GetTransform().SetLocalPosition(at);
    o.AddComponent<BoxCollider>().SetSize(size);
    return o;
  }
};

TEST_F(PhysicsTest, HitsComeNearestFirstAndTheBufferKeepsTheNearest) {
  // The far box is created first, so hits given in creation order would fail the test.
  SceneObject& far = Box("far", {0, 0, 10});
  SceneObject& near = Box("near", {0, 0, 3});
  SceneObject& s = m.ActiveScene().CreateObject("sphere");
  s.GetTransform().SetLocalPosition({0, 0, 6});
  s.AddComponent<SphereCollider>().SetRadius(1);
  // The direction has length 2, but distances must come out in world units: the near box is hit at
  // 3 - 0.5 = 2.5 and the sphere at 6 - 1 = 5, not at half of that.
  const Ray ray({0, 0, 0}, {0, 0, 2});
  std::array<RaycastHit, 8> hits;
  ASSERT_EQ(Physics::RaycastNonAlloc(m, ray, hits), 3);
  EXPECT_EQ(&hits[0].collider->GetSceneObject(), &near);
  EXPECT_FLOAT_EQ(hits[0].distance, 2.5f);
  EXPECT_FLOAT_EQ(hits[1].distance, 5.0f);
  EXPECT_EQ(&hits[2].collider->GetSceneObject(), &far);
  EXPECT_FLOAT_EQ(hits[0].normal.z, -1.0f);
  EXPECT_FLOAT_EQ(hits[1].point.z, 5.0f);

  // With room for two of three hits, the far box must be the one dropped, although it was created
  // first.
  std::array<RaycastHit, 2> small;
  ASSERT_EQ(Physics::RaycastNonAlloc(m, ray, small), 2);
  EXPECT_FLOAT_EQ(small[0].distance, 2.5f);
  EXPECT_FLOAT_EQ(small[1].distance, 5.0f);
  // A limit of 4 lets in the near box at 2.5 and cuts off the sphere at 5.
  EXPECT_EQ(Physics::RaycastNonAlloc(m, ray, small, 4.0f), 1);
  // The result counts the hits written, so an empty buffer gives 0 even though the ray meets three
  // shapes.
  EXPECT_EQ(Physics::RaycastNonAlloc(m, ray, std::span<RaycastHit>()), 0);
}

TEST_F(PhysicsTest, EqualDistancesKeepWalkOrder) {
  // The boxes overlap around x = 0, reaching from -0.75 to 0.25 and from -0.25 to 0.75. The ray
  // meets both front faces at 4.5, and the tie must leave them in creation order.
  SceneObject& a = Box("a", {-0.25f, 0, 5});
  SceneObject& b = Box("b", {0.25f, 0, 5});
  std::array<RaycastHit, 4> hits;
  ASSERT_EQ(Physics::RaycastNonAlloc(m, Ray({0, 0, 0}, {0, 0, 1}), hits), 2);
  EXPECT_EQ(&hits[0].collider->GetSceneObject(), &a);
  EXPECT_EQ(&hits[1].collider->GetSceneObject(), &b);
}

TEST_F(PhysicsTest, SkipsInactiveDisabledTriggersMaskedAndStartingInside) {
  Box("inactive", {0, 0, 2}).SetActive(false);
  Box("disabled", {0, 0, 3}).GetComponent<BoxCollider>()->SetEnabled(false);
  Box("trigger", {0, 0, 4}).GetComponent<BoxCollider>()->SetIsTrigger(true);
  SceneObject& layered = Box("layered", {0, 0, 5});
  layered.SetLayer(5);
  // This box reaches from -1 to 1 on each axis, so the ray starts within it, and such a collider
  // gives no hit.
  Box("around origin", {0, 0, 0}, {2, 2, 2});
  std::array<RaycastHit, 8> hits;
  const Ray ray({0, 0, 0}, {0, 0, 1});
  EXPECT_EQ(Physics::RaycastNonAlloc(m, ray, hits), 2);  // trigger, layered
  // The last argument leaves triggers out, so only the layered box remains.
  EXPECT_EQ(Physics::RaycastNonAlloc(m, ray, hits, INFINITY, Physics::kAllLayers, false), 1);
  // The mask has every bit but number 5, so the layered box drops out and the trigger remains.
  EXPECT_EQ(Physics::RaycastNonAlloc(m, ray, hits, INFINITY, ~(1 << 5)), 1);
}

TEST_F(PhysicsTest, RotatedAndScaledBox) {
  // After the turn the box is 4 wide along x and 1 deep along z, so its front face is at 10 - 0.5
  // = 9.5 and its sides at x = -2 and 2, between the rays at 1.9 and 2.1. The y scale doubles the
  // height to 2, which puts the bottom at -1, a distance of 9 from y = -10.
  SceneObject& o = Box("box", {0, 0, 10}, {1, 1, 4});
  o.GetTransform().SetLocalEulerAngles({0, 90, 0});  // the long axis now runs along x
  o.GetTransform().SetLocalScale({1, 2, 1});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(m, Ray({0, 0, 0}, {0, 0, 1}), hit));
  EXPECT_NEAR(hit.distance, 9.5f, 1e-4);
  ASSERT_TRUE(Physics::Raycast(m, Ray({1.9f, 0, 0}, {0, 0, 1}), hit));
  EXPECT_FALSE(Physics::Raycast(m, Ray({2.1f, 0, 0}, {0, 0, 1}), hit));
  ASSERT_TRUE(Physics::Raycast(m, Ray({0, -10, 10}, {0, 1, 0}), hit));
  EXPECT_NEAR(hit.distance, 9.0f, 1e-4);
  EXPECT_NEAR(hit.normal.y, -1.0f, 1e-4);
}

TEST(CanvasGroup, CombinesUpTheChainUntilIgnoreParents) {
  SceneManager m;
  SceneObject& root = m.ActiveScene().CreateObject("root");
  auto& g1 = root.AddComponent<Engine::CanvasGroup>();
  g1.SetAlpha(0.5f);
  SceneObject& mid = root.CreateChild("mid");
  auto& g2 = mid.AddComponent<Engine::CanvasGroup>();
  // Without the clamp the leaf's alpha would be 0.5 * 2 = 1 instead of 0.5 * 1 = 0.5.
  g2.SetAlpha(2.0f);  // clamped
  g2.SetInteractable(false);
  SceneObject& leaf = mid.CreateChild("leaf");
  EXPECT_FLOAT_EQ(g2.Alpha(), 1.0f);
  EXPECT_FLOAT_EQ(Engine::CanvasGroup::EffectiveAlpha(leaf), 0.5f);
  EXPECT_FALSE(Engine::CanvasGroup::EffectiveInteractable(leaf));
  // Groups act downwards only: mid's flag does not reach its parent.
  EXPECT_TRUE(Engine::CanvasGroup::EffectiveInteractable(root));
  // The group that ignores its parents still counts itself; the walk ends after it, so root's 0.5
  // no longer applies.
  g2.SetIgnoreParentGroups(true);
  EXPECT_FLOAT_EQ(Engine::CanvasGroup::EffectiveAlpha(leaf), 1.0f);
  // A disabled group is passed over together with its ignore flag, so the walk reaches root again.
  g2.SetEnabled(false);
  EXPECT_FLOAT_EQ(Engine::CanvasGroup::EffectiveAlpha(leaf), 0.5f);
  EXPECT_TRUE(Engine::CanvasGroup::EffectiveBlocksRaycasts(leaf));
}

TEST(EventTrigger, ClickReachesPointerClickEntriesInOrder) {
  SceneManager m;
  EngineTest::CapturedErrors errors;
  SceneObject& o = m.ActiveScene().CreateObject("button");
  auto& trigger = o.AddComponent<Engine::EventTrigger>();
  std::vector<std::string> calls;
  auto& click = trigger.AddEntry(Engine::EventTriggerType::PointerClick);
  click.callback.AddListener([&](Engine::BaseEventData& d) {
    calls.push_back(
        std::to_string(static_cast<int>(dynamic_cast<Engine::PointerEventData&>(d).position.x)));
  });
  // The exception must stop neither the later entries nor the caller; it ends up as one reported
  // error.
  click.callback.AddListener(
      [&](Engine::BaseEventData&) { throw std::runtime_error("listener failed"); });
  trigger.AddEntry(Engine::EventTriggerType::PointerDown).callback.AddListener([&](auto&) {
    calls.push_back("down");
  });
  auto& second = trigger.AddEntry(Engine::EventTriggerType::PointerClick);
  // Declared before the listener that captures it by reference, and set once the third entry
  // exists. The listener reads it only when the click arrives.
  Engine::EventTrigger::Entry* third = nullptr;
  second.callback.AddListener([&](Engine::BaseEventData&) {
    calls.push_back("second");
    trigger.RemoveEntry(&second);  // removing itself while running is fine
    trigger.RemoveEntry(third);    // and a later one is not called any more
  });
  // The address of the second entry is used after this call, so adding an entry must not move the
  // earlier ones.
  third = &trigger.AddEntry(Engine::EventTriggerType::PointerClick);
  third->callback.AddListener([&](Engine::BaseEventData&) { calls.push_back("third"); });
  EXPECT_EQ(static_cast<int>(Engine::EventTriggerType::PointerClick), 4);

  Engine::PointerEventData data;
  data.position = {42, 7};
  trigger.OnPointerClick(data);
  EXPECT_THAT(calls, ElementsAre("42", "second"));
  EXPECT_THAT(errors.entries, ElementsAre("EventTrigger: listener failed"));
  // Four entries were added and the click removed two, which leaves the first click entry and the
  // PointerDown one.
  EXPECT_EQ(trigger.EntryCount(), 2u);
  EXPECT_FALSE(trigger.RemoveEntry(&second));

  o.SetActive(false);  // inactive triggers get no events
  trigger.OnPointerClick(data);
  EXPECT_EQ(calls.size(), 2u);
}

TEST(AnimationEvent, CallsTheNamedOperationOnEveryComponentThatHasIt) {
  SceneManager m;
  EngineTest::CapturedErrors errors;
  SceneObject& o = m.ActiveScene().CreateObject("animated");
  std::vector<std::string> got;
  auto& a = o.AddComponent<EngineTest::Recorder>();
  // The operation is found by its exact name, so this string must be spelled as in the event fired
  // below.
  a.RegisterNamedOperation("OnAnmationEvent",
                           [&](const std::string& s) { got.push_back("a:" + s); });
  o.AddComponent<EngineTest::Recorder>();  // no operation of that name
  auto& c = o.AddComponent<EngineTest::Recorder>();
  c.RegisterNamedOperation("OnAnmationEvent",
                           [&](const std::string& s) { got.push_back("c:" + s); });
  c.RegisterNamedOperation("Other", [&](const std::string&) { got.push_back("other"); });

  const Engine::AnimationEvent ev{"OnAnmationEvent", "Hit", 0.5f};
  // Fire returns how many components ran the operation; the one without it is skipped and is no
  // error.
  EXPECT_EQ(ev.Fire(o), 2);
  EXPECT_THAT(got, ElementsAre("a:Hit", "c:Hit"));
  EXPECT_TRUE(errors.entries.empty());
  // Only when no component has the operation is an error reported, once for the whole object.
  EXPECT_EQ((Engine::AnimationEvent{"Missing", ""}.Fire(o)), 0);
  EXPECT_EQ(errors.entries.size(), 1u);
}

}  // namespace
