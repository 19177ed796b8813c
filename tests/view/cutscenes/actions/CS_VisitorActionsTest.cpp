// The visitor searches over a level without visitors: every search takes
// its not-found road and empties its result, and the result kinds exclude
// each other. (The choice among visitors present is the level manager's,
// tested with it.)
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/fsm/MachineSystem.h"
#include "simulation/level/BM_LevelManager.h"
#include "tests/view/cutscenes/support/ActionStageFixture.h"

namespace CutsceneTest {
namespace {

// Stages whose only action is a visitor search are run over a level that has a manager but no
// visitors, and their notes tell which event each search sent. A search ends in Found or Missing,
// and both states leave a note, so the road taken can be read afterwards. The second test never
// runs a machine: the document is already refused while it is parsed.
class CS_VisitorActionsTest : public ActionStageFixture {};

TEST_F(CS_VisitorActionsTest, WithoutVisitorsEverySearchTakesTheNotFoundRoad) {
  const char* const searches[] = {
      R"("$type": "Cutscenes.CS_FindVisitors_FirstAvailable, Fsm")",
      R"("$type": "Cutscenes.CS_FindVisitors_ByRecipe, Fsm", "recipeId": { "value": "pizza" })",
      R"("$type": "Cutscenes.CS_FindVisitors_ByIngredient, Fsm", "ingredientId": { "value": "cheese" })",
  };
  std::vector<std::string> stages;
  int n = 0;
  for (const char* search : searches) {
    // Each search gets a stage of its own, "search0" to "search2", with its own Found variable, so
    // the results can't mix.
    const std::string stage = "search" + std::to_string(n++);
    Stage(stage, R"("Found": { "$type": "Fsm.Object, Fsm" })",
          std::string(R"({ "name": "Search", "actions": [ { )") + search +
              R"(, "resultObject": { "var": "Found" }, "foundEvent": "found",
                 "notFoundEvent": "missing" } ],
              "transitions": [ { "event": "found", "to": "Found" },
                               { "event": "missing", "to": "Missing" } ] }, )" +
              NoteState("Found") + ", " + NoteState("Missing"));
    stages.push_back(stage);
  }
  Start();
  // The level manager and its orders are set up before the tasks are added, so the searches meet a
  // working level that is merely empty.
  rt.Scenes().ActiveScene().CreateObject("level").AddComponent<BM_LevelManager>().InitOrders();
  uint32_t id = 1;
  // Each stage is tied to a task with its own id, counted from 1. The update after the loop passes
  // on all the tasks together.
  for (const std::string& stage : stages)
    Task(id++, stage);
  Update();
  manager->Prepare();
  Frame();
  for (const std::string& stage : stages) {
    SCOPED_TRACE(stage);
    EXPECT_TRUE(Noted(stage, "Missing"));
    // Looking at both notes rules out a search that sends its two events one after the other.
    EXPECT_FALSE(Noted(stage, "Found"));
    EXPECT_EQ(ObjectVar(stage, "Found"), nullptr);
  }
}

TEST_F(CS_VisitorActionsTest, OneResultKindOnly) {
  // Each result field is valid alone. Only the two together, one object and one array, make the
  // document fail.
  const std::string text = R"({ "m": { "variables": {
      "O": { "$type": "Fsm.Object, Fsm" }, "A": { "$type": "Fsm.Array, Fsm", "element": "Object" } },
    "states": [ { "name": "S", "actions": [ { "$type": "Cutscenes.CS_FindVisitors_ByIngredient, Fsm",
        "ingredientId": { "value": "cheese" }, "resultObject": { "var": "O" }, "resultObjects": { "var": "A" } } ] } ] } })";
  try {
    rt.Runtime().Machines().Parse("Fsm/checks", text);
    ADD_FAILURE() << "no error";
  } catch (const std::exception& e) {
    // Only this part of the message is looked for, so the parser may add text around it, but the
    // wording itself has to match letter for letter.
    EXPECT_NE(std::string(e.what()).find("Only one result type can by, not both."),
              std::string::npos)
        << e.what();
  }
}

}  // namespace
}  // namespace CutsceneTest
