/*
 * Tests three small parts of the spice screen without loading the screen: the grid that turns a
 * position into a cell index, the count labels, and the helpers that turn a drop into a request.
 * The grid needs no runtime, the labels need a scene object, and the helpers need the model
 * fixture, from which PopRequest takes one request at a time. Each part is also checked where
 * nothing should happen: an unmeasured grid, an unchanged number, and a move that goes nowhere.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tavrel/tavrel.pb.h"

#include "engine/scene/SceneObject.h"
#include "tests/model/support/ModelFixture.h"
#include "view/ui/spices/CountWidget.h"
#include "view/ui/spices/MovableSpiceRequestSendHelper.h"
#include "view/ui/spices/UI_SpiceDropGrid.h"

namespace {

using CoreGame::UI_SpiceDropGrid;
using namespace Client::View::UI::SpicesScreen::RequestSendHelper;

TEST(UI_SpiceDropGridTest, PositionsFallIntoCellsRowByRowFromTheTop) {
  UI_SpiceDropGrid grid;
  EXPECT_EQ(grid.GetIndex({150, 200}), -1);  // not measured yet
  // Three lines on each axis make 2 by 2 cells, and y grows upwards. (250, 100) lies in column 1
  // and in the lower row, row 1, so its index is 1 * 2 + 1 = 3.
  grid.SetLines({100, 200, 300}, {50, 150, 250});
  struct Case {
    glm::vec2 at;
    int cell;
  };
  const Case cases[] = {
      {{150, 200}, 0}, {{250, 200}, 1},  {{150, 100}, 2},  {{250, 100}, 3},
      {{200, 100}, 3},  // on a line: the cell to its right
      {{300, 250}, 1},  // on the last lines: the last column, the top row
      {{99, 100}, -1}, {{150, 260}, -1}, {{301, 100}, -1}, {{150, 49}, -1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(grid.GetIndex(c.at), c.cell) << c.at.x << "," << c.at.y;
  EXPECT_EQ(grid.ToString(),
            "{ xAxis:[100.000000; 200.000000; 300.000000];  yAxis:[50.000000; 150.000000; "
            "250.000000]}");
  grid.SetLines({100}, {50, 150});  // one line makes no cell
  EXPECT_EQ(grid.GetIndex({100, 100}), -1);
}

class CountWidgetTest : public ::testing::Test {
 protected:
  // Members are initialised in declaration order: rt must come first, as object is created in its
  // scene and label is added to object.
  CoreGameTest::CoreTestRuntime rt;
  Engine::SceneObject& object = rt.Scenes().ActiveScene().CreateObject("count");
  Engine::TextLabel& label = object.AddComponent<Engine::TextLabel>();
};

TEST_F(CountWidgetTest, TheTextIsWrittenOnlyWhenTheNumberChanges) {
  label.SetText("template");
  CoreGame::CountWidget count;
  count.currentCountText.Set(&label);
  count.SetCount(0);  // equals the initial value: the template's text stays
  EXPECT_EQ(label.Text(), "template");
  EXPECT_EQ(count.TextWrites(), 0u);
  count.SetCount(12);
  count.SetCount(12);
  EXPECT_EQ(label.Text(), "12");
  // Of the three calls only the change from 0 to 12 wrote the text.
  EXPECT_EQ(count.TextWrites(), 1u);
  EXPECT_EQ(count.GetCount(), 12u);

  CoreGame::CountWithMaxWidget withMax;
  withMax.currentCountText.Set(&label);
  withMax.SetCount(5);  // nobody set a maximum
  EXPECT_EQ(label.Text(), "5/0");
  withMax.SetMaxCount(30);
  EXPECT_EQ(label.Text(), "5/30");
  withMax.SetCount(5, 30);
  // One write for "5/0" and one for "5/30"; repeating both numbers adds none.
  EXPECT_EQ(withMax.TextWrites(), 2u);
}

class SendersTest : public ModelTest::ModelFixture {};

TEST_F(SendersTest, EveryMoveAsksForNinetyNineAndMovesNowhereSendNothing) {
  // Neither helper is told how much its source holds, so the requests below carry the fixed 99.
  const MovableCupboardSpiceRequestSendHelper box(3);
  const MovableTableSpiceRequestSendHelper stack("oregano");
  EXPECT_FALSE(box.DoesHaveMovement(3));
  EXPECT_EQ(box.MoveToCupboard(3), nullptr);  // its own box
  EXPECT_TRUE(stack.DoesHaveMovement(3));
  EXPECT_EQ(stack.MoveToTable(), nullptr);  // a stack dropped on the table
  // Null returns alone would not show that nothing was queued; the empty queue does.
  EXPECT_EQ(PopRequest(), nullptr);

  ASSERT_NE(box.MoveToCupboard(4), nullptr);
  // The pointer move reads from the request's data, so first has to stay alive while it is used.
  const auto first = PopRequest();
  const auto* move = As<tavrel::MoveSpicesRequest>(first);
  ASSERT_NE(move, nullptr);
  EXPECT_EQ(move->outspiceboxinvid(), 3u);
  EXPECT_EQ(move->inspiceboxinvid(), 4u);
  EXPECT_EQ(move->count(), 99u);
  ASSERT_NE(box.MoveToTable(), nullptr);
  const auto second = PopRequest();
  const auto* toTable = As<tavrel::MoveSpicesToUnallocatedRequest>(second);
  ASSERT_NE(toTable, nullptr);
  EXPECT_EQ(toTable->outspiceboxinvid(), 3u);
  EXPECT_EQ(toTable->count(), 99u);
  ASSERT_NE(stack.MoveToCupboard(2), nullptr);
  const auto third = PopRequest();
  // A table stack has no box, so this request names its source by spice id instead.
  const auto* fromTable = As<tavrel::MoveUnallocatedSpicesRequest>(third);
  ASSERT_NE(fromTable, nullptr);
  EXPECT_EQ(fromTable->inspiceboxinvid(), 2u);
  EXPECT_EQ(fromTable->tokentypeid(), "oregano");
  EXPECT_EQ(fromTable->count(), 99u);
}

}  // namespace
