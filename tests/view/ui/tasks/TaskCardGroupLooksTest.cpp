/*
 * Checks where a task card's looks come from: a rotation hands out pool entries in turn, and a
 * looks object layers a custom record over the group's record over a table point. The fixture
 * fills one task collection and one seeded random, and each fixture test builds its own looks
 * object over them. Values are reached in two steps, first the looks for a stage or for none, then
 * the card values from those looks and the fallback. A group or table point that is not there must
 * surface as an exception naming the key.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "client_view_data/view_data_table_missions.pb.h"

#include "core/Exceptions.h"
#include "engine/platform/Random.h"
#include "view/ui/tasks/TableMissionPoints.h"
#include "view/ui/tasks/TaskCardGroupLooks.h"

namespace {

using namespace ViewRules;

TEST(TaskCardRotationTest, EachCycleTakesThePoolOnceAndWraps) {
  Engine::MtRandom random(7);
  TaskCardRotation rotation({"a", "b", "c"}, random);
  std::vector<std::string> first, second;
  for (int i = 0; i < 3; ++i)
    first.push_back(*rotation.Next());
  for (int i = 0; i < 3; ++i)
    second.push_back(*rotation.Next());
  // The two rounds are compared before the sort because the sort destroys the drawn order. The
  // shuffled order itself is not pinned, only that round two repeats it and that a round holds
  // each of the three entries once.
  EXPECT_EQ(first, second);
  std::sort(first.begin(), first.end());
  EXPECT_EQ(first, (std::vector<std::string>{"a", "b", "c"}));

  // An empty pool yields null, so a caller has to check the pointer before reading it. The loops
  // above may dereference at once because their pool has three entries.
  TaskCardRotation empty({}, random);
  EXPECT_EQ(empty.Next(), nullptr);
}

class TaskCardGroupLooksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& group = (*tasks.mutable_groupstaskdetails())["Table"];
    auto* g = group.mutable_defaulttaskdetails()->mutable_taskdetailsdata();
    g->set_taskstylename("group_style");
    g->set_tasktypename("group_header");
    g->set_prefabname("group_card");
    g->add_taskdescriptions("group_desc");
    g->mutable_claimbutton()->set_prefabname("claim_group");
    g->add_generatedcustomersgroup("names_group");
    group.add_customtaskdetailsids("special");
    // This id has no record in the custom details on purpose. It still takes its turn in the
    // rotation: were it dropped, "special" would be the only id and two draws in a row could not
    // differ.
    group.add_customtaskdetailsids("missing");

    auto* c = (*tasks.mutable_customtaskdetails())["special"].mutable_taskdetailsdata();
    c->set_taskstylename("special_style");
    c->set_customername("special_customer");
    // The text is present but empty, which is not the same as having no text: the card ends up
    // with no description instead of falling back to "group_desc".
    c->add_taskdescriptions("");
  }

  client_view_data::ViewDataTasksCollection tasks;
  Engine::MtRandom random{11};
};

// Four draws over a pool of two ids must read x, y, x, y. Which id comes first depends on the
// random, so only equality and difference are checked.
TEST_F(TaskCardGroupLooksTest, TasksWithoutUniqueIdTakeTheCustomIdsInTurn) {
  TaskCardGroupLooks looks(tasks, "Table", random);
  std::vector<std::string> ids;
  for (int i = 0; i < 4; ++i)
    ids.push_back(looks.LooksFor("", nullptr).CustomId);
  EXPECT_EQ(ids[0], ids[2]);
  EXPECT_EQ(ids[1], ids[3]);
  EXPECT_NE(ids[0], ids[1]);
}

TEST_F(TaskCardGroupLooksTest, CardValuesLayerCustomOverGroupOverFallback) {
  TaskCardGroupLooks looks(tasks, "Table", random);
  client_view_data::ViewData_Narrative narrative;
  (*narrative.mutable_narrativestages())["stage"].set_taskdetailsname("special");

  // The stage leads to the custom record through its details name, "stage" to "special", so no id
  // is drawn from the rotation here.
  const TaskLooks special = looks.LooksFor("stage", &narrative);
  ASSERT_NE(special.Custom, nullptr);
  client_view_data::ViewDataTableMissionsCollection points;
  auto& point = (*points.mutable_tablepoints())["table_1"];
  point.set_textname("table_name_key");
  point.mutable_iconsdata()->set_small_icon("table_icon");
  const auto fallback = TablePointFallback(points, "Table", "table_1");
  ASSERT_TRUE(fallback.has_value());

  const TaskCardValues v = looks.CardValues(special, &*fallback);
  EXPECT_EQ(v.TaskStyleName, "special_style");
  EXPECT_EQ(v.TaskTypeName, "group_header");
  EXPECT_EQ(v.PrefabName, "group_card");
  ASSERT_NE(v.ClaimButton, nullptr);
  EXPECT_EQ(v.ClaimButton->prefabname(), "claim_group");
  EXPECT_FALSE(v.Description.has_value());  // the custom pool's empty text
  EXPECT_EQ(v.CustomerName.Value, "special_customer");
  EXPECT_TRUE(v.CustomerName.IsTextId);
  // The layers are resolved field by field: the custom record names the customer but has no icon,
  // so the icon alone comes from the table point.
  EXPECT_EQ(v.CustomerIcon, "table_icon");
  EXPECT_EQ(v.GeneratedCustomersGroup, std::vector<std::string>{"names_group"});

  // A stage without a custom look of its id has the group look only, and
  // the table point names the customer verbatim.
  const TaskLooks plain = looks.LooksFor("no_stage", &narrative);
  EXPECT_EQ(plain.Custom, nullptr);
  const TaskCardValues p = looks.CardValues(plain, &*fallback);
  EXPECT_EQ(p.TaskStyleName, "group_style");
  EXPECT_EQ(p.Description, "group_desc");
  EXPECT_EQ(p.CustomerName.Value, "table_name_key");
  EXPECT_FALSE(p.CustomerName.IsTextId);
}

TEST_F(TaskCardGroupLooksTest, AGroupWithoutEntryStopsTheModel) {
  try {
    TaskCardGroupLooks looks(tasks, "Couriers", random);
    // FAIL() returns from the test and does not throw, so the handler below cannot swallow it.
    FAIL();
  } catch (const CoreGame::NullReferenceException& e) {
    EXPECT_STREQ(e.what(), "Element with Couriers not found.");
  }
}

TEST(TableMissionPointsTest, OnlyTheTableGroupUsesPoints) {
  client_view_data::ViewDataTableMissionsCollection points;
  (*points.mutable_tablepoints())["t1"].set_textname("Bob");
  // The group name is compared with its case: "table" gives no fallback even though the point "t1"
  // exists.
  EXPECT_FALSE(TablePointFallback(points, "table", "t1").has_value());
  const auto a = TablePointFallback(points, "Table", "t1");
  ASSERT_TRUE(a.has_value());
  EXPECT_EQ(a->Name, "Bob");
  EXPECT_EQ(a->Icon, "");  // no IconsData: no icon
  try {
    TablePointFallback(points, "Table", "t9");
    FAIL();
  } catch (const CoreGame::NullReferenceException& e) {
    EXPECT_STREQ(e.what(), "Element with t9 not found.");
  }
}

}  // namespace
