/*
 * Shows the storage screen over the spice fixture's profile and checks the order of the ticket
 * amounts, the padding with empty slots, and the result of a bad slot template. Tests add their
 * tickets or change the view data first and call Show afterwards, which starts the fixture and
 * creates the screen from its template.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/logging/CapturingAppender.h"
#include "model/inventory/BM_ValuableElement.h"
#include "tests/view/ui/spices/SpiceScreenFixture.h"
#include "view/ui/spices/UI_StorageScreen.h"

namespace SpiceTest {
namespace {

using CoreGame::UI_StorageScreen;

// The safe's screen on the spice fixture's profile, with ticket kinds of
// the view data's Ticket group held in the given amounts.
class StorageScreenTest : public SpiceScreenFixture {
 protected:
  // A ticket needs three entries to appear: the token in the config, a view that puts it in the
  // group, and an amount in the profile.
  void Ticket(const std::string& id, uint32_t held) {
    configs.AddToken(id);
    client_view_data::ViewData_Token view;
    view.set_textname("token_" + id + "_name");
    view.mutable_iconsdata()->set_small_icon("icon_fest_tickets");
    view.add_specificgroupstype(client_view_data::ViewData_Token::Ticket);
    configs.tokensView.emplace_back(id, view);
    ModelTest::SetToken(doc, id, held);
  }
  // Returns void because the ASSERT macros need that.
  void Show() {
    Start();
    auto source =
        Engine::Resources::Current()->LoadTemplate("Prefabs/UI/Screens/Content/UI_StorageScreen");
    ASSERT_NE(source, nullptr);
    storage = CoreGame::BaseUtils::InstantiateWithInitialize(source->Root(), canvasObject)
                  .GetComponent<UI_StorageScreen>();
    ASSERT_NE(storage, nullptr);
    storage->ShowElement(true);
    Frames(2);
  }
  // The slots' amounts in the grid's order (0: an empty slot).
  std::vector<int32_t> SlotsInGridOrder() const {
    std::vector<int32_t> counts;
    // Reads the scene's children and not StorageElements, so the order checked is the one laid out
    // on screen.
    Engine::SceneObject& grid = storage->grid->GetSceneObject();
    for (size_t i = 0; i < grid.ChildCount(); ++i)
      if (auto* slot = grid.Child(i).GetComponent<CoreGame::UI_ValuableElement>())
        counts.push_back(slot->Count());
    return counts;
  }

  UI_StorageScreen* storage = nullptr;
};

TEST_F(StorageScreenTest, TicketsComeFirstByAmountPaddedToNineSlots) {
  Ticket("ticket_blue", 3);
  Ticket("ticket_gold", 5);
  Show();
  EXPECT_EQ(storage->StorageElements().size(), 9u);
  // Blue is added first with 3, but gold leads with 5; seven empty slots fill up to nine.
  EXPECT_EQ(SlotsInGridOrder(), (std::vector<int32_t>{5, 3, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(StorageScreenTest, MoreTicketsThanNineFillWholeRowsAndHidingEmptiesTheGrid) {
  // Amounts rise from 1 to 10 in the order of adding, so the screen has to reverse them.
  for (uint32_t i = 1; i <= 10; ++i)
    Ticket("ticket_" + std::to_string(i), i);
  Show();
  // At least 1, as the value is a divisor below.
  const size_t columns = static_cast<size_t>(std::max(1, storage->grid->ConstraintCount()));
  const size_t slots = storage->StorageElements().size();
  EXPECT_GE(slots, 10u);
  EXPECT_EQ(slots % columns, 0u);
  // At most one row is partly empty: with 3 columns, 10 tickets would take 12 slots. Fewer than 10
  // slots would wrap to a huge unsigned value and fail too.
  EXPECT_LT(slots - 10, columns);
  const std::vector<int32_t> shown = SlotsInGridOrder();
  ASSERT_EQ(shown.size(), slots);
  EXPECT_EQ(shown.front(), 10);
  // Sorted when read backwards means never rising from front to back.
  EXPECT_TRUE(std::is_sorted(shown.rbegin(), shown.rend()));
  storage->ShowElement(false);
  Settle();
  EXPECT_TRUE(storage->StorageElements().empty());
  EXPECT_TRUE(SlotsInGridOrder().empty());
}

TEST_F(StorageScreenTest, AnUnsafeSlotPathLoadsNothingAndIsLogged) {
  Ticket("ticket_blue", 3);
  configs.prefabs->mutable_prefabs_global()->set_prefab_ui_storageitem("../outside/UI_Slot");
  CoreGame::ScopedLogCapture capture;
  Show();
  // Not even the empty padding slots exist, since they use the same template.
  EXPECT_TRUE(storage->StorageElements().empty());
  bool logged = false;
  for (const auto& e : capture.Events())
    logged = logged || e.Msg().find("../outside/UI_Slot") != std::string::npos;
  EXPECT_TRUE(logged);
}

}  // namespace
}  // namespace SpiceTest
