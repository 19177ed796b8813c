// The letter-by-letter reveal: steps cut at the pause keys, markers that
// fire when the reveal reaches them (all of a step's at once when a tap
// completes it), and the marker scan's odd brackets.
#include <deque>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/components/BaseUtils.h"
#include "tests/view/cutscenes/support/NarrativeScreensFixture.h"
#include "view/cutscenes/conversations/UI_DialogTextAnimation.h"

namespace NarrativeTest {
namespace {

using CoreGame::DialogEventArgs;
using CoreGame::UI_DialogTextAnimation;

// Puts the label and the reveal on one object and writes all three kinds of notification into a
// single list, so the tests can check their order against each other as well as their number.
class UI_DialogTextAnimationTest : public NarrativeScreensFixture {
 protected:
  UI_DialogTextAnimationTest() {
    Load();
    auto& object = Scene().CreateObject("text", Engine::TransformKind::Rect);
    label = &object.AddComponent<Engine::TextLabel>();
    reveal = &object.AddComponent<UI_DialogTextAnimation>();
    reveal->label = label;
    // Makes the arithmetic simple: 0.1 s reveals one character.
    reveal->characterPerSecond = 10.0f;
    CoreGame::BaseUtils::TryInitialize(*reveal);
    // Also records how many characters are visible at the moment of the call, which shows whether
    // a marker fired during the reveal or only on completion.
    reveal->DialogEvent().AddListener(listen, [this](const DialogEventArgs& e) {
      events.push_back(e.Type() + "@" + std::to_string(e.DialogTime) + " shown " +
                       std::to_string(label->MaxVisibleCharacters()));
    });
    reveal->OnStepComplete().AddListener(listen, [this] { events.push_back("step"); });
    reveal->OnComplete().AddListener(listen, [this] { events.push_back("complete"); });
  }

  Engine::TextLabel* label = nullptr;
  UI_DialogTextAnimation* reveal = nullptr;
  CoreGame::WeakCallbacksStorage listen;
  std::vector<std::string> events;
};

// The keys are accepted in any of the three spellings used here, and the two at the end add no
// empty steps: after "world" nothing is left to show.
TEST_F(UI_DialogTextAnimationTest, PiecesRevealOneAfterTheOtherAndTheMessageCompletesAfterTheLast) {
  reveal->MountText("Hello [pause]world[PAUSE][Pause]");
  EXPECT_EQ(label->Text(), "Hello ");
  EXPECT_TRUE(reveal->IsPlaying());
  EXPECT_TRUE(reveal->HasSteps());
  Step(0.3f);
  EXPECT_EQ(label->MaxVisibleCharacters(), 3);
  // "Hello " needs 0.6 s and has now had 0.8 s. Text is still waiting, so the end of this piece
  // reports "step" and not "complete".
  Frame(1, 0.5f);
  EXPECT_FALSE(reveal->IsPlaying());
  EXPECT_EQ(events, (std::vector<std::string>{"step"}));
  reveal->ShowNextStep();
  EXPECT_EQ(label->Text(), "Hello world");
  EXPECT_FALSE(reveal->HasSteps());
  Frame(2, 0.5f);
  EXPECT_EQ(label->MaxVisibleCharacters(), 11);
  EXPECT_EQ(events, (std::vector<std::string>{"step", "complete"}));
}

TEST_F(UI_DialogTextAnimationTest,
       AMarkerFiresWhenTheWordBeforeItIsShownAndACompletionFiresTheRest) {
  reveal->MountText("Hi [CharAnim:*Wave,Idle2]there[Blink] you[End]");
  EXPECT_EQ(label->Text(), "Hi there you");
  // At 0.25 s two characters are out, so the marker at 3 must wait; 0.1 s later the third is shown
  // and it fires.
  Step(0.25f);
  EXPECT_TRUE(events.empty());
  Step(0.1f);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0], "CharAnim@3 shown 3");
  // The whole text is made visible before the remaining markers fire, which is why Blink, placed
  // at 8, reports 12 shown. "complete" comes after them.
  reveal->CompleteAnim();
  EXPECT_EQ(events, (std::vector<std::string>{"CharAnim@3 shown 3", "Blink@8 shown 12",
                                              "End@12 shown 12", "complete"}));
}

// X opens its own piece, yet its time is 2 because "Ab" stands before it.
TEST_F(UI_DialogTextAnimationTest, MarkersOfALaterStepCountFromTheTextBeforeIt) {
  reveal->MountText("Ab[pause][X]cd");
  reveal->CompleteAnim();
  reveal->ShowNextStep();
  // Half a character's time is enough: the two letters X waits for are already visible.
  Step(0.05f);
  EXPECT_EQ(events, (std::vector<std::string>{"step", "X@2 shown 2"}));
}

TEST(UI_DialogTextAnimationMarkers, TheScanHandlesEveryBracketShape) {
  struct Case {
    const char* text;
    const char* visible;
    std::vector<std::string> markers;  // "time:field|field"
  };
  // The odd shapes: a "]" without an opening bracket leaves a marker with one empty field, and a
  // "[" that is never closed swallows the rest of the text without leaving a marker.
  const std::vector<Case> cases{
      {"plain", "plain", {}},
      {"a[CharAnim:Wave]b", "ab", {"1:CharAnim|Wave"}},
      {"[Start]go", "go", {"0:Start"}},
      {"go[End]", "go", {"2:End"}},
      {"a]b", "ab", {"1:"}},
      {"a[never closed", "a", {}},
      {"x[A:B:C]", "x", {"1:A|B|C"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Starts with two characters and an offset of 2, to check that the scan appends to the text it
    // is given and counts marker times from the offset.
    std::string visible = "12";
    std::deque<DialogEventArgs> events;
    UI_DialogTextAnimation::ExtractEventsFromText(c.text, 2, visible, events);
    EXPECT_EQ(visible, std::string("12") + c.visible);
    std::vector<std::string> got;
    for (const DialogEventArgs& e : events) {
      std::string fields;
      for (size_t i = 0; i < e.Data.size(); ++i)
        fields += (i ? "|" : "") + e.Data[i];
      // Takes the offset off again: the marker in "a[CharAnim:Wave]b" has time 3 and is compared
      // as 1. Its type is the first of the joined fields.
      got.push_back(std::to_string(e.DialogTime - 2) + ":" + fields);
    }
    EXPECT_EQ(got, c.markers);
  }
}

}  // namespace
}  // namespace NarrativeTest
