#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "pdata/competitions_progress.pb.h"
#include "pdata/group_competition_progress.pb.h"
#include "pdata/invoices.pb.h"
#include "pdata/passive_revenue.pb.h"
#include "pdata/pdata_ads.pb.h"
#include "pdata/pdata_game_base.pb.h"
#include "pdata/pdata_group.pb.h"
#include "pdata/pdata_invites.pb.h"
#include "pdata/pdata_relations.pb.h"
#include "pdata/pdata_shared.pb.h"
#include "pdata/pdata_test.pb.h"
#include "pdata/quests.pb.h"
#include "pdata/vital_logs.pb.h"

#include "schemas/support/MessageEquality.h"

namespace {

std::string Bytes(std::initializer_list<int> b) {
  std::string s;
  for (int v : b)
    s.push_back(static_cast<char>(v));
  return s;
}

// The ten-byte varint of -1 (all 64 bits set), after the given tag.
std::string MinusOne(int tag) {
  return Bytes({tag, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01});
}

TEST(PDataWire, GameBaseTopLevelFieldNumbers) {
  struct Row {
    int number;
    const char* name;
    const char* type;
  };
  const Row rows[] = {
      {1, "ChangedFields", "pdata.ChangedFields"},
      {2, "Version", "pdata.Version"},
      {3, "Stats", "pdata.Stats"},
      {4, "Inventory", "pdata.Inventory"},
      {5, "Chests", "pdata.Chests"},
      {6, "Recipes", "pdata.Recipes"},
      {7, "Tokens", "pdata.Tokens"},
      {8, "Environments", "pdata.Environments"},
      {9, "Achievements", "pdata.Achievements"},
      {10, "SimpleTokens", "pdata.SimpleTokens"},
      {11, "Production", "pdata.Production"},
      {12, "Boxes", "pdata.Boxes"},
      {13, "Hand", "pdata.HandEntry"},
      {14, "PassiveRevenueTasksProgress", "pdata.TaskSystemProgress"},
      {15, "VisitorTasksProgress", "pdata.TaskSystemProgress"},
      {16, "RegularTasksProgress", "pdata.TaskSystemProgress"},
      {17, "NarrativeTasksProgress", "pdata.TaskSystemProgress"},
      {18, "PhoneTasksProgress", "pdata.TaskSystemProgress"},
      {19, "EventsProgress", "pdata.EventsProgress"},
      {20, "GroupProgress", "pdata.GroupProgress"},
      {21, "CompetitionsProgress", "pdata.CompetitionsProgress"},
      {22, "Energy", "pdata.Energy"},
  };
  const auto* d = pdata::PDataGameBase::descriptor();
  ASSERT_EQ(d->field_count(), 22);
  for (const Row& r : rows) {
    const auto* f = d->FindFieldByNumber(r.number);
    ASSERT_NE(f, nullptr) << r.number;
    EXPECT_EQ(f->name(), r.name);
    EXPECT_EQ(f->message_type()->full_name(), r.type);
    EXPECT_FALSE(f->is_repeated());
  }
  EXPECT_EQ(d->FindFieldByNumber(0), nullptr);
  EXPECT_EQ(d->FindFieldByNumber(23), nullptr);
  EXPECT_EQ(pdata::PDataShared::descriptor()->FindFieldByNumber(5), nullptr);
}

TEST(PDataWire, OtherDocumentRootsFieldNumbers) {
  struct Row {
    const google::protobuf::Descriptor* root;
    std::vector<std::pair<int, std::string>> fields;
  };
  const Row rows[] = {
      {pdata::PDataShared::descriptor(),
       {{1, "ChangedFields"}, {2, "Version"}, {3, "Settings"}, {4, "ClientSettings"}}},
      {pdata::PDataGroup::descriptor(),
       {{1, "ChangedFields"}, {2, "Version"}, {3, "Tokens"}, {4, "CompetitionProgress"}}},
      {pdata::PDataRelations::descriptor(), {{1, "Version"}, {2, "Offers"}, {3, "Lots"}}},
      {pdata::PDataInvites::descriptor(), {{1, "Version"}, {2, "Invites"}}},
      {pdata::PDataAds::descriptor(), {{1, "Version"}, {2, "Ads"}}},
      {pdata::PDataTest::descriptor(), {{1, "Field1"}, {3, "Field3"}}},
  };
  for (const Row& r : rows) {
    ASSERT_EQ(r.root->field_count(), static_cast<int>(r.fields.size())) << r.root->name();
    for (const auto& [number, name] : r.fields) {
      const auto* f = r.root->FindFieldByNumber(number);
      ASSERT_NE(f, nullptr) << r.root->name() << " " << number;
      EXPECT_EQ(f->name(), name);
    }
  }
  // The group and game-base roots share the bookkeeping types; the shared
  // profile has types of its own.
  EXPECT_EQ(pdata::PDataGroup::descriptor()->FindFieldByNumber(1)->message_type(),
            pdata::ChangedFields::descriptor());
  EXPECT_EQ(pdata::PDataShared::descriptor()->FindFieldByNumber(1)->message_type(),
            pdata::ProfilesChangedFields::descriptor());
}

TEST(PDataWire, FilesAreRegisteredUnderTheirPackageFolder) {
  // Same-named files of other packages (ads, invites, invoices) must not clash.
  EXPECT_EQ(pdata::PDataGameBase::descriptor()->file()->name(), "pdata/pdata_game_base.proto");
  EXPECT_EQ(pdata::Ads::descriptor()->file()->name(), "pdata/ads.proto");
  EXPECT_EQ(pdata::Invites::descriptor()->file()->name(), "pdata/invites.proto");
  EXPECT_EQ(pdata::Invoices::descriptor()->file()->name(), "pdata/invoices.proto");
  EXPECT_EQ(pdata::PDataAds::descriptor()->field(1)->message_type(), pdata::Ads::descriptor());
  EXPECT_EQ(pdata::PDataInvites::descriptor()->field(1)->message_type(),
            pdata::Invites::descriptor());
}

TEST(PDataWire, ChangedFieldsListIsPacked) {
  pdata::PDataGameBase diff;
  diff.mutable_changedfields()->add_changedfields(3);
  diff.mutable_changedfields()->add_changedfields(7);
  EXPECT_EQ(diff.SerializeAsString(), Bytes({0x0A, 0x04, 0x0A, 0x02, 0x03, 0x07}));

  // Unpacked input reads the same.
  pdata::ChangedFields unpacked;
  ASSERT_TRUE(unpacked.ParseFromString(Bytes({0x08, 0x03, 0x08, 0x07})));
  EXPECT_TRUE(SchemaSupport::MessagesEqual(unpacked, diff.changedfields()));
}

TEST(PDataWire, DefaultValuesAreNotWritten) {
  struct Case {
    const char* what;
    std::string bytes;
    std::string expected;
  };
  pdata::CookingItem first;  // ID 0 in slot 0
  first.set_recipetypeid(5);
  pdata::SpicesBoxEntry emptied;  // last unit taken: no spice, no count
  emptied.set_boxinvid(1);
  pdata::EnvWallEntry wall;  // both areas open, no pass-state grids
  wall.set_walltypeid("w1");
  pdata::PDataGameBase emptyParts;  // present but empty sub-records are written
  emptyParts.mutable_tokens();
  emptyParts.mutable_energy();
  const Case cases[] = {
      {"cooking item 0, slot 0", first.SerializeAsString(), Bytes({0x40, 0x05})},
      {"emptied box", emptied.SerializeAsString(), Bytes({0x08, 0x01})},
      {"wall without grids", wall.SerializeAsString(), Bytes({0x0A, 0x02, 'w', '1'})},
      {"empty records", emptyParts.SerializeAsString(), Bytes({0x3A, 0x00, 0xB2, 0x01, 0x00})},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.bytes, c.expected) << c.what;

  pdata::CookingItem read;
  ASSERT_TRUE(read.ParseFromString(Bytes({0x40, 0x05})));
  EXPECT_EQ(read.id(), 0u);
  EXPECT_EQ(read.envobjslotidx(), 0u);
}

TEST(PDataWire, CookingItemAndBaseTaskEncodeInNumberOrder) {
  pdata::CookingItem item;
  item.set_recipetypeid(12);
  item.set_envobjslotidx(1);
  item.set_envobjinvid(9);
  item.set_finishtime(130);
  item.set_starttime(100);
  pdata::BaseTask& base = *item.mutable_base();
  base.set_groupentrytypeid("e");
  base.set_grouptypeid("g");
  base.set_ordersubtaskid(1);
  base.set_subtaskinvid(2);
  base.set_taskinvid(3);
  base.set_taskcontainerid(7);
  auto* hand = item.add_items();
  hand->set_tokentypeid("dough");
  hand->set_count(1);
  item.set_id(2);
  EXPECT_EQ(item.SerializeAsString(),
            Bytes({0x08, 0x02,                                                        // ID
                   0x12, 0x09, 0x0A, 0x05, 'd',  'o',  'u',  'g',  'h',  0x10, 0x01,  // Items
                   0x1A, 0x0E, 0x08, 0x07, 0x10, 0x03, 0x18, 0x02, 0x20, 0x01,        // Base
                   0x2A, 0x01, 'g',  0x32, 0x01, 'e',                                 //
                   0x20, 0x64, 0x28, 0x82, 0x01,  // StartTime, FinishTime
                   0x30, 0x09, 0x38, 0x01, 0x40, 0x0C}));
}

TEST(PDataWire, QuestsWriteByNumberWhateverTheDeclarationOrder) {
  const auto* d = pdata::Quests::descriptor();
  EXPECT_EQ(d->field(1)->number(), 3);
  EXPECT_EQ(d->field(2)->number(), 2);

  pdata::Quests q;
  q.add_seriesquesttypeids(5);
  q.add_previouslyseenquesttypeids(6);
  q.add_additionalseriesrewardids(7);
  const std::string packed = Bytes({0x12, 0x01, 0x06, 0x1A, 0x01, 0x05, 0x22, 0x01, 0x07});
  EXPECT_EQ(q.SerializeAsString(), packed);

  for (const std::string& in : {packed, Bytes({0x18, 0x05, 0x10, 0x06, 0x20, 0x07})}) {
    pdata::Quests back;
    ASSERT_TRUE(back.ParseFromString(in));
    EXPECT_TRUE(SchemaSupport::MessagesEqual(back, q));
  }
}

TEST(PDataWire, SignedAndWideIntegersKeepTheirWidth) {
  pdata::GroupCompetitionData group;
  group.set_division(-1);
  EXPECT_EQ(group.SerializeAsString(), MinusOne(0x20));
  group.Clear();
  group.set_starttime(std::numeric_limits<uint32_t>::max());
  EXPECT_EQ(group.SerializeAsString(), Bytes({0x18, 0xFF, 0xFF, 0xFF, 0xFF, 0x0F}));

  pdata::Competition competition;
  competition.set_room(-1);
  EXPECT_EQ(competition.SerializeAsString(), MinusOne(0x18));

  pdata::VitalLogEntry log;
  log.set_valueamount(-1);
  EXPECT_EQ(log.SerializeAsString(), MinusOne(0x38));

  log.Clear();
  log.set_transactionid(uint64_t{1} << 63);
  log.set_partnerid(std::numeric_limits<uint64_t>::max());
  const std::string wide =
      Bytes({0x08, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x01,  //
             0x18, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01});
  EXPECT_EQ(log.SerializeAsString(), wide);
  pdata::VitalLogEntry back;
  ASSERT_TRUE(back.ParseFromString(wide));
  EXPECT_EQ(back.transactionid(), uint64_t{1} << 63);
  EXPECT_EQ(back.partnerid(), std::numeric_limits<uint64_t>::max());

  pdata::VitalLogEntry negative;
  ASSERT_TRUE(negative.ParseFromString(MinusOne(0x38)));
  EXPECT_EQ(negative.valueamount(), -1);
}

TEST(PDataWire, ValuesOutsideTheEnumsSurvive) {
  pdata::TaskProgressEntry task;
  task.set_tasksourcetypeid(-5);
  const std::string bytes =
      Bytes({0x18, 0xFB, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01});
  EXPECT_EQ(task.SerializeAsString(), bytes);
  task.set_tasksourcetypeid(99);
  pdata::TaskProgressEntry back;
  ASSERT_TRUE(back.ParseFromString(task.SerializeAsString()));
  EXPECT_EQ(back.tasksourcetypeid(), 99);

  // A sub-task kind from a newer schema is kept as its number.
  pdata::SubTaskProgressEntry sub;
  ASSERT_TRUE(sub.ParseFromString(Bytes({0x08, 0x28})));
  EXPECT_EQ(static_cast<int>(sub.tasktype()), 40);
  EXPECT_EQ(sub.SerializeAsString(), Bytes({0x08, 0x28}));
}

TEST(PDataWire, UnknownFieldsTravelAndAreWrittenAfterKnownOnes) {
  // PDataTest with Field1 {1}, field 2 {2} (not in the schema), Field3 {3}.
  const std::string in =
      Bytes({0x0A, 0x02, 0x08, 0x01, 0x12, 0x02, 0x08, 0x02, 0x1A, 0x02, 0x08, 0x03});
  pdata::PDataTest t;
  ASSERT_TRUE(t.ParseFromString(in));
  EXPECT_EQ(t.field1().value(), 1u);
  EXPECT_EQ(t.field3().value(), 3u);
  const auto& unknown = t.GetReflection()->GetUnknownFields(t);
  ASSERT_EQ(unknown.field_count(), 1);
  EXPECT_EQ(unknown.field(0).number(), 2);
  EXPECT_EQ(t.SerializeAsString(),
            Bytes({0x0A, 0x02, 0x08, 0x01, 0x1A, 0x02, 0x08, 0x03, 0x12, 0x02, 0x08, 0x02}));

  // Deep inside a document: a token entry with an unknown field 9 and the
  // root with an unknown field 40, through parse, clone and write.
  const std::string doc =
      Bytes({0x3A, 0x09, 0x0A, 0x07, 0x0A, 0x01, 'x', 0x48, 0x07, 0x18, 0x02,  //
             0xC0, 0x02, 0x01});
  pdata::PDataGameBase parsed;
  ASSERT_TRUE(parsed.ParseFromString(doc));
  ASSERT_EQ(parsed.tokens().actualtokens_size(), 1);
  EXPECT_EQ(parsed.tokens().actualtokens(0).count(), 2u);
  pdata::PDataGameBase clone;
  clone.CopyFrom(parsed);
  EXPECT_EQ(clone.SerializeAsString(),
            Bytes({0x3A, 0x09, 0x0A, 0x07, 0x0A, 0x01, 'x', 0x18, 0x02, 0x48, 0x07,  //
                   0xC0, 0x02, 0x01}));
  EXPECT_TRUE(SchemaSupport::MessagesEqual(clone, parsed));

  pdata::PDataGameBase withoutUnknown = parsed;
  withoutUnknown.GetReflection()->MutableUnknownFields(&withoutUnknown)->Clear();
  EXPECT_FALSE(SchemaSupport::MessagesEqual(withoutUnknown, parsed));
  EXPECT_NE(SchemaSupport::MessageHash(withoutUnknown), SchemaSupport::MessageHash(parsed));
}

TEST(PDataWire, FloatsCompareByBits) {
  pdata::PassiveRevenue a;
  pdata::PassiveRevenue b;
  a.set_currentintervalrewardmultiplier(0.0f);
  b.set_currentintervalrewardmultiplier(-0.0f);
  EXPECT_FALSE(SchemaSupport::MessagesEqual(a, b));
  a.set_basehoursilverrevenue(std::numeric_limits<float>::quiet_NaN());
  b.set_currentintervalrewardmultiplier(0.0f);
  b.set_basehoursilverrevenue(std::numeric_limits<float>::quiet_NaN());
  EXPECT_TRUE(SchemaSupport::MessagesEqual(a, b));
}

}  // namespace
