/*
 * Follows cooking items from the player document into the model and back out as requests. A test
 * builds a document with Doc and Cook, applies it with ApplyAndFlush, acts on the token package or
 * on an item, and pops the request that results. The document is the source of what exists: items
 * appear, change and vanish only as it is applied, while requests still pending also count when
 * ids are chosen. Item times are in seconds relative to kNow, whereas the test clock advances in
 * milliseconds.
 */
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tavrel/tavrel.pb.h"

#include "model/commerce/BM_DynamicPriceList.h"
#include "model/commerce/BM_PriceList.h"
#include "model/commerce/M_AbstractOperationData.h"
#include "model/inventory/BM_InvCookingItem.h"
#include "model/inventory/BM_InvTokenPackage.h"
#include "model/inventory/BM_Inventory.h"
#include "model/state/environment/BM_EnvObject_Prod.h"
#include "model/state/environment/BM_Environments.h"
#include "model/subtasks/BM_SubTask_Order.h"
#include "model/subtasks/BM_SubTask_OrderPortion.h"
#include "model/tasks/BM_CombinedTaskGroupEntry.h"
#include "model/tasks/BM_Task.h"
#include "model/tasks/BM_Tasks.h"
#include "tests/model/support/ModelFixture.h"

namespace {

using GameModels::BM_InvTokenPackage;
using ModelTest::kNow;
using ModelTest::ModelFixture;

class BM_InvCookingItemTest : public ModelFixture {
 protected:
  // Configs must be complete before Load, and the model is created from the loaded ones. The skip
  // price is 6 gems for an interval of 60'000 ms. The oven allows three slots but has one by
  // default, so the document sets the count itself.
  void SetUp() override {
    configs.AddToken("dough", config_game::TokenGroupID_Ingredient);
    config_game::RecipeType& recipe = configs.AddRecipe(1, "pizza", {"dough"});
    auto* interval = recipe.mutable_skipcookingprice()->add_intervals();
    interval->set_intervalvalue(60'000);
    auto* gems = interval->mutable_intervalprice()->add_tokens();
    gems->set_tokentypeid("gems");
    gems->set_count(6);
    config_game::EnvObjType& oven = configs.AddEnvObject("oven");
    oven.mutable_prod()->set_maxcookingslotcount(3);
    oven.mutable_prod()->set_defaultcookingslotcount(1);
    configs.grids.emplace_back("floor", config_game::EnvGridType());
    Load();
    CreateModel();
  }

  // The package exists as soon as the model is created; one test listens to it before any document
  // is applied.
  BM_InvTokenPackage& Package() { return *Root().Inventory().TokenPackage().Value(); }

  // Visitor task 5 with one order for two dishes, and an oven with `slots`.
  pdata::PDataGameBase Doc(uint32_t slots = 3) {
    pdata::PDataGameBase doc;
    pdata::TaskProgressEntry& task =
        ModelTest::AddTask(*doc.mutable_visitortasksprogress(), "Visitors", "Regular", 5);
    pdata::SubTaskProgressEntry* order = task.add_subtasks();
    order->set_tasktype(pdata::SubTaskTypeOrder);
    // The position in this list is the dish's order sub-task id: 0 is the dish required twice, 1
    // the dish required once.
    for (uint32_t required : {2u, 1u}) {
      pdata::OrderTask* dish = order->mutable_order()->add_ordertasks();
      dish->set_requiredcount(required);
      dish->set_resulttokentypeid("pizza");
    }
    auto* grid = doc.mutable_environments()->add_grids();
    grid->set_gridinvid(1);
    grid->set_gridtypeid("floor");
    auto* oven = doc.mutable_environments()->add_placedobjects();
    oven->set_envobjtypeid("oven");
    oven->set_envobjinvid(10);
    oven->set_parentgridinvid(1);
    oven->set_cookingslotcount(slots);
    doc.mutable_hand();
    return doc;
  }

  // Adds an item to the document only; the model learns of it at the next ApplyAndFlush. The
  // portion must be one of the two dishes of Doc, and the item sits on the oven with id 10.
  static pdata::CookingItem& Cook(pdata::PDataGameBase& doc,
                                  uint32_t id,
                                  uint32_t portion,
                                  uint32_t slot,
                                  uint32_t start,
                                  uint32_t finish,
                                  uint32_t taskInvId = 5) {
    pdata::CookingItem* item = doc.mutable_hand()->add_cookingitems();
    item->set_id(id);
    item->mutable_base()->set_taskinvid(taskInvId);
    item->mutable_base()->set_ordersubtaskid(portion);
    item->mutable_base()->set_grouptypeid("Visitors");
    item->mutable_base()->set_groupentrytypeid("Regular");
    item->set_envobjinvid(10);
    item->set_envobjslotidx(slot);
    item->set_recipetypeid(1);
    item->set_starttime(start);
    item->set_finishtime(finish);
    return *item;
  }

  // Needs an applied document that has the visitor task; Order and Portion build on it.
  GameModels::Base::Tasks::BM_Task& Task() {
    return *Root().Tasks().FindTasksEntry("Visitors", "Regular").EntryTasks().Elements().at(0);
  }
  GameModels::BM_SubTask_Order& Order() {
    return *Task().TryFindSubTasks<GameModels::BM_SubTask_Order>(false).at(0);
  }
  GameModels::BM_SubTask_OrderPortion& Portion(size_t i) {
    return *Order().OrderPortions().Elements().at(i);
  }
  // Objects are looked up by their inventory id, here the 10 set in Doc. The cast throws if the
  // object is not a producing one.
  GameModels::BM_EnvObject_Prod& Oven() {
    return dynamic_cast<GameModels::BM_EnvObject_Prod&>(
        *Root().EnvironmentsModel().ObjectsAll().Elements().at(10));
  }

  // Pass held to get hold of the request itself when the test has to complete or refuse it.
  const tavrel::StartCookingRequest* PopStart(
      std::shared_ptr<CoreGame::Requests::Request>* held = nullptr) {
    auto request = PopRequest();
    if (held != nullptr)
      *held = request;
    return As<tavrel::StartCookingRequest>(request);
  }
};

TEST_F(BM_InvCookingItemTest, TheNextIdIsTheLowestOneNotInUse) {
  pdata::PDataGameBase doc = Doc();
  Cook(doc, 0, 0, 0, kNow, kNow + 30);
  Cook(doc, 1, 1, 1, kNow, kNow + 30);
  Cook(doc, 3, 0, 2, kNow, kNow + 30);
  ApplyAndFlush(doc);
  // Ids 0, 1 and 3 are in use, so the gap at 2 is taken before 4.
  Package().StartCooking(Task(), Order(), Portion(1), nullptr);
  const tavrel::StartCookingRequest* start = PopStart();
  ASSERT_NE(start, nullptr);
  EXPECT_EQ(start->cookingitemid(), 2u);
  EXPECT_EQ(start->envobjslotidx(), 0u);  // no station: slot 0
  EXPECT_EQ(start->base().taskinvid(), 5u);
  EXPECT_EQ(start->base().subtaskinvid(), 0u);
  EXPECT_EQ(start->base().ordersubtaskid(), 1u);
  EXPECT_EQ(start->base().grouptypeid(), "Visitors");

  // The new document has no items, so the choice starts from 0 again.
  ApplyAndFlush(Doc());
  Package().StartCooking(Task(), Order(), Portion(0), nullptr);
  EXPECT_EQ(PopStart()->cookingitemid(), 0u);
}

// The first start is still unanswered and not in the document when the second picks its id, so ids
// of pending starts have to count as used.
TEST_F(BM_InvCookingItemTest, TwoStartsInOneFrameNeverShareAnId) {
  pdata::PDataGameBase doc = Doc();
  // An item of a task the model does not know: not mirrored, its id in use.
  Cook(doc, 0, 0, 0, kNow, kNow + 30, /*taskInvId=*/99);
  ApplyAndFlush(doc);
  EXPECT_TRUE(Package().CookingItems().Elements().empty());

  Package().StartCooking(Task(), Order(), Portion(0), &Oven());
  Package().StartCooking(Task(), Order(), Portion(1), &Oven());
  std::shared_ptr<CoreGame::Requests::Request> first;
  std::shared_ptr<CoreGame::Requests::Request> second;
  // Id 0 is taken by the item the model does not mirror. The choice must therefore look at the
  // document's items, because the mirrored collection is empty here.
  EXPECT_EQ(PopStart(&first)->cookingitemid(), 1u);
  EXPECT_EQ(PopStart(&second)->cookingitemid(), 2u);

  first->Complete(400, nullptr);  // refused: its id is free again
  Package().StartCooking(Task(), Order(), Portion(0), &Oven());
  // Id 2 is still held by the second start, so only the refused id 1 comes back.
  EXPECT_EQ(PopStart()->cookingitemid(), 1u);
}

TEST_F(BM_InvCookingItemTest, TheSlotIsTheStationsFreeSlot) {
  pdata::PDataGameBase doc = Doc();
  Cook(doc, 0, 0, 0, kNow, kNow + 30);
  ApplyAndFlush(doc);
  Package().StartCooking(Task(), Order(), Portion(1), &Oven());
  // The oven has three slots and the document fills slot 0, so slot 1 is the lowest one left.
  EXPECT_EQ(PopStart()->envobjslotidx(), 1u);

  Cook(doc, 1, 1, 1, kNow, kNow + 30);
  Cook(doc, 2, 1, 2, kNow, kNow + 30);
  ApplyAndFlush(doc);
  // Slots 0, 1 and 2 are now all taken; -1 is the model's sign for a full station.
  EXPECT_EQ(Oven().FreeCookingSlotIdx(), -1);
  Package().StartCooking(Task(), Order(), Portion(1), &Oven());
  // No free slot: -1 sent as the unsigned field, which the rules refuse.
  EXPECT_EQ(PopStart()->envobjslotidx(), std::numeric_limits<uint32_t>::max());
}

TEST_F(BM_InvCookingItemTest, AnItemWhoseTaskIsGoneIsDropped) {
  pdata::PDataGameBase doc = Doc();
  Cook(doc, 0, 0, 0, kNow, kNow + 30);
  ApplyAndFlush(doc);
  ASSERT_EQ(Package().CookingItems().Elements().size(), 1u);
  const auto& item = Package().CookingItems().Elements().at(0);
  // The item is linked to the very task and portion objects of the model, found through the ids in
  // its base.
  EXPECT_EQ(item->Task().get(), &Task());
  EXPECT_EQ(item->OrderPortion().get(), &Portion(0));
  EXPECT_EQ(item->EnvObjectInvId(), 10u);

  doc.clear_visitortasksprogress();  // the document still lists the item
  ApplyAndFlush(doc);
  // The second pass proves that the leftover entry in the hand does not bring the item back.
  ApplyAndFlush(doc);
  EXPECT_TRUE(Package().CookingItems().Elements().empty());
}

// Listeners hear of items added, removed or finished. A pass that changes nothing must stay
// silent, or views would refresh on every document.
TEST_F(BM_InvCookingItemTest, CookingUpdatedOnAddRemoveAndTimeComeButNotOnAnUnchangedPass) {
  int updates = 0;
  CoreGame::WeakCallbacksStorage listener;
  Package().CookingUpdated().AddListener(listener, CoreGame::Callback<>([&updates] { ++updates; }));

  pdata::PDataGameBase doc = Doc();
  Cook(doc, 0, 0, 0, kNow - 60, kNow - 30);  // finished already
  ApplyAndFlush(doc);
  EXPECT_EQ(updates, 2);  // the time-come call, then the added batch

  updates = 0;
  Cook(doc, 1, 1, 1, kNow, kNow + 5);
  ApplyAndFlush(doc);
  // The new dish is not finished yet, so only the added batch fires and there is no time-come call
  // as before.
  EXPECT_EQ(updates, 1);
  ApplyAndFlush(doc);  // nothing changed: nothing fired
  EXPECT_EQ(updates, 1);

  // Six seconds pass the five-second finish. No document is applied here: the frame alone notices
  // that the time has come.
  rt.Clock().AdvanceMs(6'000);
  rt.Frame();
  EXPECT_EQ(updates, 2);  // the second dish is ready

  doc.mutable_hand()->mutable_cookingitems()->RemoveLast();
  ApplyAndFlush(doc);
  EXPECT_EQ(updates, 3);
}

TEST_F(BM_InvCookingItemTest, SkipPriceAndSkipOperation) {
  pdata::PDataGameBase doc = Doc();
  Cook(doc, 4, 0, 0, kNow, kNow + 60);
  Cook(doc, 5, 1, 1, kNow, kNow + 60);
  ApplyAndFlush(doc);
  // Items are looked up by their cooking item id, so 4 is the id given to Cook and not a position.
  GameModels::BM_InvCookingItem& item = *Package().CookingItems().Elements().at(4);
  EXPECT_EQ(item.SkipPrice().AmountOf("gems"), 6);
  rt.Clock().AdvanceMs(40'000);
  rt.Frame();  // a tick of the countdown updates the price
  // The price follows the time left: 20 of 60 seconds remain, and 6 gems x 20 / 60 = 2.
  EXPECT_EQ(item.SkipPrice().AmountOf("gems"), 2);

  GameModels::M_AbstractOperationData& skip = item.GetOperationData_SkipCooking();
  EXPECT_EQ(skip.Uid(), "SkipCooking:" + std::to_string(item.GetGameCycleUniqueId()));
  // Every item has an operation of its own, so skipping one dish does not block skipping another.
  EXPECT_NE(&Package().CookingItems().Elements().at(5)->GetOperationData_SkipCooking(), &skip);
  // Read before CreateRequest with no clock step between, so the value in the request must match
  // exactly. The tolerance is only for the time the frame itself took.
  const uint32_t left = item.FinishTime().RemainingTimeMilliseconds();  // 20 s, less the frame
  EXPECT_NEAR(left, 20'000, 20);
  skip.CreateRequest();
  auto request = PopRequest();
  ASSERT_NE(As<tavrel::SkipCookingRequest>(request), nullptr);
  EXPECT_EQ(As<tavrel::SkipCookingRequest>(request)->cookingitemid(), 4u);
  EXPECT_EQ(As<tavrel::SkipCookingRequest>(request)->remainingcookingtimems(), left);
}

// The mediator keeps an operation for the whole run; the item it was made
// for may be gone when a view asks it again.
TEST_F(BM_InvCookingItemTest, ASkipOperationSendsNothingOnceItsItemIsGone) {
  pdata::PDataGameBase doc = Doc();
  Cook(doc, 4, 0, 0, kNow, kNow + 60);
  ApplyAndFlush(doc);
  // The reference outlives the item because the mediator keeps the operation. Its function has to
  // notice that the item is gone and return null instead of building a request.
  GameModels::M_AbstractOperationData& skip =
      Package().CookingItems().Elements().at(4)->GetOperationData_SkipCooking();
  doc.mutable_hand()->clear_cookingitems();
  ApplyAndFlush(doc);
  ASSERT_TRUE(Package().CookingItems().Elements().empty());
  EXPECT_EQ(skip.CreateRequest(), nullptr);
  EXPECT_EQ(PopRequest(), nullptr);
}

TEST_F(BM_InvCookingItemTest, CompletingServesThePortion) {
  pdata::PDataGameBase doc = Doc();
  Cook(doc, 0, 1, 0, kNow - 60, kNow - 1);
  ApplyAndFlush(doc);
  Package().CompleteCooking(*Package().CookingItems().Elements().at(0));
  // The item stays in the collection until a document removes it, so a second call is possible; it
  // must not queue a second request.
  Package().CompleteCooking(*Package().CookingItems().Elements().at(0));  // the first is pending
  auto request = PopRequest();
  const auto* complete = As<tavrel::CompleteSubTaskRequest>(request);
  ASSERT_NE(complete, nullptr);
  EXPECT_EQ(complete->base().taskinvid(), 5u);
  EXPECT_EQ(complete->base().subtaskinvid(), 0u);
  // The portion comes from the item and not from the call: Cook put it on dish 1.
  EXPECT_EQ(complete->base().ordersubtaskid(), 1u);
  EXPECT_FALSE(complete->force());
  EXPECT_EQ(PopRequest(), nullptr);
}

}  // namespace
