/*
 * Checks how the account level, flow level and event stage rise from what a document holds, and
 * how the current grade is looked up. The three differ: account level and event stage climb step
 * by step and stop at the first unmet condition, while the flow level jumps to the highest grade
 * whose tokens are set. The fixture installs the configs itself, so the tests only change the
 * document.
 */
#include <gtest/gtest.h>

#include "core/Exceptions.h"
#include "tests/rules/support/RulesFixture.h"

namespace {

using RulesTest::HandlersUtils;
using RulesTest::PriceOf;

class LevelUpdatesTest : public RulesTest::RulesFixture {
 protected:
  LevelUpdatesTest() {
    configs.Token("xp");
    configs.Token("stars");
    for (uint32_t bit = 0; bit < 4; ++bit)
      configs.SimpleToken("chapter" + std::to_string(bit), bit);
    auto& grades = *configs.levelGrades.mutable_levelgrades();
    // Calling the mutable accessor makes the condition present but empty, which counts as met.
    // Grade 5 below is created without one, which counts as not met.
    grades[1].mutable_requiredcondition();  // no tokens: met at once
    *grades[2].mutable_requiredcondition() = PriceOf({{"xp", 10}});
    *grades[3].mutable_requiredcondition() = PriceOf({{"xp", 20}});
    *grades[4].mutable_requiredcondition() = PriceOf({{"xp", 90}});
    grades[5];  // no condition: never reached
    // Flow grade 0 asks for nothing, and grade n above it asks for chapter n alone, not for the
    // chapters before it.
    for (uint32_t level = 0; level <= 3; ++level) {
      auto* flow = configs.flowGrades.add_flowgrades();
      flow->set_flowgradetypeid(level);
      if (level > 0)
        flow->add_requiredsimpletokens("chapter" + std::to_string(level));
    }
    auto& event = (*configs.events.mutable_eventtypes())["spring"];
    // The first stage has an empty condition, so the run of met conditions starts at stage 0.
    event.add_stagetypes()->mutable_requiredcondition();
    *event.add_stagetypes()->mutable_requiredcondition() = PriceOf({{"stars", 100}});
    *event.add_stagetypes()->mutable_requiredcondition() = PriceOf({{"stars", 300}});
    configs.Install();

    auto& task = AddTask(pdata::TaskContainerType_Visitors, "Visitors", "Regular", 1);
    // Points into the document; the tests read it after an update to see what the sub-task
    // recorded.
    levels = &AddSubTask(task, pdata::SubTaskTypeGetAccountLevel, "", 5);
  }

  pdata::ActiveEvent& Event(uint32_t finishTime) {
    auto* e = document.mutable_eventsprogress()->add_activeevents();
    e->set_eventtypeid("spring");
    e->set_finishtime(finishTime);
    return *e;
  }

  // Bit i of `chapters` sets chapter i (position i is bit 30 - i of a literal).
  void SetChapters(uint32_t chapters) {
    // For 0b1010, chapters 1 and 3 become bits 29 and 27 of the literal.
    uint32_t literal = 0;
    for (uint32_t i = 0; i < 4; ++i) {
      if ((chapters >> i) & 1u)
        literal |= 1u << (30 - i);
    }
    auto* words = document.mutable_simpletokens()->mutable_bitarraysimpletokens();
    // Drops the earlier word, so a call replaces the chapters and does not add to them.
    words->Clear();
    words->Add(literal);
  }

  pdata::SubTaskProgressEntry* levels = nullptr;
};

TEST_F(LevelUpdatesTest, TheAccountLevelRisesAsFarAsTheHoldingsReach) {
  document.mutable_stats()->set_accountlevel(1);
  // 25 meets grades 2 (10) and 3 (20) but not 4 (90), so the level goes from 1 to 3 in one call.
  RulesTest::SetToken(document, "xp", 25);
  HandlersUtils::UpdateAccountLevel(document);
  EXPECT_EQ(document.stats().accountlevel(), 3u);
  EXPECT_EQ(levels->entrycount(), 3);
  EXPECT_EQ(RulesTest::TokenCount(document, "xp"), 25u);  // nothing is paid

  // Grade 5 has no condition: it stops the rise however much is held.
  RulesTest::SetToken(document, "xp", 1000);
  HandlersUtils::UpdateAccountLevel(document);
  EXPECT_EQ(document.stats().accountlevel(), 4u);

  // A document without stats counts as level 0 and rises to grade 1, whose condition is empty.
  pdata::PDataGameBase fresh;
  HandlersUtils::UpdateAccountLevel(fresh);
  EXPECT_EQ(fresh.stats().accountlevel(), 1u);
}

TEST_F(LevelUpdatesTest, TheFlowLevelTakesTheHighestGradeWhoseTokensAreSet) {
  SetChapters(0b1010);  // chapters 1 and 3, not 2
  HandlersUtils::UpdateFlowLevel(document);
  EXPECT_EQ(document.stats().flowlevel(), 3u);
  SetChapters(0);
  HandlersUtils::UpdateFlowLevel(document);
  EXPECT_EQ(document.stats().flowlevel(), 3u);  // never falls
}

TEST_F(LevelUpdatesTest, TheEventStageFollowsTheUnbrokenRunOfMetConditions) {
  pdata::ActiveEvent& event = Event(RulesTest::kNow + 10);
  // 150 stars meet the 100 of stage 1 but not the 300 of stage 2.
  RulesTest::SetToken(document, "stars", 150);
  HandlersUtils::UpdateEventStage(document);
  EXPECT_EQ(event.stagelevel(), 1u);
  RulesTest::SetToken(document, "stars", 300);
  HandlersUtils::UpdateEventStage(document);
  EXPECT_EQ(event.stagelevel(), 2u);
  RulesTest::SetToken(document, "stars", 0);
  HandlersUtils::UpdateEventStage(document);
  // Losing the stars does not lower a stage already reached.
  EXPECT_EQ(event.stagelevel(), 2u);

  // An event that ends at the clock is over.
  event.set_finishtime(RulesTest::kNow);
  // Back to 0 with enough stars for stage 2, so an update that still treated the event as active
  // would show.
  event.set_stagelevel(0);
  RulesTest::SetToken(document, "stars", 300);
  EXPECT_EQ(HandlersUtils::FindActiveEvent(document), nullptr);
  HandlersUtils::UpdateEventStage(document);
  EXPECT_EQ(event.stagelevel(), 0u);
}

TEST_F(LevelUpdatesTest, GradeLookupsReadTheCurrentLevelAndFailForAMissingOne) {
  pdata::PDataGameBase noStats;
  // Without stats the flow level reads as 0, so both documents lead to the same grade entry.
  EXPECT_EQ(&HandlersUtils::GetFlowLevelGradeInfo(noStats),
            &HandlersUtils::GetFlowLevelGradeInfo(document));
  document.mutable_stats()->set_flowlevel(2);
  EXPECT_EQ(HandlersUtils::GetFlowLevelGradeInfo(document).flowgradetypeid(), 2u);
  document.mutable_stats()->set_flowlevel(9);
  EXPECT_THROW(HandlersUtils::GetFlowLevelGradeInfo(document), CoreGame::NullReferenceException);
  // This fixture configures no beauty grades, and its account grades start at 1, so level 0 has no
  // entry in either lookup.
  EXPECT_THROW(HandlersUtils::GetBeautyLevelGradeInfo(document), CoreGame::NullReferenceException);
  EXPECT_THROW(HandlersUtils::GetAccountLevelGradeInfo(noStats), CoreGame::NullReferenceException);
}

}  // namespace
