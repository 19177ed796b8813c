/*
 * Sends task requests to the local handler over one visitors' order and reads progress and gold
 * back from the player document. The order costs 10 gold to accept and pays 40, so its course
 * shows in the gold count: 100, then 90, then 130. Base builds the order's address, With wraps
 * that address in a request type, and Run prepares the handler and returns the answer code. The
 * last test sends a request through the requester, the prediction and the dispatcher instead, to
 * show what becomes of an error that otherwise leaves the handler as an exception.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "pdata/pdata_shared.pb.h"
#include "tavrel/tavrel.pb.h"

#include "core/Exceptions.h"
#include "core/events/WeakCallbacksStorage.h"
#include "engine/platform/Clock.h"
#include "requests/Requester.h"
#include "requests/dispatchers/ServerRequestDispatcher.h"
#include "requests/handlers/RequestsHandler_Local.h"
#include "requests/prediction/LocalPredictionDispatch.h"
#include "rules/profile/SharedProfile.h"
#include "tests/requests/support/RoadTestSupport.h"
#include "tests/requests/support/ScriptedNetTransport.h"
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
    // Removal is allowed for the group, so the 400 in the removal test comes from the missing
    // price and not from this flag.
    Group("Visitors").set_isremovetasksallowed(true);
    configs.Install();
    RulesTest::SetToken(document, "gold", 100);
    document.mutable_hand();

    // Container, group, entry and id are repeated in Base. Change them together, or the requests
    // address a task that doesn't exist and answer 400.
    pdata::TaskProgressEntry& task =
        AddTask(pdata::TaskContainerType_Visitors, "Visitors", "Regular", 4);
    task.set_isaccepted(false);
    *task.mutable_acceptedprice() = RulesTest::PriceOf({{"gold", 10}});
    *task.mutable_reward() = RulesTest::TokensReward({{"gold", 40}});
    // Two portions of the same dish, one unit each, so that serving one leaves the order open and
    // serving both closes it.
    auto* order = AddSubTask(task, pdata::SubTaskTypeOrder, "", 0).mutable_order();
    for (int i = 0; i < 2; ++i) {
      auto* portion = order->add_ordertasks();
      portion->set_resulttokentypeid("soup");
      portion->set_requiredcount(1);
    }
  }

  // The code stays -1 if no answer comes. Exceptions aren't caught here; the test of a missing
  // config group relies on getting them.
  int32_t Run(const google::protobuf::Message& request) {
    handler.Prepare(document, shared, kNowMs, true, 3);
    int32_t code = -1;
    handler.HandleRequest(request, [&](int32_t c, ResponsePtr response) {
      code = c;
      EXPECT_EQ(response, nullptr);
    });
    return code;
  }

  // The portion is the index of a dish within the order, 0 or 1 here. Requests that concern the
  // whole task leave it at 0.
  static tavrel::BaseTaskRequest Base(uint32_t portion = 0) {
    tavrel::BaseTaskRequest base;
    base.set_taskcontainerid(pdata::TaskContainerType_Visitors);
    base.set_grouptypeid("Visitors");
    base.set_groupentrytypeid("Regular");
    base.set_taskinvid(4);
    base.set_ordersubtaskid(portion);
    return base;
  }

  // Works for any request type whose base field is a BaseTaskRequest. Other fields keep their
  // defaults until the test sets them.
  template <class Request>
  static Request With(const tavrel::BaseTaskRequest& base) {
    Request request;
    *request.mutable_base() = base;
    return request;
  }

  // Finds the task by position, not by id, so it means the fixture's order only while that comes
  // first at each level. It reads the document anew on each call and so sees the latest request's
  // effect.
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

  // One dish served: the order stays open and the answer is still 200. A
  // forced serve is a tester's: refused for any other profile.
  tavrel::CompleteSubTaskRequest serve = With<tavrel::CompleteSubTaskRequest>(Base(0));
  serve.set_force(true);
  EXPECT_EQ(Run(serve), 400);
  EXPECT_EQ(Task().subtasks(0).order().ordertasks(0).progressvalue(), 0u);
  // Run passes the shared document to Prepare every time, so the tester mark takes effect on the
  // very next request. The same forced serve then changes from 400 to 200.
  PDataRules::SetProfileAttrs(shared, {pdata::ProfileAttr_Tester}, false);
  EXPECT_EQ(Run(serve), 200);
  EXPECT_FALSE(Task().subtasks(0).iscompleted());
  // With one of two dishes served the order isn't complete, so the task can't be completed either.
  EXPECT_EQ(Run(With<tavrel::CompleteTaskRequest>(Base())), 400);

  *serve.mutable_base() = Base(1);
  // The address now names portion 1. Serving it fills the last open dish, and that completes the
  // sub-task.
  EXPECT_EQ(Run(serve), 200);
  EXPECT_TRUE(Task().subtasks(0).iscompleted());
  EXPECT_EQ(Run(With<tavrel::CompleteTaskRequest>(Base())), 200);
  // The reward is paid on completion: 90 + 40 = 130.
  EXPECT_EQ(RulesTest::TokenCount(document, "gold"), 130u);
}

TEST_F(TaskHandlers, AcceptingAnAddressWithoutATaskAnswers400WithoutTheRule) {
  // The rule would look the group up and fail on it.
  tavrel::BaseTaskRequest ghost = Base();
  ghost.set_grouptypeid("Ghost");
  EXPECT_EQ(Run(With<tavrel::AcceptTaskRequest>(ghost)), 400);
  // Starts again from the valid address so that only the task id is wrong this time.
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

TEST_F(TaskHandlers, AGroupTheConfigLacksRaisesTheLookupErrorOutOfTheHandler) {
  // The document gets a Mail task but the config has no Mail group. The address check therefore
  // passes, unlike for Ghost above, and the config lookup is what fails.
  AddTask(pdata::TaskContainerType_Visitors, "Mail", "Regular", 1).set_isaccepted(false);
  tavrel::BaseTaskRequest mail = Base();
  mail.set_grouptypeid("Mail");
  mail.set_taskinvid(1);
  // The exception is caught by hand because its text matters too: it has to name the missing
  // group.
  try {
    Run(With<tavrel::AcceptTaskRequest>(mail));
    FAIL() << "the missing group was not looked up";
  } catch (const CoreGame::NullReferenceException& error) {
    EXPECT_STREQ(error.what(), "Element with Mail not found.");
  }
}

// The whole road: the prediction turns the lookup error into 400 and keeps
// the valid documents.
TEST_F(TaskHandlers, AGroupTheConfigLacksFailsTheRequestWith400OnTheRoad) {
  AddTask(pdata::TaskContainerType_Visitors, "Mail", "Regular", 1).set_isaccepted(false);
  // The clock is declared before its scope, so it is still alive when the scope ends.
  Engine::ManualClock clock{kNowMs};
  Engine::Time::Scoped clockScope(clock);
  CoreGame::ScopedLogCapture requesterLog("Requester");
  CoreGame::Requests::Requester requester;
  RequestsTest::ScriptedNetTransport transport;
  Client::Requests::Dispatchers::ServerRequestDispatcher dispatcher{transport};
  RequestsTest::RecordingHost host;
  // Everything the road is built over is declared above it and is therefore destroyed after it.
  CoreGame::App::Prediction::LocalPredictionDispatch road(requester, handler, dispatcher, host,
                                                          {false});
  const pdata::PDataShared profile = PDataRules::FreshSharedDocument();
  transport.MountPrediction(road);
  // The road and the transport are given the same pair of documents, so both start from one state.
  road.SetValidDocuments(document, profile);
  transport.SetDocuments(document, profile);

  tavrel::AcceptTaskRequest accept;
  *accept.mutable_base() = Base();
  accept.mutable_base()->set_grouptypeid("Mail");
  accept.mutable_base()->set_taskinvid(1);
  // The cast gives access to the uid and result code. It yields null if the requester returns
  // another kind of request, and the next use would then fail.
  auto request = std::dynamic_pointer_cast<CoreGame::Requests::Request>(requester.Add(accept));
  int32_t code = -1;
  // Declared after the code variable that the listener writes to, so the listener storage goes
  // first.
  CoreGame::WeakCallbacksStorage listeners;
  request->CompleteEvent().AddListener(listeners, [&](CoreGame::Requests::IRequest& r) {
    code = static_cast<CoreGame::Requests::Request&>(r).ResCode();
  });
  // Completion is checked only after the clock has moved and the transport, road and dispatcher
  // have each had a turn, in that order.
  clock.AdvanceMs(16);
  transport.Update();
  road.Dispatch();
  dispatcher.Update();
  EXPECT_EQ(code, 400);
  // A prediction that failed is not applied to the host.
  EXPECT_EQ(host.applied, 0);
  // The whole captured list is compared, so a second message would fail too. The uid is taken from
  // the request because it is assigned at run time.
  EXPECT_EQ(
      requesterLog.Messages(),
      (std::vector<std::string>{"{msg=The local handler of request AcceptTaskRequest with Uid " +
                                std::to_string(request->RequestUid()) +
                                " failed: Element with Mail not found.; completed with code "
                                "400.}"}));
}

}  // namespace
