// The offline road with the game's own local handler table: random draws
// of a chest opening and of an event opening come from each request's own
// stream, so the prediction and the fake server end with equal documents.
#include <string>

#include <gtest/gtest.h>

#include "config_game/config_competitions.pb.h"
#include "config_game/config_events_types.pb.h"
#include "config_game/config_presets.pb.h"
#include "pdata/pdata_game_base.pb.h"
#include "tavrel/tavrel.pb.h"

#include "schemas/pdata_rules/PredictionCheck.h"
#include "schemas/support/MessageEquality.h"
#include "tests/requests/support/OfflineRoadFixture.h"

namespace {

namespace cg = config_game;
using RequestsTest::TokenCount;

class OfflineRealRulesTest : public RequestsTest::OfflineRoadFixture {
 protected:
  // This flag is all the class sets up differently from the plain fixture. The tests below need
  // it, since they compare draws made by the real handlers.
  OfflineRealRulesTest() : OfflineRoadFixture(true) {}

  pdata::PDataGameBase& ServerBase() { return *transport->FakeServer().BasePdata(); }

  void ExpectPredictionEqualsServer() {
    ASSERT_TRUE(roadHost.desyncs.empty()) << "the answer did not match the prediction";
    ASSERT_NE(road->LastValidPDataBase(), nullptr);
    const pdata::PDataGameBase& predicted = *road->LastValidPDataBase();
    EXPECT_TRUE(roadHost.desyncs.empty());
    EXPECT_TRUE(PDataRules::PredictionMatches(predicted, ServerBase()));
    EXPECT_TRUE(SchemaSupport::MessagesEqual(predicted.tokens(), ServerBase().tokens()));
    // An opened event keeps its drawn tasks in this part of the document, so a draw that differed
    // between the two sides would show here.
    EXPECT_TRUE(
        SchemaSupport::MessagesEqual(predicted.eventsprogress(), ServerBase().eventsprogress()));
  }
};

TEST_F(OfflineRealRulesTest, ChestOpeningsDrawTheSameContentsInThePredictionAndTheFakeServer) {
  Load();
  const uint32_t before = TokenCount(ServerBase(), "xp") + TokenCount(ServerBase(), "gems") +
                          TokenCount(ServerBase(), "coins");
  tavrel::OpenChestRequest open;
  open.set_chesttypeid(9);
  for (int i = 0; i < 3; ++i) {
    auto request = Add(open);
    // Each opening is answered before the next is added, so a mismatch is reported in the round
    // that caused it.
    RunUntilIdle();
    SCOPED_TRACE(i);
    EXPECT_EQ(request->ResCode(), 200);
    ASSERT_EQ(serverCodes.size(), static_cast<std::size_t>(i + 1));
    EXPECT_EQ(serverCodes.back(), 200);
    ASSERT_NE(request->ResponseData(), nullptr) << "the opened contents";
    ExpectPredictionEqualsServer();
  }
  EXPECT_GT(TokenCount(ServerBase(), "xp") + TokenCount(ServerBase(), "gems") +
                TokenCount(ServerBase(), "coins"),
            before);
}

TEST_F(OfflineRealRulesTest, AnEventOpeningDrawsTheSameTasksInThePredictionAndTheFakeServer) {
  // The names registered here are the ones the event, its preset and the player's document refer
  // to further down.
  configs.Token("tickets");
  configs.Grid("floor");
  configs.Object("stall");
  cg::PresetType* preset = configs.presets.add_presettypes();
  preset->set_presettypeid("fair_stall");
  preset->add_items()->set_envobjtypeid("stall");
  (*(*configs.taskSystem.mutable_groups())["Event"].mutable_entries())["Regular"];
  // The line above creates the entry "Regular" in group "Event" with default values; the generator
  // and the pool below both find it by those two names.
  cg::TaskTemplateType* lifetime = configs.templates.add_tasktemplatetypes();
  lifetime->set_tasktemplateid("E");
  lifetime->set_maxcount(3);
  lifetime->set_lifetimemin(600);
  lifetime->set_lifetimemax(60'000);
  // Calling the mutable accessor marks the empty message as present, which is enough to choose it.
  // The empty subtask below works the same way.
  lifetime->mutable_randomlifetime();
  cg::EventType& event = (*configs.events.mutable_eventtypes())["fair"];
  event.set_duration(3600);
  event.set_cooldowntime(600);
  *event.mutable_price() = RulesTest::PriceOf({{"tickets", 5}});
  cg::EventAffectedAreaEntry* affected = event.add_affectedareas();
  affected->set_areatypeid("hall");
  affected->set_presettypeid("fair_stall");
  cg::StageType* stage = event.add_stagetypes();
  cg::TaskSystemGenerator_EntryData* generated = stage->mutable_tasksgenerator()->add_entries();
  generated->add_grouptypeids("Event");
  generated->add_entrytypeids("Regular");
  generated->set_templatetypeid("E");
  cg::TaskSystemPool_EntryData* pool = stage->mutable_taskspool()->add_entries();
  pool->add_grouptypeids("Event");
  pool->add_entrytypeids("Regular");
  // Each weight is also the number of gems paid, so the three tasks differ and drawing another one
  // would change the document.
  for (uint32_t weight : {1u, 2u, 3u}) {
    cg::TasksEntry* entry = pool->add_tasks();
    entry->set_balancevalue(weight);
    entry->add_subtasks()->mutable_empty();
    *entry->mutable_reward() = RulesTest::TokensReward({{"gems", weight}});
  }
  configs.Install();
  Load();

  // Edited as a copy and handed over through Adopt. Changing ServerBase in place would alter the
  // server's side only, and the prediction would start from another document.
  pdata::PDataGameBase base = ServerBase();
  // Exactly the event's price of 5 tickets.
  RequestsTest::SetToken(base, "tickets", 5);
  pdata::Environments& environments = *base.mutable_environments();
  pdata::EnvGridEntry* grid = environments.add_grids();
  // The area below refers to the grid by this id, and the counter is set to 1 to match the highest
  // id in use. The event names "hall" as its affected area, so the player's document needs that
  // area.
  grid->set_gridinvid(1);
  grid->set_gridtypeid("floor");
  environments.set_environmentidcounter(1);
  pdata::EnvAreaEntry* hall = environments.add_areas();
  hall->set_areatypeid("hall");
  hall->add_gridinvids(1);
  Adopt(base);

  tavrel::OpenEventRequest open;
  open.set_eventtypeid("fair");
  auto request = Add(open);
  RunUntilIdle();
  EXPECT_EQ(request->ResCode(), 200);
  ASSERT_EQ(serverCodes, (std::vector<int32_t>{200}));
  // Checked before the drawn tasks, because two documents without any open event would also
  // compare equal.
  ASSERT_EQ(ServerBase().eventsprogress().activeevents_size(), 1);
  EXPECT_GT(ServerBase().eventsprogress().tasksystemprogress().groupsdata_size(), 0)
      << "the event's tasks were drawn";
  ExpectPredictionEqualsServer();
}

}  // namespace
