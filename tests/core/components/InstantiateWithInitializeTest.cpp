/*
 * Copies a parsed template, a child of that template and a live component with
 * BaseUtils::InstantiateWithInitialize, and checks the order of the steps on the copies. InitStep
 * writes its create and construct steps to a journal behind a global pointer, and the tests
 * compare that journal as an ordered list. The fixture registers the component type and sets the
 * pointer before a test body runs, then clears it afterwards. Its runtime supplies the active
 * scene that receives the copies.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/components/BaseUtils.h"
#include "core/components/GameBehaviour.h"
#include "engine/assets/Template.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Ref.h"
#include "tests/core/support/CoreTestRuntime.h"

namespace CoreGameTest {
namespace {

using CoreGame::BaseUtils;
using ::testing::ElementsAre;

// Valid from the fixture's constructor to its destructor; InitStep writes through it without a
// null check.
std::vector<std::string>* g_journal = nullptr;

// Records its steps; its create step tells whether its reference was bound.
class InitStep : public CoreGame::GameBehaviour {
 public:
  std::string label;
  Engine::Ref<InitStep> other;

  // The names passed here are the keys under "fields" in Pair(), which is how "#Child" reaches
  // `other`.
  void Describe(Engine::FieldVisitor& v) override {
    v.Field("label", label);
    v.Field("other", other);
  }

 protected:
  void OnCreated() override {
    g_journal->push_back(label + ".Create other=" + (other ? other->label : "none"));
  }
  void OnConstructed() override {
    GameBehaviour::OnConstructed();
    g_journal->push_back(label + ".Construct");
  }
};

class InstantiateWithInitializeTest : public testing::Test {
 protected:
  InstantiateWithInitializeTest() {
    // The string must equal the "type" entries of the template that Pair() parses.
    Engine::ComponentRegistry::Register<InitStep>("InitStep");
    g_journal = &journal;
  }
  // This body runs before the members are destroyed, so the pointer is already null while the
  // runtime goes down.
  ~InstantiateWithInitializeTest() override { g_journal = nullptr; }

  // The root's "a" refers to "b" on a child that comes later in the text and is inactive, so the
  // binding has to wait until the whole copy exists.
  std::shared_ptr<Engine::Template> Pair() {
    return Engine::Template::Parse("Prefabs/Pair", std::string_view(R"({
      "components": [{"type": "InitStep", "fields": {"label": "a", "other": "#Child"}}],
      "children": [{"name": "Child", "active": false,
                    "components": [{"type": "InitStep", "fields": {"label": "b"}}]}]})"));
  }
  static bool Initialised(const InitStep* step) {
    return step != nullptr && step->IsCreated() && step->IsConstructed() && step->IsInited();
  }

  std::vector<std::string> journal;  // outlives the runtime
  CoreTestRuntime rt;
};

TEST_F(InstantiateWithInitializeTest, CopiesTheTemplateThenRunsTheThreePassesOnTheCopy) {
  auto pair = Pair();
  Engine::SceneObject& parent = rt.Scenes().ActiveScene().CreateObject("parent");
  Engine::SceneObject& copy = BaseUtils::InstantiateWithInitialize(pair->Root(), &parent);

  EXPECT_EQ(copy.Parent(), &parent);
  // All creates before any construct; the inactive child is included and
  // every reference is bound before the first step.
  EXPECT_THAT(journal,
              ElementsAre("a.Create other=b", "b.Create other=none", "a.Construct", "b.Construct"));
  EXPECT_TRUE(Initialised(copy.GetComponent<InitStep>()));
  EXPECT_TRUE(Initialised(copy.Find("Child")->GetComponent<InitStep>()));
  EXPECT_FALSE(copy.Find("Child")->ActiveSelf());  // construction restores the flags
  // The template's own components never take a step.
  EXPECT_FALSE(pair->Root().GetComponent<InitStep>()->IsCreated());
}

TEST_F(InstantiateWithInitializeTest, CopiesAPartOfATemplateOrTheObjectOfAComponent) {
  auto pair = Pair();
  // With a null parent the copy goes to the active scene; the root's "a" is outside the copied
  // part and leaves no entry.
  Engine::SceneObject& part =
      BaseUtils::InstantiateWithInitialize(*pair->Root().Find("Child"), nullptr);
  EXPECT_EQ(&part.GetScene(), &rt.Scenes().ActiveScene());
  EXPECT_THAT(journal, ElementsAre("b.Create other=none", "b.Construct"));
  EXPECT_TRUE(Initialised(part.GetComponent<InitStep>()));

  // Emptied so that the last expectation covers the steps of the second copy alone.
  journal.clear();
  auto& live = *part.GetComponent<InitStep>();
  // The source is a component here, and the copy of its object is placed under that same object.
  Engine::SceneObject& again = BaseUtils::InstantiateWithInitialize(live, &part);
  EXPECT_EQ(again.Parent(), &part);
  EXPECT_NE(again.GetComponent<InitStep>(), &live);
  EXPECT_TRUE(Initialised(again.GetComponent<InitStep>()));
  EXPECT_THAT(journal, ElementsAre("b.Create other=none", "b.Construct"));
}

}  // namespace
}  // namespace CoreGameTest
