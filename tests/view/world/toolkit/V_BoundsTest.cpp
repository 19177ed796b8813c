// Bounds of target sets: entries by kind, the per-frame cache, the
// self-destruction on losing the last target, and attached objects.
#include <gtest/gtest.h>

#include "core/Exceptions.h"
#include "core/view/CameraManager.h"
#include "engine/physics/Layers.h"
#include "engine/render/Camera.h"
#include "engine/render/RendererBounds.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "tests/core/support/CoreTestRuntime.h"
#include "view/world/toolkit/V_Bounds.h"

namespace {

using namespace CoreGame;

// A stand-in renderer: a box of `size` around its object.
class BoxRenderer final : public Engine::Component {
 public:
  // Full edge lengths, not half extents, and used as they are: the measuring function below
  // ignores the object's scale and rotation.
  glm::vec3 size{1.0f};
};

// A target that answers its own bounds while `custom` is set.
class SelfMeasured final : public Engine::Component, public IBoundsCustomTarget {
 public:
  // Decides which entry the bounds object makes for this target. While it is false, the target is
  // handled as a plain world object.
  bool IsUseCustomBounds() const override { return custom; }
  void CalcScreenBounds(glm::vec2& min, glm::vec2& max) override {
    min = {1, 2};
    max = {3, 4};
  }
  // The centre lies away from the object's own position, so a result of x = 7 can only have come
  // through this override.
  Engine::Bounds CalcWorldBounds() override { return Engine::Bounds({7, 0, 0}, {2, 2, 2}); }
  bool custom = true;
};

constexpr int cInsideCafe = 8;
constexpr int cUnits = 9;

// Holds a runtime, an orthographic camera and one empty bounds object. Its numbers are chosen so
// that world sizes equal screen sizes and expected values can be worked out by hand.
class V_BoundsTest : public ::testing::Test {
 protected:
  V_BoundsTest() {
    // Layer names are static engine state, which is why the destructor resets them. Without that
    // they would carry over into the next test of the process.
    Engine::Layers::SetLayerName(cInsideCafe, "Objects_InsideCafe");
    Engine::Layers::SetLayerName(cUnits, "Units");
    // The unary plus turns the lambda, which captures nothing, into a plain function pointer.
    Engine::RendererBounds::Register<BoxRenderer>(+[](const BoxRenderer& r) {
      return Engine::Bounds(r.GetSceneObject().GetTransform().Position(), r.size);
    });
    // One world unit per pixel, the world origin at the screen's centre.
    auto& rig = Scene().CreateObject("rig").AddComponent<CameraManager>();
    auto& cameraObject = Scene().CreateObject("camera");
    cameraObject.GetTransform().SetPosition({0, 0, -10});
    auto& camera = cameraObject.AddComponent<Engine::Camera>();
    camera.SetOrthographic(true);
    // The orthographic size is half the height of the view, so 960 shows 1920 world units from
    // bottom to top.
    camera.SetOrthographicSize(960.0f);
    rig.SetMainCamera(&camera);
    // The scene owns the bounds object and this is only a borrowed pointer. It must not be used
    // after a frame in which the object has destroyed itself.
    bounds = &Scene().CreateObject("bounds").AddComponent<V_Bounds>();
  }
  ~V_BoundsTest() override { Engine::Layers::ResetNames(); }

  Engine::Scene& Scene() { return rt.Scenes().ActiveScene(); }
  // The renderer and its layer go on a child, while the root gets no layer of its own. A box
  // around the furniture is therefore found only by looking through the children.
  Engine::SceneObject& Furniture(const char* name, glm::vec3 at, int layer = cInsideCafe) {
    auto& o = Scene().CreateObject(name);
    o.GetTransform().SetPosition(at);
    auto& model = o.CreateChild("model");
    model.SetLayer(layer);
    model.AddComponent<BoxRenderer>();
    return o;
  }
  // One full step of the runtime. It moves attached objects, ends the life of cached boxes and
  // releases destroyed objects, so the tests use it wherever one of these has to happen.
  void Frame() { rt.Runtime().Step(0.1f); }

  CoreGameTest::CoreTestRuntime rt;
  V_Bounds* bounds = nullptr;
};

TEST_F(V_BoundsTest, AnEmptySet) {
  const Engine::Rect r = bounds->CalcScreenBounds();
  EXPECT_EQ(r.width, 0.0f);
  EXPECT_EQ(r.x, 0.0f);
  EXPECT_EQ(bounds->CalcWorldBounds().Size(), glm::vec3(0.0f));
  // -1 stands for no UI among the targets, which keeps it apart from a canvas with sorting order
  // 0.
  EXPECT_EQ(bounds->CalculateMaxUiSortingOrder(), -1);
}

TEST_F(V_BoundsTest, NoSecondEntryAndSetTargetsKeepsWhatStays) {
  auto& a = Furniture("a", {0, 0, 0});
  auto& b = Furniture("b", {5, 0, 0});
  auto& c = Furniture("c", {9, 0, 0});
  bounds->AddTarget(a);
  bounds->AddTarget(a);
  Engine::SceneObject* ab[] = {&a, &b};
  // `a` is already in the set, so only `b` adds an entry and the count becomes two.
  bounds->AddTargets(ab);
  ASSERT_EQ(bounds->BoundsEntries().size(), 2u);
  // The address of the entry itself, not of its place in the list, because `b` moves from index 1
  // to index 0 below.
  const V_Bounds::IBoundsEntry* bEntry = bounds->BoundsEntries()[1].get();
  Engine::SceneObject* bc[] = {&b, &c, &c};
  // `a` is dropped, `b` stays and `c` is added once although it is listed twice. Keeping the old
  // entry for `b`, rather than building an equal one, is what the pointer comparison checks.
  bounds->SetTargets(bc);
  ASSERT_EQ(bounds->BoundsEntries().size(), 2u);
  EXPECT_EQ(bounds->BoundsEntries()[0].get(), bEntry);
  EXPECT_TRUE(bounds->IsContainBoundsTarget(c));
  EXPECT_FALSE(bounds->IsHaveThisTarget(a));
}

TEST_F(V_BoundsTest, EachTargetGetsTheEntryOfItsKind) {
  auto& furniture = Furniture("table", {0, 0, 0});
  auto& measured = Scene().CreateObject("measured");
  measured.AddComponent<SelfMeasured>();
  auto& unmeasured = Scene().CreateObject("unmeasured");
  unmeasured.AddComponent<SelfMeasured>().custom = false;
  auto& screenUi = Scene().CreateObject("button", Engine::TransformKind::Rect);
  // The layer tells the two UI kinds apart. Both objects have a rect transform, but only this one
  // is on the UI layer; the label stays off it and counts as world UI.
  screenUi.SetLayer(Engine::Layers::NameToLayer("UI"));
  auto& worldUi = Scene().CreateObject("label", Engine::TransformKind::Rect);
  using Is = bool (*)(const V_Bounds::IBoundsEntry&);
  struct Case {
    Engine::SceneObject* target;
    Is kind;
    const char* name;
  };
  const Case cases[] = {
      {&furniture,
       [](const V_Bounds::IBoundsEntry& e) {
         return dynamic_cast<const V_Bounds::V_BoundsEntry_WorldObj*>(&e) != nullptr;
       },
       "world object"},
      {&measured,
       [](const V_Bounds::IBoundsEntry& e) {
         return dynamic_cast<const V_Bounds::V_BoundsEntry_CustomTarget*>(&e) != nullptr;
       },
       "custom target"},
      {&unmeasured,
       [](const V_Bounds::IBoundsEntry& e) {
         return dynamic_cast<const V_Bounds::V_BoundsEntry_WorldObj*>(&e) != nullptr;
       },
       "custom bounds off"},
      {&screenUi,
       [](const V_Bounds::IBoundsEntry& e) {
         return dynamic_cast<const V_Bounds::V_BoundsEntry_ScreenUi*>(&e) != nullptr;
       },
       "screen UI"},
      {&worldUi,
       [](const V_Bounds::IBoundsEntry& e) {
         return dynamic_cast<const V_Bounds::V_BoundsEntry_WorldUi*>(&e) != nullptr;
       },
       "world UI"},
  };
  for (const Case& c : cases) {
    Engine::SceneObject* one[] = {c.target};
    // Replaces the target of the case before, so each case sees exactly one entry.
    bounds->SetTargets(one);
    ASSERT_EQ(bounds->BoundsEntries().size(), 1u) << c.name;
    EXPECT_TRUE(c.kind(*bounds->BoundsEntries()[0])) << c.name;
  }
  // A custom target's entry answers with the target's own bounds.
  Engine::SceneObject* one[] = {&measured};
  // The loop ended with the world UI label as the target, so the measured object has to be set
  // again.
  bounds->SetTargets(one);
  const auto& entry =
      dynamic_cast<const V_Bounds::V_BoundsEntry_CustomTarget&>(*bounds->BoundsEntries()[0]);
  EXPECT_EQ(entry.CustomTarget(), measured.GetComponent<SelfMeasured>());
  EXPECT_EQ(bounds->CalcWorldBounds().center, glm::vec3(7, 0, 0));
}

// An empty set alone does not end the bounds object; how it became empty matters. Explicit removal
// keeps it, destruction of the last target releases it.
TEST_F(V_BoundsTest, LosingTheLastTargetByDestructionEndsTheBoundsObject) {
  auto& a = Furniture("a", {0, 0, 0});
  bounds->AddTarget(a);
  bounds->RemoveTarget(a);
  Frame();
  EXPECT_TRUE(bounds->IsAlive());  // emptied by removal: stays

  bounds->AddTarget(a);
  // Taken before the destruction, because afterwards `bounds` can no longer be asked whether it is
  // alive.
  const auto life = bounds->GetLifeToken().State();
  Engine::Destroy(&a);
  Frame();
  EXPECT_FALSE(life->alive);  // released with the frame
}

TEST_F(V_BoundsTest, WorldObjectsByTheirRenderersOnTheTwoLayers) {
  // With no counted renderer the box shrinks to a point at the object's own position.
  auto& bare = Furniture("bare", {3, 4, 5}, /*layer=*/0);  // its renderer's layer is not counted
  bounds->AddTarget(bare);
  Engine::Bounds box = bounds->CalcWorldBounds();
  EXPECT_EQ(box.center, glm::vec3(3, 4, 5));
  EXPECT_EQ(box.Size(), glm::vec3(0.0f));

  bounds->ClearTargets();
  // The box measured above would still count for this frame, and no frame is run here, so the
  // flags are cleared by hand before the new set is measured.
  bounds->ClearFreshFlags();
  auto& a = Furniture("a", {0, 0, 0});
  auto& b = Furniture("b", {10, 2, 0}, cUnits);
  Engine::SceneObject* both[] = {&a, &b};
  bounds->SetTargets(both);
  box = bounds->CalcWorldBounds();
  // The union of two unit boxes: `a` reaches from -0.5 to 0.5 on each axis, `b` from 9.5 to 10.5
  // in x and from 1.5 to 2.5 in y.
  EXPECT_EQ(box.Min(), glm::vec3(-0.5f, -0.5f, -0.5f));
  EXPECT_EQ(box.Max(), glm::vec3(10.5f, 2.5f, 0.5f));
  auto& arrow = Scene().CreateObject("arrow");
  // The anchor is a fraction of the box, counted from its minimum: x = -0.5 + 0.5 * 11 = 5 and y =
  // -0.5 + 0.5 * 3 = 1. The object is placed at once, without waiting for a frame.
  bounds->AttachObject(arrow, {0.5f, 0.5f, 0.5f});
  EXPECT_EQ(arrow.GetTransform().Position(), glm::vec3(5, 1, 0));
  // Screen: the box's corners through the main camera.
  const Engine::Rect screen = bounds->CalcScreenBounds();
  // World x = 0 falls on pixel 540, so the left edge at -0.5 gives 539.5. The width stays 11
  // because one unit is one pixel.
  EXPECT_NEAR(screen.x, 539.5f, 1e-3f);
  EXPECT_NEAR(screen.width, 11.0f, 1e-3f);
}

TEST_F(V_BoundsTest, TheCacheHoldsUntilTheLatePass) {
  auto& a = Furniture("a", {0, 0, 0});
  bounds->AddTarget(a);
  const Engine::Bounds first = bounds->CalcWorldBounds();
  a.GetTransform().SetPosition({4, 0, 0});
  // Refreshing the entries does not discard a box already measured in this frame, so the move to x
  // = 4 stays unseen until the frame has run.
  bounds->RefreshEntries();
  EXPECT_EQ(bounds->CalcWorldBounds().center, first.center);
  Frame();
  EXPECT_EQ(bounds->CalcWorldBounds().center, glm::vec3(4, 0, 0));
}

TEST_F(V_BoundsTest, ScreenUiTargetsLiftAttachedUiAboveThem) {
  auto& canvasObject = Scene().CreateObject("canvas", Engine::TransformKind::Rect);
  // The canvas is on the button's parent, so the order 7 has to be found by going up from the
  // target.
  canvasObject.AddComponent<Engine::Canvas>().SetSortingOrder(7);
  auto& button = canvasObject.CreateChild("button", Engine::TransformKind::Rect);
  button.SetLayer(Engine::Layers::NameToLayer("UI"));
  auto& hud = Scene().CreateObject("hud", Engine::TransformKind::Rect);
  auto& tip = hud.CreateChild("tip", Engine::TransformKind::Rect);
  auto& tipCanvas = tip.AddComponent<Engine::Canvas>();
  tipCanvas.SetOverrideSorting(true);

  bounds->AddTarget(button);
  EXPECT_EQ(bounds->CalculateMaxUiSortingOrder(), 7);
  // A screen UI target has no box in the world, and asking for one is an error rather than an
  // empty result.
  EXPECT_THROW(bounds->CalcWorldBounds(), NotImplementedException);
  bounds->AttachObject(tip, {0.5f, 0.0f, 0.0f});
  // One above the highest order among the targets: 7 + 1 = 8.
  EXPECT_EQ(tipCanvas.OwnSortingOrder(), 8);

  bounds->SetTargets({});
  // A value that the lift would not produce. With only a world object as target the highest order
  // is -1, and the frame must leave the canvas alone instead of writing an order derived from
  // that.
  tipCanvas.SetSortingOrder(2);
  auto& a = Furniture("a", {0, 0, 0});
  bounds->AddTarget(a);
  Frame();
  EXPECT_EQ(tipCanvas.OwnSortingOrder(), 2);
}

TEST_F(V_BoundsTest, AttachedObjectsFollowEachFrameAndDropWhenDestroyed) {
  auto& a = Furniture("a", {0, 0, 0});
  bounds->AddTarget(a);
  auto& marker = Scene().CreateObject("marker");
  bounds->AttachObject(marker, {0.5f, 1.0f, 0.5f});
  // Attaching the same object again must not make it count twice; the update total below would
  // show it.
  bounds->AttachObject(marker, {0.5f, 1.0f, 0.5f});
  int updates = 0;
  // Declared after the counter, so it is destroyed before the variable its listener writes to.
  WeakCallbacksStorage storage;
  bounds->AttachedObjectUpdatedEvent().AddListener(storage, [&](V_Bounds*) { ++updates; });
  a.GetTransform().SetPosition({2, 0, 0});
  // The box the attachment computed is this frame's until the late pass, so
  // the frame places the marker at the old box.
  Frame();
  // Anchor y = 1 is the top of the unit box: -0.5 + 1 * 1 = 0.5. x is still 0, from before the
  // move.
  EXPECT_EQ(marker.GetTransform().Position(), glm::vec3(0, 0.5f, 0));
  Frame();
  EXPECT_EQ(marker.GetTransform().Position(), glm::vec3(2, 0.5f, 0));
  EXPECT_EQ(updates, 2);
  Engine::Destroy(&marker);
  Frame();
  // The destroyed marker is dropped without a call to detach it.
  EXPECT_EQ(bounds->AttachedCount(), 0u);
  bounds->DetachObject(a);  // not attached: nothing
  EXPECT_EQ(updates, 3);
}

}  // namespace
