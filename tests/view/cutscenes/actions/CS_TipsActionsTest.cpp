// The tip actions on the real tips widget: the action finishes as the tip
// opens, and the button the player presses (or the back key) picks the
// event and, for the yes/no tip, the answer.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/fsm/MachineSystem.h"
#include "engine/fsm/StateMachine.h"
#include "tests/view/cutscenes/support/NarrativeScreensFixture.h"
#include "view/ui/controls/UI_Button.h"
#include "view/ui/widgets/UI_TipsMessage.h"
#include "view/ui/widgets/UI_TipsWidget.h"
#include "view/ui/widgets/UI_TipsWidget_Frame.h"

namespace NarrativeTest {
namespace {

using Client::View::UI::Widgets::Frames::UI_TipsWidget_Frame;

// Each round builds a small state machine, lets one frame open the tip, presses something on the
// real widget and reads where the machine went. Control takes two steps: the action finishes and
// FINISHED moves the machine from Tip to Open, then the press sends an event that leads on from
// there. Run makes the machine and Do finds the tip through its frame and presses. The tests
// repeat that pair on one stage, so each round begins after the tip before it was answered.
enum class Press { Ok, Cancel, Back };

class CS_TipsActionsTest : public NarrativeScreensFixture {
 protected:
  CS_TipsActionsTest() { Build(); }

  // State "Tip" runs `action`; "FINISHED" leads to "Open", "yes", "no" and
  // "closed" to states of those names.
  Engine::Fsm::StateMachine& Run(const std::string& action) {
    // The answer events are global transitions because the machine has already left Tip for Open
    // when the player presses. Transitions placed on Tip would no longer apply by then.
    const std::string text = R"({ "m": { "variables": { "R": { "$type": "Fsm.Bool, Fsm" } },
        "states": [ { "name": "Tip", "actions": [ )" +
                             action + R"( ],
          "transitions": [ { "event": "FINISHED", "to": "Open" } ] },
          { "name": "Open" }, { "name": "Yes" }, { "name": "No" }, { "name": "Closed" } ],
        "globalTransitions": [ { "event": "yes", "to": "Yes" }, { "event": "no", "to": "No" },
                               { "event": "closed", "to": "Closed" } ] } })";
    auto machine = std::make_unique<Engine::Fsm::StateMachine>();
    // A test parses several documents, so the counter gives each its own name: "Fsm/tip1",
    // "Fsm/tip2" and so on. The document is set before the machine is attached, so the component
    // joins its object with its states known.
    machine->SetDocument(rt.Runtime().Machines().Parse("Fsm/tip" + std::to_string(++count), text));
    Engine::SceneObject& owner = Scene().CreateObject("tip");
    // The owner object takes the machine over here, so the returned reference is good only while
    // that object lives.
    return static_cast<Engine::Fsm::StateMachine&>(owner.AttachComponent(std::move(machine)));
  }
  Client::View::UI::Widgets::UI_TipsWidget* Tip() {
    auto& frame = WidgetFrame<UI_TipsWidget_Frame>(CoreGame::eWidgetType::Tips);
    return frame.Content().Value();
  }
  // A failed ASSERT_NE returns from this helper only. The calling test goes on, and its own checks
  // then run without any press having been made.
  void Do(Press press) {
    Client::View::UI::Widgets::UI_TipsWidget* tip = Tip();
    ASSERT_NE(tip, nullptr);
    switch (press) {
      case Press::Ok:
        tip->Message()->okButton.Get()->OnTap();
        break;
      case Press::Cancel:
        tip->Message()->cancelButton.Get()->OnTap();
        break;
      case Press::Back:
        tip->OnBackButton();
        break;
    }
    Frame();
  }

  int count = 0;
};

TEST_F(CS_TipsActionsTest, TheYesNoTipAnswersByTheButtonPressed) {
  struct Case {
    Press press;
    const char* state;
    bool answer;
  } const cases[] = {
      {Press::Ok, "Yes", true},
      {Press::Cancel, "No", false},
      {Press::Back, "No", false},
  };
  for (const Case& c : cases) {
    // Cancel and Back both expect "No", so the suffix is what tells their failures apart.
    SCOPED_TRACE(c.state + std::string(c.press == Press::Back ? " by the back key" : ""));
    Engine::Fsm::StateMachine& machine = Run(R"({ "$type": "Cutscenes.CS_UiShowTipsYesNo, Fsm",
            "messageTextId": { "value": "m_common_ok" }, "yesTextId": { "value": "m_common_ok" },
            "noTextId": { "value": "m_common_cancel" }, "resultOfClose": { "var": "R" },
            "tipsClosedYesEvent": "yes", "tipsClosedNoEvent": "no" })");
    // The variable starts at the opposite of the expected answer. For Cancel it starts true and
    // has to end false, so an action that never wrote its result would fail in every case.
    machine.Variables().FindBool("R").Set(!c.answer);
    Frame();
    EXPECT_EQ(machine.CurrentStateName(), "Open");
    Do(c.press);
    EXPECT_EQ(machine.CurrentStateName(), c.state);
    EXPECT_EQ(machine.Variables().FindBool("R").Get(), c.answer);
  }
}

TEST_F(CS_TipsActionsTest, TheOkTipSendsItsEventWhicheverWayItCloses) {
  // Both ways of closing must end in the same state, so the press is the only thing that differs
  // between the rounds.
  for (const Press press : {Press::Ok, Press::Back}) {
    SCOPED_TRACE(press == Press::Ok ? "ok" : "back");
    Engine::Fsm::StateMachine& machine = Run(R"({ "$type": "Cutscenes.CS_UiShowTipsOK, Fsm",
            "messageTextId": { "value": "m_common_ok" }, "tipsClosedEvent": "closed" })");
    Frame();
    EXPECT_EQ(machine.CurrentStateName(), "Open");
    Do(press);
    EXPECT_EQ(machine.CurrentStateName(), "Closed");
  }
}

}  // namespace
}  // namespace NarrativeTest
