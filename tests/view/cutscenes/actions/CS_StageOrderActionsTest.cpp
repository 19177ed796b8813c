// The actions that bind the stage's order or wait task to characters, the
// order pools and the world, over a level with characters.
#include <algorithm>
#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "client_view_data/view_data_prefabs.pb.h"

#include "core/components/GameTagsManager.h"
#include "core/logging/CapturingAppender.h"
#include "model/state/BM_StoryChapter.h"
#include "model/tasks/BM_Task.h"
#include "tests/model/support/ModelConfigs.h"
#include "tests/view/cutscenes/support/CharacterStageFixture.h"
#include "view/cutscenes/actions/orders/CS_StageOrderActions.h"
#include "view/ui/hud/UI_InteractionElement_Wait.h"

namespace CutsceneTest {
namespace {

// Drives the order, pool, wait-task and ingredient actions through small state machines written as
// JSON, then checks what the level, the characters' HUDs, the quest list and the machine's
// variables hold. A test sets switches such as wait or pizzaCount first, writes its machines with
// Machine, loads them with Start, and enters the action with Go, whose object becomes variable
// "C". Outcomes are read as states: StateOf gives the present one, while Noted and Count also see
// those already passed. The constant below stops after a comma, so every user must append at least
// one field and the closing brace.
constexpr const char* kMountOrder = R"({ "$type": "Cutscenes.CS_CharacterMountOrder, Fsm",
    "characterObject": { "var": "C" }, "targetObject": { "var": "T" }, )";

class CS_StageOrderActionsTest : public CharacterStageFixture {
 protected:
  // Counts the quests of the season's current chapter. A negative index would become a huge size_t
  // in the cast, and at() would then throw rather than read outside the chapters.
  size_t ActiveQuests() {
    GameModels::BM_StorySeason& season = Season();
    const auto index = static_cast<size_t>(season.CurrentChapterIndex().Value());
    return season.Chapters().at(index)->ActiveQuests().Elements().size();
  }
  bool Logged(const CoreGame::ScopedLogCapture& capture, const std::string& part) const {
    const auto messages = capture.Messages();
    // The messages are held in a local so that begin and end belong to one container. The match is
    // by substring, so callers pass just the stable part of a message.
    return std::any_of(messages.begin(), messages.end(),
                       [&part](const std::string& m) { return m.find(part) != std::string::npos; });
  }
};

// ---- the character's order ----

TEST_F(CS_StageOrderActionsTest, MountOrderGivesTheStageOrderAndEatsItOnceTheCharacterIsReady) {
  Machine("s", std::string(kMountOrder) + R"("completeOrderEvent": "a", "taskGoneEvent": "b",
              "questDetailsId": { "value": "quest_meet" }, "isInstant": { "value": true },
              "resultInteractionObject": { "var": "H" } })",
          R"("H": { "$type": "Fsm.Object, Fsm" })");
  Start({"s"});
  StageCharacter ann = Character("ann");
  Go("s", ann.object);
  // The HUD has the task as soon as the action is entered, but the machine stays in "Act":
  // finishing, the Eat goal and the quest all wait for Ready.
  EXPECT_EQ(ann.hud->tasks, std::vector<uint32_t>{1});
  EXPECT_EQ(level->TryFindRealTaskByCharacter("ann"), StageTask());
  // Nothing more until the character is ready with it.
  EXPECT_EQ(StateOf("s"), "Act");
  // Zero here and one after Ready pins the moment the quest is added; checking only the later
  // value would also pass if entry added it.
  EXPECT_EQ(ActiveQuests(), 0u);
  ASSERT_TRUE(ann.hud->Ready());
  EXPECT_EQ(StateOf("s"), "Done");
  const std::vector<std::string> goals = ann.Goals();
  EXPECT_NE(std::find(goals.begin(), goals.end(), "Eat"), goals.end())
      << ::testing::PrintToString(goals);
  EXPECT_EQ(ActiveQuests(), 1u);
  EXPECT_EQ(ObjectVar("s", "H"), &ann.hud->GetSceneObject());
  // Both events are configured, yet the task is still running, so neither its completion nor its
  // loss may be reported.
  EXPECT_FALSE(Noted("s", "A"));
  EXPECT_FALSE(Noted("s", "B"));
}

TEST_F(CS_StageOrderActionsTest, MountOrderOfATaskWithoutAnOrderLogsAndFinishesWithoutAGoal) {
  // Makes the stage's task a wait task, which has no order to eat. The character still receives it
  // and can become ready, so the gap shows only at that point, as a log entry and a missing goal.
  wait = true;
  Machine("s", std::string(kMountOrder) + R"("useEatingPlace": { "value": true } })");
  Start({"s"});
  StageCharacter ann = Character("ann");
  CoreGame::ScopedLogCapture capture("CS_Manager");
  Go("s", ann.object);
  ASSERT_TRUE(ann.hud->Ready());
  EXPECT_EQ(StateOf("s"), "Done");
  const std::vector<std::string> goals = ann.Goals();
  EXPECT_EQ(std::find(goals.begin(), goals.end(), "Eat"), goals.end())
      << ::testing::PrintToString(goals);
  EXPECT_TRUE(Logged(capture, "State 'Act', action Cutscenes.CS_CharacterMountOrder"))
      << ::testing::PrintToString(capture.Messages());
}

TEST_F(CS_StageOrderActionsTest, MountOrderOfAGroupWithoutATaskGivesNothing) {
  // With no Visitors task to give, the action sends taskGoneEvent if one is set and otherwise just
  // finishes, so the same situation ends in "B" or in "Done".
  struct Case {
    // A JSON fragment that carries its own trailing comma, so that the empty string also leaves a
    // valid object when it is put between the prefix and tasksGroupTypeId.
    const char* events;
    const char* state;
  } const cases[] = {
      {R"("taskGoneEvent": "b", )", "B"},
      {"", "Done"},
  };
  int n = 0;
  std::vector<std::string> stages;
  for (const Case& c : cases) {
    const std::string stage = "s" + std::to_string(n++);
    Machine(stage, std::string(kMountOrder) + c.events +
                       R"("tasksGroupTypeId": { "value": "Visitors" } })");
    stages.push_back(stage);
  }
  Start(stages);
  for (size_t i = 0; i < stages.size(); ++i) {
    SCOPED_TRACE(stages[i]);
    // Each stage gets a character with its own id, so the outcome of the first case cannot leak
    // into the second.
    StageCharacter someone = Character("c" + std::to_string(i));
    Go(stages[i], someone.object);
    EXPECT_EQ(StateOf(stages[i]), cases[i].state);
    EXPECT_TRUE(someone.hud->tasks.empty());
    EXPECT_FALSE(someone.hud->Ready());
  }
}

// A portion's progress sends the event once per change, at entry when it
// has already progressed, and no more once the task is completed.
struct PortionCase {
  // Pizzas already served before the action is entered; atEntry is how many events that alone must
  // have caused.
  uint32_t servedAtEntry;
  long atEntry;
};

class CS_MountOrderPortionsTest : public CS_StageOrderActionsTest,
                                  public ::testing::WithParamInterface<PortionCase> {};

TEST_P(CS_MountOrderPortionsTest, EachProgressOfAnUnfinishedPortionIsReported) {
  const PortionCase c = GetParam();
  // Four pizzas keep the portion unfinished through Serve(3), so the progress checks are not mixed
  // up with completion.
  pizzaCount = 4;
  pizzasServed = c.servedAtEntry;
  Machine("p", std::string(kMountOrder) + R"("portionAddedEvent": "c" })");
  Start({"p"});
  StageCharacter ann = Character("ann");
  Go("p", ann.object);
  // For {1, 1} the count runs 1 at entry, 2 after Serve(2), still 2 after the repeat, and 3 after
  // Serve(3). For {0, 0} it runs 0, 1, 1, 2.
  EXPECT_EQ(Count("p", "C"), c.atEntry);
  Serve(2);
  EXPECT_EQ(Count("p", "C"), c.atEntry + 1);
  Serve(2);  // no change
  EXPECT_EQ(Count("p", "C"), c.atEntry + 1);
  Serve(3);
  EXPECT_EQ(Count("p", "C"), c.atEntry + 2);
  // The flag has to be set before Serve(4): the last pizza then belongs to a completed task, and
  // the count must stay where it was.
  Running(0).set_iscompleted(true);
  Serve(4);
  EXPECT_EQ(Count("p", "C"), c.atEntry + 2);
}

INSTANTIATE_TEST_SUITE_P(AtEntry,
                         CS_MountOrderPortionsTest,
                         ::testing::Values(PortionCase{0, 0}, PortionCase{1, 1}));

// The end of a group's task: served, the complete event; taken away, the
// gone event. Either way its quest goes. (A stage task's end ends the
// stage's machine with it.)
struct EndCase {
  // Chooses how the task ends; state must then have been visited and notState must not.
  bool served;
  const char* state;
  const char* notState;
};

class CS_MountOrderEndTest : public CS_StageOrderActionsTest,
                             public ::testing::WithParamInterface<EndCase> {};

TEST_P(CS_MountOrderEndTest, AGroupTaskReportsHowItEndedAndDropsTheQuest) {
  const EndCase c = GetParam();
  // The group's task has id 9 while the stage's own has id 1, so the check for {9} below proves
  // that tasksGroupTypeId chose the task.
  ModelTest::AddTask(*doc.mutable_visitortasksprogress(), "Visitors", "Regular", 9)
      .add_subtasks()
      ->mutable_order()
      ->add_ordertasks()
      ->set_resulttokentypeid("pizza");
  Machine("s", std::string(kMountOrder) + R"("completeOrderEvent": "a", "taskGoneEvent": "b",
      "tasksGroupTypeId": { "value": "Visitors" }, "questDetailsId": { "value": "quest_meet" } })");
  Start({"s"});
  StageCharacter ann = Character("ann");
  Go("s", ann.object);
  EXPECT_EQ(ann.hud->tasks, std::vector<uint32_t>{9});
  ASSERT_TRUE(ann.hud->Ready());
  // The quest must exist before the task ends; otherwise the final zero would prove nothing.
  EXPECT_EQ(ActiveQuests(), 1u);
  // Serving keeps the task in the document and marks it completed, while the other branch clears
  // the whole progress so the task is gone. The zero indexes rely on the single entry added above.
  if (c.served)
    doc.mutable_visitortasksprogress()
        ->mutable_groupsdata(0)
        ->mutable_groupentries(0)
        ->mutable_tasksprogress()
        ->mutable_runningtasks(0)
        ->set_iscompleted(true);
  else
    doc.mutable_visitortasksprogress()->Clear();
  Update();
  Frame();
  EXPECT_TRUE(Noted("s", c.state));
  EXPECT_FALSE(Noted("s", c.notState));
  EXPECT_EQ(ActiveQuests(), 0u);
}

INSTANTIATE_TEST_SUITE_P(ServedOrTakenAway,
                         CS_MountOrderEndTest,
                         ::testing::Values(EndCase{true, "A", "B"}, EndCase{false, "B", "A"}));

TEST_F(CS_StageOrderActionsTest, TheMachinesEndTakesAMountedOrdersQuestAway) {
  Machine("s", std::string(kMountOrder) + R"("questDetailsId": { "value": "quest_meet" } })");
  Start({"s"});
  StageCharacter ann = Character("ann");
  Go("s", ann.object);
  ASSERT_TRUE(ann.hud->Ready());
  ASSERT_EQ(ActiveQuests(), 1u);
  // No taskGoneEvent is set here and the stage's task itself is removed, so the quest has to go as
  // part of the machine's end.
  RemoveTask(0);
  Update();
  Frame(2);
  EXPECT_TRUE(Items().empty());
  EXPECT_EQ(ActiveQuests(), 0u);
}

// ---- the pools ----

TEST_F(CS_StageOrderActionsTest, TheFirstPriorityPoolHandsTheOrderToTheFirstCustomerWhoAsks) {
  // The pool needs no character at entry, so the action finishes at once. The event and the result
  // variable follow later, when a customer asks, although the machine has already left the action.
  Machine("s", R"({ "$type": "Cutscenes.CS_AddOrder_ToFirstPriorityPool, Fsm",
      "orderPriority": { "value": 3 }, "orderGivenToCharacterEvent": "a",
      "resultCharacterObject": { "var": "T" } })");
  Start({"s"});
  StageCharacter ann = Character("ann");
  Go("s", nullptr);
  EXPECT_EQ(StateOf("s"), "Done");
  EXPECT_FALSE(Noted("s", "A"));
  // No frame runs between this call and the checks, so the event and the variable must be set
  // within the call itself.
  ASSERT_NE(level->SetOrderForCustomer(*ann.ai), nullptr);
  EXPECT_TRUE(Noted("s", "A"));
  EXPECT_EQ(ObjectVar("s", "T"), ann.object);
  EXPECT_EQ(level->TryFindRealTaskByCharacter("ann"), StageTask());
}

TEST_F(CS_StageOrderActionsTest, TheRecipientPoolHoldsTheOrderForItsCharacterOnceAcrossEntries) {
  Machine("s", R"({ "$type": "Cutscenes.CS_AddOrder_ToRecipientPool, Fsm",
      "targetCharacterObject": { "var": "C" }, "orderGivenToCharacterEvent": "a" })");
  Start({"s"});
  StageCharacter ann = Character("ann");
  StageCharacter bob = Character("bob");
  Go("s", bob.object);
  EXPECT_EQ(StateOf("s"), "Done");
  // Sends the machine back into the action, which must not register the same order a second time.
  ActionStageFixture::Machine("s").SendEvent("again");
  // Ann asks first on purpose: her refusal shows that the order is kept for bob, and it must still
  // be there for him afterwards.
  EXPECT_EQ(level->SetOrderForCustomer(*ann.ai), nullptr);
  ASSERT_NE(level->SetOrderForCustomer(*bob.ai), nullptr);
  EXPECT_EQ(Count("s", "A"), 1);
  EXPECT_EQ(level->SetOrderForCustomer(*bob.ai), nullptr) << "registered twice";
}

TEST_F(CS_StageOrderActionsTest, APoolRegistrationEndsWithTheMachine) {
  Machine("s", R"({ "$type": "Cutscenes.CS_AddOrder_ToRecipientPool, Fsm",
      "targetCharacterObject": { "var": "C" } })");
  Machine("f", R"({ "$type": "Cutscenes.CS_AddOrder_ToFirstPriorityPool, Fsm" })");
  Start({"s", "f"});
  StageCharacter bob = Character("bob");
  Go("s", bob.object);
  Go("f", nullptr);
  RemoveTask(0);
  // Index 0 again, because removing the first task moves the second stage's task into its place.
  RemoveTask(0);
  Update();
  Frame(2);
  // Both machines must be gone before asking, or a null order would say nothing about
  // registrations ending with them.
  ASSERT_TRUE(Items().empty());
  EXPECT_EQ(level->SetOrderForCustomer(*bob.ai), nullptr);
  EXPECT_EQ(level->TryFindRealTaskByCharacter("bob"), nullptr);
}

// ---- the wait task ----

class CS_MountWaitTaskTest : public CS_StageOrderActionsTest {
 protected:
  // The default initializer of path runs before this body although the member is declared below
  // it, so path can be used here. It names the prefab without the ".json" of the file just
  // written.
  CS_MountWaitTaskTest() {
    wait = true;
    Write("Prefabs/Hud/Wait.json", R"({ "name": "WaitHud", "rect": {} })");
    client_view_data::ViewDataPrefabsCollection prefabs;
    prefabs.mutable_prefabs_global()->set_prefab_hud_customtask(path);
    configs.prefabs = prefabs;
  }
  std::string path = "Prefabs/Hud/Wait";
};

TEST_F(CS_MountWaitTaskTest, TheHudIsPlacedUnderTheHolderOnlyWhenAskedFor) {
  struct Case {
    bool spawnUi;
    // Expected number of children under the holder, which starts with none.
    size_t huds;
  } const cases[] = {{false, 0}, {true, 1}};
  std::vector<std::string> stages;
  int n = 0;
  for (const Case& c : cases) {
    const std::string stage = "w" + std::to_string(n++);
    // The flag is joined in as a bare true or false, since JSON would treat a quoted one as a
    // string.
    Machine(stage, std::string(R"({ "$type": "Cutscenes.CS_MountWaitTask, Fsm",
        "holder": { "var": "C" }, "completeOrderEvent": "a", "spawnUi": )") +
                       (c.spawnUi ? "true" : "false") + " }");
    stages.push_back(stage);
  }
  Start(stages);
  for (size_t i = 0; i < stages.size(); ++i) {
    SCOPED_TRACE(stages[i]);
    Engine::SceneObject& holder = rt.Scenes().ActiveScene().CreateObject("holder");
    Go(stages[i], &holder);
    Frame();
    EXPECT_TRUE(Noted(stages[i], "Done"));
    EXPECT_FALSE(Noted(stages[i], "A"));
    // An assertion rather than an expectation, because Child(0) below needs the child to exist.
    ASSERT_EQ(holder.ChildCount(), cases[i].huds);
    if (cases[i].huds == 0)
      continue;
    auto* bubble = holder.Child(0).GetComponent<CoreGame::UI_InteractionElement_Wait>();
    ASSERT_NE(bubble, nullptr);
    // Stages were started in case order, so index i picks the task of this very stage and not that
    // of the other one.
    EXPECT_EQ(bubble->TaskModel(), StageTask(i).get());
    EXPECT_EQ(CoreGame::CS_MountWaitTask::HudTag(), "UI_InteractionHud__Wait");
    ASSERT_NE(CoreGame::GameTagsManager::ExistingInstance(), nullptr);
    // The tag must lead to the spawned child itself. Only the second case spawns a HUD, so there
    // is one candidate.
    EXPECT_EQ(CoreGame::GameTagsManager::ExistingInstance()->TryFindEntity(
                  "UI_InteractionHud__Wait", true),
              &holder.Child(0));
  }
}

TEST_F(CS_MountWaitTaskTest, ARefusedHudPathIsLoggedAndTheCutsceneGoesOn) {
  // The constructor has already configured the valid path, so the collection is rebuilt and
  // assigned again before the machine starts.
  path = "../outside/Wait";
  client_view_data::ViewDataPrefabsCollection prefabs;
  prefabs.mutable_prefabs_global()->set_prefab_hud_customtask(path);
  configs.prefabs = prefabs;
  Machine("w", R"({ "$type": "Cutscenes.CS_MountWaitTask, Fsm",
      "holder": { "var": "C" }, "spawnUi": true })");
  Start({"w"});
  Engine::SceneObject& holder = rt.Scenes().ActiveScene().CreateObject("holder");
  CoreGame::ScopedLogCapture capture("CS_Manager");
  Go("w", &holder);
  Frame();
  // The missing HUD costs only the bubble: the action still finishes and the reason is found in
  // the log.
  EXPECT_EQ(StateOf("w"), "Done");
  EXPECT_EQ(holder.ChildCount(), 0u);
  EXPECT_TRUE(Logged(capture, "prefab_hud_customTask"))
      << ::testing::PrintToString(capture.Messages());
}

TEST_F(CS_MountWaitTaskTest, AStageWithoutAWaitTaskFailsTheEntry) {
  // Undoes the constructor's choice, leaving the stage with a task that is not a wait task. Entry
  // then records an engine error and the machine stays in "Act".
  wait = false;
  Machine("w", R"({ "$type": "Cutscenes.CS_MountWaitTask, Fsm", "completeOrderEvent": "a" })");
  Start({"w"});
  Go("w", nullptr);
  EXPECT_EQ(StateOf("w"), "Act");
  EXPECT_FALSE(rt.EngineErrors().empty());
}

// ---- the ingredients ----

TEST_F(CS_StageOrderActionsTest, TheStageOrdersIngredientsReplaceTheArray) {
  // The array starts with three values and the order has two ingredients. Appending would give
  // five entries and overwriting in place would leave "z" behind, so only a full replacement
  // passes.
  Machine("s", R"({ "$type": "Cutscenes.CS_GetStageOrderIngredients, Fsm",
      "result": { "var": "L" } })",
          R"("L": { "$type": "Fsm.Array, Fsm", "element": "String",
                    "values": [ "x", "y", "z" ] })");
  Start({"s"});
  Go("s", nullptr);
  EXPECT_EQ(StateOf("s"), "Done");
  std::vector<std::string> names;
  // std::get throws if an element is not a string, so the element type is checked along with the
  // value.
  for (const auto& element : *ActionStageFixture::Machine("s").Variables().FindArray("L").Get())
    names.push_back(std::get<std::string>(element));
  EXPECT_EQ(names, (std::vector<std::string>{"dough", "cheese"}));
}

TEST_F(CS_StageOrderActionsTest, IngredientsOfAStageWithoutAnOrderFailTheEntry) {
  wait = true;
  Machine("s", R"({ "$type": "Cutscenes.CS_GetStageOrderIngredients, Fsm",
      "result": { "var": "L" } })",
          R"("L": { "$type": "Fsm.Array, Fsm", "element": "String" })");
  Start({"s"});
  Go("s", nullptr);
  // Staying in "Act" shows that the action did not finish, so a cutscene cannot go on with an
  // empty list.
  EXPECT_EQ(StateOf("s"), "Act");
}

}  // namespace
}  // namespace CutsceneTest
