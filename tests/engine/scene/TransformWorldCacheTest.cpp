// World values are kept between reads: every change a world value depends on
// must be seen by the next read, bit for bit the value a placement never
// read before gives.
#include <cstring>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"

namespace {

using Engine::SceneObject;
using Engine::TransformKind;

// root (plain) > canvas (rect) > panel (rect) > leaf (plain), and a spare
// root to move things under.
struct Chain {
  // The initialisers depend on each other: canvas needs root, panel needs canvas and leaf needs
  // panel. The members are declared in that same order, which is the order they are initialised
  // in.
  explicit Chain(Engine::Scene& scene)
      : root(scene.CreateObject("root")),
        spare(scene.CreateObject("spare")),
        canvas(root.CreateChild("canvas", TransformKind::Rect)),
        panel(canvas.CreateChild("panel", TransformKind::Rect)),
        leaf(panel.CreateChild("leaf")) {
    root.GetTransform().SetLocalPosition({1.0f, 2.0f, 3.0f});
    root.GetTransform().SetLocalEulerAngles({0.0f, 30.0f, 0.0f});
    spare.GetTransform().SetLocalPosition({-4.0f, 0.5f, 7.0f});
    spare.GetTransform().SetLocalScale({2.0f, 3.0f, 1.0f});
    Rect(canvas).SetSizeDelta({300.0f, 200.0f});
    // The anchors span the canvas's full width and the lower half of its height, so the panel's
    // placement follows the canvas size. That is why resizing the canvas has to move the leaf.
    Rect(panel).SetAnchorMin({0.0f, 0.0f});
    Rect(panel).SetAnchorMax({1.0f, 0.5f});
    Rect(panel).SetAnchoredPosition3D({5.0f, -6.0f, 0.25f});
    leaf.GetTransform().SetLocalPosition({0.5f, 0.0f, -1.0f});
    leaf.GetTransform().SetLocalEulerAngles({10.0f, 0.0f, 20.0f});
  }
  // Dereferences without a check, so it is meant for objects created with TransformKind::Rect,
  // here canvas and panel.
  static Engine::RectTransform& Rect(SceneObject& o) { return *o.GetRectTransform(); }

  // References to objects the scene owns, so a Chain must not be used after its manager is gone.
  SceneObject& root;
  SceneObject& spare;
  SceneObject& canvas;
  SceneObject& panel;
  SceneObject& leaf;
};

// One reading of the world values a transform offers, gathered so that they can be compared one by
// one.
struct World {
  glm::mat4 matrix, inverse;
  glm::quat rotation;
  glm::vec3 position, point;
};

// Asks for each value through its own accessor. Calling it before a change also gives the
// transform a chance to keep values that the change must then make stale.
World Read(const Engine::Transform& t) {
  return {t.LocalToWorldMatrix(), t.WorldToLocalMatrix(), t.Rotation(), t.Position(),
          t.InverseTransformPoint({1.0f, 1.0f, 1.0f})};
}

// Stricter than ==: 0.0 and -0.0 count as different, while NaNs with identical bits count as
// equal. A kept value therefore has to come from the same arithmetic as a fresh one, not merely
// lie close to it.
template <typename T>
bool SameBits(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST(TransformWorldCacheTest, EveryChangeAboveIsSeenByTheNextRead) {
  struct Case {
    std::string name;
    std::function<void(Chain&)> change;
    // False just for the reparenting that keeps the placement. There the test does not ask the
    // matrix to differ, but the result must still match the fresh chain bit for bit.
    bool moves = true;  // the leaf's world placement changes
  };
  const Case cases[] = {
      {"root position",
       [](Chain& c) {
         c.root.GetTransform().SetLocalPosition({9, 8, 7});
       }},
      {"root rotation",
       [](Chain& c) { c.root.GetTransform().SetLocalRotation(glm::quat(0.9f, 0.1f, 0.4f, 0.0f)); }},
      {"root euler angles",
       [](Chain& c) {
         c.root.GetTransform().SetLocalEulerAngles({45.0f, 0.0f, 0.0f});
       }},
      {"root scale",
       [](Chain& c) {
         c.root.GetTransform().SetLocalScale({0.5f, 2.0f, 1.0f});
       }},
      {"canvas size",
       [](Chain& c) {
         Chain::Rect(c.canvas).SetSizeDelta({640.0f, 480.0f});
       }},
      {"panel anchor",
       [](Chain& c) {
         Chain::Rect(c.panel).SetAnchorMax({1.0f, 1.0f});
       }},
      {"panel pivot",
       [](Chain& c) {
         Chain::Rect(c.panel).SetPivot({0.0f, 1.0f});
       }},
      {"panel depth",
       [](Chain& c) {
         Chain::Rect(c.panel).SetAnchoredPosition3D({5.0f, -6.0f, 4.0f});
       }},
      {"panel local position depth",
       [](Chain& c) {
         c.panel.GetTransform().SetLocalPosition({1.0f, 2.0f, -3.0f});
       }},
      {"panel inset",
       [](Chain& c) {
         Chain::Rect(c.panel).SetInsetAndSizeFromParentEdge(Engine::RectTransform::Edge::Left,
                                                            12.0f, 40.0f);
       }},
      {"panel world position",
       [](Chain& c) {
         c.panel.GetTransform().SetPosition({3, 3, 3});
       }},
      {"leaf world rotation",
       [](Chain& c) { c.leaf.GetTransform().SetRotation(glm::quat(0.6f, 0.0f, 0.8f, 0.0f)); }},
      {"leaf under the spare root, placement kept",
       [](Chain& c) { c.leaf.SetParent(&c.spare, true); }, false},
      {"leaf under the spare root, local values kept",
       [](Chain& c) { c.leaf.SetParent(&c.spare, false); }},
      {"panel under the spare root", [](Chain& c) { c.panel.SetParent(&c.spare, false); }},
      {"leaf to a root", [](Chain& c) { c.leaf.SetParent(nullptr, false); }},
      {"world placement under a scaled parent",
       [](Chain& c) {
         c.leaf.SetParent(&c.spare, false);
         c.leaf.GetTransform().SetWorldPlacement({1, 2, 3}, glm::quat(1, 0, 0, 0), {4, 4, 4});
       }},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    Engine::SceneManager manager;
    Chain read(manager.ActiveScene());
    // This read before the change is the point of the test: without it no old value of the leaf
    // could be left over, and both chains would go through the same steps.
    const World before = Read(read.leaf.GetTransform());
    test.change(read);
    const World after = Read(read.leaf.GetTransform());

    // A second chain with the same starting values in the same scene. It gets the change before
    // its leaf is first read, so its values serve as the expected ones.
    Chain fresh(manager.ActiveScene());
    test.change(fresh);
    const World expected = Read(fresh.leaf.GetTransform());
    if (test.moves) {
      EXPECT_FALSE(SameBits(before.matrix, after.matrix));
    }
    // Each value is compared separately, so one that stays stale on its own, such as the inverse,
    // is still caught when the matrix is right.
    EXPECT_TRUE(SameBits(after.matrix, expected.matrix));
    EXPECT_TRUE(SameBits(after.inverse, expected.inverse));
    EXPECT_TRUE(SameBits(after.rotation, expected.rotation));
    EXPECT_TRUE(SameBits(after.position, expected.position));
    EXPECT_TRUE(SameBits(after.point, expected.point));
  }
}

// The key is read through a static call, without naming a transform. It has to stay the same when
// a setter receives the value already held, and change when a leaf's scale really does.
TEST(TransformWorldCacheTest, WritingTheHeldValueKeepsTheKey) {
  Engine::SceneManager manager;
  Chain chain(manager.ActiveScene());
  Engine::Transform& leaf = chain.leaf.GetTransform();
  // Taken after the chain is built, since the setup writes placements too.
  const std::uint64_t key = Engine::Transform::PlacementKey();
  leaf.SetLocalPosition(leaf.LocalPosition());
  leaf.SetLocalScale(leaf.LocalScale());
  // The rect transform has its own setter, so the no-change rule is checked there as well.
  Chain::Rect(chain.panel).SetAnchoredPosition3D(Chain::Rect(chain.panel).AnchoredPosition3D());
  EXPECT_EQ(Engine::Transform::PlacementKey(), key);
  leaf.SetLocalScale({-1.0f, 1.0f, 1.0f});
  EXPECT_NE(Engine::Transform::PlacementKey(), key);
}

}  // namespace
