#include <string>

#include <gtest/gtest.h>

#include "pdata/pdata_game_base.pb.h"
#include "pdata/pdata_shared.pb.h"

#include "schemas/support/MessageEquality.h"
#include "schemas/support/MessageJson.h"

namespace {

pdata::PDataGameBase SampleDocument() {
  pdata::PDataGameBase d;
  d.mutable_stats()->set_accountlevel(4);
  d.mutable_stats()->set_utcoffset(-180);
  auto* token = d.mutable_tokens()->add_actualtokens();
  token->set_tokentypeid("coins");
  token->set_count(250);
  d.mutable_simpletokens()->add_bitarraysimpletokens(0x80000003u);
  auto* task = d.mutable_visitortasksprogress()->add_groupsdata();
  task->set_grouptypeid("visitors");
  auto* entry = task->add_groupentries();
  entry->set_entrytypeid("queue");
  auto* running = entry->mutable_tasksprogress()->add_runningtasks();
  running->set_taskinvid(1);
  running->set_tasksourcetypeid(pdata::TaskSourceType_Narrative);
  auto* wait = running->add_subtasks();
  wait->set_tasktype(pdata::SubTaskTypeWait);
  wait->set_entrycount(60000);
  auto* chests = running->add_subtasks();
  chests->set_tasktype(pdata::SubTaskTypeOpenChests);
  chests->add_entrytypeids("12");
  running->mutable_skipprice();  // present and free
  auto* prod = d.mutable_production()->add_list();
  prod->set_finishcooldowntimems(1700000000123);
  auto* competition = d.mutable_competitionsprogress()->mutable_activecompetition();
  (*competition->mutable_rewardbydivision())[2].set_rewardgrouptypeid(9);
  d.mutable_energy();
  return d;
}

TEST(PDataJson, SubTaskUsesEnumNamesAndFieldNames) {
  pdata::SubTaskProgressEntry wait;
  wait.set_tasktype(pdata::SubTaskTypeWait);
  wait.set_entrycount(60000);
  EXPECT_EQ(SchemaSupport::ToJson(wait), R"({"TaskType":"SubTaskTypeWait","EntryCount":"60000"})");

  // The default kind (Order) is a default value and is left out.
  pdata::SubTaskProgressEntry order;
  order.mutable_order();
  EXPECT_EQ(SchemaSupport::ToJson(order), R"({"Order":{}})");
}

TEST(PDataJson, EveryEnumValueNameReadsBack) {
  for (const auto* e : {pdata::SubTaskType_descriptor(), pdata::TaskContainerType_descriptor(),
                        pdata::TaskSourceType_descriptor(), pdata::ProfileAttr_descriptor()}) {
    for (int i = 0; i < e->value_count(); ++i) {
      EXPECT_EQ(e->value(i)->number(), i) << e->name();
    }
  }
  EXPECT_EQ(pdata::SubTaskType_descriptor()->value_count(), 23);
  EXPECT_EQ(pdata::SubTaskType_Name(pdata::SubTaskTypeUsingIngridients),
            "SubTaskTypeUsingIngridients");
  EXPECT_EQ(pdata::SubTaskType_Name(pdata::SubTaskTypeOpenChests), "SubTaskTypeOpenChests");
  EXPECT_EQ(pdata::TaskContainerType_Name(pdata::TaskContainerType_PassiveRevenue),
            "TaskContainerType_PassiveRevenue");

  pdata::SubTaskProgressEntry read;
  ASSERT_TRUE(
      SchemaSupport::FromJson(R"({"TaskType":"SubTaskTypeHasSpiceBoxes","EntryCount":"3"})", read));
  EXPECT_EQ(read.tasktype(), pdata::SubTaskTypeHasSpiceBoxes);
  EXPECT_EQ(read.entrycount(), 3);
}

TEST(PDataJson, GameBaseDocumentRoundTrips) {
  const pdata::PDataGameBase d = SampleDocument();
  const std::string json = SchemaSupport::ToJson(d);
  EXPECT_NE(json.find(R"("VisitorTasksProgress":{"GroupsData":[{"GroupTypeID":"visitors")"),
            std::string::npos)
      << json;
  EXPECT_NE(json.find(R"("TaskType":"SubTaskTypeOpenChests")"), std::string::npos) << json;
  EXPECT_NE(json.find(R"("Energy":{})"), std::string::npos) << json;
  EXPECT_NE(json.find(R"("SkipPrice":{})"), std::string::npos) << json;

  pdata::PDataGameBase back;
  std::string error;
  ASSERT_TRUE(SchemaSupport::FromJson(json, back, &error)) << error;
  EXPECT_TRUE(SchemaSupport::MessagesEqual(back, d)) << SchemaSupport::ToJson(back);
  EXPECT_TRUE(back.has_energy());
  EXPECT_FALSE(back.has_hand());
}

TEST(PDataJson, SharedDocumentRoundTrips) {
  pdata::PDataShared d;
  d.mutable_changedfields();
  d.mutable_settings()->mutable_languagedata()->set_lang("ru");
  d.mutable_settings()->mutable_commoninfo()->set_externalid(18446744073709551615ull);
  d.mutable_settings()->mutable_gdprdata()->set_agreement(true);
  const std::string json = SchemaSupport::ToJson(d);
  EXPECT_EQ(
      json,
      R"({"ChangedFields":{},"Settings":{"LanguageData":{"Lang":"ru"},)"
      R"("CommonInfo":{"ExternalID":"18446744073709551615"},"GDPRData":{"Agreement":true}}})");
  pdata::PDataShared back;
  ASSERT_TRUE(SchemaSupport::FromJson(json, back));
  EXPECT_TRUE(SchemaSupport::MessagesEqual(back, d));
}

}  // namespace
