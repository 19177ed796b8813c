// The task group observer over the visitors' group: what it reports at its
// entry, when a task comes (accepted or not) and goes, and once only with
// the single-fire switch.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/model/support/ModelConfigs.h"
#include "tests/view/cutscenes/support/CharacterStageFixture.h"

namespace CutsceneTest {
namespace {

// a: available, b: not accepted, c: accepted, d: gone, e: missing.
constexpr const char* kAllEvents = R"("onTaskAvailableEvent": "a",
    "onTaskAvailableNotAcceptedEvent": "b", "onTaskAvailableAcceptedEvent": "c",
    "onTaskGoneEvent": "d", "onTaskMissingEvent": "e")";

class CS_TasksGroupObserveTest : public CharacterStageFixture {
 protected:
  void Observe(const std::string& members) {
    Machine("o",
            R"({ "$type": "Cutscenes.CS_TasksGroupObserve, Fsm",
                 "tasksGroupTypeId": { "value": "Visitors" },
                 "resultAvailableTaskEntryTypeId": { "var": "R" }, )" +
                members + " }",
            R"("R": { "$type": "Fsm.String, Fsm" })");
  }
  void Visitor(uint32_t id, bool accepted) {
    pdata::TaskProgressEntry& task =
        ModelTest::AddTask(*doc.mutable_visitortasksprogress(), "Visitors", "Regular", id);
    task.set_isaccepted(accepted);
    task.add_subtasks()->mutable_order()->add_ordertasks()->set_resulttokentypeid("pizza");
    Update();
    Frame();
  }
  void NoVisitors() {
    doc.mutable_visitortasksprogress()->Clear();
    Update();
    Frame();
  }
  std::string Result() {
    return std::string(ActionStageFixture::Machine("o").Variables().FindString("R").Get());
  }
};

struct ComeCase {
  bool accepted;
  const char* second;
};

class CS_TasksGroupObserveComeTest : public CS_TasksGroupObserveTest,
                                     public ::testing::WithParamInterface<ComeCase> {};

TEST_P(CS_TasksGroupObserveComeTest, ANewTaskIsAvailableThenAcceptedOrNotAndGoneThenMissing) {
  const ComeCase c = GetParam();
  Observe(kAllEvents);
  Start({"o"});
  Go("o", nullptr);
  EXPECT_EQ(Notes("o"), (std::vector<std::string>{"E"})) << "missing at entry";
  Visitor(5, c.accepted);
  EXPECT_EQ(Notes("o"), (std::vector<std::string>{"E", "A", c.second}));
  EXPECT_EQ(Result(), "Regular");
  ActionStageFixture::Machine("o").Variables().FindString("R").Set(std::string("x"));
  NoVisitors();
  EXPECT_EQ(Notes("o"), (std::vector<std::string>{"E", "A", c.second, "D", "E"}));
  EXPECT_EQ(Result(), "Regular") << "the gone task's entry";
}

INSTANTIATE_TEST_SUITE_P(AcceptedOrNot,
                         CS_TasksGroupObserveComeTest,
                         ::testing::Values(ComeCase{false, "B"}, ComeCase{true, "C"}));

// A report that sent nothing keeps it observing; the first that sent an
// event is the last.
TEST_F(CS_TasksGroupObserveTest, SingleFireReportsOnlyTheFirstReportThatSentAnEvent) {
  Observe(R"("onTaskAvailableEvent": "a", "isSingleFire": { "value": true })");
  Start({"o"});
  Go("o", nullptr);
  EXPECT_EQ(Notes("o"), (std::vector<std::string>{"Done"})) << "nothing sent at entry";
  Visitor(5, false);
  EXPECT_EQ(Notes("o"), (std::vector<std::string>{"Done", "A"}));
  NoVisitors();
  Visitor(6, true);
  EXPECT_EQ(Notes("o"), (std::vector<std::string>{"Done", "A"}));
}

}  // namespace
}  // namespace CutsceneTest
