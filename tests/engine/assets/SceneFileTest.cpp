/*
 * Writes scene and prefab JSON into a temporary content folder and drives a real runtime to show
 * how scene files load, replace one another and fail. The fixture hands the folder's root and a
 * manual clock to the runtime, then writes the files, which are read when a test asks for a scene.
 * Asynchronous loads finish when a test steps the runtime, while the synchronous form answers at
 * once. Components report their wake-up through a journal and the runtime's errors are captured,
 * so both can be compared in full.
 */
#include <string>
#include <utility>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "tests/engine/assets/TemplateFixtures.h"

namespace {

using EngineTest::ButtonStub;
using EngineTest::CardView;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

class SceneFileTest : public ::testing::Test {
 protected:
  SceneFileTest()
      : content("scenes"), runtime(Engine::Runtime::Options{&clock, content.Root(), 0.1f}) {
    EngineTest::RegisterTemplateFixtures();
    EngineTest::g_templateJournal = &journal;
    content.Write(
        "Prefabs/Button.json",
        R"({"components": [{"type": "ButtonStub", "fields": {"label": "from template"}}]})");
    content.Write("Scenes/Lobby.json", R"({"roots": [
        {"name": "Shop", "components": [{"type": "CardView",
             "fields": {"buy": "#Hud/Buy", "content": "#Hud"}}]},
        {"name": "Hud", "children": [{"template": "Prefabs/Button", "name": "Buy"}]}]})");
  }
  // Clearing the pointer here comes before any member is destroyed, so whatever the components
  // note while the runtime is torn down is dropped by the null check in Note.
  ~SceneFileTest() override { EngineTest::g_templateJournal = nullptr; }

  Engine::SceneManager& Scenes() { return runtime.Scenes(); }

  EngineTest::Journal journal;  // outlives the runtime
  EngineTest::CapturedErrors errors;
  // content and clock are declared before the runtime because its options use them: members are
  // built in this order and destroyed in reverse.
  EngineTest::ContentFolder content;
  Engine::ManualClock clock;
  Engine::Runtime runtime;
};

TEST_F(SceneFileTest, AsyncAdditiveLoadBuildsTheFileInALaterFrameAndWakesItOnceBound) {
  EXPECT_TRUE(Scenes().HasScene("Lobby"));
  auto op = Scenes().LoadSceneAsync("Lobby");
  ASSERT_NE(op, nullptr);
  EXPECT_FALSE(op->IsDone());
  EXPECT_EQ(Scenes().GetSceneByName("Lobby"), nullptr);
  runtime.Step(0.1f);
  ASSERT_TRUE(op->IsDone());
  EXPECT_FALSE(op->Failed());

  Engine::Scene* lobby = Scenes().GetSceneByName("Lobby");
  ASSERT_NE(lobby, nullptr);
  EXPECT_EQ(Scenes().SceneCount(), 2u);  // additive: "Main" stays
  ASSERT_EQ(lobby->RootCount(), 2u);
  auto* card = lobby->Root(0).GetComponent<CardView>();
  Engine::SceneObject* buy = lobby->Root(1).Find("Buy");
  ASSERT_NE(buy, nullptr);
  EXPECT_EQ(buy->GetComponent<ButtonStub>()->label, "from template");
  // References cross roots; every one was bound before the first Awake.
  EXPECT_EQ(card->buy.Get(), buy->GetComponent<ButtonStub>());
  EXPECT_EQ(card->content.Get(), &lobby->Root(1));
  // Each component is enabled straight after its own Awake, root by root in file order: Shop's
  // card finishes before the button under Hud starts, yet it can already name its target.
  EXPECT_THAT(journal, ElementsAre("Card.Awake buy=Buy", "Card.OnEnable Shop", "Button.Awake Buy",
                                   "Button.OnEnable Buy"));
  EXPECT_TRUE(errors.entries.empty());
}

TEST_F(SceneFileTest, SingleLoadReplacesTheLoadedScenes) {
  Engine::Scene* lobby = Scenes().LoadScene("Lobby");
  ASSERT_NE(lobby, nullptr);
  EXPECT_EQ(Scenes().SceneCount(), 1u);
  EXPECT_EQ(&Scenes().ActiveScene(), lobby);
}

TEST_F(SceneFileTest, ABrokenSceneFileIsReportedToItsCallerAndLeavesNothingBehind) {
  content.Write("Scenes/Broken.json", R"({"roots": [
      {"name": "Shop", "components": [{"type": "CardView", "fields": {"buy": "#Hud/Gone"}}]},
      {"name": "Hud"}]})");
  auto op = Scenes().LoadSceneAsync("Broken");
  ASSERT_NE(op, nullptr);
  runtime.Step(0.1f);
  ASSERT_TRUE(op->IsDone());
  EXPECT_TRUE(op->Failed());
  EXPECT_EQ(op->Error(),
            "Scene 'Broken', node 'Shop', component 'CardView', field 'buy': reference "
            "'#Hud/Gone' finds no node");
  EXPECT_THAT(errors.entries, ElementsAre("LoadSceneAsync: " + op->Error()));
  EXPECT_EQ(Scenes().GetSceneByName("Broken"), nullptr);
  EXPECT_EQ(Scenes().SceneCount(), 1u);
  EXPECT_TRUE(journal.empty());  // nothing of it woke

  // The synchronous form reports the same way and gives null, for a range
  // error of the JSON parser too.
  content.Write("Scenes/NotJson.json", "{\"roots\": [");
  // 1e999 is valid JSON syntax but exceeds the largest double, about 1.8e308, so it takes the
  // parser's range error path rather than its syntax error path.
  content.Write("Scenes/TooLarge.json", R"({"roots": [{"name": "Shop", "layer": 1e999}]})");
  for (const auto& [name, message] :
       {std::pair{"NotJson", "LoadScene: Scene 'NotJson': invalid JSON at byte"},
        std::pair{"TooLarge",
                  "LoadScene: Scene 'TooLarge': invalid JSON: a number out of range"}}) {
    errors.entries.clear();
    EXPECT_EQ(Scenes().LoadScene(name), nullptr);
    EXPECT_THAT(errors.entries, ElementsAre(HasSubstr(message)));
    EXPECT_EQ(Scenes().SceneCount(), 1u);
  }
}

TEST_F(SceneFileTest, UnknownAndRefusedNamesAreReportedNotSkipped) {
  // Paths that climb out of the root or are absolute get the same answer as an absent name: no
  // operation is returned, so there is nothing to step or wait for.
  const char* names[] = {"Nope", "../Scenes/Lobby", "/etc/passwd", ""};
  for (const char* name : names) {
    errors.entries.clear();
    EXPECT_FALSE(Scenes().HasScene(name)) << name;
    EXPECT_EQ(Scenes().LoadSceneAsync(name), nullptr) << name;
    EXPECT_THAT(errors.entries,
                ElementsAre("LoadSceneAsync: Scene '" + std::string(name) + "' is not found"))
        << name;
  }
}

}  // namespace
