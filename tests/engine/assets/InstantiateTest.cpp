/*
 * Tests copying object trees, from parsed templates and from live objects in a scene. The fixture
 * registers the component types that the template text names and collects wake-up calls in a
 * journal, which shows what woke and in which order. The tests then compare a copy with its
 * source: values, references inside and outside the tree, active and enabled states, and the place
 * where the copy is attached. The last tests cover a copy that fails halfway and one made without
 * a parent.
 */
#include <stdexcept>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/assets/Instantiate.h"
#include "engine/assets/Template.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "tests/engine/assets/TemplateFixtures.h"

namespace {

using Engine::SceneObject;
using Engine::Template;
using EngineTest::ButtonStub;
using EngineTest::CardView;
using ::testing::ElementsAre;

class InstantiateTest : public ::testing::Test {
 protected:
  // The type names in the template text resolve only after registration, so this comes before any
  // call to Card(). The components reach the journal through a global pointer, which TearDown
  // clears before the fixture's members are destroyed.
  void SetUp() override {
    EngineTest::RegisterTemplateFixtures();
    EngineTest::g_templateJournal = &journal;
  }
  void TearDown() override { EngineTest::g_templateJournal = nullptr; }

  // A card with a button below an inactive panel, a particle effect and a
  // reference to something outside the template (set by the test).
  std::shared_ptr<Template> Card() {
    // In the reference fields "#" means the template's root and "#Panel/Buy" a path of child names
    // below it. A suffix such as ":ButtonStub" names the component type, here on Fx, which also
    // carries a ParticleSystem.
    auto t = Template::Parse("Prefabs/Card", std::string_view(R"({
      "rect": {"anchoredPosition": [3, 4], "sizeDelta": [50, 60]},
      "components": [{"type": "CardView", "fields": {
          "title": "Sale", "price": 9, "tags": ["x"], "kind": 7, "corners": [[1, 0, 2], [3, 0, 4]],
          "buy": "#Panel/Buy", "content": "#Panel", "anchor": "#",
          "extra": ["#Panel/Buy", "#Hidden/Fx:ButtonStub"]}}],
      "children": [
        {"name": "Panel", "position": [1, 2, 3], "layer": 4,
         "children": [{"name": "Buy", "components": [{"type": "ButtonStub",
                                                      "fields": {"label": "buy"}}]}]},
        {"name": "Hidden", "active": false,
         "children": [{"name": "Fx", "components": [
             {"type": "ParticleSystem", "fields": {"duration": 1.5}},
             {"type": "ButtonStub", "enabled": false}]}]}]})"));
    return t;
  }

  EngineTest::Journal journal;  // outlives the manager
  Engine::SceneManager manager;
  Engine::Scene& scene = manager.ActiveScene();
};

TEST_F(InstantiateTest, CopyKeepsValuesMovesInnerReferencesToTheCopyAndWakesOnceBound) {
  auto t = Card();
  SceneObject& parent = scene.CreateObject("parent");
  SceneObject& copy = t->Instantiate(&parent);

  EXPECT_EQ(copy.Parent(), &parent);
  // The copy is named after the last part of the template's path, "Prefabs/Card".
  EXPECT_EQ(copy.Name(), "Card");
  ASSERT_NE(copy.GetRectTransform(), nullptr);
  EXPECT_EQ(copy.GetRectTransform()->AnchoredPosition(), glm::vec2(3, 4));
  EXPECT_EQ(copy.GetRectTransform()->SizeDelta(), glm::vec2(50, 60));
  SceneObject* panel = copy.Find("Panel");
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->GetTransform().LocalPosition(), glm::vec3(1, 2, 3));  // local values kept
  EXPECT_EQ(panel->Layer(), 4);
  EXPECT_FALSE(copy.Find("Hidden")->ActiveSelf());

  auto* card = copy.GetComponent<CardView>();
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->title, "Sale");
  EXPECT_EQ(card->price, 9);
  EXPECT_THAT(card->tags, ElementsAre("x"));
  EXPECT_THAT(card->corners.items, ElementsAre(glm::vec3(1, 0, 2), glm::vec3(3, 0, 4)));
  // The template gives the kind as the number 7, which has to arrive as this enum value.
  EXPECT_EQ(card->kind, EngineTest::CardKind::Sale);
  // References point into the copy, never back into the template.
  EXPECT_EQ(card->buy.Get(), copy.Find("Panel/Buy")->GetComponent<ButtonStub>());
  EXPECT_EQ(card->content.Get(), panel);
  EXPECT_EQ(card->anchor.Get(), &copy.GetTransform());
  // Must stop the test on failure, since the next lines index the second entry.
  ASSERT_EQ(card->extra.Size(), 2u);
  // This reference leads into an inactive branch, so binding may not skip inactive objects.
  EXPECT_EQ(card->extra[1], copy.Find("Hidden/Fx")->GetComponent<ButtonStub>());
  EXPECT_FALSE(card->extra[1]->IsEnabled());
  EXPECT_EQ(copy.Find("Hidden/Fx")->GetComponent<Engine::ParticleSystem>()->Duration(), 1.5f);

  // Every reference was bound before the first Awake; inactive parts and
  // disabled components wake without OnEnable.
  EXPECT_THAT(journal, ElementsAre("Card.Awake buy=Buy", "Card.OnEnable Card", "Button.Awake Buy",
                                   "Button.OnEnable Buy", "Button.Awake Fx"));

  // The template itself is untouched and still dormant.
  auto* original = t->Root().GetComponent<CardView>();
  // Instantiating must not wake the template's own components, or each later copy would start from
  // changed state.
  EXPECT_FALSE(original->IsAwake());
  EXPECT_EQ(original->buy.Get(), t->Root().Find("Panel/Buy")->GetComponent<ButtonStub>());
  EXPECT_FALSE(t->Root().Find("Hidden/Fx")->GetComponent<Engine::ParticleSystem>()->IsPlaying());

  // Copies are independent of each other.
  SceneObject& second = t->Instantiate(&parent);
  // Both copies come from one template, yet each card must point at the button in its own tree.
  EXPECT_NE(second.GetComponent<CardView>()->buy.Get(), card->buy.Get());
  EXPECT_EQ(parent.ChildCount(), 2u);
}

TEST_F(InstantiateTest, LiveObjectsCopyTooKeepingReferencesThatLeaveTheSubtree) {
  SceneObject& outside = scene.CreateObject("outside");
  // This button lies outside the tree to be copied, so the copy has to go on pointing at it; the
  // reference to "inner" below has to move to the copy's own child.
  auto& outsideButton = outside.AddComponent<ButtonStub>();
  SceneObject& source = scene.CreateObject("source");
  auto& card = source.AddComponent<CardView>();
  SceneObject& inner = source.CreateChild("inner");
  card.buy = &outsideButton;
  card.content = &inner;
  // Set to something other than 0, so that the check on the copy can tell a fresh component from
  // one whose members were all copied.
  card.hiddenState = 5;
  inner.AddComponent<ButtonStub>().label = "inner";
  source.CreateChild("gone").AddComponent<ButtonStub>();
  manager.Destroy(*source.Find("gone"));  // dead parts are left out

  SceneObject& copy = Engine::Instantiate(source, scene);
  auto* copied = copy.GetComponent<CardView>();
  EXPECT_EQ(copied->buy.Get(), &outsideButton);
  EXPECT_EQ(copied->content.Get(), copy.Find("inner"));
  EXPECT_EQ(copied->hiddenState, 0);  // not an editor field
  EXPECT_EQ(copy.Find("inner")->GetComponent<ButtonStub>()->label, "inner");
  // The source had the children "inner" and "gone"; only the first one counts.
  EXPECT_EQ(copy.ChildCount(), 1u);
  // A copy made into a scene without a parent becomes its last root object.
  EXPECT_EQ(&scene.Root(scene.RootCount() - 1), &copy);
}

TEST_F(InstantiateTest, CopyPlacedInsideItsOwnSourceIsNotCopiedAgain) {
  SceneObject& source = scene.CreateObject("a");
  SceneObject& child = source.CreateChild("b");
  // The new copy hangs below "b", which is itself being copied. The expected tree is a/b/a/b with
  // nothing below the last "b"; a walk that also took in the children added meanwhile would copy
  // the copy.
  SceneObject& copy = Engine::Instantiate(source, &child);
  EXPECT_EQ(copy.Parent(), &child);
  ASSERT_EQ(copy.ChildCount(), 1u);
  EXPECT_EQ(copy.Child(0).Name(), "b");
  EXPECT_EQ(copy.Child(0).ChildCount(), 0u);
}

TEST_F(InstantiateTest, UnregisteredComponentsCantBeCopiedAndNothingIsLeftBehind) {
  SceneObject& parent = scene.CreateObject("parent");
  SceneObject& source = scene.CreateObject("source");
  source.AddComponent<ButtonStub>();
  // The type that can't be copied sits on a child, below a root whose own component can be copied,
  // so the failure comes from inside the tree.
  source.CreateChild("child").AddComponent<EngineTest::LooseComponent>();
  // Drops whatever the source's own components recorded, so that the check at the end sees only
  // calls made by the copy.
  journal.clear();
  try {
    Engine::Instantiate(source, &parent);
    FAIL() << "copied an unregistered component";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(),
                 "component type 'EngineTest::LooseComponent' on 'child' is not registered, so "
                 "it can't be copied");
  }
  // The copy was meant for this parent, so a part of it left behind would show up as a child.
  EXPECT_EQ(parent.ChildCount(), 0u);
  EXPECT_TRUE(journal.empty());  // the partial copy never woke
}

TEST(InstantiatePlace, WithoutParentTheCopyJoinsTheActiveSceneOfTheRuntime) {
  auto t = Template::Create("Prefabs/Empty");
  // This has to run before the runtime below is built, because a living runtime would supply a
  // scene for the copy.
  EXPECT_THROW(t->Instantiate(), std::invalid_argument);  // no runtime, no parent
  Engine::ManualClock clock;
  Engine::Runtime runtime(Engine::Runtime::Options{&clock, {}, 0.1f});
  // The same call that threw above now works, since the runtime's active scene stands in for the
  // missing parent.
  SceneObject& copy = t->Instantiate();
  EXPECT_EQ(&copy.GetScene(), &runtime.Scenes().ActiveScene());
  EXPECT_EQ(copy.Parent(), nullptr);
}

}  // namespace
