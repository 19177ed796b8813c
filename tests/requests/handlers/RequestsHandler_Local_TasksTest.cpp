#include <string>

#include <gtest/gtest.h>

#include "pdata/pdata_shared.pb.h"
#include "tavrel/tavrel.pb.h"

#include "requests/handlers/RequestsHandler_Local.h"
#include "tests/rules/support/TaskRulesFixture.h"

namespace {

using CoreGame::Requests::ResponsePtr;
using CoreGameImpl::Requests::Handlers::RequestsHandler_Local;
using RulesTest::kNowMs;

class TaskHandlers : public RulesTest::TaskRulesFixture {
 protected:
  TaskHandlers() {
    configs.Token("gold");
    configs.Recipe(1, "soup", {});
    Group("Visitors").set_isremovetasksallowed(true);
    configs.Install();
    RulesTest::SetToken(document, "gold", 100);
    document.mutable_hand();

    pdata::TaskProgressEntry& task =
        AddTask(pdata::TaskContainerType_Visitors, "Visitors", "Regular", 4);
    task.set_isaccepted(false);
    *task.mutable_acceptedprice() = RulesTest::PriceOf({{"gold", 10}});
    *task.mutable_reward() = RulesTest::TokensReward({{"gold", 40}});
    auto* order = AddSubTask(task, pdata::SubTaskTypeOrder, "", 0).mutable_order();
    for (int i = 0; i < 2; ++i) {
      auto* portion = order->add_ordertasks();
      portion->set_resulttokentypeid("soup");
      portion->set_requiredcount(1);
    }
  }

  int32_t Run(const google::protobuf::Message& request) {
    handler.Prepare(document, shared, kNowMs, true, 3);
    int32_t code = -1;
    handler.HandleRequest(request, [&](int32_t c, ResponsePtr response) {
      code = c;
      EXPECT_EQ(response, nullptr);
    });
    return code;
  }

  static tavrel::BaseTaskRequest Base(uint32_t portion = 0) {
    tavrel::BaseTaskRequest base;
    base.set_taskcontainerid(pdata::TaskContainerType_Visitors);
    base.set_grouptypeid("Visitors");
    base.set_groupentrytypeid("Regular");
    base.set_taskinvid(4);
    base.set_ordersubtaskid(portion);
    return base;
  }

  template <class Request>
  static Request With(const tavrel::BaseTaskRequest& base) {
    Request request;
    *request.mutable_base() = base;
    return request;
  }

  const pdata::TaskProgressEntry& Task() const {
    return document.visitortasksprogress()
        .groupsdata(0)
        .groupentries(0)
        .tasksprogress()
        .runningtasks(0);
  }

  RequestsHandler_Local handler;
  pdata::PDataShared shared;
};

TEST_F(TaskHandlers, AnOrderIsAcceptedServedDishByDishAndCompleted) {
  EXPECT_EQ(Run(With<tavrel::CompleteTaskRequest>(Base())), 400);  // not accepted yet
  EXPECT_EQ(Run(With<tavrel::AcceptTaskRequest>(Base())), 200);
  EXPECT_EQ(RulesTest::TokenCount(document, "gold"), 90u);

  // One dish served: the order stays open and the answer is still 200.
  tavrel::CompleteSubTaskRequest serve = With<tavrel::CompleteSubTaskRequest>(Base(0));
  serve.set_force(true);
  EXPECT_EQ(Run(serve), 200);
  EXPECT_FALSE(Task().subtasks(0).iscompleted());
  EXPECT_EQ(Run(With<tavrel::CompleteTaskRequest>(Base())), 400);

  *serve.mutable_base() = Base(1);
  EXPECT_EQ(Run(serve), 200);
  EXPECT_TRUE(Task().subtasks(0).iscompleted());
  EXPECT_EQ(Run(With<tavrel::CompleteTaskRequest>(Base())), 200);
  EXPECT_EQ(RulesTest::TokenCount(document, "gold"), 130u);
}

TEST_F(TaskHandlers, AcceptingAnAddressWithoutATaskAnswers400WithoutTheRule) {
  // The rule would look the group up and fail on it.
  tavrel::BaseTaskRequest ghost = Base();
  ghost.set_grouptypeid("Ghost");
  EXPECT_EQ(Run(With<tavrel::AcceptTaskRequest>(ghost)), 400);
  ghost = Base();
  ghost.set_taskinvid(5);
  EXPECT_EQ(Run(With<tavrel::AcceptTaskRequest>(ghost)), 400);
  EXPECT_FALSE(Task().isaccepted());
}

TEST_F(TaskHandlers, SkipsAndRemovalsAnswerByTheirRules) {
  EXPECT_EQ(Run(With<tavrel::SkipTaskRequest>(Base())), 400);    // no skip price
  EXPECT_EQ(Run(With<tavrel::RemoveTaskRequest>(Base())), 400);  // no remove price
  tavrel::SkipSubTaskRequest skip = With<tavrel::SkipSubTaskRequest>(Base());
  EXPECT_EQ(Run(skip), 400);  // not accepted
  EXPECT_TRUE(handler.IsRegistered<tavrel::SkipSubTaskRequest>());
  EXPECT_TRUE(handler.IsRegistered<tavrel::CompleteSubTaskRequest>());
}

}  // namespace
