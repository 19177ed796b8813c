/*
 * Checks how energy refills with time and how it is filled up at once. The document stores a timer
 * start, where 0 means stopped; RefreshEnergy() turns the seconds since then into whole points up
 * to the maximum of the player's beauty level, and FillEnergyToMax() adds whatever is missing.
 * At() sets the clock for a rule call, and the tests then read the token count, the timer and the
 * refresh flag.
 */
#include <gtest/gtest.h>

#include "core/Exceptions.h"
#include "tests/rules/support/RulesFixture.h"

namespace {

using RulesTest::HandlersUtils;
using RulesTest::TokenCount;

constexpr uint32_t T = 1'000'000;

// One point takes 600 s; the maximum is 20 at beauty level 0 and 25 at level 1. Each test begins
// with 15 points and the timer at T.
class EnergyTest : public RulesTest::RulesFixture {
 protected:
  EnergyTest() {
    configs.Token("energy");
    configs.global.mutable_energysettings()->set_energyrestoretime(600);
    configs.BeautyGrade(0, 0, 20);
    configs.BeautyGrade(1, 10, 25);
    configs.Install();
    document.mutable_stats();
    document.mutable_energy();
    RulesTest::SetToken(document, "energy", 15);
    document.mutable_energy()->set_startrestoretime(T);
    auto& task = AddTask(pdata::TaskContainerType_Visitors, "Visitors", "Regular", 1);
    gathered = &AddSubTask(task, pdata::SubTaskTypeGetResources, "energy", 100);
  }

  uint32_t Start() const { return document.energy().startrestoretime(); }

  // Points into document. Its count runs down from 100 by the energy regenerated.
  pdata::SubTaskProgressEntry* gathered = nullptr;
};

TEST_F(EnergyTest, RegeneratesWholePointsAndKeepsTheSecondsTowardTheNext) {
  At(T + 1799);
  // 1799 s are two points and 599 s over. Moving the start by 1200 instead of to now keeps those
  // 599 s.
  HandlersUtils::RefreshEnergy(document, true);
  EXPECT_EQ(TokenCount(document, "energy"), 17u);
  EXPECT_EQ(Start(), T + 1200);
  EXPECT_EQ(gathered->entrycount(), 98);
  EXPECT_TRUE(HandlersUtils::IsNeedRefreshGameState());
}

TEST_F(EnergyTest, StopsAtTheMaximumAndStopsTheTimer) {
  At(T + 6000);
  // 6000 s would give ten points but five are missing. The false keeps the refresh flag clear
  // although energy changed.
  HandlersUtils::RefreshEnergy(document, false);
  EXPECT_EQ(TokenCount(document, "energy"), 20u);
  EXPECT_EQ(Start(), 0u);
  EXPECT_FALSE(HandlersUtils::IsNeedRefreshGameState());
}

TEST_F(EnergyTest, ARequestOlderThanTheTimerFillsNothing) {
  // After a reload an older request may come with a clock before the start:
  // the elapsed time is 0, not a wrapped-around huge number.
  At(T - 100);
  // As unsigned, -100 would become 4294967196 s, about 7 million points.
  HandlersUtils::RefreshEnergy(document, true);
  EXPECT_EQ(TokenCount(document, "energy"), 15u);
  EXPECT_EQ(Start(), T);
  EXPECT_FALSE(HandlersUtils::IsNeedRefreshGameState());
}

TEST_F(EnergyTest, FullEnergyOrNoRestoreTimeKeepNoTimerAndAStoppedTimerStarts) {
  At(T + 50);
  RulesTest::SetToken(document, "energy", 20);
  HandlersUtils::RefreshEnergy(document, true);
  EXPECT_EQ(Start(), 0u);

  // The maximum rises from 20 to 25: the timer starts now, nothing yet.
  document.mutable_stats()->set_beautylevel(1);
  HandlersUtils::RefreshEnergy(document, true);
  EXPECT_EQ(Start(), T + 50);
  EXPECT_EQ(TokenCount(document, "energy"), 20u);

  // A restore time of 0 turns refilling off: the timer stops with energy still at 20 of 25.
  configs.global.mutable_energysettings()->set_energyrestoretime(0);
  configs.Install();
  At(T + 100'000);
  HandlersUtils::RefreshEnergy(document, true);
  EXPECT_EQ(Start(), 0u);
  EXPECT_EQ(TokenCount(document, "energy"), 20u);
}

TEST_F(EnergyTest, WithoutEnergyNothingHappensAndAMissingGradeFails) {
  pdata::PDataGameBase bare;
  HandlersUtils::RefreshEnergy(bare, true);
  EXPECT_FALSE(bare.has_energy());
  document.mutable_stats()->set_beautylevel(7);
  EXPECT_THROW(HandlersUtils::RefreshEnergy(document, true), CoreGame::NullReferenceException);
}

TEST_F(EnergyTest, FillToMaxAddsTheMissingPoints) {
  document.mutable_stats()->set_beautylevel(1);
  RulesTest::SetToken(document, "energy", 18);
  HandlersUtils::FillEnergyToMax(document);
  EXPECT_EQ(TokenCount(document, "energy"), 25u);
  EXPECT_TRUE(HandlersUtils::IsNeedRefreshGameState());
  EXPECT_EQ(Start(), T);
  // No GetResources event on a fill.
  EXPECT_EQ(gathered->entrycount(), 100);

  document.mutable_tokens()->clear_actualtokens();
  // A missing energy entry counts as 0 and is filled to 25.
  HandlersUtils::FillEnergyToMax(document);
  EXPECT_EQ(TokenCount(document, "energy"), 25u);

  for (uint32_t over : {25u, 30u}) {
    // Starts a fresh request; otherwise the mark left by the fills above would still be set.
    At(T);
    RulesTest::SetToken(document, "energy", over);
    HandlersUtils::FillEnergyToMax(document);
    EXPECT_EQ(TokenCount(document, "energy"), over);
    EXPECT_FALSE(HandlersUtils::IsNeedRefreshGameState());
  }
}

}  // namespace
