// The answer panel of the shipped conversation content, driven directly:
// a new set waits for the old one to finish hiding, the last set mounted
// wins, ids beyond the slots are dropped, a skip ends a show or a press at
// once, and a cleared panel forgets the set it was holding back.
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"
#include "tests/view/cutscenes/support/NarrativeScreensFixture.h"
#include "view/cutscenes/conversations/UI_ConversationAnswers.h"
#include "view/cutscenes/conversations/UI_ConversationScreen.h"

namespace NarrativeTest {
namespace {

using CoreGame::UI_ConversationAnswers;
using AnswerIds = std::vector<std::string>;

enum class AnswersOp {
  Mount,     // MountData(ids)
  Clear,     // Clear()
  Press,     // a tap on the button of slot `slot`
  Step,      // 0.05 s: every animation is still running
  Settle,    // long enough for every animation to end
  Skip,      // TrySkip() answers `flag`
  Shown,     // the slots whose objects are active hold `ids`, in order
  Buttons,   // every shown slot's button is enabled exactly when `flag`
  Tappable,  // the panel takes taps exactly when `flag`
  Reported,  // the answers reported so far are `ids`
};

struct AnswersMove {
  AnswersMove(AnswersOp o, AnswerIds i = {}, int s = 0, bool f = false)
      : op(o), ids(std::move(i)), slot(s), flag(f) {}
  AnswersOp op;
  AnswerIds ids;
  int slot;
  bool flag;
};

struct AnswersCase {
  const char* name;
  std::vector<AnswersMove> moves;
};

void PrintTo(const AnswersCase& c, std::ostream* os) {
  *os << c.name;
}

class UI_ConversationAnswersTest : public NarrativeScreensFixture,
                                   public ::testing::WithParamInterface<AnswersCase> {
 protected:
  UI_ConversationAnswersTest() {
    Build();
    screen = Instantiate<CoreGame::UI_ConversationScreen>(
        "Prefabs/UI/Screens/Content/UI_ConversationScreen");
    if (screen == nullptr)
      return;
    // The slots show only inside a shown screen.
    screen->ShowWidget(true);
    Settle();
    panel = screen->answersControl.Get();
    if (panel != nullptr)
      panel->OnAnswerSelected().AddListener(
          listen, [this](const std::string& id) { reported.push_back(id); });
  }

  void Settle() { Frame(8, 0.25f); }
  AnswerIds Shown() const {
    AnswerIds ids;
    for (size_t i = 0; i < panel->answers.Size(); ++i)
      if (CoreGame::UI_ConversationAnswer* slot = panel->answers[i])
        if (slot->GetSceneObject().ActiveSelf())
          ids.push_back(slot->AnswerId());
    return ids;
  }
  void Play(const AnswersMove& move) {
    switch (move.op) {
      case AnswersOp::Mount:
        panel->MountData(move.ids);
        break;
      case AnswersOp::Clear:
        panel->Clear();
        break;
      case AnswersOp::Press:
        panel->answers[static_cast<size_t>(move.slot)]->button.Get()->OnTap();
        break;
      case AnswersOp::Step:
        Step(0.05f);
        break;
      case AnswersOp::Settle:
        Settle();
        break;
      case AnswersOp::Skip:
        EXPECT_EQ(panel->TrySkip(), move.flag);
        break;
      case AnswersOp::Shown:
        EXPECT_EQ(Shown(), move.ids);
        break;
      case AnswersOp::Buttons:
        for (size_t i = 0; i < panel->answers.Size(); ++i) {
          CoreGame::UI_ConversationAnswer* slot = panel->answers[i];
          if (slot != nullptr && slot->GetSceneObject().ActiveSelf()) {
            EXPECT_EQ(slot->button.Get()->IsEnabled().Value(), move.flag) << "slot " << i;
          }
        }
        break;
      case AnswersOp::Tappable:
        EXPECT_EQ(panel->canvasGroup.Get()->Interactable(), move.flag);
        break;
      case AnswersOp::Reported:
        EXPECT_EQ(reported, move.ids);
        break;
    }
  }

  CoreGame::UI_ConversationScreen* screen = nullptr;
  UI_ConversationAnswers* panel = nullptr;
  CoreGame::WeakCallbacksStorage listen;
  AnswerIds reported;
};

TEST_P(UI_ConversationAnswersTest, PlaysItsMoves) {
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(panel->answers.Size(), 3u);
  const std::vector<AnswersMove>& moves = GetParam().moves;
  for (size_t i = 0; i < moves.size(); ++i) {
    SCOPED_TRACE("move " + std::to_string(i));
    Play(moves[i]);
  }
}

const AnswersCase kAnswersCases[] = {
    {"RemountWhileHiding",
     {{AnswersOp::Mount, {"a", "b"}},
      {AnswersOp::Settle},
      {AnswersOp::Shown, {"a", "b"}},
      {AnswersOp::Clear},
      {AnswersOp::Mount, {"c"}},
      {AnswersOp::Step},
      {AnswersOp::Shown, {"a", "b"}},
      {AnswersOp::Settle},
      {AnswersOp::Shown, {"c"}}}},
    {"TheLastOfTwoMountsWins",
     {{AnswersOp::Mount, {"a", "b"}},
      {AnswersOp::Settle},
      {AnswersOp::Clear},
      {AnswersOp::Mount, {"c"}},
      {AnswersOp::Mount, {"d", "e"}},
      {AnswersOp::Settle},
      {AnswersOp::Shown, {"d", "e"}}}},
    {"IdsBeyondTheSlotsAreDropped",
     {{AnswersOp::Mount, {"a", "b", "c", "d"}},
      {AnswersOp::Settle},
      {AnswersOp::Shown, {"a", "b", "c"}},
      {AnswersOp::Clear},
      {AnswersOp::Settle},
      {AnswersOp::Shown, {}}}},
    {"ASkipEndsTheShow",
     {{AnswersOp::Mount, {"a", "b"}},
      {AnswersOp::Step},
      {AnswersOp::Buttons, {}, 0, false},
      {AnswersOp::Skip, {}, 0, true},
      {AnswersOp::Buttons, {}, 0, true},
      {AnswersOp::Shown, {"a", "b"}},
      {AnswersOp::Skip, {}, 0, false}}},
    {"ASkipEndsThePressAndReportsAtOnce",
     {{AnswersOp::Mount, {"a", "b"}},
      {AnswersOp::Settle},
      {AnswersOp::Press, {}, 1},
      {AnswersOp::Step},
      {AnswersOp::Tappable, {}, 0, false},
      {AnswersOp::Reported, {}},
      {AnswersOp::Skip, {}, 0, true},
      {AnswersOp::Reported, {"b"}},
      {AnswersOp::Settle},
      {AnswersOp::Shown, {}},
      {AnswersOp::Reported, {"b"}}}},
    {"ClearForgetsTheSetHeldBack",
     {{AnswersOp::Mount, {"a", "b"}},
      {AnswersOp::Settle},
      {AnswersOp::Clear},
      {AnswersOp::Mount, {"c"}},
      {AnswersOp::Clear},
      {AnswersOp::Settle},
      {AnswersOp::Shown, {}}}},
};

INSTANTIATE_TEST_SUITE_P(Answers,
                         UI_ConversationAnswersTest,
                         ::testing::ValuesIn(kAnswersCases),
                         [](const ::testing::TestParamInfo<AnswersCase>& tested) {
                           return std::string(tested.param.name);
                         });

}  // namespace
}  // namespace NarrativeTest
