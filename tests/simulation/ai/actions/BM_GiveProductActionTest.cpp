// Handing items over: give and take actions and the item tasks, with what a
// hand-over of an ordered dish counts against its fake order.
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "simulation/ai/BM_Interaction.h"
#include "simulation/ai/BM_SimpleItem.h"
#include "simulation/ai/actions/BM_CraftItemAction.h"
#include "simulation/ai/actions/BM_GiveProductAction.h"
#include "simulation/ai/tasks/BM_CraftItemTask.h"
#include "simulation/ai/tasks/BM_DummyTask.h"
#include "simulation/ai/tasks/BM_GiveItemTask.h"
#include "simulation/ai/tasks/BM_TakeItemTask.h"
#include "tests/simulation/support/AiFakes.h"

namespace {

namespace sd = GameModels::Base::Level::AI::Interactions::Actions::StaticData;
using namespace GameModels::Base::Level::AI::Tasks;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Sets up a waiter who acts and a customer who is the other side of the hand-over. seat is tied to
// the customer, so a give moves items from waiter to customer and a take the other way. The fake
// level records what is counted against an order.
class GiveProductTest : public ::testing::Test {
 protected:
  GiveProductTest() {
    seat.Init(customer);
    level.satisfy = true;
  }
  // Returns the action started but not updated, so a test can look at it in between. The task is
  // passed by reference: the test reads its completion afterwards.
  template <class TAction, class TRecord>
  std::unique_ptr<TAction> Start(const TRecord& record, BM_InteractionAction::AITask& task) {
    auto action = std::make_unique<TAction>(record, waiter, task, seat);
    action->Start();
    return action;
  }
  std::vector<std::string> Satisfied() const {
    std::vector<std::string> calls;
    // The journal may hold other calls too; rfind with position 0 tests for the prefix alone.
    for (const auto& line : level.journal)
      if (line.rfind("TrySatisfyOrder_Fake", 0) == 0)
        calls.push_back(line);
    return calls;
  }

  SimTest::FakeLevelManager level;
  SimTest::FakeCharacter customer;
  SimTest::FakeCharacter waiter;
  BM_Interaction seat;
  std::shared_ptr<const IBM_Item> soup = std::make_shared<BM_OrderedItem>("Soup", 42u);
  sd::SD_GiveProductAction giveRecord;
  sd::SD_TakeProductAction takeRecord;
};

TEST_F(GiveProductTest, ASuccessfulHandOverMovesTheDishAndCountsAgainstItsOrder) {
  waiter.AddToInventory(soup, 2);
  BM_GiveItemTask give("GiveProduct", &customer, soup, 2);
  auto action = Start<BM_GiveProductAction>(giveRecord, give);
  EXPECT_EQ(action->Result(), eResult::Successful);
  EXPECT_FALSE(waiter.HasInInventory(*soup, 1));
  EXPECT_TRUE(customer.HasInInventory(*soup, 2));
  EXPECT_TRUE(give.IsComplete());
  EXPECT_THAT(Satisfied(), ElementsAre("TrySatisfyOrder_Fake 42 Soup 2"));
}

TEST_F(GiveProductTest, AFailedGiveSatisfiesNothing) {
  BM_GiveItemTask give("GiveProduct", &customer, soup, 1);
  // Nothing held: the action fails and the task stays open.
  EXPECT_EQ(Start<BM_GiveProductAction>(giveRecord, give)->Result(), eResult::Failed);
  // Still open, so the Complete() below takes effect; a completed task would ignore it.
  EXPECT_FALSE(give.IsComplete());
  // A task completed as failed (another action's verdict) counts for nothing.
  give.Complete(eResult::Failed);
  EXPECT_THAT(Satisfied(), IsEmpty());
  EXPECT_THAT(customer.inventory.Slots(), IsEmpty());
}

TEST_F(GiveProductTest, PlainItemsAndOtherTaskClassesCountForNothing) {
  auto box = std::make_shared<BM_SimpleItem>("Box");
  waiter.AddToInventory(box, 1);
  BM_GiveItemTask give("DropOffDelivery", &customer, box, 1);
  // A plain item has no order id, so the hand-over succeeds without any order being satisfied.
  EXPECT_EQ(Start<BM_GiveProductAction>(giveRecord, give)->Result(), eResult::Successful);
  EXPECT_THAT(Satisfied(), IsEmpty());

  // Same task type string as in other tests, but another class: the action needs the item and
  // count of a BM_GiveItemTask and fails without them.
  BM_DummyTask other("GiveProduct");
  EXPECT_EQ(Start<BM_GiveProductAction>(giveRecord, other)->Result(), eResult::Failed);
}

TEST_F(GiveProductTest, TheGiveTaskIsAvailableOnlyWhileTheUserHoldsTheCount) {
  // The target agrees to everything, so the answer below depends on what the waiter holds: first 0
  // of 2, then 2 of 2.
  customer.availableForUse = true;
  customer.validFor = true;
  BM_GiveItemTask give("GiveProduct", &customer, soup, 2);
  EXPECT_FALSE(give.IsAvailable(waiter));
  waiter.AddToInventory(soup, 2);
  EXPECT_TRUE(give.IsAvailable(waiter));
}

TEST_F(GiveProductTest, TakingWaitsForTheFirstUpdateAndNeedsTheObjectToHoldTheItems) {
  BM_TakeItemTask take("TakeProduct", &customer, soup, 1);
  EXPECT_FALSE(take.AvailableTargetCheck(customer));
  customer.AddToInventory(soup, 1);
  EXPECT_TRUE(take.AvailableTargetCheck(customer));

  auto action = Start<BM_TakeProductAction>(takeRecord, take);
  EXPECT_EQ(action->State(), eProcessState::InProgress);
  EXPECT_FALSE(waiter.HasInInventory(*soup, 1));
  // The transfer happens here and not in Start(), unlike the give action, which is finished when
  // Start() returns.
  action->Update(0.1f);
  EXPECT_EQ(action->Result(), eResult::Successful);
  EXPECT_TRUE(waiter.HasInInventory(*soup, 1));
  EXPECT_TRUE(take.IsComplete());

  // The customer's single soup is gone after the first take, so the same request now fails and its
  // task stays open.
  BM_TakeItemTask again("TakeProduct", &customer, soup, 1);
  auto empty = Start<BM_TakeProductAction>(takeRecord, again);
  empty->Update(0.1f);
  EXPECT_EQ(empty->Result(), eResult::Failed);
  EXPECT_FALSE(again.IsComplete());
}

TEST_F(GiveProductTest, CraftingUsesOneOfEachItemSkipsMissingOnesAndAddsTheResultOnce) {
  auto ice = std::make_shared<BM_SimpleItem>("Ice");
  auto lemon = std::make_shared<BM_SimpleItem>("Lemon");
  auto drink = std::make_shared<BM_OrderedItem>("Lemonade", "drink", 42u);
  BM_CraftItemTask craft("CraftItem", nullptr, {ice, lemon}, drink);
  // With no target the level is asked, and it says yes; the refusal below is thus due to the
  // missing lemon.
  level.hasAvailableObject = true;
  waiter.AddToInventory(ice, 2);
  EXPECT_FALSE(craft.IsAvailable(waiter));  // no lemon
  sd::SD_ActionCraftItem record;
  auto action = std::make_unique<BM_CraftItemAction>(record, waiter, craft, seat);
  action->Start();
  // Run directly, the action doesn't insist on the full list: it uses 1 of 2 ice, passes over the
  // lemon and still adds one drink.
  EXPECT_EQ(action->Result(), eResult::Successful);
  EXPECT_TRUE(craft.IsComplete());
  EXPECT_TRUE(waiter.HasInInventory(*ice, 1));
  EXPECT_FALSE(waiter.HasInInventory(*ice, 2));
  EXPECT_TRUE(waiter.HasInInventory(*drink, 1));
  EXPECT_FALSE(waiter.HasInInventory(*drink, 2));

  // The ice left over, 1, and this lemon make the list complete.
  waiter.AddToInventory(lemon, 1);
  EXPECT_TRUE(craft.IsAvailable(waiter));
}

}  // namespace
