/*
 * Builds small object trees in a live test scene and checks the helpers that walk, search,
 * reparent, snapshot and list them. The fixture owns the runtime, and the tests create their
 * objects in its active scene, then compare results by address or by node name. Marker components
 * make objects findable, and destroying or deactivating some of them shows which states each
 * search respects. The snapshot tests carry position, rotation, scale and alpha between plain and
 * rectangle nodes, where position means different things for the two kinds.
 */
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "core/Exceptions.h"
#include "core/components/EntityExtension.h"
#include "core/helpers/ComponentExtension.h"
#include "core/helpers/RectTransformExtension.h"
#include "core/helpers/SceneUtils.h"
#include "core/helpers/TransformExtension.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/CanvasGroup.h"
#include "tests/core/support/CoreTestRuntime.h"

namespace CoreGameTest {
namespace {

using CoreGame::ComponentExtension;
using CoreGame::eDirectionType;
using CoreGame::EntityExtension;
using CoreGame::RectTransformExtension;
using CoreGame::SceneUtils;
using CoreGame::TransformExtension;
using CoreGame::V_GoPropertiesSnapShot;

// The two marker types are empty because only their type and address matter. OtherMarker is never
// added to an object, so a search for it must come back empty.
struct Marker : Engine::Component {};
struct OtherMarker : Engine::Component {};

class SceneHelpersTest : public ::testing::Test {
 protected:
  // GoogleTest creates a new fixture object for each test, so scenes and objects made in one test
  // do not carry over through this member into the next.
  CoreTestRuntime rt;
  Engine::Scene& Scene() { return rt.Scenes().ActiveScene(); }

  // Turns visited nodes into names in visiting order, so an expectation checks the order as well
  // as the set. The pointers are dereferenced, so the nodes must still exist.
  static std::vector<std::string> Names(const std::vector<Engine::Transform*>& nodes) {
    std::vector<std::string> names;
    for (auto* n : nodes)
      names.push_back(n->GetSceneObject().Name());
    return names;
  }
};

TEST_F(SceneHelpersTest, WalksArePreOrderAndChildrenOnlySkipsTheNode) {
  Engine::SceneObject& root = Scene().CreateObject("root");
  Engine::SceneObject& a = root.CreateChild("a");
  a.CreateChild("a1");
  a.CreateChild("a2");
  root.CreateChild("b");

  std::vector<Engine::Transform*> seen;
  TransformExtension::ForEachWithMeChildren(root.GetTransform(),
                                            [&](Engine::Transform& t) { seen.push_back(&t); });
  // Pre-order means a parent comes before its children and a whole branch is finished before the
  // next sibling: a1 and a2 come between a and b.
  EXPECT_EQ(Names(seen), (std::vector<std::string>{"root", "a", "a1", "a2", "b"}));

  seen.clear();
  TransformExtension::ForEachOnlyChildren(root.GetTransform(),
                                          [&](Engine::Transform& t) { seen.push_back(&t); });
  EXPECT_EQ(Names(seen), (std::vector<std::string>{"a", "a1", "a2", "b"}));

  Engine::SceneObject& leaf = Scene().CreateObject("leaf");
  seen.clear();
  TransformExtension::ForEachOnlyChildren(leaf.GetTransform(),
                                          [&](Engine::Transform& t) { seen.push_back(&t); });
  // A leaf has nothing below it, so the children-only walk makes no calls, while the walk that
  // includes the node makes exactly one.
  EXPECT_TRUE(seen.empty());
  TransformExtension::ForEachWithMeChildren(leaf.GetTransform(),
                                            [&](Engine::Transform& t) { seen.push_back(&t); });
  EXPECT_EQ(Names(seen), (std::vector<std::string>{"leaf"}));
}

TEST_F(SceneHelpersTest, FindRecursivePrefersADirectChildOverAnEarlierDeepMatch) {
  Engine::SceneObject& root = Scene().CreateObject("root");
  Engine::SceneObject& first = root.CreateChild("first");
  Engine::SceneObject& deep = first.CreateChild("target");
  Engine::SceneObject& direct = root.CreateChild("target");
  Engine::SceneObject& onlyDeep = first.CreateChild("x").CreateChild("y");

  // A plain depth-first search would enter first and return the deep target. The expected result
  // is the direct child, so all direct children are compared by name before the search goes down a
  // level.
  EXPECT_EQ(TransformExtension::FindRecursive(root.GetTransform(), "target"),
            &direct.GetTransform());
  EXPECT_EQ(TransformExtension::FindRecursive(first.GetTransform(), "target"),
            &deep.GetTransform());
  // With no direct child called y, the search descends through first and x to reach it.
  EXPECT_EQ(TransformExtension::FindRecursive(root.GetTransform(), "y"), &onlyDeep.GetTransform());
  // The starting node is not a candidate: its own name gives nullptr, just as an unknown name
  // does.
  EXPECT_EQ(TransformExtension::FindRecursive(root.GetTransform(), "root"), nullptr);
  EXPECT_EQ(TransformExtension::FindRecursive(root.GetTransform(), "missing"), nullptr);
}

TEST_F(SceneHelpersTest, IsHaveParentWithMeCountsTheNodeAndItsAncestorsOnly) {
  Engine::SceneObject& root = Scene().CreateObject("root");
  Engine::SceneObject& mid = root.CreateChild("mid");
  Engine::SceneObject& me = mid.CreateChild("me");
  Engine::SceneObject& unrelated = Scene().CreateObject("other");

  EXPECT_TRUE(TransformExtension::IsHaveParentWithMe(me.GetTransform(), me.GetTransform()));
  EXPECT_TRUE(TransformExtension::IsHaveParentWithMe(me.GetTransform(), root.GetTransform()));
  EXPECT_FALSE(TransformExtension::IsHaveParentWithMe(me.GetTransform(), unrelated.GetTransform()));
  // The relation runs upward only. The first argument is the starting node and the second the
  // ancestor looked for, so a child does not count as a parent of mid.
  EXPECT_FALSE(TransformExtension::IsHaveParentWithMe(mid.GetTransform(), me.GetTransform()));
}

TEST_F(SceneHelpersTest, ParentSearchesSkipTheNodeOrNotAndPassOverDestroyedComponents) {
  Engine::SceneObject& root = Scene().CreateObject("root");
  Engine::SceneObject& mid = root.CreateChild("mid");
  Engine::SceneObject& me = mid.CreateChild("me");
  Marker& onRoot = root.AddComponent<Marker>();
  Marker& onMid = mid.AddComponent<Marker>();
  Marker& onMe = me.AddComponent<Marker>();
  mid.SetActive(false);  // activity of the chain does not matter

  // The search starts at the parent of me, so the marker on me is passed over and the one on mid
  // wins as the nearest.
  EXPECT_EQ(TransformExtension::GetComponentInParentRecursive<Marker>(me.GetTransform()), &onMid);
  EXPECT_EQ(TransformExtension::GetComponentInParentWithMeRecursive<Marker>(me.GetTransform()),
            &onMe);
  EXPECT_EQ(TransformExtension::GetComponentInParentRecursive<OtherMarker>(me.GetTransform()),
            nullptr);
  // A root has no parent to start from, so its own marker is not reported.
  EXPECT_EQ(TransformExtension::GetComponentInParentRecursive<Marker>(root.GetTransform()),
            nullptr);

  Engine::Destroy(&onMid);  // dead at once, released at the end of the frame
  Engine::Destroy(&onMe);
  // Both nearer markers are now dead although their objects remain in the chain, so the search
  // continues upward to the root instead of stopping at a destroyed component.
  EXPECT_EQ(TransformExtension::GetComponentInParentRecursive<Marker>(me.GetTransform()), &onRoot);
  EXPECT_EQ(TransformExtension::GetComponentInParentWithMeRecursive<Marker>(me.GetTransform()),
            &onRoot);
}

TEST_F(SceneHelpersTest, SetActiveChildsSetsEveryDirectChildOnly) {
  Engine::SceneObject& root = Scene().CreateObject("root");
  Engine::SceneObject& a = root.CreateChild("a");
  Engine::SceneObject& b = root.CreateChild("b");
  Engine::SceneObject& grandChild = a.CreateChild("a1");
  TransformExtension::SetActiveChilds(root.GetTransform(), false);
  EXPECT_TRUE(root.ActiveSelf());
  EXPECT_FALSE(a.ActiveSelf());
  EXPECT_FALSE(b.ActiveSelf());
  // The grandchild keeps its own flag while its parent is off. Writing the flag down the whole
  // tree would lose the individual state of deeper nodes.
  EXPECT_TRUE(grandChild.ActiveSelf());
  TransformExtension::SetActiveChilds(root.GetTransform(), true);
  EXPECT_TRUE(a.ActiveSelf() && b.ActiveSelf());
}

TEST_F(SceneHelpersTest, SetParentSaveLocalKeepsLocalValuesUnderAMovedParent) {
  Engine::SceneObject& parent = Scene().CreateObject("parent");
  // The parent is moved and scaled so that keeping local values and keeping world values give
  // different results. With an identity parent the test could not tell them apart.
  parent.GetTransform().SetLocalPosition({10.0f, 0.0f, 0.0f});
  parent.GetTransform().SetLocalScale(glm::vec3(2.0f));
  Engine::SceneObject& node = Scene().CreateObject("node");
  const glm::quat rotation = glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0));
  node.GetTransform().SetLocalPosition({1.0f, 2.0f, 3.0f});
  node.GetTransform().SetLocalRotation(rotation);
  node.GetTransform().SetLocalScale({1.0f, 3.0f, 1.0f});

  TransformExtension::SetParentSaveLocal(node.GetTransform(), &parent.GetTransform());
  EXPECT_EQ(node.Parent(), &parent);
  EXPECT_EQ(node.GetTransform().LocalPosition(), glm::vec3(1.0f, 2.0f, 3.0f));
  EXPECT_EQ(node.GetTransform().LocalScale(), glm::vec3(1.0f, 3.0f, 1.0f));
  // For unit quaternions a dot product of 1 means the same rotation with the same sign, and the
  // float comparison leaves room for rounding.
  EXPECT_FLOAT_EQ(glm::dot(node.GetTransform().LocalRotation(), rotation), 1.0f);
  // The world position follows from parent position plus parent scale times local position: 10 + 2
  // * 1 = 12, 0 + 2 * 2 = 4 and 0 + 2 * 3 = 6.
  EXPECT_EQ(node.GetTransform().Position(), glm::vec3(12.0f, 4.0f, 6.0f));
}

TEST_F(SceneHelpersTest, GetDirectionGivesTheLocalAxesInWorldSpace) {
  Engine::SceneObject& node = Scene().CreateObject("node");
  // A quarter turn about +y: right becomes -z, forward becomes +x.
  node.GetTransform().SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
  const struct {
    eDirectionType type;
    glm::vec3 expected;
  } cases[] = {
      {eDirectionType::ByX, {0, 0, -1}},         {eDirectionType::ByY, {0, 1, 0}},
      {eDirectionType::ByZ, {1, 0, 0}},          {eDirectionType::ByNegativeX, {0, 0, 1}},
      {eDirectionType::ByNegativeY, {0, -1, 0}}, {eDirectionType::ByNegativeZ, {-1, 0, 0}},
  };
  for (const auto& c : cases) {
    const glm::vec3 d = TransformExtension::GetDirection(node.GetTransform(), c.type);
    // The turn goes through sine and cosine, so components such as cos 90° are not exactly zero;
    // the distance is compared within a small tolerance.
    EXPECT_NEAR(glm::distance(d, c.expected), 0.0f, 1e-5f) << static_cast<int>(c.type);
  }
  // A value outside the six directions, above or below, must raise an error rather than fall back
  // to some axis.
  EXPECT_THROW(
      TransformExtension::GetDirection(node.GetTransform(), static_cast<eDirectionType>(6)),
      CoreGame::NotImplementedException);
  EXPECT_THROW(
      TransformExtension::GetDirection(node.GetTransform(), static_cast<eDirectionType>(-1)),
      CoreGame::NotImplementedException);
}

TEST_F(SceneHelpersTest, ANewSnapshotIsTheNeutralState) {
  const V_GoPropertiesSnapShot snapShot;
  EXPECT_EQ(snapShot.Position, glm::vec3(0.0f));
  // The glm constructor takes w first, so this is the identity rotation and not a half turn about
  // x.
  EXPECT_EQ(snapShot.Rotation, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  EXPECT_EQ(snapShot.Scale, glm::vec3(1.0f));
  EXPECT_EQ(snapShot.Alpha, 1.0f);
}

TEST_F(SceneHelpersTest,
       ARectSnapshotAppliedToAPlainNodeSetsItsLocalPositionFromTheAnchoredPosition) {
  Engine::SceneObject& canvas = Scene().CreateObject("canvas", Engine::TransformKind::Rect);
  // The canvas needs a real size: with a zero-sized parent, the anchors would add no offset and
  // the local and anchored positions could coincide.
  canvas.GetRectTransform()->SetSizeDelta({400.0f, 400.0f});
  Engine::SceneObject& ui = canvas.CreateChild("ui", Engine::TransformKind::Rect);
  Engine::RectTransform& rect = *ui.GetRectTransform();
  rect.SetAnchorMin({1.0f, 1.0f});
  rect.SetAnchorMax({1.0f, 1.0f});  // anchored at the parent's corner: local position differs
  rect.SetAnchoredPosition3D({5.0f, -7.0f, 2.0f});
  rect.SetLocalScale({2.0f, 2.0f, 1.0f});
  const glm::quat rotation = glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 0, 1));
  rect.SetLocalRotation(rotation);
  // Guards the setup. If both positions were equal, the checks below would pass whichever of the
  // two the snapshot had read.
  ASSERT_NE(rect.LocalPosition(), glm::vec3(5.0f, -7.0f, 2.0f));

  // The rectangle is passed as a transform, yet the anchored position is stored, so the choice
  // depends on the node's actual kind.
  const V_GoPropertiesSnapShot snapShot = TransformExtension::CreateSnapShot(rect);
  EXPECT_EQ(snapShot.Position, glm::vec3(5.0f, -7.0f, 2.0f));
  EXPECT_EQ(snapShot.Scale, glm::vec3(2.0f, 2.0f, 1.0f));
  // With no group given and none on the object, alpha keeps its neutral value of 1.
  EXPECT_EQ(snapShot.Alpha, 1.0f);

  Engine::SceneObject& plain = Scene().CreateObject("plain");
  TransformExtension::ApplySnapShot(plain.GetTransform(), snapShot);
  // A plain node has no anchors, so the stored numbers are used directly as its local position.
  EXPECT_EQ(plain.GetTransform().LocalPosition(), glm::vec3(5.0f, -7.0f, 2.0f));
  EXPECT_EQ(plain.GetTransform().LocalScale(), glm::vec3(2.0f, 2.0f, 1.0f));
  EXPECT_FLOAT_EQ(glm::dot(plain.GetTransform().LocalRotation(), rotation), 1.0f);

  // And back onto a rectangle: the anchored position, not the local one.
  Engine::SceneObject& other = canvas.CreateChild("other", Engine::TransformKind::Rect);
  other.GetRectTransform()->SetAnchorMin({0.0f, 0.0f});
  other.GetRectTransform()->SetAnchorMax({0.0f, 0.0f});
  TransformExtension::ApplySnapShot(other.GetTransform(),
                                    TransformExtension::CreateSnapShot(plain.GetTransform()));
  // The anchors here are at the opposite corner from the first rectangle, yet the anchored
  // position is the same, because the numbers are taken over without conversion between the two
  // frames.
  EXPECT_EQ(other.GetRectTransform()->AnchoredPosition3D(), glm::vec3(5.0f, -7.0f, 2.0f));
}

TEST_F(SceneHelpersTest, SnapshotAlphaComesFromTheGivenGroupOrTheRectanglesOwnGroup) {
  Engine::SceneObject& parent = Scene().CreateObject("parent", Engine::TransformKind::Rect);
  Engine::CanvasGroup& parentGroup = parent.AddComponent<Engine::CanvasGroup>();
  parentGroup.SetAlpha(0.25f);
  Engine::SceneObject& ui = parent.CreateChild("ui", Engine::TransformKind::Rect);
  Engine::RectTransform& rect = *ui.GetRectTransform();

  // A group passed in explicitly is used even though it sits on the parent and not on the
  // rectangle itself.
  EXPECT_EQ(TransformExtension::CreateSnapShot(rect, &parentGroup).Alpha, 0.25f);
  // Only the rectangle's own object counts, not a parent's group.
  EXPECT_EQ(RectTransformExtension::CreateSnapShot(rect).Alpha, 1.0f);
  V_GoPropertiesSnapShot snapShot;
  snapShot.Alpha = 0.5f;
  RectTransformExtension::ApplySnapShot(rect, snapShot);  // no group of its own: nothing to set
  // Applying an alpha of 0.5 to a rectangle without a group leaves the parent's 0.25 alone, so the
  // write does not climb the tree either.
  EXPECT_EQ(parentGroup.Alpha(), 0.25f);

  Engine::CanvasGroup& own = ui.AddComponent<Engine::CanvasGroup>();
  RectTransformExtension::ApplySnapShot(rect, snapShot);
  EXPECT_EQ(own.Alpha(), 0.5f);
  own.SetAlpha(0.75f);
  EXPECT_EQ(RectTransformExtension::CreateSnapShot(rect).Alpha, 0.75f);
  // The object now has its own group, but the one passed in receives the alpha.
  TransformExtension::ApplySnapShot(rect, snapShot, &parentGroup);
  EXPECT_EQ(parentGroup.Alpha(), 0.5f);
}

TEST_F(SceneHelpersTest, RectTransformLookupsAreTypeTests) {
  Engine::SceneObject& plain = Scene().CreateObject("plain");
  Engine::SceneObject& ui = Scene().CreateObject("ui", Engine::TransformKind::Rect);
  Marker& onPlain = plain.AddComponent<Marker>();
  Marker& onUi = ui.AddComponent<Marker>();

  EXPECT_EQ(TransformExtension::GetRectTransform(plain.GetTransform()), nullptr);
  // The same node is returned as its rectangle type; a plain node gives nullptr instead of being
  // converted.
  EXPECT_EQ(TransformExtension::GetRectTransform(ui.GetTransform()), ui.GetRectTransform());
  EXPECT_EQ(TransformExtension::TryGetRectTransform(&onUi), ui.GetRectTransform());
  EXPECT_EQ(TransformExtension::TryGetRectTransform(&onPlain), nullptr);
  EXPECT_EQ(TransformExtension::TryGetRectTransform(nullptr), nullptr);
  EXPECT_EQ(ComponentExtension::GetRectTransform(onUi), ui.GetRectTransform());
  EXPECT_EQ(ComponentExtension::GetRectTransform(onPlain), nullptr);
  EXPECT_EQ(EntityExtension::GetRectTransform(ui), ui.GetRectTransform());
  EXPECT_EQ(EntityExtension::TryGetRectTransform(&plain), nullptr);
  EXPECT_EQ(EntityExtension::TryGetRectTransform(nullptr), nullptr);
  Engine::Destroy(&ui);
  // The destroyed object is still addressable until the end of the frame, but it already counts as
  // absent, both directly and through its component.
  EXPECT_EQ(EntityExtension::TryGetRectTransform(&ui), nullptr);
  EXPECT_EQ(TransformExtension::TryGetRectTransform(&onUi), nullptr);
}

TEST_F(SceneHelpersTest, ComponentsInASceneAreListedRootByRootEachOnce) {
  Engine::SceneObject& first = Scene().CreateObject("first");
  Marker& onRoot = first.AddComponent<Marker>();
  Engine::SceneObject& child = first.CreateChild("child");
  Marker& onChild = child.AddComponent<Marker>();
  Engine::SceneObject& hidden = first.CreateChild("hidden");
  Marker& onHidden = hidden.AddComponent<Marker>();
  // The object is inactive while its marker stays attached, so the flag passed to the listing
  // decides whether it appears.
  hidden.SetActive(false);
  Engine::SceneObject& second = Scene().CreateObject("second");
  Marker& onSecond = second.AddComponent<Marker>();

  EXPECT_EQ(SceneUtils::GetAllComponentsInScene<Marker>(Scene(), false),
            (std::vector<Marker*>{&onRoot, &onChild, &onSecond}));
  // Each root's tree is listed in full before the next root, so the hidden marker comes before the
  // one on second.
  EXPECT_EQ(SceneUtils::GetAllComponentsInScene<Marker>(Scene(), true),
            (std::vector<Marker*>{&onRoot, &onChild, &onHidden, &onSecond}));

  Engine::Scene& extra = rt.Scenes().CreateScene("extra");
  Marker& inExtra = extra.CreateObject("root").AddComponent<Marker>();
  // Objects kept across loads live in no loaded scene.
  Engine::SceneObject& kept = Scene().CreateObject("kept");
  kept.AddComponent<Marker>();
  kept.SetKeepAcrossSceneLoads();
  // The scene made second contributes after the active one. The kept object was created in the
  // active scene but has left it, so its marker is missing from the list.
  EXPECT_EQ(SceneUtils::GetAllComponentsInAllLoadedScenes<Marker>(false),
            (std::vector<Marker*>{&onRoot, &onChild, &onSecond, &inExtra}));
}

}  // namespace
}  // namespace CoreGameTest
