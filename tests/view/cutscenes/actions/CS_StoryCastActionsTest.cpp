// The characters-cutscene action's entry checks on a running stage: an
// unset ready event and a stage without a characters cutscene are each an
// assertion failure that leaves the action unfinished, logged with the
// state.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/logging/CapturingAppender.h"
#include "tests/view/cutscenes/support/ActionStageFixture.h"

namespace CutsceneTest {
namespace {

class CS_StoryCastActionsTest : public ActionStageFixture {};

TEST_F(CS_StoryCastActionsTest, AnUnsetEventOrAMissingCastFailsTheEntry) {
  struct Case {
    const char* stage;
    const char* event;
  };
  const std::vector<Case> cases{{"cast_no_event", ""}, {"cast_no_data", "ready"}};
  std::vector<std::string> stages;
  for (const Case& c : cases) {
    Stage(
        c.stage, "",
        std::string(
            R"({ "name": "Cast", "actions": [ { "$type": "Cutscenes.CS_InitCharactersCutscene, Fsm",
              "charactersReadyEvent": ")") +
            c.event + R"(" } ],
              "transitions": [ { "event": "FINISHED", "to": "Done" },
                               { "event": "ready", "to": "Done" } ] }, )" +
            NoteState("Done"));
    stages.push_back(c.stage);
  }
  CoreGame::ScopedLogCapture capture("CS_Manager");
  Run(stages);
  const auto messages = capture.Messages();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stage);
    EXPECT_EQ(StateOf(c.stage), "Cast");
    EXPECT_FALSE(Noted(c.stage, "Done"));
    EXPECT_FALSE(Machine(c.stage).CurrentState()->ActionAt(0).IsFinished());
  }
  bool logged = false;
  for (const std::string& m : messages)
    logged = logged || m.find("Assertion failure") != std::string::npos;
  EXPECT_TRUE(logged);
}

}  // namespace
}  // namespace CutsceneTest
