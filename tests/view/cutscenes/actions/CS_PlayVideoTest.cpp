// The play-video action on the real video screen: with `wait` it holds its
// state until the clip has ended; without it, it finishes at once while the
// clip still plays to its end. An empty clip name is refused.
#include <memory>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "engine/fsm/MachineSystem.h"
#include "engine/fsm/StateMachine.h"
#include "tests/view/cutscenes/support/NarrativeScreensFixture.h"
#include "view/cutscenes/screens/UI_VideoScreen_Frame.h"

namespace NarrativeTest {
namespace {

using CoreGame::eScreenType;

class CS_PlayVideoTest : public NarrativeScreensFixture {
 protected:
  CS_PlayVideoTest() { Build(); }

  Engine::Fsm::StateMachine& Run(const std::string& action) {
    const std::string text = R"({ "m": { "states": [
        { "name": "A", "actions": [ )" +
                             action + R"( ],
          "transitions": [ { "event": "FINISHED", "to": "Done" } ] },
        { "name": "Done" } ] } })";
    auto machine = std::make_unique<Engine::Fsm::StateMachine>();
    machine->SetDocument(rt.Runtime().Machines().Parse("Fsm/m", text));
    Engine::SceneObject& owner = Scene().CreateObject("m");
    return static_cast<Engine::Fsm::StateMachine&>(owner.AttachComponent(std::move(machine)));
  }
  static std::string Action(bool wait) {
    return std::string(
               R"({ "$type": "Cutscenes.CS_PlayVideo, Fsm", "clipName": { "value": "Intro" },
        "autoHide": { "value": true }, "wait": { "value": )") +
           (wait ? "true" : "false") + " } }";
  }
  CoreGame::UI_Screen* Main() {
    return controller->screenTable[static_cast<size_t>(eScreenType::Ovenry)];
  }
  CoreGame::UI_Screen* VideoScreen() {
    return &ScreenFrame<CoreGame::UI_VideoScreen_Frame>(eScreenType::Video);
  }
};

// The clip lasts 6 s; auto-hide returns to the main screen at its end.
TEST_F(CS_PlayVideoTest, WaitingHoldsTheStateUntilTheClipEnds) {
  Engine::Fsm::StateMachine& machine = Run(Action(true));
  Frame(2, 0.5f);
  EXPECT_EQ(Current(), VideoScreen());
  EXPECT_EQ(machine.CurrentStateName(), "A");
  Frame(4, 0.5f);
  EXPECT_EQ(machine.CurrentStateName(), "A");
  Frame(8, 0.5f);
  EXPECT_EQ(machine.CurrentStateName(), "Done");
  EXPECT_EQ(Current(), Main());
}

TEST_F(CS_PlayVideoTest, WithoutWaitingItFinishesAtOnceAndTheClipStillPlays) {
  Engine::Fsm::StateMachine& machine = Run(Action(false));
  Step(0.0f);
  EXPECT_EQ(machine.CurrentStateName(), "Done");
  Frame(2, 0.5f);
  EXPECT_EQ(Current(), VideoScreen());
  Frame(12, 0.5f);
  EXPECT_EQ(Current(), Main());
}

TEST_F(CS_PlayVideoTest, AnEmptyClipNameIsRefused) {
  std::string refusal;
  try {
    Run(R"({ "$type": "Cutscenes.CS_PlayVideo, Fsm", "clipName": { "value": "" } })");
  } catch (const std::exception& e) {
    refusal = e.what();
  }
  EXPECT_NE(refusal.find("Invalid clip name!"), std::string::npos) << refusal;
  EXPECT_NE(refusal.find("'A'"), std::string::npos) << refusal;
}

}  // namespace
}  // namespace NarrativeTest
