/*
 * Checks the generated classes of twenty client_view_data schema files from two sides. The first
 * tests read descriptors to fix file, package, message order, field numbers, types and oneof
 * members; the rest build or parse messages and compare bytes, map contents or JSON. Expected
 * bytes are literals or come from the Len and VarintField helpers, so a test can choose the order
 * on the wire. The tests share no state and can run in any order.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "client_view_data/rate_request_settings.pb.h"
#include "client_view_data/view_data_abilitiesproto.pb.h"
#include "client_view_data/view_data_bank_screen.pb.h"
#include "client_view_data/view_data_beaty_grades.pb.h"
#include "client_view_data/view_data_chapters.pb.h"
#include "client_view_data/view_data_chests.pb.h"
#include "client_view_data/view_data_events.pb.h"
#include "client_view_data/view_data_flow_grades.pb.h"
#include "client_view_data/view_data_languages.pb.h"
#include "client_view_data/view_data_level_grades.pb.h"
#include "client_view_data/view_data_notifications.pb.h"
#include "client_view_data/view_data_recipes.pb.h"
#include "client_view_data/view_data_recipes_screen.pb.h"
#include "client_view_data/view_data_shop_screen.pb.h"
#include "client_view_data/view_data_simple_tokens.pb.h"
#include "client_view_data/view_data_table_missions.pb.h"
#include "client_view_data/view_data_tasks.pb.h"
#include "client_view_data/view_data_tips.pb.h"
#include "client_view_data/view_data_tokens.pb.h"
#include "client_view_data/view_data_trade_lots.pb.h"
#include "pdata/tasks_progress.pb.h"

#include "schemas/support/MessageEquality.h"
#include "schemas/support/MessageJson.h"
#include "schemas/support/SchemaNamespaces.h"
#include "schemas/view_rules/TaskCardSubTaskKinds.h"
#include "tests/schemas/WireBytes.h"

namespace {

using google::protobuf::Descriptor;
using google::protobuf::FieldDescriptor;
using namespace ViewData2Test;

// Each payload's root message stands in its own file, in the files' order.
TEST(ViewDataSchema2, RootMessagesLiveInTheirFiles) {
  // Paths are compared letter for letter with the name protobuf recorded for the schema file, so
  // spellings such as view_data_beaty_grades and view_data_abilitiesproto have to be kept as they
  // stand.
  const std::vector<std::pair<const Descriptor*, std::string>> expected = {
      {ClientProto::ViewDataTasksCollection::descriptor(),
       "client_view_data/view_data_tasks.proto"},
      {ClientProto::ViewDataTableMissionsCollection::descriptor(),
       "client_view_data/view_data_table_missions.proto"},
      {ClientProto::ViewDataTipsCollection::descriptor(), "client_view_data/view_data_tips.proto"},
      {ClientProto::ViewDataTokensCollection::descriptor(),
       "client_view_data/view_data_tokens.proto"},
      {ClientProto::ViewDataSimpleTokensCollection::descriptor(),
       "client_view_data/view_data_simple_tokens.proto"},
      {ClientProto::ViewData_Languages::descriptor(), "client_view_data/view_data_languages.proto"},
      {ClientProto::ViewDataNotificationsCollection::descriptor(),
       "client_view_data/view_data_notifications.proto"},
      {ClientProto::ViewDataTradeLotsCollection::descriptor(),
       "client_view_data/view_data_trade_lots.proto"},
      {ClientProto::ViewDataShopScreenCollection::descriptor(),
       "client_view_data/view_data_shop_screen.proto"},
      {ClientProto::ViewDataBankScreenCollection::descriptor(),
       "client_view_data/view_data_bank_screen.proto"},
      {ClientProto::ViewDataRecipesScreenCollection::descriptor(),
       "client_view_data/view_data_recipes_screen.proto"},
      {ClientProto::ViewDataRecipesCollection::descriptor(),
       "client_view_data/view_data_recipes.proto"},
      {ClientProto::ViewDataChestsCollection::descriptor(),
       "client_view_data/view_data_chests.proto"},
      {ClientProto::ViewDataEventsCollection::descriptor(),
       "client_view_data/view_data_events.proto"},
      {ClientProto::ViewData_LevelGrade::descriptor(),
       "client_view_data/view_data_level_grades.proto"},
      {ClientProto::ViewData_BeautyGrade::descriptor(),
       "client_view_data/view_data_beaty_grades.proto"},
      {ClientProto::ViewDataFlowGradesCollection::descriptor(),
       "client_view_data/view_data_flow_grades.proto"},
      {ClientProto::ViewData_Abilities::descriptor(),
       "client_view_data/view_data_abilitiesproto.proto"},
      {ClientProto::ViewData_ChaptersData::descriptor(),
       "client_view_data/view_data_chapters.proto"},
      {ClientProto::RateRequestSettings::descriptor(),
       "client_view_data/rate_request_settings.proto"},
  };
  for (const auto& [d, file] : expected) {
    EXPECT_EQ(d->file()->name(), file) << d->full_name();
    EXPECT_EQ(d->file()->package(), "client_view_data");
    EXPECT_EQ(d->file()->syntax(), google::protobuf::FileDescriptor::SYNTAX_PROTO3);
  }
  const auto* tasks = ClientProto::ViewDataTasksCollection::descriptor()->file();
  const std::vector<std::string> order = {
      "ViewDataTasksCollection",     "ViewData_GroupTaskDetails", "ViewData_Task",
      "ViewData_TaskDetails",        "ViewData_SubTask",          "ViewData_SubTaskDetails",
      "ViewData_SubTaskDetailsEntry"};
  // An assertion, so that a shorter file ends the test before the loop asks for a message past the
  // last one.
  ASSERT_EQ(tasks->message_type_count(), 7);
  for (int i = 0; i < 7; ++i)
    EXPECT_EQ(tasks->message_type(i)->name(), order[static_cast<size_t>(i)]);
  const auto* chapters = ClientProto::ViewData_ChaptersData::descriptor()->file();
  EXPECT_EQ(chapters->message_type(0)->name(), "ViewData_Chapter");
  EXPECT_EQ(chapters->message_type(1)->name(), "ViewData_ChapterPart");
  // index() is a message's place among its siblings, so 0 means declared first.
  EXPECT_EQ(ClientProto::ViewData_TablePoint::descriptor()->index(), 0);
  EXPECT_EQ(ClientProto::ViewData_Event::descriptor()->index(), 0);
  EXPECT_EQ(ClientProto::RateRequestCooldownPeriod::descriptor()->index(), 0);
}

// One expected field per row, brace-initialised by position, so the member order must match the
// values in the table.
struct FieldCase2 {
  const Descriptor* message;
  const char* name;
  int number;
  FieldDescriptor::Type type;
  bool repeated;
};

// Finds fields by name and then compares the number, so a renumbered field shows up as a mismatch
// and a renamed one as a missing field. The table is a selection; a new field needs its own row to
// be covered.
TEST(ViewDataSchema2, FieldsHaveTheirNumbersAndTypes) {
  using T = FieldDescriptor;
  const FieldCase2 cases[] = {
      {ClientProto::ViewDataTasksCollection::descriptor(), "SubTasksDefaultData", 1,
       T::TYPE_MESSAGE, true},
      {ClientProto::ViewDataTasksCollection::descriptor(), "CustomTaskDetails", 3, T::TYPE_MESSAGE,
       true},
      {ClientProto::ViewData_TaskDetails::descriptor(), "ClaimButton", 7, T::TYPE_MESSAGE, false},
      {ClientProto::ViewData_TaskDetails::descriptor(), "GeneratedCustomersGroup", 9,
       T::TYPE_STRING, true},
      {ClientProto::ViewData_SubTask::descriptor(), "GoButton", 4, T::TYPE_MESSAGE, false},
      {ClientProto::ViewData_SubTaskDetailsEntry::descriptor(), "TextTipConfirm", 5, T::TYPE_STRING,
       false},
      {ClientProto::ViewData_TablePoint::descriptor(), "TextName", 2, T::TYPE_STRING, false},
      {ClientProto::ViewData_TablePoint::descriptor(), "IconsData", 3, T::TYPE_MESSAGE, false},
      {ClientProto::ViewData_DontHaveToppingTip::descriptor(), "TextName_UnknownRecipe", 2,
       T::TYPE_STRING, false},
      {ClientProto::ViewData_Token::descriptor(), "SpecificGroupsType", 6, T::TYPE_ENUM, true},
      {ClientProto::ViewData_SimpleToken::descriptor(), "SpecificGroupType", 6, T::TYPE_ENUM,
       false},
      {ClientProto::ViewData_NotificationEntry::descriptor(), "MaskIndex", 1, T::TYPE_UINT32,
       false},
      {ClientProto::ViewData_TradeLot::descriptor(), "SortingOrder", 4, T::TYPE_INT32, false},
      {ClientProto::ViewDataShopScreenCollection::descriptor(), "LockedStyle", 11, T::TYPE_STRING,
       false},
      {ClientProto::ViewDataShopScreenCollection::descriptor(), "LotCollections_Decoration", 9,
       T::TYPE_STRING, true},
      {ClientProto::ViewData_BankItem::descriptor(), "trade_lot_type_id", 1, T::TYPE_STRING, false},
      {ClientProto::ViewDataBankScreenCollection::descriptor(), "packagesGroup", 4, T::TYPE_MESSAGE,
       false},
      {ClientProto::ViewDataRecipesScreenCollection::descriptor(), "DefaultLotPrefab", 2,
       T::TYPE_STRING, false},
      {ClientProto::ViewData_Chest::descriptor(), "EffectPrefab", 6, T::TYPE_STRING, false},
      {ClientProto::ViewData_Event::descriptor(), "AreaDecorationPrefabName", 3, T::TYPE_STRING,
       false},
      {ClientProto::ViewData_CongratulationsItems::descriptor(), "IsUnlockNewTerritory", 4,
       T::TYPE_BOOL, false},
      {ClientProto::ViewData_FlowGrade::descriptor(), "UnlockedEnvObject", 5, T::TYPE_STRING, true},
      {ClientProto::ViewData_AbilityInfo::descriptor(), "Icon", 1, T::TYPE_STRING, false},
      {ClientProto::ViewData_Chapter::descriptor(), "Unlocked_EnvObjects", 4, T::TYPE_STRING, true},
      {ClientProto::ViewData_ChaptersData::descriptor(), "Chapters", 2, T::TYPE_MESSAGE, true},
      {ClientProto::RateRequestSettings::descriptor(), "CooldownPeriods", 3, T::TYPE_MESSAGE, true},
  };
  for (const auto& c : cases) {
    const FieldDescriptor* f = c.message->FindFieldByName(c.name);
    ASSERT_NE(f, nullptr) << c.message->name() << "." << c.name;
    EXPECT_EQ(f->number(), c.number) << c.name;
    EXPECT_EQ(f->type(), c.type) << c.name;
    EXPECT_EQ(f->is_repeated(), c.repeated) << c.name;
  }
  // These three numbers have to stay free: UnknownFieldsSurviveARoundTrip sends data under number
  // 1 of ViewData_TablePoint and ViewData_FlowGrade and number 5 of ViewData_SimpleToken and
  // expects it to land among the unknown fields.
  EXPECT_EQ(ClientProto::ViewData_TablePoint::descriptor()->FindFieldByNumber(1), nullptr);
  EXPECT_EQ(ClientProto::ViewData_FlowGrade::descriptor()->FindFieldByNumber(1), nullptr);
  EXPECT_EQ(ClientProto::ViewData_SimpleToken::descriptor()->FindFieldByNumber(5), nullptr);
  const auto* cooldowns =
      ClientProto::RateRequestSettings::descriptor()->FindFieldByName("CooldownPeriods");
  // A map is a repeated message with a generated entry type, key as field 1 and value as field 2.
  // The map test further down builds its bytes on this, with a varint key.
  EXPECT_TRUE(cooldowns->is_map());
  EXPECT_EQ(cooldowns->message_type()->map_key()->type(), FieldDescriptor::TYPE_UINT32);
  // Protobuf's default JSON name drops an underscore and capitalises the letter after it, so this
  // name differs from the schema's. TextFormIsJson parses the shorter form.
  EXPECT_EQ(ClientProto::ViewData_Chapter::descriptor()
                ->FindFieldByName("Unlocked_EnvObjects")
                ->json_name(),
            "UnlockedEnvObjects");
}

// The oneof holds one member per kind but "Empty", each numbered and named
// as the kind table says.
TEST(ViewDataSchema2, SubTaskDetailsMembersFollowTheKindTable) {
  const auto* oneof = ClientProto::ViewData_SubTask::descriptor()->FindOneofByName("Details");
  ASSERT_NE(oneof, nullptr);
  // The loop walks the kind table, so it would not notice a member that the table lacks. The fixed
  // count does, and has to be raised when a kind with a member is added.
  EXPECT_EQ(oneof->field_count(), 22);
  for (const auto& kind : ViewRules::SubTaskKinds()) {
    // Field numbers start at 1, so 0 can stand for a kind without a member. Another row with 0
    // fails here instead of being skipped silently.
    if (kind.MemberNumber == 0) {
      EXPECT_EQ(kind.Name, "Empty");
      continue;
    }
    const auto* f =
        ClientProto::ViewData_SubTask::descriptor()->FindFieldByNumber(kind.MemberNumber);
    ASSERT_NE(f, nullptr) << kind.Name;
    EXPECT_EQ(f->name(), kind.Name);
    // Descriptors are unique within their pool, so comparing pointers compares identity. The
    // table's members share one message type, which leaves the field number to tell the kinds
    // apart on the wire.
    EXPECT_EQ(f->containing_oneof(), oneof);
    EXPECT_EQ(f->message_type(), ClientProto::ViewData_SubTaskDetails::descriptor());
    // Ties the table's Value to the pdata enum: the number's name must be "SubTaskType" plus the
    // kind's name, as in "SubTaskTypePayResources". A number the enum does not declare yields an
    // empty name and so fails.
    EXPECT_EQ(pdata::SubTaskType_Name(static_cast<pdata::SubTaskType>(kind.Value)),
              "SubTaskType" + std::string(kind.Name));
  }
  // The loop would still pass if table and schema were renumbered together; these fixed numbers
  // would not.
  EXPECT_EQ(ViewRules::FindSubTaskKind("CompleteTasksWithSpices")->MemberNumber, 25);
  EXPECT_EQ(ViewRules::FindSubTaskKind("PayResources")->MemberNumber, 15);
  EXPECT_EQ(ViewRules::FindSubTaskKind("CompleteSubTasks")->MemberNumber, 26);
  EXPECT_EQ(ViewRules::FindSubTaskKind("order"), nullptr);

  ClientProto::ViewData_SubTask record;
  record.mutable_wait();
  EXPECT_EQ(record.Details_case(), ClientProto::ViewData_SubTask::kWait);
  // Selecting another member clears the one held before, so a pointer from mutable_wait() must not
  // be used after this.
  record.mutable_order();
  EXPECT_FALSE(record.has_wait());
  record.clear_Details();
  // 0 is what protobuf reports for a oneof with no member set; no field can have that number.
  EXPECT_EQ(record.Details_case(), 0);
}

// Kinds are written packed; the unpacked form is read too, appended in order.
TEST(ViewDataSchema2, TokenKindsArePackedAndReadEitherWay) {
  ClientProto::ViewData_Token token;
  token.add_specificgroupstype(ClientProto::ViewData_Token::Prod_Drink);
  token.add_specificgroupstype(ClientProto::ViewData_Token::Ticket);
  // Tag 0x32 is 6 * 8 + 2, field 6 with a length; then length 2, 5 for Prod_Drink and 0x0a, which
  // is 10, for Ticket.
  EXPECT_EQ(token.SerializeAsString(), std::string("\x32\x02\x05\x0a", 4));

  ClientProto::ViewData_Token read;
  // Three pieces of one field: 30 04 is a lone 4, 32 02 05 0a a packed run of 5 and 10, 30 63 a
  // lone 99. Together they read as 4, 5, 10, 99.
  ASSERT_TRUE(read.ParseFromString(std::string("\x30\x04\x32\x02\x05\x0a\x30\x63", 8)));
  ASSERT_EQ(read.specificgroupstype_size(), 4);
  EXPECT_EQ(read.specificgroupstype(0), ClientProto::ViewData_Token::Prod_Pizza);
  EXPECT_EQ(read.specificgroupstype(2), ClientProto::ViewData_Token::Ticket);
  EXPECT_EQ(read.specificgroupstype(3), 99);  // unknown numbers are kept as numbers
}

// Field numbers the schema leaves free land among the unknown fields and
// are written back unchanged.
TEST(ViewDataSchema2, UnknownFieldsSurviveARoundTrip) {
  const std::string simpleToken = Len(2, "name") + Len(5, "extra") + VarintField(6, 3);
  ClientProto::ViewData_SimpleToken st;
  ASSERT_TRUE(st.ParseFromString(simpleToken));
  EXPECT_EQ(st.specificgrouptype(), ClientProto::ViewData_SimpleToken::BeautyLevel);
  EXPECT_EQ(st.GetReflection()->GetUnknownFields(st).field_count(), 1);
  // The serializer writes known fields in number order and appends the unknown ones, so the
  // content is kept but field 5 now follows field 6. Comparing with the input bytes would fail.
  EXPECT_EQ(st.SerializeAsString(), Len(2, "name") + VarintField(6, 3) + Len(5, "extra"));

  const std::string flowGrade = Len(1, "old") + Len(5, "obj");
  ClientProto::ViewDataFlowGradesCollection flow;
  // MapEntry() encodes its key as a string, so the entry for the integer key 7 is put together by
  // hand: key as varint field 1, the grade as field 2.
  ASSERT_TRUE(flow.ParseFromString(Len(1, VarintField(1, 7) + Len(2, flowGrade))));
  ASSERT_EQ(flow.flowgrades().at(7).unlockedenvobject_size(), 1);
  ClientProto::ViewDataFlowGradesCollection again;
  // A second parse shows that an unknown field inside a map value also passes through the outer
  // message's serialization. The inner grade is then compared, declared field 5 ahead of unknown
  // field 1.
  ASSERT_TRUE(again.ParseFromString(flow.SerializeAsString()));
  EXPECT_EQ(again.flowgrades().at(7).SerializeAsString(), Len(5, "obj") + Len(1, "old"));

  ClientProto::ViewData_TablePoint point;
  ASSERT_TRUE(point.ParseFromString(Len(1, "legacy") + Len(2, "Bob")));
  EXPECT_EQ(point.SerializeAsString(), Len(2, "Bob") + Len(1, "legacy"));
}

// Parsing lets the later entry of a key win; equality ignores map order.
TEST(ViewDataSchema2, MapsTakeTheLaterEntryAndCompareByKey) {
  // Number 3 is CooldownPeriods. entry(1, 60) wraps key 1 and a nested message whose field 1 is
  // 60.
  const auto entry = [](uint32_t key, uint32_t seconds) {
    return Len(3, VarintField(1, key) + Len(2, VarintField(1, seconds)));
  };
  ClientProto::RateRequestSettings a;
  // Key 1 comes twice, with 60 and then 120; parsing leaves {1: 120, 3: 600}.
  ASSERT_TRUE(a.ParseFromString(entry(1, 60) + entry(3, 600) + entry(1, 120)));
  EXPECT_EQ(a.cooldownperiods().at(1).cooldownperiod(), 120u);
  ClientProto::RateRequestSettings b;
  // The same final content, with key 3 first and without the overwritten entry. Equal messages
  // must have equal hashes, or a hash container would treat them as different.
  ASSERT_TRUE(b.ParseFromString(entry(3, 600) + entry(1, 120)));
  EXPECT_TRUE(SchemaSupport::MessagesEqual(a, b));
  EXPECT_EQ(SchemaSupport::MessageHash(a), SchemaSupport::MessageHash(b));

  ClientProto::ViewData_Abilities x;
  (*x.mutable_abilities())["a"].set_icon("i");
  ClientProto::ViewData_Abilities y;
  (*y.mutable_abilities())["a"].set_icon("j");
  EXPECT_FALSE(SchemaSupport::MessagesEqual(x, y));
}

// The text form is protobuf's JSON form.
TEST(ViewDataSchema2, TextFormIsJson) {
  ClientProto::ViewData_Chapter chapter;
  chapter.set_textname("ch_name");
  chapter.add_unlocked_envobjects("sofa");
  const std::string json = SchemaSupport::ToJson(chapter);
  EXPECT_NE(json.find("\"TextName\":\"ch_name\""), std::string::npos) << json;
  ClientProto::ViewData_Chapter back;
  // Written by hand with the underscore-free key, so parsing is tested apart from what ToJson
  // prints.
  ASSERT_TRUE(SchemaSupport::FromJson(
      "{\"UnlockedEnvObjects\":[\"sofa\"],\"TextName\":\"ch_name\"}", back));
  EXPECT_TRUE(SchemaSupport::MessagesEqual(chapter, back));
}

}  // namespace
