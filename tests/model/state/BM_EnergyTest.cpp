/*
 * Checks the energy model: its maximum and the reset prices derived from it, the restore
 * countdown, the count of visitor tasks waiting to be accepted, and the requests of the two reset
 * operations. A test changes the configs first, then calls Load and CreateModel, and from there
 * drives the model with documents. Apply alone leaves the maximum as it was until Flush, so tests
 * that only want the outcome use ApplyAndFlush.
 */
#include <gtest/gtest.h>

#include "tavrel/tavrel.pb.h"

#include "core/Exceptions.h"
#include "model/commerce/BM_PriceList.h"
#include "model/commerce/BM_PriceList_InGame.h"
#include "model/commerce/M_AbstractOperationData.h"
#include "model/state/BM_Energy.h"
#include "tests/model/support/ModelFixture.h"

namespace {

using GameModels::BM_Energy;
using ModelTest::kNow;
using ModelTest::ModelFixture;

class BM_EnergyTest : public ModelFixture {
 protected:
  BM_Energy& Energy() { return Root().Energy(); }

  // Adds a running task under the group's "Regular" entry and returns it by reference, so that a
  // caller can still set flags on it before the document is applied.
  static pdata::TaskProgressEntry& Visitor(pdata::PDataGameBase& doc,
                                           const char* group,
                                           uint32_t id) {
    return ModelTest::AddTask(*doc.mutable_visitortasksprogress(), group, "Regular", id);
  }
};

TEST_F(BM_EnergyTest, MaximumAndResetPricesFollowTheBeautyLevelAtTheFlush) {
  Load();
  CreateModel();
  EXPECT_EQ(Energy().MaxAmount().Value(), 20u);
  // The plain reset prices grow with the maximum: 2 gems x 20 = 40 and 150 gold x 20 = 3000. The
  // full reset price is flat.
  EXPECT_EQ(Energy().ResetGenerationPrice_DefaultQueue().AmountOf("gems"), 2 * 20);
  EXPECT_EQ(Energy().ResetGenerationPrice_SpecialQueue().AmountOf("gold"), 150 * 20);
  EXPECT_EQ(Energy().FullResetGenerationPrice_DefaultQueue().AmountOf("gems"), 30);
  EXPECT_EQ(Energy().RestoreDuration(), 60u);

  pdata::PDataGameBase doc;
  doc.mutable_stats()->set_beautylevel(1);
  doc.mutable_stats()->set_rewardedbeautylevel(1);
  Apply(doc);
  EXPECT_EQ(Energy().MaxAmount().Value(), 20u);  // deferred
  Flush();
  // The new grade raises the maximum from 20 to 25, so the plain resets now cost 50 gems and 3750
  // gold, while the full ones keep their 30 and 40 gems.
  EXPECT_EQ(Energy().MaxAmount().Value(), 25u);
  EXPECT_EQ(Energy().ResetGenerationPrice_DefaultQueue().AmountOf("gems"), 2 * 25);
  EXPECT_EQ(Energy().ResetGenerationPrice_SpecialQueue().AmountOf("gold"), 150 * 25);
  EXPECT_EQ(Energy().FullResetGenerationPrice_DefaultQueue().AmountOf("gems"), 30);
  EXPECT_EQ(Energy().FullResetGenerationPrice_SpecialQueue().AmountOf("gems"), 40);
}

TEST_F(BM_EnergyTest, AScaledResetPriceNeverWraps) {
  // Must be set before Load. The product is 6,000,000,000, which cut to 32 bits would show as
  // 1,705,032,704, a price that looks believable.
  configs.beautyGrades[0].set_maxenergy(3'000'000'000u);
  Load();
  CreateModel();
  // 2 x 3e9 does not fit a price's 32-bit count: the largest count is shown.
  EXPECT_EQ(Energy().ResetGenerationPrice_DefaultQueue().AmountOf("gems"), 2'147'483'647);
}

TEST_F(BM_EnergyTest, TheRestoreCountdownRestartsOnlyWhenItsStartChanged) {
  Load();
  CreateModel();
  CoreGame::TimeStamp& cooldown = Energy().RestoreCooldown();
  pdata::PDataGameBase doc;
  doc.mutable_energy()->set_startrestoretime(kNow - 10);
  ApplyAndFlush(doc);
  EXPECT_TRUE(cooldown.Running());
  // The restore takes 60 s and began 10 s ago, so 50 s are left.
  EXPECT_EQ(cooldown.RemainingTimeMilliseconds(), 50'000u);

  rt.Clock().AdvanceMs(5'000);
  ApplyAndFlush(doc);  // the same start again: not restarted
  EXPECT_EQ(CoreGame::TimeData::ToUnixTime(cooldown.StampStart()), kNow - 10);
  // 15 s have now passed since the unchanged start, which leaves 45 s.
  EXPECT_EQ(cooldown.RemainingTimeMilliseconds(), 45'000u);

  // A start of zero means that nothing is being restored, so the countdown is not merely stopped
  // but no longer cocked either.
  doc.mutable_energy()->set_startrestoretime(0);  // the bar is full
  ApplyAndFlush(doc);
  EXPECT_FALSE(cooldown.Running());
  EXPECT_FALSE(cooldown.IsCocked());

  doc.clear_energy();  // no Energy: nothing changes
  ApplyAndFlush(doc);
  EXPECT_FALSE(cooldown.IsCocked());
}

TEST_F(BM_EnergyTest, ARestoreTimeOfZeroNeverRunsTheCountdown) {
  configs.global.mutable_energysettings()->set_energyrestoretime(0);
  Load();
  CreateModel();
  pdata::PDataGameBase doc;
  // Even a valid start must not cock the countdown when there is no duration to count.
  doc.mutable_energy()->set_startrestoretime(kNow);
  ApplyAndFlush(doc);
  EXPECT_FALSE(Energy().RestoreCooldown().IsCocked());
}

TEST_F(BM_EnergyTest, WaitingVisitorsAreCountedOnceAndUncountedOnce) {
  Load();
  CreateModel();
  pdata::PDataGameBase doc;
  Visitor(doc, "Visitors", 1);
  Visitor(doc, "Idlers", 2);
  Visitor(doc, "SpecialVisitors", 3).set_isaccepted(true);  // already accepted: not counted
  ApplyAndFlush(doc);
  // Tasks 1 and 2 wait in different groups and share one count; task 3 never enters it.
  EXPECT_EQ(Energy().NotAcceptedEnergyTasksCount().Value(), 2);

  // Group 0 is "Visitors", the first one added, so this accepts task 1 and the count drops from 2
  // to 1.
  doc.mutable_visitortasksprogress()
      ->mutable_groupsdata(0)
      ->mutable_groupentries(0)
      ->mutable_tasksprogress()
      ->mutable_runningtasks(0)
      ->set_isaccepted(true);
  ApplyAndFlush(doc);
  EXPECT_EQ(Energy().NotAcceptedEnergyTasksCount().Value(), 1);

  // Task 1 was already taken off the count when it was accepted. Its removal must not subtract a
  // second time, so the count stays at 1 for the idler.
  doc.mutable_visitortasksprogress()->mutable_groupsdata()->DeleteSubrange(
      0, 1);  // accepted one leaves
  ApplyAndFlush(doc);
  EXPECT_EQ(Energy().NotAcceptedEnergyTasksCount().Value(), 1);

  doc.clear_visitortasksprogress();  // the waiting idler leaves
  ApplyAndFlush(doc);
  EXPECT_EQ(Energy().NotAcceptedEnergyTasksCount().Value(), 0);
}

TEST_F(BM_EnergyTest, ResetOperationsQueueTheirRequests) {
  Load();
  CreateModel();
  GameModels::M_AbstractOperationData& normal =
      Energy().GetOperationData_ResetTaskGeneration_Default();
  GameModels::M_AbstractOperationData& special =
      Energy().GetOperationData_ResetTaskGeneration_Special();
  EXPECT_EQ(normal.Uid(), "ResetTaskGeneration");
  EXPECT_EQ(special.Uid(), "ResetTaskGeneration_Special");
  normal.CreateRequest();
  special.CreateRequest();
  // Requests come out in the order they were queued, so the default reset is first and the special
  // one second.
  auto first = PopRequest();
  auto second = PopRequest();
  ASSERT_NE(As<tavrel::ResetTaskGenerationRequest>(first), nullptr);
  EXPECT_FALSE(As<tavrel::ResetTaskGenerationRequest>(first)->isspecial());
  ASSERT_NE(As<tavrel::ResetTaskGenerationRequest>(second), nullptr);
  EXPECT_TRUE(As<tavrel::ResetTaskGenerationRequest>(second)->isspecial());
  // Asked without a request type: free again once predicted locally.
  first->Complete(200, nullptr);
  EXPECT_EQ(normal.ActiveRequest(), nullptr);
}

TEST_F(BM_EnergyTest, TheEnergyTokenAndTheVisitorEntriesMustExist) {
  struct Case {
    const char* what;
    const char* message;
  };
  for (const Case& c :
       {Case{"energy", "Element with energy not found."},
        Case{"Idlers", "Not found tasks group entry! Group: 'Idlers', Entry: 'Regular'"}}) {
    SCOPED_TRACE(c.what);
    // Only one holder may exist at a time, so each case drops the last one; on the first pass
    // there is nothing to drop. The configs go back to Minimal so that exactly one thing is
    // missing per case.
    GameModels::GameModelsRoot::DestroyInstance();
    configs = ModelTest::ModelConfigs::Minimal();
    if (std::string(c.what) == "energy") {
      std::erase_if(configs.tokens, [](const auto& t) { return t.tokentypeid() == "energy"; });
    } else {
      std::erase_if(configs.taskGroups, [](const auto& g) { return g.first == "Idlers"; });
    }
    Load();
    try {
      CreateModel();
      // ADD_FAILURE lets the loop go on to the second case, where FAIL would leave the test.
      ADD_FAILURE() << "no error";
    } catch (const CoreGame::NullReferenceException& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

}  // namespace
