// The goals the character actions give, and when each action ends, over a
// level with characters.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "engine/scene/Transform.h"
#include "simulation/ai/BM_Goal.h"
#include "simulation/level/BM_Order_Fake.h"
#include "simulation/motion/BM_AITypes.h"
#include "tests/view/cutscenes/support/CharacterStageFixture.h"

namespace CutsceneTest {
namespace {

class CS_CharacterGoalsTest : public CharacterStageFixture {
 protected:
  CS_CharacterGoalsTest() { AddLunchPool(); }

  // Finds the first goal with this debug name, or null. The shared pointer keeps the goal alive
  // while a test completes it, even if the character drops it from its list meanwhile.
  static std::shared_ptr<BM_Goal> Goal(const StageCharacter& c, const std::string& name) {
    for (const auto& goal : c.ai->Goals())
      if (goal->DebugInfo() == name)
        return goal;
    return nullptr;
  }
  // The scene owns the object. The tests call this after Start() and pass the result to a machine
  // as its target.
  Engine::SceneObject& Place(const std::string& name, const glm::vec3& at) {
    Engine::SceneObject& o = rt.Scenes().ActiveScene().CreateObject(name);
    o.GetTransform().SetPosition(at);
    return o;
  }
};

// A waiting move finishes at the goal's end; with its event it finishes at
// once and the event comes at the end.
TEST_F(CS_CharacterGoalsTest, AMoveEndsWithItsGoalWhateverTheResult) {
  // The first row sets an event: the machine is in Done at once and reaches A when the goal ends.
  // The second sets none: it stays in Act until the goal ends, and a Failed result leads to Done
  // just the same.
  struct Case {
    const char* members;
    const char* atEntry;
    const char* atEnd;
    eResult result;
  } const cases[] = {
      {R"("completeEvent": "a")", "Done", "A", eResult::Successful},
      {R"("isRun": { "value": true })", "Act", "Done", eResult::Failed},
  };
  std::vector<std::string> stages;
  int n = 0;
  for (const Case& c : cases) {
    const std::string stage = "m" + std::to_string(n++);
    Machine(stage, std::string(R"({ "$type": "Cutscenes.CS_CharacterAI_MoveTo, Fsm",
        "characterObject": { "var": "C" }, "moveToObject": { "var": "T" }, )") +
                       c.members + " }");
    stages.push_back(stage);
  }
  Start(stages);
  Engine::SceneObject& to = Place("to", {4.0f, 0.0f, 0.0f});
  for (size_t i = 0; i < stages.size(); ++i) {
    SCOPED_TRACE(stages[i]);
    // Each machine gets a character of its own, so a goal found here can't be one left by the case
    // before.
    StageCharacter c = Character("c" + std::to_string(i));
    Go(stages[i], c.object, &to);
    EXPECT_EQ(StateOf(stages[i]), cases[i].atEntry);
    const std::shared_ptr<BM_Goal> goal = Goal(c, "MoveTo");
    ASSERT_NE(goal, nullptr);
    EXPECT_EQ(goal->Source(), eSource::Outside);
    // The test ends the goal itself. No walking is simulated, so the character's position plays no
    // part.
    goal->Complete(cases[i].result);
    EXPECT_TRUE(Noted(stages[i], cases[i].atEnd));
  }
}

TEST_F(CS_CharacterGoalsTest, AnInstantMovePlacesTheCharacterUnlessItIsAlreadyThere) {
  struct Case {
    // The target is at x = 4. From 0 the distance is 4 and the character is put on the target;
    // from 3.5 it is 0.5, which is close enough to stay. The stop distance must therefore be at
    // least 0.5 and below 4.
    glm::vec3 from;
    glm::vec3 after;
  } const cases[] = {
      {{0.0f, 0.0f, 0.0f}, {4.0f, 0.0f, 0.0f}},
      {{3.5f, 0.0f, 0.0f}, {3.5f, 0.0f, 0.0f}},  // within the stop distance
  };
  std::vector<std::string> stages;
  for (size_t i = 0; i < std::size(cases); ++i) {
    stages.push_back("i" + std::to_string(i));
    Machine(stages.back(), R"({ "$type": "Cutscenes.CS_CharacterAI_MoveTo, Fsm",
        "characterObject": { "var": "C" }, "moveToObject": { "var": "T" },
        "isInstant": { "value": true } })");
  }
  Start(stages);
  Engine::SceneObject& to = Place("to", {4.0f, 0.0f, 0.0f});
  for (size_t i = 0; i < stages.size(); ++i) {
    SCOPED_TRACE(stages[i]);
    StageCharacter c = Character("c" + std::to_string(i));
    c.object->GetTransform().SetPosition(cases[i].from);
    Go(stages[i], c.object, &to);
    EXPECT_EQ(StateOf(stages[i]), "Done");
    EXPECT_EQ(c.object->GetTransform().Position(), cases[i].after);
    // An instant move leaves no goal behind, whether or not the character was moved.
    EXPECT_EQ(Goal(c, "MoveTo"), nullptr);
  }
}

TEST_F(CS_CharacterGoalsTest, ALookAtTurnsAtOnceOrWaitsForItsGoal) {
  Machine("now", R"({ "$type": "Cutscenes.CS_CharacterAI_LookAt, Fsm",
      "characterObject": { "var": "C" }, "lookAtObject": { "var": "T" },
      "isInstant": { "value": true } })");
  Machine("goal", R"({ "$type": "Cutscenes.CS_CharacterAI_LookAt, Fsm",
      "characterObject": { "var": "C" }, "lookAtObject": { "var": "T" } })");
  Start({"now", "goal"});
  Engine::SceneObject& to = Place("to", {0.0f, 0.0f, 5.0f});
  StageCharacter ann = Character("ann");
  ann.object->GetTransform().SetPosition({0.0f, 0.0f, 0.0f});
  // Moves the target from the z axis to the x axis before the action runs. The turn must use the
  // position at entry, so the character at the origin has to face +x.
  to.GetTransform().SetPosition({5.0f, 0.0f, 0.0f});
  Go("now", ann.object, &to);
  EXPECT_EQ(StateOf("now"), "Done");
  // Forward is +z turned by the rotation. A character that did not turn would give (0, 0, 1),
  // while the right turn gives (1, 0, 0) up to rounding.
  const glm::vec3 forward = ann.object->GetTransform().Rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
  EXPECT_NEAR(forward.x, 1.0f, 1e-4f);
  EXPECT_NEAR(forward.z, 0.0f, 1e-4f);
  EXPECT_EQ(Goal(ann, "LookAt"), nullptr);
  StageCharacter bob = Character("bob");
  Go("goal", bob.object, &to);
  // Without isInstant the action gives a goal and holds the machine in Act until that goal is
  // completed.
  EXPECT_EQ(StateOf("goal"), "Act");
  const std::shared_ptr<BM_Goal> goal = Goal(bob, "LookAt");
  ASSERT_NE(goal, nullptr);
  goal->Complete(eResult::Successful);
  EXPECT_EQ(StateOf("goal"), "Done");
}

// The custom task wins over the main state: the first row has both "Dance" and "Sit", and its goal
// is called "Dance".
TEST_F(CS_CharacterGoalsTest, AnAnimationStateGoalIsNamedByItsCustomTaskOrItsState) {
  struct Case {
    const char* members;
    const char* goal;
  } const cases[] = {
      {R"("customAnimTaskId": { "value": "Dance" }, "characterMainState": { "enum": "eAnimationStateType", "value": "Sit" })",
       "Dance"},
      {R"("characterMainState": { "enum": "eAnimationStateType", "value": "Sit" })", "Sit"},
      {R"("characterMainState": { "enum": "eAnimationStateType", "value": "Drive" })", "Drive"},
  };
  std::vector<std::string> stages;
  int n = 0;
  for (const Case& c : cases) {
    stages.push_back("a" + std::to_string(n++));
    Machine(stages.back(),
            std::string(R"({ "$type": "Cutscenes.CS_CharacterAI_ChangeAnimState, Fsm",
        "characterObject": { "var": "C" }, )") +
                c.members + " }");
  }
  Start(stages);
  for (size_t i = 0; i < stages.size(); ++i) {
    SCOPED_TRACE(stages[i]);
    StageCharacter c = Character("c" + std::to_string(i));
    Go(stages[i], c.object);
    EXPECT_EQ(StateOf(stages[i]), "Act");
    const std::shared_ptr<BM_Goal> goal = Goal(c, cases[i].goal);
    ASSERT_NE(goal, nullptr) << ::testing::PrintToString(c.Goals());
    // Completed as Failed on purpose: the action ends with the goal, not with its success.
    goal->Complete(eResult::Failed);
    EXPECT_EQ(StateOf(stages[i]), "Done");
  }
}

// The stage's order when it has one; else a fake order, made only when the
// character has none yet.
TEST_F(CS_CharacterGoalsTest, EatingTakesTheStageOrderElseAFakeOne) {
  struct Case {
    const char* stage;
    bool stageOrder;
    bool fakeBefore;
    bool eats;
  } const cases[] = {
      {"order", true, false, true},
      {"fake", false, false, true},
      {"had_fake", false, true, false},
  };
  std::vector<std::string> stages;
  for (const Case& c : cases) {
    stages.push_back(c.stage);
    // Stages meant to have no order are listed before Start(), so that they are known when the
    // stages come up.
    if (!c.stageOrder)
      waitStages.insert(c.stage);
    Machine(c.stage, R"({ "$type": "Cutscenes.CS_CharacterAI_Eat, Fsm",
        "characterObject": { "var": "C" } })");
  }
  Start(stages);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stage);
    StageCharacter someone = Character(c.stage);
    // The earlier fake order is kept for comparison by address. It is null in the rows that don't
    // make one.
    GameModels::IBM_Order* had =
        c.fakeBefore ? &level->SetFakeOrderForCharacter(*someone.view, true) : nullptr;
    Go(c.stage, someone.object);
    EXPECT_EQ(StateOf(c.stage), "Done");
    // A character that already had a fake order gets no Eat goal, though the action still
    // finishes.
    EXPECT_EQ(Goal(someone, "Eat") != nullptr, c.eats) << ::testing::PrintToString(someone.Goals());
    GameModels::IBM_Order* fake = level->TryFindFakeOrderByCharacter(*someone.view);
    // With a stage order no fake may appear. With an earlier fake it must be the same object, and
    // with neither there must be a new one.
    if (c.stageOrder)
      EXPECT_EQ(fake, nullptr);
    else if (c.fakeBefore)
      EXPECT_EQ(fake, had) << "a second fake order";
    else
      EXPECT_NE(fake, nullptr);
  }
}

TEST_F(CS_CharacterGoalsTest, FreeWillFollowsTheSwitch) {
  for (const bool enable : {false, true}) {
    SCOPED_TRACE(enable);
    const std::string stage = enable ? "on" : "off";
    Machine(stage, std::string(R"({ "$type": "Cutscenes.CS_CharacterAI_FreeWill, Fsm",
        "characterObject": { "var": "C" }, "enable": { "value": )") +
                       (enable ? "true" : "false") + " } }");
  }
  Start({"off", "on"});
  StageCharacter ann = Character("ann");
  // Off comes before on, with the same character. The second check then shows a real change, not
  // just the state the character started in.
  Go("off", ann.object);
  EXPECT_FALSE(ann.ai->FreeWillEnabled());
  Go("on", ann.object);
  EXPECT_TRUE(ann.ai->FreeWillEnabled());
  EXPECT_EQ(StateOf("on"), "Done");
}

TEST_F(CS_CharacterGoalsTest, GoingAwayToAPointAndTheInstanceId) {
  Machine("away", R"({ "$type": "Cutscenes.CS_CharacterAI_GoAway, Fsm",
      "characterObject": { "var": "C" }, "moveToObject": { "var": "T" } })");
  // Members are bound by name, so the key's spelling has to match the one the action declares;
  // changed here alone, the result would no longer reach S. The last argument adds S to the
  // machine's variables.
  Machine("info", R"({ "$type": "Cutscenes.CS_CharacterGetInfo, Fsm",
      "targetCharacterObject": { "var": "C" }, "resultCharacrerInstanceId": { "var": "S" } })",
          R"("S": { "$type": "Fsm.String, Fsm" })");
  Start({"away", "info"});
  StageCharacter ann = Character("ann");
  Engine::SceneObject& exit = Place("exit", {9.0f, 0.0f, 0.0f});
  Go("away", ann.object, &exit);
  // The machine is done while the goal is still in the character's list: this action does not wait
  // for the character to leave.
  EXPECT_EQ(StateOf("away"), "Done");
  EXPECT_NE(Goal(ann, "GoAway"), nullptr) << ::testing::PrintToString(ann.Goals());
  Go("info", ann.object);
  EXPECT_EQ(StateOf("info"), "Done");
  // The base class is named because the fixture's own Machine(), which writes a machine, hides the
  // one that looks up a running machine.
  EXPECT_EQ(ActionStageFixture::Machine("info").Variables().FindString("S").Get(), "ann");
}

TEST_F(CS_CharacterGoalsTest, AFakeOrderIsMadeBoundAndEatenAnywhere) {
  Machine("fake", R"({ "$type": "Cutscenes.CS_CharacterMountFakeOrder, Fsm",
      "characterObject": { "var": "C" }, "isInfinityDuration": { "value": true } })");
  Start({"fake"});
  StageCharacter ann = Character("ann");
  // One action has to give both the fake order and the Eat goal. It is done at entry, so the goal
  // can still be found afterwards.
  Go("fake", ann.object);
  EXPECT_EQ(StateOf("fake"), "Done");
  EXPECT_NE(level->TryFindFakeOrderByCharacter(*ann.view), nullptr);
  const std::shared_ptr<BM_Goal> eat = Goal(ann, "Eat");
  ASSERT_NE(eat, nullptr) << ::testing::PrintToString(ann.Goals());
}

}  // namespace
}  // namespace CutsceneTest
