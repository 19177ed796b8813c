/*
 * Checks when a timed event may open and what it brings, and when a narrative stage turns into a
 * task. One fixture prepares two events and a document with two open areas; the other prepares two
 * ordered stages linked by a simple token. Tests adjust the configs first, call configs.Install(),
 * then run the HandlersUtils call and inspect the document. Where tasks are generated, the draws
 * come from the scripted random, except in the test that compares whole request streams.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config_game/config_competitions.pb.h"

#include "core/Exceptions.h"
#include "tests/rules/support/TaskRulesFixture.h"

namespace {

using CoreGameImpl::Requests::Handlers::HandlersUtils;
using RulesTest::EmptySub;
using RulesTest::kNow;
using RulesTest::TaskEntry;
using RulesTest::TokenCount;
namespace cg = config_game;

// The document starts out able to open an event: it holds the exact price and has the hall open.
// The garden is open but not affected, and the roof is affected but not open, so only the hall can
// receive a stall.
class OpenEventTest : public RulesTest::TaskRulesFixture {
 protected:
  OpenEventTest() {
    configs.Token("tickets");
    configs.Grid("floor");
    configs.Object("stall");
    cg::PresetType* preset = configs.presets.add_presettypes();
    preset->set_presettypeid("fair_stall");
    preset->add_items()->set_envobjtypeid("stall");
    Group("Event");
    Template("E", 1, 600, 600).mutable_randomlifetime();

    // Both events get the same settings, so when "other" is refused while "fair" runs, the running
    // event is the cause.
    for (const char* id : {"fair", "other"}) {
      cg::EventType& event = (*configs.events.mutable_eventtypes())[id];
      event.set_duration(3600);
      event.set_cooldowntime(600);
      *event.mutable_price() = RulesTest::PriceOf({{"tickets", 5}});
      for (const char* area : {"hall", "roof"}) {
        cg::EventAffectedAreaEntry* affected = event.add_affectedareas();
        affected->set_areatypeid(area);
        affected->set_presettypeid("fair_stall");
      }
      cg::StageType* stage = event.add_stagetypes();
      GeneratorEntry(*stage->mutable_tasksgenerator(), {"Event"}, {"Regular"}, "E");
      PoolList(*stage->mutable_taskspool(), "Event", "Regular", {TaskEntry(1, {EmptySub()})});
    }
    // Exactly the price; one ticket fewer is enough for a refusal.
    RulesTest::SetToken(document, "tickets", 5);
    pdata::Environments& environments = *document.mutable_environments();
    for (uint32_t grid : {1u, 2u}) {
      pdata::EnvGridEntry* entry = environments.add_grids();
      entry->set_gridinvid(grid);
      entry->set_gridtypeid("floor");
    }
    // The two grids above were written with fixed ids, so the counter has to stand at 2. The next
    // id drawn is then 3 and cannot collide with them.
    environments.set_environmentidcounter(2);
    Area("hall", 1);
    Area("garden", 2);
  }

  // Writes an open area straight into the document, without the walls, presets or events that
  // opening it through HandlersUtils would handle.
  void Area(const std::string& id, uint32_t grid) {
    pdata::EnvAreaEntry* area = document.mutable_environments()->add_areas();
    area->set_areatypeid(id);
    area->add_gridinvids(grid);
  }

  int Stalls() const {
    int count = 0;
    for (const auto& object : document.environments().placedobjects())
      count += object.envobjtypeid() == "stall" ? 1 : 0;
    return count;
  }
};

TEST_F(OpenEventTest, AnEventOpensForItsDurationWithItsTasksAndItsChangesToOpenAreas) {
  configs.Install();
  // Queues the draw that generating the event's task uses up.
  random.Push(0);
  ASSERT_TRUE(HandlersUtils::OpenEvent(document, "fair"));
  ASSERT_EQ(document.eventsprogress().activeevents_size(), 1);
  const pdata::ActiveEvent& event = document.eventsprogress().activeevents(0);
  EXPECT_EQ(event.starttime(), kNow);
  EXPECT_EQ(event.finishtime(), kNow + 3600);
  // The cooldown is added to the finish time, not to the start: 3600 + 600 = 4200 seconds after
  // opening.
  EXPECT_EQ(event.rotatetime(), kNow + 3600 + 600);
  EXPECT_EQ(event.stagelevel(), 0u);
  EXPECT_EQ(TokenCount(document, "tickets"), 5u);  // held, not paid
  const pdata::TasksProgress& tasks =
      Tasks(document.eventsprogress().tasksystemprogress(), "Event", "Regular");
  ASSERT_EQ(tasks.runningtasks_size(), 1);
  EXPECT_EQ(tasks.runningtasks(0).tasksourcetypeid(), pdata::TaskSourceType_Events);
  // The hall is open and affected; the roof is affected but closed.
  ASSERT_EQ(Stalls(), 1);
  EXPECT_EQ(document.environments().placedobjects(0).parentgridinvid(), 1u);
}

TEST_F(OpenEventTest, OneEventAtATimeAndTheSameOneAgainOnlyAfterItsCooldown) {
  configs.Install();
  random.Push(0);
  ASSERT_TRUE(HandlersUtils::OpenEvent(document, "fair"));
  // The last second in which the event runs, since it finishes at 3600.
  At(kNow + 3599);
  EXPECT_FALSE(HandlersUtils::OpenEvent(document, "other"));  // "fair" still runs
  // 4199 seconds after the start, one short of the rotate time; at 4200 the same event may open
  // again.
  At(kNow + 3600 + 599);
  EXPECT_FALSE(HandlersUtils::OpenEvent(document, "fair"));  // cooling down
  At(kNow + 3600 + 600);
  // Removes the first run's tasks, so the second opening generates into an empty task system and
  // needs a draw of its own.
  document.mutable_eventsprogress()->clear_tasksystemprogress();
  random.Push(0);
  ASSERT_TRUE(HandlersUtils::OpenEvent(document, "fair"));
  ASSERT_EQ(document.eventsprogress().activeevents_size(), 1);  // replaced, not added
  EXPECT_EQ(document.eventsprogress().activeevents(0).starttime(), kNow + 4200);
}

TEST_F(OpenEventTest, AnEventTheDocumentCannotTakeIsRefused) {
  configs.Install();
  EXPECT_FALSE(HandlersUtils::OpenEvent(document, "carnival"));  // not configured
  RulesTest::SetToken(document, "tickets", 4);
  EXPECT_FALSE(HandlersUtils::OpenEvent(document, "fair"));  // price not held
  // Restores the price, so the next refusal can only come from the areas.
  RulesTest::SetToken(document, "tickets", 5);
  document.mutable_environments()->clear_areas();
  // The garden stays open, but the event does not list it as affected.
  Area("garden", 2);
  EXPECT_FALSE(HandlersUtils::OpenEvent(document, "fair"));  // no affected area open
  // None of the refused calls left a stall behind.
  EXPECT_EQ(Stalls(), 0);
}

TEST_F(OpenEventTest, TheEventsTasksAreDrawnFromTheRequestsOwnStream) {
  // More tasks and a wide range of lifetimes let the draws show in the finish times, which are
  // what the test compares.
  configs.templates.mutable_tasktemplatetypes(0)->set_maxcount(3);
  configs.templates.mutable_tasktemplatetypes(0)->set_lifetimemax(100'000);
  configs.Install();
  // Switches the scripted random off so that the draws depend on the request prepared below.
  HandlersUtils::SetRndOverride(nullptr);
  auto open = [&](uint32_t requestUid) {
    // Works on a copy, so the runs start from the same document and differ only in the request's
    // uid.
    pdata::PDataGameBase copy = document;
    Prepare(RulesTest::kNowMs, false, requestUid);
    EXPECT_TRUE(HandlersUtils::OpenEvent(copy, "fair"));
    std::vector<uint32_t> ends;
    for (const auto& task :
         Tasks(copy.eventsprogress().tasksystemprogress(), "Event", "Regular").runningtasks())
      ends.push_back(task.finishtime());
    return ends;
  };
  // The prediction and the offline server run the same request: the same
  // draws. Another request draws otherwise.
  const std::vector<uint32_t> first = open(42);
  EXPECT_EQ(first.size(), 3u);
  EXPECT_EQ(open(42), first);
  EXPECT_NE(open(43), first);
}

// Links the two stages by one token: "intro" grants intro_done, and "chef" requires it. The token
// therefore marks the first stage as done and makes the second one due.
class NarrativeStagesTest : public RulesTest::TaskRulesFixture {
 protected:
  NarrativeStagesTest() {
    configs.Token("gold");
    configs.SimpleToken("intro_done", 0);
    configs.SimpleToken("met_chef", 1);
    configs.Object("oven");
    // Tasks in this group start out accepted, unlike those in "Side"; the tests check both
    // outcomes.
    Group("Narrative", {"Main"}).set_istasksautoaccepted(true);
    Group("Side", {"Regular"});
    // Used for a stage that names no group or entry, as "intro" does; "chef" names its own.
    configs.narrative.set_defaulttaskgrouptypeid("Narrative");
    configs.narrative.set_defaulttaskentrytypeid("Main");
    cg::NarrativeStageType& intro = Stage("intro");
    intro.mutable_reward()->add_simpletokens()->set_simpletokentypeid("intro_done");
    *intro.add_subtasks() = RulesTest::HasObjectsSub("oven", 2);
    intro.set_waitingaftercompletetasktime(15);
    intro.set_isstageautocomplete(true);
    cg::NarrativeStageType& chef = Stage("chef");
    chef.add_requiredsimpletokens("intro_done");
    chef.set_taskgrouptypeid("Side");
    chef.set_taskentrytypeid("Regular");
    *chef.add_subtasks() = EmptySub();
    configs.OrderedNarrative({"intro", "chef"});
  }

  // Creates the stage on first use and returns the same entry afterwards, so a test can change a
  // stage the constructor has built.
  cg::NarrativeStageType& Stage(const std::string& id) {
    return (*configs.narrative.mutable_narrativestagetypes())[id];
  }

  // Collects the ids across all groups and entries, so a stage made twice or under an unexpected
  // group would show up in the list.
  std::vector<std::string> StageTasks() const {
    std::vector<std::string> ids;
    for (const auto& group : document.narrativetasksprogress().groupsdata())
      for (const auto& entry : group.groupentries())
        for (const auto& task : entry.tasksprogress().runningtasks())
          ids.push_back(task.uniqueid());
    return ids;
  }
};

TEST_F(NarrativeStagesTest, ADueStageBecomesATaskUnderItsGroupOnce) {
  configs.Install();
  // Placed directly, before the stage becomes a task, so the new sub-task has to count what
  // already stands: 1 of the 2 ovens it asks for.
  document.mutable_environments()->add_placedobjects()->set_envobjtypeid("oven");
  HandlersUtils::UpdateNarrativeStages(document);
  EXPECT_EQ(StageTasks(), (std::vector<std::string>{"intro"}));
  const pdata::TaskProgressEntry& task =
      Tasks(document.narrativetasksprogress(), "Narrative", "Main").runningtasks(0);
  EXPECT_EQ(task.taskinvid(), 1u);
  EXPECT_TRUE(task.isaccepted());  // the group accepts its tasks
  EXPECT_TRUE(task.istaskautocomplete());
  EXPECT_EQ(task.waitingaftercompletetasktime(), 15u);
  EXPECT_EQ(task.tasksourcetypeid(), pdata::TaskSourceType_Narrative);
  EXPECT_FALSE(task.has_acceptedprice());
  EXPECT_EQ(task.subtasks(0).entrycount(), 1);  // one oven already stands
  EXPECT_TRUE(HandlersUtils::IsAnyActiveNarrativeTasks("intro", document));

  // Its task still there (completed or not), it is not made again.
  HandlersUtils::UpdateNarrativeStages(document);
  EXPECT_EQ(StageTasks(), (std::vector<std::string>{"intro"}));
}

TEST_F(NarrativeStagesTest, AStageWhoseRewardTokensAreSetIsDoneAndTheNextOneFollows) {
  configs.Install();
  // Bit 0 is intro_done. Setting it completes "intro" although it was never a task in this
  // document.
  SetSimpleTokenBits({0});
  HandlersUtils::UpdateNarrativeStages(document);
  EXPECT_EQ(StageTasks(), (std::vector<std::string>{"chef"}));
  const pdata::TaskProgressEntry& chef =
      Tasks(document.narrativetasksprogress(), "Side", "Regular").runningtasks(0);
  EXPECT_FALSE(chef.isaccepted());
  EXPECT_FALSE(HandlersUtils::IsAnyActiveNarrativeTasks("intro", document));
}

TEST_F(NarrativeStagesTest, AStageInAGroupTheConfigLacksIsAnError) {
  Stage("chef").set_taskgrouptypeid("Ghost");
  configs.OrderedNarrative({"intro", "chef"});
  configs.Install();
  // Makes "chef" the due stage. Without this bit "intro" would come first, and its group exists.
  SetSimpleTokenBits({0});
  EXPECT_THROW(HandlersUtils::UpdateNarrativeStages(document), CoreGame::NullReferenceException);
}

}  // namespace
