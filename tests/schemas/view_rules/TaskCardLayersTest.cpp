/*
 * Checks how the look of a sub-task card is put together from three layers: default records by
 * kind, a group's look and an optional custom look. Resolving first merges the layers into one
 * record, then picks the details entry in it that fits the sub-task's target ids. A parsed map
 * loses the order of its keys, so a separate key order is read from the same payload bytes to
 * settle which of two equivalent keys wins. The fixture covers the merging, while the key order
 * tests assemble their payloads from raw wire fields.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Exceptions.h"
#include "schemas/support/MessageEquality.h"
#include "schemas/view_rules/TaskCardKeyOrder.h"
#include "schemas/view_rules/TaskCardLayers.h"
#include "tests/schemas/WireBytes.h"

namespace {

using namespace ViewRules;
using namespace ViewData2Test;
using client_view_data::ViewData_SubTask;
using client_view_data::ViewData_SubTaskDetailsEntry;
using client_view_data::ViewDataTasksCollection;

// The lookup result is dereferenced unchecked, so the name must be an existing kind in its exact
// case.
const SubTaskKindInfo& Kind(const char* name) {
  return *FindSubTaskKind(name);
}

ViewData_SubTaskDetailsEntry Entry(const char* icon, const char* description) {
  ViewData_SubTaskDetailsEntry e;
  e.set_iconname(icon);
  e.set_textdescription(description);
  return e;
}

// Holds one collection in which each layer lacks something that another layer has, so the checks
// can tell where a value came from.
class TaskCardLayers : public ::testing::Test {
 protected:
  void SetUp() override {
    auto* order1 = tasks.add_subtasksdefaultdata();
    order1->set_subtasktype("Order");
    order1->set_prefabname("order_card");
    order1->mutable_gobutton()->set_prefabname("go_default");
    *order1->mutable_order()->mutable_defaultsubtaskdetails() = Entry("order_icon", "order_desc");
    // A second record of the same kind, which the lookup must pass over in favour of the first.
    auto* order2 = tasks.add_subtasksdefaultdata();
    order2->set_subtasktype("Order");
    order2->set_prefabname("second_order_card");
    // This name differs from "PlaceObjects" in case alone and must not be found for that kind.
    auto* lower = tasks.add_subtasksdefaultdata();
    lower->set_subtasktype("placeobjects");
    lower->set_prefabname("lower_case");

    auto& group = (*tasks.mutable_groupstaskdetails())["Visitors"];
    // The group's record sets a template name and a go button but no order member, so the order
    // details have to come from the default layer.
    auto* goOnly = group.mutable_defaulttaskdetails()->add_subtasksdata();
    goOnly->set_subtasktype("Order");
    goOnly->set_prefabname("group_order_card");
    goOnly->mutable_gobutton()->set_prefabname("go_group");

    auto& custom = (*tasks.mutable_customtaskdetails())["special"];
    // The record claims the kind "Order" yet fills the wait member, and it leaves its template
    // name empty.
    auto* wrong = custom.add_subtasksdata();
    wrong->set_subtasktype("Order");
    wrong->mutable_skipbutton()->set_prefabname("skip_custom");
    *wrong->mutable_wait()->mutable_defaultsubtaskdetails() = Entry("wait_icon", "wait_desc");
  }

  TaskLooks Looks(const char* customId = "") {
    // The looks point into the tasks collection, so they are valid only while it lives and its
    // entries stay in place. With an empty id the custom look is null and that layer drops out.
    TaskLooks looks{"Visitors", &FindGroupLook(tasks, "Visitors"), customId,
                    FindCustomLook(tasks, customId)};
    return looks;
  }

  ViewDataTasksCollection tasks;
};

TEST_F(TaskCardLayers, FirstDefaultRecordOfTheKindCountsAndNamesAreCaseSensitive) {
  const auto r = ResolveSubTaskRecord(tasks, Kind("Order"), TaskLooks{});
  EXPECT_EQ(r.Record.prefabname(), "order_card");
  const auto place = ResolveSubTaskRecord(tasks, Kind("PlaceObjects"), TaskLooks{});
  // With no record of the kind the result is a blank record rather than an error, and no details
  // entry can be resolved from it.
  EXPECT_EQ(place.Record.prefabname(), "");
  EXPECT_FALSE(place.Record.has_gobutton());
  EXPECT_FALSE(ResolveSubTaskDetailsEntry(place.Record, Kind("PlaceObjects"), {}).has_value());
}

TEST_F(TaskCardLayers, GroupRecordWithoutMemberKeepsTheDefaultMember) {
  const auto r = ResolveSubTaskRecord(tasks, Kind("Order"), Looks());
  EXPECT_EQ(r.Record.gobutton().prefabname(), "go_group");
  EXPECT_EQ(r.Record.prefabname(), "group_order_card");
  ASSERT_TRUE(r.Record.has_order());
  // Layers merge member by member: the group replaces the button and the template name but does
  // not erase the order details below it.
  EXPECT_EQ(r.Record.order().defaultsubtaskdetails().iconname(), "order_icon");
}

TEST_F(TaskCardLayers, AMemberOfAnotherKindGivesOnlyButtonsAndTemplate) {
  const auto r = ResolveSubTaskRecord(tasks, Kind("Order"), Looks("special"));
  EXPECT_EQ(r.Record.skipbutton().prefabname(), "skip_custom");
  EXPECT_EQ(r.Record.gobutton().prefabname(), "go_group");
  // The template name is taken from the topmost record even when that is empty, whereas a button
  // that record lacks is kept from the layer below, as "go_group" shows.
  EXPECT_EQ(r.Record.prefabname(), "");  // the custom record's own (empty) name
  ASSERT_TRUE(r.Record.has_order());
  const auto e =
      ResolveSubTaskDetailsEntry(r.Record, Kind("Order"), std::vector<std::string>{"pizza"});
  ASSERT_TRUE(e.has_value());
  // The wait details of the custom record are ignored for an order. No specific key fits "pizza",
  // so the default order entry is used.
  EXPECT_EQ(e->textdescription(), "order_desc");
}

TEST_F(TaskCardLayers, ResolvingLeavesTheCollectionAsParsed) {
  const ViewDataTasksCollection before = tasks;
  auto r = ResolveSubTaskRecord(tasks, Kind("Order"), Looks("special"));
  // Changing the resolved record must not reach the collection, which holds only if the record is
  // a copy.
  r.Record.mutable_order()->mutable_defaultsubtaskdetails()->set_iconname("changed");
  ResolveSubTaskRecord(tasks, Kind("Order"), Looks("special"));
  ResolveSubTaskDetailsEntry(tasks.subtasksdefaultdata(0), Kind("Order"),
                             std::vector<std::string>{"pizza"});
  EXPECT_TRUE(SchemaSupport::MessagesEqual(before, tasks));
}

TEST_F(TaskCardLayers, MissingLooks) {
  try {
    FindGroupLook(tasks, "Couriers");
    FAIL();
  } catch (const CoreGame::NullReferenceException& e) {
    EXPECT_STREQ(e.what(), "Element with Couriers not found.");
  }
  (*tasks.mutable_groupstaskdetails())["Empty"];
  // The group exists but has no default task details, and that counts as missing just like an
  // unknown name.
  EXPECT_THROW(FindGroupLook(tasks, "Empty"), CoreGame::NullReferenceException);
  EXPECT_EQ(FindCustomLook(tasks, "missing"), nullptr);
  EXPECT_EQ(FindCustomLook(tasks, ""), nullptr);

  client_view_data::ViewData_Narrative narrative;
  (*narrative.mutable_narrativestages())["stage_1"];
  (*narrative.mutable_narrativestages())["stage_2"].set_taskdetailsname("special");
  // A stage without a details name of its own uses its stage id, a stage with one uses that name,
  // and an unknown stage gives an empty id.
  EXPECT_EQ(CustomDetailsIdOfUniqueTask(narrative, "stage_1"), "stage_1");
  EXPECT_EQ(CustomDetailsIdOfUniqueTask(narrative, "stage_2"), "special");
  EXPECT_EQ(CustomDetailsIdOfUniqueTask(narrative, "stage_3"), "");
}

// A comma-separated key, the target ids it is held against, and whether the two should match.
struct KeyCase {
  const char* key;
  std::vector<std::string> targets;
  bool matches;
};

// Order and surrounding whitespace do not matter, but counts do: " b ,\ta " matches a and b, while
// "a,a" needs a twice. The trailing comma in "a," is enough to stop it from matching a single a.
TEST(TaskCardSpecificKeys, MatchAsMultisetsWithoutWhitespace) {
  const KeyCase cases[] = {
      {" b ,\ta ", {"a", "b"}, true},
      {"a,b", {"b", "a"}, true},
      {"a,a", {"a"}, false},
      {"a,a", {"a", "a"}, true},
      {"a,", {"a"}, false},
      {"A", {"a"}, false},
      {"a", {"a"}, true},
      {"a,b", {"a"}, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(SpecificKeyMatches(c.key, c.targets), c.matches) << c.key;
}

// Fills the details member with the given field number through reflection, so one helper serves
// several kinds. The number must belong to a field of type ViewData_SubTaskDetails, because the
// cast does not check it. The specific entry has no icon, which lets a test see the default icon
// show through.
ViewData_SubTask RecordWithSpecifics(const char* kind, int member) {
  ViewData_SubTask r;
  r.set_subtasktype(kind);
  auto* details =
      r.GetReflection()->MutableMessage(&r, r.GetDescriptor()->FindFieldByNumber(member));
  auto& d = static_cast<client_view_data::ViewData_SubTaskDetails&>(*details);
  *d.mutable_defaultsubtaskdetails() = Entry("default_icon", "default_desc");
  (*d.mutable_specificsubtaskdetails())["a"] = Entry("", "specific_desc");
  return r;
}

TEST(TaskCardDetails, SpecificEntryGoesOverTheDefaultFieldByField) {
  const auto r = RecordWithSpecifics("PlaceObjects", 12);
  const auto e = ResolveSubTaskDetailsEntry(r, Kind("PlaceObjects"), std::vector<std::string>{"a"});
  ASSERT_TRUE(e.has_value());
  EXPECT_EQ(e->iconname(), "default_icon");
  EXPECT_EQ(e->textdescription(), "specific_desc");
  const auto none =
      ResolveSubTaskDetailsEntry(r, Kind("PlaceObjects"), std::vector<std::string>{"b"});
  // When no specific key fits, or there are no targets at all, the default entry is returned
  // unchanged.
  EXPECT_EQ(none->textdescription(), "default_desc");
  const auto empty = ResolveSubTaskDetailsEntry(r, Kind("PlaceObjects"), {});
  EXPECT_EQ(empty->textdescription(), "default_desc");
}

TEST(TaskCardDetails, DefaultOnlyKindsIgnoreSpecificEntries) {
  const std::pair<const char*, int> kinds[] = {
      {"Wait", 11}, {"GetAccountLevel", 20}, {"GetBeautyLevel", 24}, {"HasSpiceBoxes", 29}};
  // The key "a" would fit the target here, so getting the default text proves that these kinds
  // skip the specific entries.
  for (const auto& [name, member] : kinds) {
    const auto r = RecordWithSpecifics(name, member);
    const auto e = ResolveSubTaskDetailsEntry(r, Kind(name), std::vector<std::string>{"a"});
    ASSERT_TRUE(e.has_value()) << name;
    EXPECT_EQ(e->textdescription(), "default_desc") << name;
  }
}

TEST(TaskCardDetails, AMemberWithoutDefaultIsAClearError) {
  ViewData_SubTask r;
  (*r.mutable_buylot()->mutable_specificsubtaskdetails())["lot_1"] = Entry("i", "d");
  try {
    // The specific key does fit "lot_1", but a details member without a default entry is refused
    // all the same.
    ResolveSubTaskDetailsEntry(r, Kind("BuyLot"), std::vector<std::string>{"lot_1"});
    FAIL();
  } catch (const CoreGame::NullReferenceException& e) {
    EXPECT_STREQ(e.what(), "Sub-task details of kind 'BuyLot' have no DefaultSubTaskDetails.");
  }
}

TEST(TaskCardDetails, TargetIdsFollowTheKind) {
  pdata::SubTaskProgressEntry p;
  p.set_entrytypeid("one");
  p.add_entrytypeids("x");
  p.add_entrytypeids("y");
  // Depending on the kind, the ids come from the single type id, from the repeated ids, or from
  // neither.
  EXPECT_EQ(DetailsTargetIds(Kind("HasResources"), p), std::vector<std::string>{"one"});
  EXPECT_EQ(DetailsTargetIds(Kind("BuyLot"), p), (std::vector<std::string>{"x", "y"}));
  EXPECT_TRUE(DetailsTargetIds(Kind("Wait"), p).empty());
}

// Two keys naming the same ids: the one standing later in the payload wins,
// in every layer, whatever order the parsed map iterates in.
TEST(TaskCardKeyOrderTest, LaterKeyInThePayloadWins) {
  const auto entry = [](const char* description) { return Len(3, description); };
  // Both keys name the ids a and b but differ as strings, so the parsed map keeps both. Writing
  // the fields by hand fixes their order on the wire.
  const auto details = [&](bool abFirst) {
    const std::string ab = MapEntry(2, "a,b", entry("from_ab"));
    const std::string ba = MapEntry(2, "b , a", entry("from_ba"));
    return Len(1, entry("default")) + (abFirst ? ab + ba : ba + ab);
  };
  const auto record = [&](bool abFirst) { return Len(1, "BuyLot") + Len(13, details(abFirst)); };
  // Running both orders rules out passing by luck, since the map's own iteration order cannot
  // agree with both results.
  for (bool abFirst : {true, false}) {
    // The group gets the opposite order to the other two layers, so using another layer's key
    // order would give the wrong text. In the custom look the record comes second, after one of
    // kind "Wait", so its position has to be respected too.
    const std::string payload = Len(1, record(abFirst)) +
                                MapEntry(2, "G", Len(1, Len(2, record(!abFirst)))) +
                                MapEntry(3, "C", Len(2, Len(1, "Wait")) + Len(2, record(abFirst)));
    ViewDataTasksCollection tasks;
    ASSERT_TRUE(tasks.ParseFromString(payload));
    const auto order = TaskCardKeyOrder::FromPayload(payload);
    const std::vector<std::string> targets = {"a", "b"};
    // With abFirst the payload has "a,b" and then "b , a", so "from_ba" is the later text and the
    // group expects "from_ab".
    const char* later = abFirst ? "from_ba" : "from_ab";
    const char* earlier = abFirst ? "from_ab" : "from_ba";

    const auto defaults = ResolveSubTaskRecord(tasks, Kind("BuyLot"), TaskLooks{}, &order);
    EXPECT_EQ(ResolveSubTaskDetailsEntry(defaults.Record, Kind("BuyLot"), targets,
                                         defaults.DetailsKeyOrder)
                  ->textdescription(),
              later);

    TaskLooks looks{"G", &FindGroupLook(tasks, "G"), "", nullptr};
    const auto group = ResolveSubTaskRecord(tasks, Kind("BuyLot"), looks, &order);
    EXPECT_EQ(
        ResolveSubTaskDetailsEntry(group.Record, Kind("BuyLot"), targets, group.DetailsKeyOrder)
            ->textdescription(),
        earlier);

    looks.CustomId = "C";
    looks.Custom = FindCustomLook(tasks, "C");
    const auto custom = ResolveSubTaskRecord(tasks, Kind("BuyLot"), looks, &order);
    // The key list belongs to the one layer that supplied the details; adding up all three layers
    // would give six keys.
    ASSERT_EQ(custom.DetailsKeyOrder.size(), 2u);
    EXPECT_EQ(
        ResolveSubTaskDetailsEntry(custom.Record, Kind("BuyLot"), targets, custom.DetailsKeyOrder)
            ->textdescription(),
        later);
  }
}

TEST(TaskCardKeyOrderTest, ALaterLookOfTheSameKeyReplacesTheEarlier) {
  const auto record = [](const char* key) {
    return Len(1, "BuyLot") + Len(13, Len(1, Len(3, "d")) + MapEntry(2, key, Len(3, key)));
  };
  const std::string payload =
      MapEntry(3, "C", Len(2, record("x"))) + MapEntry(3, "C", Len(2, record("y")));
  // Parsing keeps the last value of a repeated map key, so the key order must also forget "x" and
  // report "y" alone.
  const auto order = TaskCardKeyOrder::FromPayload(payload);
  const auto* keys = order.Keys({TaskLookLayer::Custom, "C", 0}, 13);
  ASSERT_NE(keys, nullptr);
  EXPECT_EQ(*keys, std::vector<std::string>{"y"});
  // A member the record does not contain gives null rather than an empty list.
  EXPECT_EQ(order.Keys({TaskLookLayer::Custom, "C", 0}, 12), nullptr);
  EXPECT_THROW(TaskCardKeyOrder::FromPayload(std::string("\x0a\x05\x01", 3)), CoreGame::Exception);
}

}  // namespace
