/*
 * Checks how the look of a task card is put together from the view config. A randomizer made for
 * one group hands out details objects: the defaults of each subtask type lie at the bottom, the
 * group's look covers them, and a custom look may come on top. Descriptions and custom looks are
 * dealt out in cycles, and customer names are generated or taken from a mounted name. Everything
 * comes from the configs, so no player document is applied.
 */
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/tasks/BM_TaskDetails.h"
#include "model/tasks/BM_TaskDetailsRandomizer.h"
#include "model/tasks/BM_TaskGroupDetailsRandomizer.h"
#include "model/tasks/IUserNamesRandomizer.h"
#include "schemas/view_rules/TaskCardLayers.h"
#include "tests/model/support/ModelFixture.h"

namespace {

using GameModels::Base::Tasks::BM_TaskDetails;
using GameModels::Base::Tasks::BM_TaskGroupDetailsRandomizer;

// Installs itself as the name maker while it lives. The number in a name is the count of names
// made so far, so the names show the order in which they were requested.
class CountingNames final : public GameModels::Base::Tasks::IUserNamesRandomizer {
 public:
  CountingNames() { SetInstance(this); }
  ~CountingNames() override { SetInstance(nullptr); }
  std::string GetRandomName(const std::string& group) override {
    return group + "_" + std::to_string(made++);
  }
  int made = 0;
};

// "Visitors" has a full look and two custom ids; "Idlers" has an empty look, which leaves only the
// fallbacks.
class TaskDetailsTest : public ModelTest::ModelFixture {
 protected:
  TaskDetailsTest() {
    auto& tasks = configs.tasksView;
    auto* common = tasks.add_subtasksdefaultdata();
    common->set_subtasktype("Wait");
    common->set_prefabname("P1");
    common->mutable_wait()->mutable_defaultsubtaskdetails()->set_textname("wait_text");
    auto* place = tasks.add_subtasksdefaultdata();
    place->set_subtasktype("PlaceObjects");
    place->set_prefabname("place_prefab");
    auto* details = place->mutable_placeobjects();
    details->mutable_defaultsubtaskdetails()->set_textname("place_text");
    // The key lists several objects in one string; the lookup matches them in another order too.
    details->mutable_defaultsubtaskdetails()->set_iconname("place_icon");
    (*details->mutable_specificsubtaskdetails())["sofa, lamp"].set_iconname("pair_icon");

    auto& visitors = (*tasks.mutable_groupstaskdetails())["Visitors"];
    auto* look = visitors.mutable_defaulttaskdetails();
    auto* data = look->mutable_taskdetailsdata();
    data->set_tasktypename("visitor_header");
    for (const char* text : {"d1", "d2", "d3"})
      data->add_taskdescriptions(text);
    auto* wait = look->add_subtasksdata();
    wait->set_subtasktype("Wait");
    wait->set_prefabname("P2");
    auto* placeGroup = look->add_subtasksdata();
    placeGroup->set_subtasktype("PlaceObjects");  // no prefab: the layer empties it
    visitors.add_customtaskdetailsids("fancy");
    // This id has no entry among the custom details, so drawing it gives a card without a custom
    // layer.
    visitors.add_customtaskdetailsids("missing");

    auto& fancy = (*tasks.mutable_customtaskdetails())["fancy"];
    fancy.mutable_taskdetailsdata()->set_tasktypename("fancy_header");
    // The names group is what makes customer names possible for a card with this look.
    fancy.mutable_taskdetailsdata()->add_generatedcustomersgroup("city");

    auto& idlers = (*tasks.mutable_groupstaskdetails())["Idlers"];
    idlers.mutable_defaulttaskdetails()->mutable_taskdetailsdata();
    Load();
    CreateModel();
  }
};

TEST_F(TaskDetailsTest, SubTaskLooksAreLayered) {
  BM_TaskGroupDetailsRandomizer group("Visitors");
  auto details = group.GenerateTaskDetails("");
  auto wait = details->GetSubTaskViewData(pdata::SubTaskTypeWait);
  ASSERT_NE(wait, nullptr);
  // The group's P2 replaces the default P1, while the text, which the group does not set, shows
  // through from the default.
  EXPECT_EQ(wait->Record.prefabname(), "P2");
  EXPECT_EQ(wait->Record.wait().defaultsubtaskdetails().textname(), "wait_text");
  auto place = details->GetSubTaskViewData(pdata::SubTaskTypePlaceObjects);
  ASSERT_NE(place, nullptr);
  // The prefab is taken from the group's layer even when it is empty there, so "place_prefab" does
  // not show through.
  EXPECT_EQ(place->Record.prefabname(), "");
  // Neither the defaults nor the group list this type, so there is no view data.
  EXPECT_EQ(details->GetSubTaskViewData(pdata::SubTaskTypeEmpty), nullptr);

  // The reverse of the order in the config key. The pair supplies only an icon, so the text still
  // comes from the defaults.
  const std::vector<std::string> pair = {"lamp", "sofa"};
  auto entry = BM_TaskDetails::GetSubTaskDetailsViewDataEntry(place.get(),
                                                              pdata::SubTaskTypePlaceObjects, pair);
  ASSERT_TRUE(entry.has_value());
  EXPECT_EQ(entry->iconname(), "pair_icon");
  EXPECT_EQ(entry->textname(), "place_text");
  // One object of the pair is not a match, so the default icon is used.
  const std::vector<std::string> single = {"sofa"};
  auto plain = BM_TaskDetails::GetSubTaskDetailsViewDataEntry(
      place.get(), pdata::SubTaskTypePlaceObjects, single);
  ASSERT_TRUE(plain.has_value());
  EXPECT_EQ(plain->iconname(), "place_icon");
}

TEST_F(TaskDetailsTest, DescriptionsAndCustomLooksWalkInCycles) {
  BM_TaskGroupDetailsRandomizer group("Visitors");
  std::set<std::string> firstThree;
  std::vector<std::string> seen;
  for (int i = 0; i < 4; ++i) {
    auto details = group.GenerateTaskDetails("");
    seen.push_back(*details->DefaultDetails().DescriptionName);
  }
  firstThree.insert(seen.begin(), seen.begin() + 3);
  // Each description appears once before any repeats. The starting order is not fixed, so the
  // first three are compared as a set, and the fourth must equal the first.
  EXPECT_EQ(firstThree, (std::set<std::string>{"d1", "d2", "d3"}));
  EXPECT_EQ(seen[3], seen[0]);

  // The two custom ids alternate; the one without view data gives no layer.
  int withLook = 0;
  for (int i = 0; i < 4; ++i) {
    auto details = group.GenerateTaskDetails("");
    if (details->CustomDetails()) {
      ++withLook;
      EXPECT_EQ(details->GetUi_PrefabName(), "");
    }
  }
  // With "fancy" and "missing" taking turns, four draws hold exactly two custom looks whichever
  // comes first.
  EXPECT_EQ(withLook, 2);
}

TEST_F(TaskDetailsTest, CustomerNamesAreMadeOnceEach) {
  CountingNames names;
  BM_TaskGroupDetailsRandomizer group("Visitors");
  auto details = group.GenerateTaskDetails("");
  // Mounts the look directly, because the cycle might just as well have dealt "missing".
  details->MountCustomViewData("fancy");
  ASSERT_TRUE(details->CanGenerateCustomersNames());
  // Asking for index 2 first also makes the names for 0 and 1, so three are made at once. Later
  // calls read the stored names and the count stays at 3.
  EXPECT_EQ(details->GetUi_CustomerName(2), "city_2");
  EXPECT_EQ(names.made, 3);
  EXPECT_EQ(details->GetUi_CustomerName(0), "city_0");
  EXPECT_EQ(details->GetUi_CustomerName(2), "city_2");
  EXPECT_EQ(names.made, 3);
}

// Without a names group nothing can be generated, so the mounted name answers for every index
// asked, even 4.
TEST_F(TaskDetailsTest, TheMountedNameIsTheLastFallback) {
  BM_TaskGroupDetailsRandomizer group("Idlers");
  auto details = group.GenerateTaskDetails("");
  details->MountCustomerData("Ann", "ann_icon");
  EXPECT_FALSE(details->CanGenerateCustomersNames());
  EXPECT_EQ(details->GetUi_CustomerName(), "Ann");
  EXPECT_EQ(details->GetUi_CustomerName(4), "Ann");
}

TEST_F(TaskDetailsTest, NamesWithoutANameMakerFallBack) {
  BM_TaskGroupDetailsRandomizer group("Visitors");
  auto details = group.GenerateTaskDetails("");
  details->MountCustomViewData("fancy");
  details->MountCustomerData("Bob", "");
  // This reports only that the look has a names group; it does not depend on a name maker being
  // installed.
  ASSERT_TRUE(details->CanGenerateCustomersNames());
  EXPECT_EQ(details->GetUi_CustomerName(1), "Bob");  // no maker installed: no endless loop
}

}  // namespace
