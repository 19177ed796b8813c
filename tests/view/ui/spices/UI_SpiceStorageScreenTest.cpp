/*
 * Drives the spice storage screen with pointer events and button handlers, then checks its cells,
 * the requests it sends and the item objects it keeps. A typical test edits the profile with Box
 * and Table, calls Start, drags an item, reads the request with Sent, writes the outcome into the
 * profile, and calls Predict and Settle before it looks again. Sent reports the requests made
 * since its previous call, so a repeated call counts new ones only. Unless a test changes it, box
 * 1 holds 5 oregano and the table holds 7 oregano and 8 basil.
 */
#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tavrel/tavrel.pb.h"

#include "core/logging/CapturingAppender.h"
#include "model/commerce/BM_RewardList.h"
#include "model/commerce/BM_RewardToken.h"
#include "requests/Request.h"
#include "shell/resources/PoolRangeEntry.h"
#include "shell/resources/ResourceManager.h"
#include "tests/view/ui/spices/SpiceScreenFixture.h"
#include "tests/view/world/support/RecordingNotifications.h"
#include "view/ui/controls/UI_BuyStateButton.h"

namespace SpiceTest {
namespace {

using CoreGame::UI_SpiceScreenCupboardCell;
using K = Engine::PointerEvent::Kind;

// Adds the two structural checks the tests share: whether the drag layer is clean, and which cell
// an item hangs under. The suite for unsafe paths further down derives from it as well.
class SpiceScreenTest : public SpiceScreenFixture {
 protected:
  // Where item `item` sits now, as the pointer sees it.
  glm::vec2 ItemAt(const UI_SpiceScreenItem& item) const { return At(item); }
  // True when no drag runs or waits for the model. The child count also catches an object left in
  // the drag layer after the screen has let go of its pointer to it; a screen without a layer
  // passes that part.
  bool NothingFloats() const {
    Engine::RectTransform* layer = screen->DragElementContainer();
    return screen->DraggableItem() == nullptr && screen->AdditionalDraggableItem() == nullptr &&
           screen->PotentialNewItem() == nullptr &&
           (layer == nullptr || layer->GetSceneObject().ChildCount() == 0);
  }
  // Climbs the parent chain, so the item may sit at any depth below the cell. Positions are not
  // compared: an item drawn over the cell but still parented to the drag layer gives false.
  bool UnderCell(const UI_SpiceScreenItem& item, const Engine::Component& cell) const {
    for (const Engine::SceneObject* p = item.GetSceneObject().Parent(); p != nullptr;
         p = p->Parent())
      if (p == &cell.GetSceneObject())
        return true;
    return false;
  }
};

// Cell indices start at 0 and box ids at 1, so cell 0 shows box 1. The first three cells cover
// three states: filled, next to buy, and locked behind that one.
TEST_F(SpiceScreenTest, TheCupboardShowsTheBoxesAndTheTableItsStacks) {
  Start();
  ASSERT_NE(screen->CupboardItem(0), nullptr);
  EXPECT_EQ(screen->CupboardItem(0)->ModelData_StoredTokentTypeId(), "oregano");
  EXPECT_EQ(screen->CupboardItem(0)->ModelData_TokensCount(), 5u);
  EXPECT_EQ(screen->CupboardItem(1), nullptr);
  UI_SpiceScreenCupboardCell* next = screen->CupboardCell(1);
  UI_SpiceScreenCupboardCell* later = screen->CupboardCell(2);
  // If both links named the same sprite, the two icon checks below could not tell an open lock
  // from a closed one.
  ASSERT_NE(next->lockWidget.linkIconLock_open.Path(), next->lockWidget.linkIconLock_close.Path());
  EXPECT_EQ(next->lockWidget.iconLock->SpriteName().Path(),
            next->lockWidget.linkIconLock_open.Path());
  EXPECT_EQ(later->lockWidget.iconLock->SpriteName().Path(),
            later->lockWidget.linkIconLock_close.Path());
  EXPECT_TRUE(next->lockWidget.unlockButton->GetSceneObject().ActiveSelf());
  EXPECT_EQ(next->SettedGameTags(), std::vector<std::string>{next->TagNotBuyed()});
  EXPECT_EQ(screen->CupboardCell(0)->SettedGameTags(),
            std::vector<std::string>{screen->CupboardCell(0)->TagFilled()});
  // Cells past the last box stay hidden.
  for (size_t i = 3; i < UI_SpiceStorageScreen::cSpicesCupboardLimit; ++i)
    EXPECT_FALSE(screen->CupboardCell(i)->GetSceneObject().ActiveSelf()) << i;
  ASSERT_EQ(screen->TableCount(), 2u);
  EXPECT_EQ(screen->TableItem(0)->ModelData_TokensCount(), 7u);
  EXPECT_EQ(screen->TableItem(1)->ModelData_StoredTokentTypeId(), "basil");
  // Stacks on the table keep the screen from closing; the atomize test shows the opposite once the
  // table is empty.
  EXPECT_FALSE(screen->IsCloseAvailable());
  // Both spices pay gold: one entry, in order of first appearance.
  const GameModels::BM_RewardList reward = screen->CalculateAtomizeReward();
  ASSERT_EQ(reward.RewardsTokens().size(), 1u);
  EXPECT_EQ(reward.RewardsTokens()[0]->ItemTypeId(), "gold");
  EXPECT_EQ(reward.RewardsTokens()[0]->Count(), 30);
  EXPECT_TRUE(NothingFloats());
}

TEST_F(SpiceScreenTest, AStackDroppedOnAnEmptyBoxSendsOneMoveAndFollowsTheModel) {
  // An empty type id with count 0 makes box 2 open but unfilled, so it can take a drop instead of
  // showing a lock.
  Box(2, "", 0);
  Start();
  UI_SpiceScreenItem* oregano = screen->TableItem(0);
  ASSERT_NE(oregano, nullptr);
  DragTo(ItemAt(*oregano), CellAt(1));
  const auto moves = Sent<tavrel::MoveUnallocatedSpicesRequest>();
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_EQ(moves[0]->inspiceboxinvid(), 2u);
  EXPECT_EQ(moves[0]->tokentypeid(), "oregano");
  // The request carries 99 although the stack holds 7. How many spices really move is known only
  // from the model's next state.
  EXPECT_EQ(moves[0]->count(), 99u);
  EXPECT_TRUE(others.empty());
  // Until the model changes, the item floats.
  EXPECT_EQ(screen->DraggableItem(), oregano);

  // The new state splits the stack of 7: 5 go into the box and 2 stay. The screen therefore has to
  // show two oregano items, one under each cell, where a single one was dragged.
  Box(2, "oregano", 5);
  Table({{"oregano", 2}, {"basil", 8}});
  Predict();
  Settle();
  ASSERT_NE(screen->CupboardItem(1), nullptr);
  EXPECT_EQ(screen->CupboardItem(1)->ModelData_TokensCount(), 5u);
  EXPECT_TRUE(UnderCell(*screen->CupboardItem(1), *screen->CupboardCell(1)));
  ASSERT_NE(screen->TableItem(0), nullptr);
  EXPECT_EQ(screen->TableItem(0)->ModelData_TokensCount(), 2u);
  EXPECT_EQ(screen->TableItem(0)->ModelData_StoredTokentTypeId(), "oregano");
  EXPECT_TRUE(UnderCell(*screen->TableItem(0), *screen->TableCell(0)));
  EXPECT_TRUE(NothingFloats());
}

TEST_F(SpiceScreenTest, DropsThatMoveNothingSendNothingAndTheItemGoesHome) {
  Box(2, "", 0);
  Start();
  struct Case {
    const char* name;
    glm::vec2 to;
  };
  UI_SpiceScreenItem* oregano = screen->TableItem(0);
  ASSERT_NE(oregano, nullptr);
  // Read before the first drag, so the tap case drops the item exactly where it rests.
  const glm::vec2 home = ItemAt(*oregano);
  const Case cases[] = {
      {"a tap without movement", home},
      {"on the locked box", CellAt(2)},
      {"outside both grids", {540.0f, 5.0f}},
  };
  // All cases run on one screen. Each therefore also depends on the drop before it having left the
  // item at home and ready to be lifted again.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DragTo(ItemAt(*oregano), c.to);
    Settle();
    EXPECT_TRUE(Sent<tavrel::MoveUnallocatedSpicesRequest>().empty());
    // Sent looks at one message type; this makes sure that no other kind of request went out
    // instead.
    EXPECT_TRUE(others.empty());
    EXPECT_TRUE(NothingFloats());
    EXPECT_TRUE(UnderCell(*oregano, *screen->TableCell(0)));
  }
}

TEST_F(SpiceScreenTest, ARefusedMoveSendsTheItemHomeAndTheNextDragWorks) {
  Box(2, "", 0);
  Start();
  UI_SpiceScreenItem* oregano = screen->TableItem(0);
  DragTo(ItemAt(*oregano), CellAt(1));
  ASSERT_EQ(Sent<tavrel::MoveUnallocatedSpicesRequest>().size(), 1u);
  // Ends the latest request as refused. The profile is not touched and Predict is not called, so
  // the item has to find its way home from the failed request alone.
  kept.back()->Complete(-1, nullptr);
  Settle();
  EXPECT_TRUE(NothingFloats());
  EXPECT_TRUE(UnderCell(*oregano, *screen->TableCell(0)));
  // The screen is not blocked: the next drop sends again.
  DragTo(ItemAt(*oregano), CellAt(1));
  // The count is 1 and not 2, because the first move was already taken by the Sent call above.
  EXPECT_EQ(Sent<tavrel::MoveUnallocatedSpicesRequest>().size(), 1u);
}

TEST_F(SpiceScreenTest, BoxToBoxSwapsAndBoxToTableSendsItsRequest) {
  Box(2, "basil", 3);
  // An empty table leaves the two boxes as the only holders of items, so the later drop on the
  // table is the one thing that can create a stack there.
  Table({});
  Start();
  UI_SpiceScreenItem* oregano = screen->CupboardItem(0);
  UI_SpiceScreenItem* basil = screen->CupboardItem(1);
  ASSERT_NE(basil, nullptr);
  DragTo(ItemAt(*oregano), CellAt(1));
  const auto moves = Sent<tavrel::MoveSpicesRequest>();
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_EQ(moves[0]->outspiceboxinvid(), 1u);
  EXPECT_EQ(moves[0]->inspiceboxinvid(), 2u);
  EXPECT_EQ(moves[0]->count(), 99u);
  // Both boxes change in the same update: the spices trade places with their full amounts, 5
  // oregano and 3 basil.
  Box(1, "basil", 3);
  Box(2, "oregano", 5);
  Predict();
  Settle();
  // The item objects themselves change cells. Pointers taken before the drag stay valid and are
  // found in the opposite box, so the swap is not done by rewriting the data of two fixed items.
  EXPECT_EQ(screen->CupboardItem(1), oregano);
  EXPECT_EQ(screen->CupboardItem(0), basil);
  EXPECT_TRUE(NothingFloats());

  // No stack lies on the table to aim at, so the drop point comes from the drop grid's first
  // x-axis object, shifted 20 units to the right.
  DragTo(ItemAt(*oregano), At(*screen->TableDropGrid().xAxisObjs[0]) + glm::vec2(20, 0));
  const auto toTable = Sent<tavrel::MoveSpicesToUnallocatedRequest>();
  ASSERT_EQ(toTable.size(), 1u);
  // The source is box 2, since the swap above has put the oregano there.
  EXPECT_EQ(toTable[0]->outspiceboxinvid(), 2u);
  EXPECT_EQ(toTable[0]->count(), 99u);
  Box(2, "", 0);
  Table({{"oregano", 5}});
  Predict();
  Settle();
  EXPECT_EQ(screen->CupboardItem(1), nullptr);
  ASSERT_EQ(screen->TableCount(), 1u);
  // The same object that started in box 1 and went through box 2 is now the table's item.
  EXPECT_EQ(screen->TableItem(0), oregano);
  EXPECT_EQ(oregano->ModelData_TokensCount(), 5u);
  EXPECT_TRUE(NothingFloats());
}

TEST_F(SpiceScreenTest, AtomizeSendsOneEntryPerStackAndTheTableEmpties) {
  Start();
  // Calls the handler directly with a null argument, so the test does not depend on where the
  // button lies.
  screen->AtomizeButtonClickHandler(nullptr);
  const auto sent = Sent<tavrel::DispersionUnallocatedSpicesRequest>();
  ASSERT_EQ(sent.size(), 1u);
  ASSERT_EQ(sent[0]->entries_size(), 2);
  // Entries follow the table's order and carry the whole stacks: 7 for the first and 8 for the
  // second. Unlike the moves, no fixed count is sent here.
  EXPECT_EQ(sent[0]->entries(0).exchangetypeid(), 1u);
  EXPECT_EQ(sent[0]->entries(0).count(), 7u);
  EXPECT_EQ(sent[0]->entries(1).exchangetypeid(), 2u);
  EXPECT_EQ(sent[0]->entries(1).count(), 8u);
  Table({});
  Predict();
  Settle();
  EXPECT_EQ(screen->TableCount(), 0u);
  EXPECT_TRUE(screen->IsCloseAvailable());
  screen->CloseButtonClickHandler();
  EXPECT_EQ(ui->journal.back(), "show screen 0");
}

// One stack without an exchange blocks the whole operation: the oregano could still be exchanged,
// yet nothing is sent for it either.
TEST_F(SpiceScreenTest, ASpiceNobodyBuysKeepsTheAtomizeButtonOffAndSendsNothing) {
  configs.exchanges.erase(configs.exchanges.begin() + 1);  // basil
  Start();
  EXPECT_FALSE(screen->IsAtomizeModeActive());
  // The exception is caught by hand because its text matters: it has to name both the spice and
  // the config section where the entry is absent.
  try {
    (void)screen->CalculateAtomizeReward();
    ADD_FAILURE() << "no error";
  } catch (const std::exception& e) {
    EXPECT_NE(std::string(e.what()).find("'basil'"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("TokensExchangeTypes"), std::string::npos) << e.what();
  }
  // Called although the mode is off, to check that the handler itself refuses and does not rely on
  // the button being disabled.
  screen->AtomizeButtonClickHandler(nullptr);
  EXPECT_TRUE(Sent<tavrel::DispersionUnallocatedSpicesRequest>().empty());
}

TEST_F(SpiceScreenTest, ManyKindsShowNinetyNineCellsThatFollowTheModelsStacks) {
  std::vector<std::pair<std::string, uint32_t>> stacks;
  // Only two spices alternate, but the counts run from 1 to 150, so a count identifies its stack
  // in the checks below.
  for (int i = 0; i < 150; ++i)
    stacks.emplace_back(i % 2 == 0 ? "oregano" : "basil", static_cast<uint32_t>(i + 1));
  Table(stacks);
  Start();
  ASSERT_EQ(screen->TableCount(), 99u);
  // Stack 5 leaves: every later one moves up and the 100th comes in.
  stacks.erase(stacks.begin() + 5);
  Table(stacks);
  Predict();
  Settle();
  ASSERT_EQ(screen->TableCount(), 99u);
  // Index 5 held count 6. After its removal cell 5 shows 7, and the last cell, index 98, shows
  // 100, which had no cell before.
  for (size_t k = 0; k < 99; ++k) {
    ASSERT_NE(screen->TableItem(k), nullptr) << k;
    EXPECT_EQ(screen->TableItem(k)->ModelData_TokensCount(), stacks[k].second) << k;
  }
}

TEST_F(SpiceScreenTest, AStackThatMergesWholeIntoItsSpicesBoxReplacesTheBoxesItem) {
  // With room for 30 the merge fits whole: 5 in the box and 7 from the table make 12.
  doc.mutable_boxes()->set_boxescapacity(30);
  Start();
  // The box's old item is expected to be destroyed by the merge. A raw pointer would dangle then,
  // while the weak reference turns null and can be checked.
  CoreGame::WeakRef<UI_SpiceScreenItem> earlier(screen->CupboardItem(0));
  UI_SpiceScreenItem* oregano = screen->TableItem(0);
  DragTo(ItemAt(*oregano), CellAt(0));
  const auto moves = Sent<tavrel::MoveUnallocatedSpicesRequest>();
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_EQ(moves[0]->inspiceboxinvid(), 1u);
  Box(1, "oregano", 12);
  Table({{"basil", 8}});
  Predict();
  Settle();
  // The dragged item takes over the box and shows the sum; the item that was there before goes
  // away.
  EXPECT_EQ(screen->CupboardItem(0), oregano);
  EXPECT_EQ(oregano->ModelData_TokensCount(), 12u);
  EXPECT_EQ(earlier.Target(), nullptr);  // no orphan stays on screen
  ASSERT_EQ(screen->TableCount(), 1u);
  ASSERT_NE(screen->TableItem(0), nullptr);
  EXPECT_EQ(screen->TableItem(0)->ModelData_StoredTokentTypeId(), "basil");
  EXPECT_TRUE(NothingFloats());
}

TEST_F(SpiceScreenTest, AStackLargerThanTheBoxFillsItAndKeepsTheRestOnTheTable) {
  doc.mutable_boxes()->set_boxescapacity(30);
  Box(2, "", 0);
  // The stack is five times the capacity of 30, so filling the empty box leaves 150 - 30 = 120 on
  // the table.
  Table({{"oregano", 150}});
  Start();
  UI_SpiceScreenItem* stack = screen->TableItem(0);
  DragTo(ItemAt(*stack), CellAt(1));
  ASSERT_EQ(Sent<tavrel::MoveUnallocatedSpicesRequest>().size(), 1u);
  Box(2, "oregano", 30);
  Table({{"oregano", 120}});
  Predict();
  Settle();
  ASSERT_NE(screen->CupboardItem(1), nullptr);
  // In contrast to a whole merge, the dragged object returns to the table as the rest of the
  // stack, and the box gets an item of its own.
  EXPECT_NE(screen->CupboardItem(1), stack);
  EXPECT_EQ(screen->CupboardItem(1)->ModelData_TokensCount(), 30u);
  EXPECT_EQ(screen->TableItem(0), stack);
  EXPECT_EQ(stack->ModelData_TokensCount(), 120u);
  EXPECT_TRUE(UnderCell(*stack, *screen->TableCell(0)));
  EXPECT_TRUE(NothingFloats());
}

TEST_F(SpiceScreenTest, InHandModeATapOnABoxTakesOneSpice) {
  // Hand mode needs an empty table. With stacks on it, the screen clears the hand and opens in
  // storage mode, as a later test shows.
  Table({});
  handActive = true;
  Start();
  EXPECT_FALSE(screen->IsAtomizeEnabled());
  EXPECT_TRUE(journal.empty());  // the hand keeps its order
  UI_SpiceScreenItem* oregano = screen->CupboardItem(0);
  // Down and up at the same point make a tap. In storage mode such a tap sends nothing; here it
  // requests one spice from the box.
  Pointer(K::Down, ItemAt(*oregano));
  Pointer(K::Up, ItemAt(*oregano));
  const auto takes = Sent<tavrel::TakeSpicesWithHandRequest>();
  ASSERT_EQ(takes.size(), 1u);
  EXPECT_EQ(takes[0]->spiceboxinvid(), 1u);
  EXPECT_EQ(takes[0]->count(), 1u);
  EXPECT_TRUE(NothingFloats());
}

TEST_F(SpiceScreenTest, InHandModeATakenSpiceReturnsToTheMainScreenARefusedOneStays) {
  Table({});
  handActive = true;
  Start();
  UI_SpiceScreenItem* oregano = screen->CupboardItem(0);
  ASSERT_NE(oregano, nullptr);
  // The refused case comes first because it has to leave the screen usable: the second round taps
  // the same item again.
  for (const bool taken : {false, true}) {
    SCOPED_TRACE(taken ? "taken" : "refused");
    // Drops the entries of the start and of the previous round, so a screen change found below
    // belongs to this tap.
    ui->journal.clear();
    Pointer(K::Down, ItemAt(*oregano));
    Pointer(K::Up, ItemAt(*oregano));
    ASSERT_EQ(Sent<tavrel::TakeSpicesWithHandRequest>().size(), 1u);
    // 200 ends the request as a success and -1 as a refusal. The model stays the same in both
    // rounds, so the result code alone decides whether the main screen comes back.
    kept.back()->Complete(taken ? 200 : -1, nullptr);
    Settle();
    const bool shown =
        std::find(ui->journal.begin(), ui->journal.end(), "show screen 0") != ui->journal.end();
    EXPECT_EQ(shown, taken) << ::testing::PrintToString(ui->journal);
  }
}

TEST_F(SpiceScreenTest, InHandModeASpiceTheHandHoldsOnlyToasts) {
  Table({});
  // Puts one oregano into the hand before the start, the same spice that box 1 offers.
  pdata::HandItem* held = doc.mutable_hand()->add_items();
  held->set_tokentypeid("oregano");
  held->set_count(1);
  handActive = true;
  // Declared before the recorder that writes into it, so it is destroyed after the recorder.
  Journal notes;
  WorldViewTest::RecordingNotifications notifications(notes);
  Start();
  UI_SpiceScreenItem* oregano = screen->CupboardItem(0);
  ASSERT_NE(oregano, nullptr);
  Pointer(K::Down, ItemAt(*oregano));
  Pointer(K::Up, ItemAt(*oregano));
  EXPECT_TRUE(Sent<tavrel::TakeSpicesWithHandRequest>().empty());
  // Compares the whole journal: exactly one toast and no other notification.
  EXPECT_EQ(notes, Journal{"note:notification_msg_cant_use_two_identical_spices:0"});
}

TEST_F(SpiceScreenTest, EveryUnlockButtonIsOffWhileABoxPurchaseRuns) {
  ModelTest::SetToken(doc, "gems", 10);
  Start();
  CoreGame::UI_BuyStateButton* next = screen->CupboardCell(1)->lockWidget.unlockButton.Get();
  CoreGame::UI_BuyStateButton* later = screen->CupboardCell(2)->lockWidget.unlockButton.Get();
  ASSERT_NE(next, nullptr);
  ASSERT_NE(later, nullptr);
  // The button has to start enabled, otherwise finding it off during the purchase would prove
  // nothing.
  ASSERT_TRUE(next->IsEnabled().Value());
  Pointer(K::Down, At(*next));
  Pointer(K::Up, At(*next));
  ASSERT_EQ(Sent<tavrel::OpenSpicesBoxRequest>().size(), 1u);
  EXPECT_FALSE(next->IsEnabled().Value());
  // The button of box 3 goes off too, although only the one of box 2 was tapped: the block covers
  // the cupboard and not a single cell.
  EXPECT_FALSE(later->IsEnabled().Value());
  // A second tap while it runs buys nothing more.
  Pointer(K::Down, At(*next));
  Pointer(K::Up, At(*next));
  EXPECT_TRUE(Sent<tavrel::OpenSpicesBoxRequest>().empty());
  // Refused or not, its end gives the buttons back.
  kept.back()->Complete(-1, nullptr);
  Settle();
  EXPECT_TRUE(next->IsEnabled().Value());
  EXPECT_TRUE(later->IsEnabled().Value());
}

TEST_F(SpiceScreenTest, AStackMakesItsJarOnlyWhenItShowsAndGivesItBackToThePool) {
  const std::string oregano = "Prefabs/UI/Spices/Visuals/UI_Spice_oregano";
  // Registered before the start, so the jar made for box 1 is already counted by this pool.
  CoreGameImpl::ResourceManager::PoolManager().AddToPoolControl(oregano, 0, 0);
  Start();
  CoreGameImpl::PoolRangeEntry* pool =
      CoreGameImpl::ResourceManager::PoolManager().FindPool(oregano);
  ASSERT_NE(pool, nullptr);
  // Box 1 shows its jar; the oregano stack on the table shows its icon only.
  UI_SpiceScreenItem* stack = screen->TableItem(0);
  ASSERT_NE(stack, nullptr);
  EXPECT_NE(screen->CupboardItem(0)->CupboardItem(), nullptr);
  EXPECT_EQ(stack->CupboardItem(), nullptr);
  EXPECT_FALSE(stack->inCupboardWidget->ActiveSelf());
  EXPECT_TRUE(stack->onTableWidget->ActiveSelf());
  // One jar for two oregano items: only the one in box 1 has taken an instance so far.
  ASSERT_EQ(pool->InWorkCount(), 1u);
  // Lifted, the stack shows its jar with the spice's visual, from the pool;
  // put back, the icon again.
  Pointer(K::Down, ItemAt(*stack));
  ASSERT_NE(stack->CupboardItem(), nullptr);
  EXPECT_TRUE(stack->inCupboardWidget->ActiveSelf());
  EXPECT_FALSE(stack->onTableWidget->ActiveSelf());
  EXPECT_EQ(pool->InWorkCount(), 2u);
  Pointer(K::Up, ItemAt(*stack));
  Settle();
  EXPECT_FALSE(stack->inCupboardWidget->ActiveSelf());
  EXPECT_TRUE(stack->onTableWidget->ActiveSelf());
  // Exchanged, the stack's jar goes back.
  screen->AtomizeButtonClickHandler(nullptr);
  // The request has to go out before the table is emptied below, so that the stack leaves as an
  // exchanged one.
  ASSERT_EQ(Sent<tavrel::DispersionUnallocatedSpicesRequest>().size(), 1u);
  Table({});
  Predict();
  Settle();
  EXPECT_EQ(screen->TableCount(), 0u);
  // Of the two jars in work, the stack's has come back: one stays with box 1 and one waits in the
  // pool.
  EXPECT_EQ(pool->InWorkCount(), 1u);
  EXPECT_EQ(pool->PreparedCount(), 1u);
  EXPECT_TRUE(rt.EngineErrors().empty()) << ::testing::PrintToString(rt.EngineErrors());
  // The next stack of the spice, lifted, takes that jar.
  Table({{"oregano", 3}});
  Predict();
  Settle();
  ASSERT_EQ(screen->TableCount(), 1u);
  ASSERT_NE(screen->TableItem(0), nullptr);
  Pointer(K::Down, ItemAt(*screen->TableItem(0)));
  EXPECT_NE(screen->TableItem(0)->CupboardItem(), nullptr);
  // The total stays at 2, which shows that the waiting jar was reused; a newly created one would
  // make it 3.
  EXPECT_EQ(pool->TotalCount(), 2u);
  EXPECT_EQ(pool->InWorkCount(), 2u);
}

TEST_F(SpiceScreenTest, WithSpicesOnTheTableTheHandOpensTheStorageModeAndEmpties) {
  handActive = true;
  Start();
  // The two stacks on the table win over the active hand. The journal then holds a single clear,
  // in contrast to the hand mode tests, where it stays empty.
  EXPECT_TRUE(screen->IsAtomizeEnabled());
  EXPECT_EQ(journal, Journal{"hand clear"});
}

TEST_F(SpiceScreenTest, MoreBoxesThanCupboardCellsAreRefusedNamingTheSetting) {
  // The value has to lie above the number of cupboard cells. If the cupboard grows to 13 cells or
  // more, this number must grow with it.
  configs.boxes.mutable_boxessettings()->set_maxspicesboxescount(13);
  try {
    Start();
    // Reached only if Start returns normally, so a missing exception fails the test.
    ADD_FAILURE() << "the screen prepared with 13 boxes";
  } catch (const std::exception& e) {
    EXPECT_NE(std::string(e.what()).find("BoxesSettings.MaxSpicesBoxesCount"), std::string::npos)
        << e.what();
  }
}

TEST_F(SpiceScreenTest, AnUnsafeVisualPathLoadsNothingAndTheItemStillWorks) {
  // Only basil gets the bad path, and before the start; oregano keeps its visual.
  for (auto& [id, view] : configs.tokensView)
    if (id == "basil")
      view.mutable_prefabsdata()->set_prefab_ui("../../etc/visual");
  Box(2, "", 0);
  Start();
  ASSERT_EQ(screen->TableCount(), 2u);
  UI_SpiceScreenItem* basil = screen->TableItem(1);
  ASSERT_NE(basil, nullptr);
  // Its jar is tried when it first shows, and the path is logged once.
  CoreGame::ScopedLogCapture capture("UI_SpiceScreenItem");
  // Each round drops the item on its own place, which lifts it and moves nothing. Two lifts must
  // still give one message, so a failed load is not reported again.
  for (int lift = 0; lift < 2; ++lift) {
    DragTo(ItemAt(*basil), ItemAt(*basil));
    Settle();
  }
  // Without a jar the item lives on: its count and its ability to be dragged do not depend on the
  // visual.
  EXPECT_EQ(basil->CupboardItem(), nullptr);
  ASSERT_EQ(capture.Count(), 1u) << ::testing::PrintToString(capture.Messages());
  EXPECT_NE(capture.Messages()[0].find("../../etc/visual"), std::string::npos);
  EXPECT_EQ(basil->ModelData_TokensCount(), 8u);
  // It still moves into a box.
  DragTo(ItemAt(*basil), CellAt(1));
  EXPECT_EQ(Sent<tavrel::MoveUnallocatedSpicesRequest>().size(), 1u);
}

TEST_F(SpiceScreenTest, ABoxThatLocksUnderItsItemRaisesNamingTheBox) {
  Start();
  ASSERT_NE(screen->CupboardItem(0), nullptr);
  CoreGame::ScopedLogCapture capture;
  // Collects the error from both ways it can surface: thrown out of Predict, or caught on the way
  // and written to the log.
  std::vector<std::string> raised;
  doc.mutable_boxes()->mutable_list()->Clear();  // box 1 is locked again
  try {
    Predict();
  } catch (const std::logic_error& e) {
    raised.push_back(e.what());
  }
  // Message and exception text are joined, since the wording looked for may stand in either of
  // them.
  for (const auto& e : capture.Events())
    raised.push_back(e.Msg() + " " + e.exceptionText);
  // Both the fixed text and the box id have to occur in the same entry; two separate messages with
  // one part each do not count.
  bool named = false;
  for (const std::string& text : raised)
    named = named || (text.find(UI_SpiceStorageScreen::cLockedWithItemText) != std::string::npos &&
                      text.find("BoxInvID: 1") != std::string::npos);
  EXPECT_TRUE(named) << ::testing::PrintToString(raised);
}

// A template path of the global view data that leaves the content.
struct UnsafePath {
  // Expected in the log message, and also used as the suffix of the test's name.
  const char* field;
  // A plain function pointer is enough, because the lambdas below capture nothing.
  void (*set)(client_view_data::ViewData_GlobalPrefabs&, const std::string&);
  // Tells whether box 1 still shows its item when this path is broken.
  bool boxItemLoads;  // the cupboard's cells are the screen's own
};

class SpiceScreenUnsafePathTest : public SpiceScreenTest,
                                  public ::testing::WithParamInterface<UnsafePath> {};

TEST_P(SpiceScreenUnsafePathTest, LoadsNothingAndIsLoggedNamingThePath) {
  const std::string unsafe = "../outside/UI_Spice";
  GetParam().set(*configs.prefabs->mutable_prefabs_global(), unsafe);
  // Opened before Start, because the templates are loaded and the failure is logged there. Without
  // a logger name it is not tied to the item's logger as in the basil test.
  CoreGame::ScopedLogCapture capture;
  Start();
  ASSERT_NE(screen, nullptr);
  // Empty in both cases: either the table cell that would hold the item is missing, or the item
  // itself.
  EXPECT_EQ(screen->TableItem(0), nullptr);
  EXPECT_EQ(screen->CupboardItem(0) != nullptr, GetParam().boxItemLoads);
  bool logged = false;
  for (const auto& e : capture.Events())
    logged = logged || (e.Msg().find(GetParam().field) != std::string::npos &&
                        e.Msg().find(unsafe) != std::string::npos);
  EXPECT_TRUE(logged);
}

// The last argument builds the test names from the field, and gtest requires these to be unique
// and free of characters other than letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Paths,
    SpiceScreenUnsafePathTest,
    ::testing::Values(
        UnsafePath{"PrefabSpiceScreenTableCell",
                   [](client_view_data::ViewData_GlobalPrefabs& g, const std::string& path) {
                     g.set_prefab_spice_screen_table_cell(path);
                   },
                   true},
        UnsafePath{"PrefabSpiceScreenSpiceItem",
                   [](client_view_data::ViewData_GlobalPrefabs& g, const std::string& path) {
                     g.set_prefab_spice_screen_spice_item(path);
                   },
                   false}),
    [](const ::testing::TestParamInfo<UnsafePath>& p) { return std::string(p.param.field); });

}  // namespace
}  // namespace SpiceTest
