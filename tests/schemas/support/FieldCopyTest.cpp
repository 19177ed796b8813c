/*
 * Copies and clears protobuf fields that are picked by their top-level field number. After a copy,
 * a named field in the target equals the one in the source, including being absent, and fields not
 * named keep their value. An empty list stands for the whole message, and numbers the schema
 * doesn't know act on the unknown fields. The tests give source and target different contents, so
 * that replacing, merging and leaving alone each lead to a different result.
 */
#include <vector>

#include <gtest/gtest.h>

#include "config/config.pb.h"
#include "config_common/conditions.pb.h"
#include "config_game/config_game.pb.h"

#include "core/Exceptions.h"
#include "schemas/support/FieldCopy.h"
#include "schemas/support/MessageEquality.h"

namespace {

using SchemaSupport::ClearTopLevelFields;
using SchemaSupport::CopyTopLevelFields;
using SchemaSupport::MessagesEqual;

// Fills fields 6 (game), 1 (profile) and 9 (energy). The energy time is derived from the hand
// size, 5 giving 500 and 9 giving 900, so two messages with different hand sizes differ there too.
config_game::ConfigGlobal MakeGlobal(uint32_t hand, const char* language) {
  config_game::ConfigGlobal g;
  g.mutable_gamesettings()->set_maxobjectsinhand(hand);
  g.mutable_profilesettings()->add_supportedlanguages(language);
  g.mutable_energysettings()->set_energyrestoretime(hand * 100);
  return g;
}

TEST(FieldCopy, ReplacesNamedFieldsWhole) {
  config_game::ConfigGlobal from = MakeGlobal(5, "en");
  config_game::ConfigGlobal to = MakeGlobal(9, "de");
  // A merge would append "en" to "de" and "fr" and give three languages; a replacement leaves one.
  to.mutable_profilesettings()->add_supportedlanguages("fr");

  CopyTopLevelFields(from, to, {1, 6});
  EXPECT_EQ(to.gamesettings().maxobjectsinhand(), 5u);
  ASSERT_EQ(to.profilesettings().supportedlanguages_size(), 1);  // replaced, not merged
  EXPECT_EQ(to.profilesettings().supportedlanguages(0), "en");
  EXPECT_EQ(to.energysettings().energyrestoretime(), 900u);  // not named, untouched
}

TEST(FieldCopy, AbsentInSourceEndsAbsent) {
  config_game::ConfigGlobal from;
  config_game::ConfigGlobal to = MakeGlobal(9, "de");
  CopyTopLevelFields(from, to, {6});
  EXPECT_FALSE(to.has_gamesettings());
  EXPECT_TRUE(to.has_profilesettings());
}

TEST(FieldCopy, EmptyListReplacesWholeMessage) {
  config_game::ConfigGlobal from = MakeGlobal(5, "en");
  config_game::ConfigGlobal to = MakeGlobal(9, "de");
  // Set only in the target, so the messages can be equal only if fields missing from the source
  // are removed as well.
  to.mutable_tavrelsettings()->set_maxvisitorstasks(3);
  CopyTopLevelFields(from, to, std::vector<int>{});
  EXPECT_TRUE(MessagesEqual(from, to));
}

TEST(FieldCopy, RepeatedScalarsAndOneofs) {
  config_game::ProfileSettings from, to;
  from.add_supportedregions("eu");
  to.add_supportedregions("us");
  to.add_supportedregions("asia");
  to.set_defaultlanguage("de");
  CopyTopLevelFields(from, to, {5, 4});
  ASSERT_EQ(to.supportedregions_size(), 1);
  EXPECT_EQ(to.supportedregions(0), "eu");
  EXPECT_EQ(to.defaultlanguage(), "");

  config_common::Condition a, b;
  a.mutable_stringcondition()->set_name("Region");
  b.mutable_intcondition()->set_value(4);
  // Field 2 is the string member of the oneof. Setting it displaces the active integer member, as
  // a oneof holds one member at a time.
  CopyTopLevelFields(a, b, {2});
  EXPECT_EQ(b.Value_case(), config_common::Condition::kStringCondition);
  config_common::Condition c;
  CopyTopLevelFields(c, b, {1});  // other member active: nothing to clear
  EXPECT_EQ(b.Value_case(), config_common::Condition::kStringCondition);
  // Field 2 is the active member now and the source has none set, so this copy empties the oneof.
  CopyTopLevelFields(c, b, {2});
  EXPECT_EQ(b.Value_case(), config_common::Condition::VALUE_NOT_SET);
}

TEST(FieldCopy, MapsAreReplacedWhole) {
  config::GetMetadataResponse from, to;
  (*from.mutable_crcs())[2] = 20;
  (*to.mutable_crcs())[2] = 1;
  (*to.mutable_crcs())[3] = 30;
  to.set_version("keep");
  // Merging the maps would keep key 3 beside the new value for key 2. A size of 1 shows that the
  // old entries went first.
  CopyTopLevelFields(from, to, {2});
  ASSERT_EQ(to.crcs().size(), 1u);
  EXPECT_EQ(to.crcs().at(2), 20u);
  EXPECT_EQ(to.version(), "keep");
}

TEST(FieldCopy, UnknownNumbersCarryUnknownFields) {
  config_game::GameSettings from, to;
  ASSERT_TRUE(
      from.ParseFromString(std::string("\x10\x04\xA0\x06\x07", 5)));  // field 2 = 4, field 100 = 7
  ASSERT_TRUE(to.ParseFromString(std::string("\xA0\x06\x01\xA8\x06\x02", 6)));  // 100 = 1, 101 = 2
  // Field 2 is set in the source but not named, so it stays behind. The old field 100 is dropped
  // and the new one is added after 101, hence the order of the expected bytes.
  CopyTopLevelFields(from, to, {100});
  EXPECT_EQ(to.SerializeAsString(), std::string("\xA8\x06\x02\xA0\x06\x07", 6));
  // Clears an unknown field (101) and a known one that isn't set (2); the latter has no effect.
  ClearTopLevelFields(to, {101, 2});
  EXPECT_EQ(to.SerializeAsString(), std::string("\xA0\x06\x07", 3));
}

TEST(FieldCopy, ClearResetsNamedFields) {
  config_game::ConfigGlobal g = MakeGlobal(5, "en");
  // Number 77 matches nothing in this message and is passed over without an error.
  ClearTopLevelFields(g, {6, 9, 77});
  EXPECT_FALSE(g.has_gamesettings());
  EXPECT_FALSE(g.has_energysettings());
  EXPECT_TRUE(g.has_profilesettings());
}

TEST(FieldCopy, DifferentTypesAreRefused) {
  config_game::ConfigGlobal g;
  config_game::GameSettings s;
  // Field numbers have a meaning only within one message type, so a mismatch throws instead of
  // copying by number.
  EXPECT_THROW(CopyTopLevelFields(g, s, {1}), CoreGame::ArgumentException);
}

}  // namespace
