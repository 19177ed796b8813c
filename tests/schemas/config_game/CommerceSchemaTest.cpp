/*
 * Checks the generated config_game schemas from two sides. Descriptor tests look up files,
 * messages and enums by reflection and compare names, order, numbers and validator options with
 * tables written here. Wire tests fill or parse messages, compare them with byte strings built by
 * hand, and use the SchemaSupport helpers for equality and JSON round trips. No test leaves state
 * behind for another, so their order is free.
 */
#include <memory>
#include <string>
#include <vector>

#include <google/protobuf/descriptor.h>
#include <gtest/gtest.h>

#include "config_common/config_ladder_divisions.pb.h"
#include "config_common/config_violations.pb.h"
#include "config_game/config_achievement_types.pb.h"
#include "config_game/config_ads_types.pb.h"
#include "config_game/config_arenas_messages.pb.h"
#include "config_game/config_boxes.pb.h"
#include "config_game/config_chest_types.pb.h"
#include "config_game/config_competitions.pb.h"
#include "config_game/config_events_types.pb.h"
#include "config_game/config_exchange_types.pb.h"
#include "config_game/config_group_types.pb.h"
#include "config_game/config_invites.pb.h"
#include "config_game/config_label_types.pb.h"
#include "config_game/config_ladder_divisions.pb.h"
#include "config_game/config_rating_boards.pb.h"
#include "config_game/config_shop.pb.h"
#include "config_game/config_violations_types.pb.h"
#include "validator/validator.pb.h"

#include "schemas/support/MessageEquality.h"
#include "schemas/support/MessageJson.h"
#include "tests/schemas/config_rules/CommerceTestDoubles.h"

namespace {

using CommerceTest::Bytes;
using google::protobuf::DescriptorPool;
using google::protobuf::FileDescriptor;

// Looks up a linked-in .proto file by its import path. The pool owns the descriptor and keeps it
// for the life of the process, so returning a reference is fine. An unknown path throws instead of
// giving null, which lets callers use the result without a check; the message carries the path
// that was not found.
const FileDescriptor& File(const std::string& path) {
  const FileDescriptor* file = DescriptorPool::generated_pool()->FindFileByName(path);
  if (file == nullptr)
    throw std::runtime_error("no schema file " + path);
  return *file;
}

// One expected row per .proto file. The lists hold top-level names in declaration order; nested
// types such as LotType.ProductTypeEntry and the entry types generated for maps do not belong in
// them.
struct FileLayout {
  std::string path;
  std::vector<std::string> imports;
  std::vector<std::string> messages;
  std::vector<std::string> enums;
};

TEST(CommerceSchema, FilesDeclareImportsMessagesAndEnumsInOrder) {
  const std::string reward = "config_game/config_reward.proto";
  const std::string validator = "validator/validator.proto";
  const std::string tasks = "config_game/config_task_system.proto";
  const std::vector<FileLayout> layouts = {
      {"config_game/config_shop.proto",
       {validator, "config_common/conditions.proto", reward},
       {"LotType", "ExternalProductType", "TotalPurchasesToLabels", "ConfigShop", "Content"},
       {"LotGroupID"}},
      {"config_game/config_chest_types.proto",
       {validator, reward},
       {"RewardGroupType", "RewardGroup", "RollGroupCount", "ChestType", "ConfigChestTypes"},
       {}},
      {"config_game/config_exchange_types.proto",
       {validator},
       {"ExchangeType", "ConfigExchangeTypes"},
       {}},
      {"config_game/config_boxes.proto", {reward, validator}, {"BoxesSettings", "ConfigBoxes"}, {}},
      {"config_game/config_events_types.proto",
       {reward, tasks, validator},
       {"StageType", "EventAffectedAreaEntry", "EventType", "ConfigEventTypes"},
       {}},
      {"config_game/config_competitions.proto",
       {validator, tasks, reward},
       {"CompetitionEntry", "CompetitionDivisionEntry", "ConfigCompetitionTypes"},
       {}},
      {"config_game/config_ads_types.proto",
       {reward, validator},
       {"AdsType", "ConfigAdsTypes"},
       {}},
      {"config_game/config_arenas_messages.proto",
       {},
       {"ArenasMessage", "ConfigArenasMessages"},
       {"GameMessageType", "SendTo"}},
      {"config_game/config_group_types.proto",
       {validator, reward},
       {"GroupType", "GroupCompetition", "CompetitionParams", "ConfigGroupTypes"},
       {}},
      {"config_game/config_ladder_divisions.proto",
       {reward, validator},
       {"DivisionEntry", "LadderEntry", "RatingEntry", "ConfigLadderDivisions"},
       {}},
      {"config_game/config_rating_boards.proto",
       {validator},
       {"RatingBoard", "ConfigRatingBoards"},
       {}},
      {"config_game/config_invites.proto",
       {validator, reward},
       {"ReferralEntry", "ReferrerEntry", "ConfigInvites"},
       {}},
      {"config_game/config_label_types.proto", {}, {"LabelType", "ConfigLabelTypes"}, {}},
      {"config_game/config_achievement_types.proto",
       {reward, validator},
       {"AchievementRank", "AchievementType", "ConfigAchievementTypes"},
       {}},
      {"config_game/config_violations_types.proto",
       {validator},
       {"BannedActionType", "ViolationType", "ConfigViolationTypes"},
       {}},
  };
  for (const auto& layout : layouts) {
    // Adds the path to the failure messages of this pass, since the expectations below are the
    // same for all rows.
    SCOPED_TRACE(layout.path);
    const FileDescriptor& file = File(layout.path);
    EXPECT_EQ(file.package(), "config_game");
    EXPECT_EQ(file.syntax(), FileDescriptor::SYNTAX_PROTO3);
    std::vector<std::string> imports, messages, enums;
    for (int i = 0; i < file.dependency_count(); ++i)
      imports.emplace_back(file.dependency(i)->name());
    for (int i = 0; i < file.message_type_count(); ++i)
      messages.emplace_back(file.message_type(i)->name());
    for (int i = 0; i < file.enum_type_count(); ++i)
      enums.emplace_back(file.enum_type(i)->name());
    // Vector equality is sensitive to order, so moving an import or a message within its .proto
    // file fails here even though the wire format stays the same.
    EXPECT_EQ(imports, layout.imports);
    EXPECT_EQ(messages, layout.messages);
    EXPECT_EQ(enums, layout.enums);
  }
  // Nested messages are not reached by the loop above, so this one is checked through its full
  // name, which includes the enclosing message.
  EXPECT_EQ(config_game::LotType::ProductTypeEntry::descriptor()->full_name(),
            "config_game.LotType.ProductTypeEntry");
}

TEST(CommerceSchema, NamesSharedAcrossPackagesStayApart) {
  // Two files named config_ladder_divisions, and ViolationType as a message
  // here and an enum in config_common, all in one pool.
  EXPECT_EQ(config_game::ConfigLadderDivisions::descriptor()->file()->name(),
            "config_game/config_ladder_divisions.proto");
  EXPECT_EQ(config_common::DivisionType_descriptor()->file()->name(),
            "config_common/config_ladder_divisions.proto");
  EXPECT_EQ(config_game::ViolationType::descriptor()->full_name(), "config_game.ViolationType");
  EXPECT_EQ(config_common::ViolationType_descriptor()->full_name(), "config_common.ViolationType");
  // The field and its message type are both called CompetitionParams. The field name is scoped to
  // ConfigGroupTypes and the type name to the package, so they can coexist; comparing descriptor
  // pointers proves that the field refers to the package-level message.
  EXPECT_EQ(config_game::ConfigGroupTypes::descriptor()
                ->FindFieldByName("CompetitionParams")
                ->message_type(),
            config_game::CompetitionParams::descriptor());
}

// Protobuf places enum values beside their enum type rather than inside it, so None, Nobody and Me
// are names in the whole config_game package. Another enum of the package cannot reuse them.
TEST(CommerceSchema, EnumValuesAreNumberedAsConfigured) {
  EXPECT_EQ(config_game::LotGroupID_Regular, 0);
  EXPECT_EQ(config_game::LotGroupID_Offer, 1);
  EXPECT_EQ(config_game::None, 0);
  EXPECT_EQ(config_game::GameClientAuthenticated, 1);
  EXPECT_EQ(config_game::GameLeave, 9);
  EXPECT_EQ(config_game::PlayerInput, 10);
  // The highest number tested is 10 and numbering starts at 0, so a count of 11 leaves room for
  // exactly one name per number. A value added later fails here.
  EXPECT_EQ(config_game::GameMessageType_descriptor()->value_count(), 11);
  EXPECT_EQ(config_game::Nobody, 0);
  EXPECT_EQ(config_game::Me, 1);
  EXPECT_EQ(config_game::Others, 2);
  EXPECT_EQ(config_game::Everybody, 3);
}

// One expected validator option on one field. A field with two options takes two rows, as
// LotTypeID does with length_gt 0 and length_lt 512. The value is an int64 for boolean options
// too, where 1 stands for true. The message pointer is borrowed from generated code and is not
// owned.
struct Constraint {
  const google::protobuf::Descriptor* message;
  std::string field;
  std::string option;  // the FieldValidator field set
  int64_t value;
};

TEST(CommerceSchema, ConstraintsAreKeptAsFieldOptions) {
  using namespace config_game;
  const std::vector<Constraint> constraints = {
      {LotType::descriptor(), "LotTypeID", "length_gt", 0},
      {LotType::descriptor(), "LotTypeID", "length_lt", 512},
      {LotType::descriptor(), "ProductTypes", "repeated_count_min", 1},
      {LotType::descriptor(), "Reward", "msg_exists", 1},
      {LotType::ProductTypeEntry::descriptor(), "ProductID", "length_lt", 512},
      {LotType::ProductTypeEntry::descriptor(), "Platform", "length_gt", 1},
      {LotType::ProductTypeEntry::descriptor(), "FakeProductID", "length_lt", 512},
      {ExternalProductType::descriptor(), "ProductID", "length_gt", 0},
      {ExternalProductType::descriptor(), "ProductID", "length_lt", 512},
      {ExternalProductType::descriptor(), "Platforms", "repeated_count_min", 1},
      {RewardGroup::descriptor(), "Likelihood", "int_gt", 0},
      {RollGroupCount::descriptor(), "StartFromGroupTypeID", "int_gt", 0},
      {RollGroupCount::descriptor(), "RollCount", "int_gt", 0},
      {ChestType::descriptor(), "ExtraAdsRollsCount", "int_gt", 0},
      {ChestType::descriptor(), "Rolls", "repeated_count_min", 1},
      {CompetitionEntry::descriptor(), "Name", "length_gt", 0},
      {CompetitionEntry::descriptor(), "RoomSize", "int_gt", 0},
      {CompetitionDivisionEntry::descriptor(), "Name", "length_gt", 0},
      {AdsType::descriptor(), "CountPerPeriod", "int_gt", 0},
      {GroupType::descriptor(), "MaxGroupSize", "int_gt", 0},
      {LadderEntry::descriptor(), "RatingsTypes", "repeated_count_min", 1},
      {LadderEntry::descriptor(), "Divisions", "repeated_count_min", 1},
      {ReferrerEntry::descriptor(), "GradeID", "int_gt", 0},
      {ReferrerEntry::descriptor(), "Threshold", "int_gt", 0},
      {AchievementRank::descriptor(), "Description", "length_gt", 0},
      {AchievementRank::descriptor(), "FuncName", "length_gt", 0},
      {AchievementType::descriptor(), "Name", "length_gt", 0},
      {AchievementType::descriptor(), "Ranks", "repeated_count_min", 1},
      {ViolationType::descriptor(), "BannedActionTypes", "repeated_count_min", 1},
  };
  for (const auto& c : constraints) {
    SCOPED_TRACE(c.message->name() + "." + c.field + " " + c.option);
    const auto* field = c.message->FindFieldByName(c.field);
    ASSERT_NE(field, nullptr);
    // Reads the validator extension from the options of the schema field. The option to check is
    // known only by name, so it is looked up in the descriptor of FieldValidator and read through
    // reflection. That way a single loop covers options of different kinds.
    const validator::FieldValidator& v = field->options().GetExtension(validator::field);
    const auto* option = validator::FieldValidator::descriptor()->FindFieldByName(c.option);
    ASSERT_NE(option, nullptr);
    const auto* refl = v.GetReflection();
    // Presence has to be checked before the value. Reading an unset option yields its default, so
    // a row such as length_gt 0 would pass even if the constraint had been dropped from the
    // schema.
    ASSERT_TRUE(refl->HasField(v, option));
    // Reflection getters must match the field's C++ type; calling GetInt64 on a bool field is a
    // fatal error. The bool branch serves msg_exists and widens true to 1 so that both branches
    // give an int64.
    const int64_t got = option->cpp_type() == google::protobuf::FieldDescriptor::CPPTYPE_BOOL
                            ? int64_t{refl->GetBool(v, option)}
                            : refl->GetInt64(v, option);
    EXPECT_EQ(got, c.value);
  }
  // Fields without a constraint carry no validator option at all.
  for (const auto* message :
       {EventType::descriptor(), ExchangeType::descriptor(), BoxesSettings::descriptor(),
        RatingBoard::descriptor(), GroupCompetition::descriptor()}) {
    for (int i = 0; i < message->field_count(); ++i) {
      // HasExtension tells a missing option from an empty one, which GetExtension alone could not
      // do because it returns a default instance when nothing is set.
      EXPECT_FALSE(message->field(i)->options().HasExtension(validator::field))
          << message->field(i)->full_name();
    }
  }
}

// The setters run out of order on purpose of the check: the output has to follow field numbers,
// not call order. A tag is number << 3 | wire type, so field 10 as a varint is 0x50. The value 300
// is 2 * 128 + 44, which gives 0xAC (44 with the continuation bit) and then 0x02. Unset fields,
// such as number 4, write nothing.
TEST(CommerceSchemaWire, LotTypeEncodesFieldsInNumberOrder) {
  config_game::LotType lot;
  lot.set_finishedat(300);
  lot.set_lottypeid("a#1");
  lot.mutable_price();  // present but empty: a free in-game lot
  lot.set_lotgroupid(config_game::LotGroupID_Offer);
  lot.add_requiredsimpletokens("t");
  auto* product = lot.add_producttypes();
  product->set_platform("android");
  EXPECT_EQ(lot.SerializeAsString(),
            Bytes({0x0A, 3,    'a',  '#', '1',                                // 1 LotTypeID
                   0x12, 9,    0x12, 7,   'a', 'n', 'd', 'r', 'o', 'i', 'd',  // 2 ProductTypes
                   0x1A, 0,                                                   // 3 Price
                   0x28, 1,                                                   // 5 LotGroupID
                   0x42, 1,    't',      // 8 RequiredSimpleTokens
                   0x50, 0xAC, 0x02}));  // 10 FinishedAt
}

// On the wire a map is a repeated message with the key as field 1 and the value as field 2. Each
// entry here takes 9 bytes: 0x0A, length 7, key 08 07, then 12 03 around the name. That is why
// substr(9) below is exactly the second entry.
TEST(CommerceSchemaWire, MapEntriesAreKeyThenValueAndARepeatedKeyTakesTheLaterValue) {
  // ChestTypes {7: {Name "a"}}, then {7: {Name "b"}}.
  const std::string twice = Bytes({0x0A, 7, 0x08, 7, 0x12, 3, 0x2A, 1, 'a',  //
                                   0x0A, 7, 0x08, 7, 0x12, 3, 0x2A, 1, 'b'});
  config_game::ConfigChestTypes chests;
  ASSERT_TRUE(chests.ParseFromString(twice));
  ASSERT_EQ(chests.chesttypes().size(), 1u);
  EXPECT_EQ(chests.chesttypes().at(7).name(), "b");

  config_game::ConfigChestTypes one;
  (*one.mutable_chesttypes())[7].set_name("b");
  EXPECT_EQ(one.SerializeAsString(), twice.substr(9));
}

// Packed form puts both numbers in one length-delimited block (0x12, length 2, then 5 and 10).
// Unpacked form repeats the varint tag 0x10 before each number. Parsers accept both for the same
// field, so data written either way gives equal messages, while the serializer here writes the
// packed form.
TEST(CommerceSchemaWire, GameMessageTypesAreWrittenPackedAndReadEitherWay) {
  config_game::ArenasMessage m;
  m.set_sendto(config_game::Everybody);
  m.add_gamemessagetypes(config_game::GameStart);
  m.add_gamemessagetypes(config_game::PlayerInput);
  const std::string packed = Bytes({0x08, 3, 0x12, 2, 5, 10});
  EXPECT_EQ(m.SerializeAsString(), packed);

  config_game::ArenasMessage unpacked;
  ASSERT_TRUE(unpacked.ParseFromString(Bytes({0x08, 3, 0x10, 5, 0x10, 10})));
  EXPECT_TRUE(SchemaSupport::MessagesEqual(unpacked, m));
}

TEST(CommerceSchemaWire, SignedListsAndMapKeysKeepTheirSign) {
  config_game::GroupCompetition g;
  g.add_divisionchangesbyplaces(-1);
  (*g.mutable_rewardforusersbyplace())[-2].set_rewardgrouptypeid(1);
  config_game::GroupCompetition back;
  ASSERT_TRUE(back.ParseFromString(g.SerializeAsString()));
  EXPECT_EQ(back.divisionchangesbyplaces(0), -1);
  EXPECT_EQ(back.rewardforusersbyplace().count(-2), 1u);
  config_game::RatingEntry r;
  // The field uses plain varint encoding, not zigzag, so a negative number is sign-extended to 64
  // bits and takes ten bytes. For -3 the low seven bits are 0x7D, written as 0xFD with the
  // continuation bit. Changing the field to a zigzag type would shorten this but misread existing
  // data.
  r.set_sortorder(-3);
  EXPECT_EQ(r.SerializeAsString(),
            Bytes({0x08, 0xFD, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01}));
}

TEST(CommerceSchemaWire, UnknownFieldsSurviveEveryContainer) {
  // Field 1000, varint 5; field 1001, length-delimited "ab".
  const std::string unknown(
      "\xC0\x3E\x05\xCA\x3E\x02"
      "ab",
      8);
  std::vector<std::unique_ptr<google::protobuf::Message>> messages;
  messages.push_back(std::make_unique<config_game::ConfigShop>());
  messages.push_back(std::make_unique<config_game::LotType>());
  messages.push_back(std::make_unique<config_game::ConfigChestTypes>());
  messages.push_back(std::make_unique<config_game::ConfigExchangeTypes>());
  messages.push_back(std::make_unique<config_game::ConfigBoxes>());
  messages.push_back(std::make_unique<config_game::ConfigEventTypes>());
  messages.push_back(std::make_unique<config_game::ConfigCompetitionTypes>());
  messages.push_back(std::make_unique<config_game::ConfigAdsTypes>());
  messages.push_back(std::make_unique<config_game::ConfigArenasMessages>());
  messages.push_back(std::make_unique<config_game::ConfigGroupTypes>());
  messages.push_back(std::make_unique<config_game::ConfigLadderDivisions>());
  messages.push_back(std::make_unique<config_game::ConfigRatingBoards>());
  messages.push_back(std::make_unique<config_game::ConfigInvites>());
  messages.push_back(std::make_unique<config_game::ConfigLabelTypes>());
  messages.push_back(std::make_unique<config_game::ConfigAchievementTypes>());
  messages.push_back(std::make_unique<config_game::ConfigViolationTypes>());
  for (const auto& m : messages) {
    // The prefix 0A 00 is an empty field 1, which is length-delimited in all of these messages, so
    // known and unknown data are parsed together.
    ASSERT_TRUE(m->ParseFromString(Bytes({0x0A, 0}) + unknown)) << m->GetTypeName();
    // New() creates an empty message of the same dynamic type, and the caller owns it, hence the
    // unique_ptr.
    std::unique_ptr<google::protobuf::Message> copy(m->New());
    copy->CopyFrom(*m);
    const std::string out = copy->SerializeAsString();
    // Only the tail is compared, because unknown fields are written after the known ones and the
    // known part may change length. In LotType, for example, field 1 is a string, and an empty one
    // is not written back.
    EXPECT_EQ(out.substr(out.size() - unknown.size()), unknown) << m->GetTypeName();
    EXPECT_TRUE(SchemaSupport::MessagesEqual(*copy, *m)) << m->GetTypeName();
  }
  // Nested deep in a lot's reward, unknown bytes come back too.
  config_game::ConfigShop shop;
  // The lengths add up from the inside: the reward has 2 known and 8 unknown bytes, so 10, and its
  // two-byte header makes the lot 12. Tag 0x22 is field 4, the lot's reward.
  const std::string nested = Bytes({0x0A, 12, 0x22, 10}) + Bytes({0x08, 4}) + unknown;
  ASSERT_TRUE(shop.ParseFromString(nested));
  EXPECT_EQ(shop.internallottypes(0).reward().rewardgrouptypeid(), 4u);
  EXPECT_EQ(shop.SerializeAsString(), nested);
}

TEST(CommerceSchemaWire, JsonFormUsesTheSchemaFieldNames) {
  config_game::ExchangeType e;
  e.set_exchangetypeid(3);
  e.set_paytokentypeid("gems");
  const std::string json = SchemaSupport::ToJson(e);
  // The quotes are part of the search text, so it matches the exact key and its spelling,
  // including upper and lower case. On failure the JSON is printed.
  EXPECT_NE(json.find("\"ExchangeTypeID\""), std::string::npos) << json;
  config_game::ExchangeType back;
  ASSERT_TRUE(SchemaSupport::FromJson(json, back));
  EXPECT_TRUE(SchemaSupport::MessagesEqual(back, e));
}

}  // namespace
