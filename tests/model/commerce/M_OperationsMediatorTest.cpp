/*
 * Exercises operations that the mediator hands out by string id and that run at most one request
 * at a time. A test asks the mediator for an operation and gives it a function that queues a
 * request; CreateRequest calls that function, and the test then pops the queued request and plays
 * the back end with Complete for the local result and CompleteByServer for the later answer. Which
 * of the two frees the operation depends on its kind, plain or server-waiting. Each id is used in
 * one test only, so no test relies on what another left in the mediator.
 */
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "tavrel/tavrel.pb.h"

#include "model/commerce/M_OperationsMediator.h"
#include "requests/Requester.h"
#include "tests/core/support/CoreTestRuntime.h"

namespace {

using CoreGame::Requests::IRequest;
using CoreGame::Requests::Request;
using CoreGame::Requests::Requester;
using GameModels::M_AbstractOperationData;
using GameModels::M_OperationsMediator;

class OperationsTest : public ::testing::Test {
 protected:
  // Members are built before this body runs, so the runtime in rt is already up when the Requester
  // instance is created.
  OperationsTest() { Requester::CreateInstance(); }

  // The pointer is captured as it is, so the counter must outlive every call of the returned
  // function; null means the caller does not count.
  static M_AbstractOperationData::CreateRequestFunc Queueing(int* calls = nullptr) {
    return [calls]() -> M_AbstractOperationData::RequestPtr {
      if (calls != nullptr)
        ++*calls;
      tavrel::MakeInGamePurchaseRequest request;
      request.set_lottypeid("gems_pack");
      return Requester::Instance()->Add(std::move(request));
    };
  }
  // Gives null on an empty queue, which the tests use to prove that a click sent nothing.
  static std::shared_ptr<Request> Pop() { return Requester::Instance()->PopNextRequest(); }

  CoreGameTest::CoreTestRuntime rt;
  CoreGame::WeakCallbacksStorage listener;
};

// Asking again for a known id gives back the same object but swaps its function, so a holder of
// the old reference runs the new one. Here the reference a runs the function that counts in
// second.
TEST_F(OperationsTest, OneObjectPerIdWhoseFunctionTheLastCallSets) {
  auto& mediator = M_OperationsMediator::Instance();
  int first = 0;
  int second = 0;
  M_AbstractOperationData& a = mediator.GetOperationData("BuyLot:gems_pack", Queueing(&first));
  M_AbstractOperationData& b = mediator.GetOperationData("BuyLot:gems_pack", Queueing(&second));
  EXPECT_EQ(&a, &b);
  a.CreateRequest();
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);

  // No function any more: the wrapper logs and nothing is built.
  Pop()->Complete(200, nullptr);
  mediator.GetOperationData("BuyLot:gems_pack");
  // The earlier request was completed first, so this null comes from the missing function and not
  // from a request that is still running.
  EXPECT_EQ(a.CreateRequest(), nullptr);
  EXPECT_TRUE(Requester::Instance()->IsEmpty());
}

// For the plain kind, Complete ends the busy state and CompleteByServer only reports. While busy,
// CreateRequest returns the running request instead of calling the function again.
TEST_F(OperationsTest, OneActiveRequestUntilTheLocalPredictionEnds) {
  auto& operation = M_OperationsMediator::Instance().GetOperationData("BuyLot:x", Queueing());
  std::vector<IRequest*> created;
  std::vector<IRequest*> completed;
  std::vector<IRequest*> byServer;
  auto first = operation.CreateRequest();
  // A late listener hears of the running request at once.
  operation.RequestCreatedEvent().AddListener(listener,
                                              [&](IRequest& r) { created.push_back(&r); });
  operation.RequestCompletedEvent().AddListener(listener,
                                                [&](IRequest& r) { completed.push_back(&r); });
  operation.RequestCompletedByServerEvent().AddListener(
      listener, [&](IRequest& r) { byServer.push_back(&r); });
  EXPECT_EQ(created, std::vector<IRequest*>{first.get()});
  EXPECT_EQ(operation.CreateRequest(), first);

  auto queued = Pop();
  EXPECT_EQ(Pop(), nullptr);  // the second click queued nothing
  queued->Complete(200, nullptr);
  EXPECT_EQ(completed, std::vector<IRequest*>{first.get()});
  EXPECT_FALSE(operation.IsBusy());

  // Free before the back end answers: a second request may start.
  auto next = operation.CreateRequest();
  EXPECT_NE(next, first);
  // The late answer belongs to the first request: it is reported with that request and must not
  // clear the second one, which is active by now.
  queued->CompleteByServer(200);
  EXPECT_EQ(byServer, std::vector<IRequest*>{first.get()});
  EXPECT_EQ(operation.ActiveRequest(), next);
}

// The completed event fires for a refusal as well, here with status 400, so a listener cannot take
// it as a sign of success.
TEST_F(OperationsTest, ARefusedRequestFreesThePlainOperation) {
  auto& operation = M_OperationsMediator::Instance().GetOperationData("BuyLot:y", Queueing());
  IRequest* reported = nullptr;
  operation.RequestCompletedEvent().AddListener(listener, [&](IRequest& r) { reported = &r; });
  auto request = operation.CreateRequest();
  Pop()->Complete(400, nullptr);
  EXPECT_EQ(reported, request.get());
  EXPECT_FALSE(operation.IsBusy());
}

TEST_F(OperationsTest, AWaitServerOperationIsBusyUntilTheAnswerOrALocalRefusal) {
  auto& mediator = M_OperationsMediator::Instance();
  auto reset = []() -> M_AbstractOperationData::RequestPtr {
    return Requester::Instance()->Add(tavrel::ResetTaskGenerationRequest());
  };
  const std::type_index type = typeid(tavrel::ResetTaskGenerationRequest);
  // Without this the rest would run on a plain operation, where the local 200 already frees it.
  ASSERT_TRUE(mediator.IsServerWaitOperation(type));
  EXPECT_FALSE(mediator.IsServerWaitOperation(std::nullopt));
  auto& operation = mediator.GetOperationData("Reset", reset, type);

  auto first = operation.CreateRequest();
  auto queued = Pop();
  queued->Complete(200, nullptr);
  EXPECT_EQ(operation.ActiveRequest(), first);  // still waiting for the back end
  // Only now does the 200 end the operation; the local Complete before it left the first request
  // active.
  queued->CompleteByServer(200);
  EXPECT_FALSE(operation.IsBusy());

  // Refused by a local rule: never sent, so no answer would ever free it.
  operation.CreateRequest();
  Pop()->Complete(400, nullptr);
  EXPECT_FALSE(operation.IsBusy());
  EXPECT_NE(operation.CreateRequest(), nullptr);
}

// The first call for an id fixes its kind. The second call passes a server-waiting type, yet a
// local 200 still frees the operation, which a server-waiting one would not allow.
TEST_F(OperationsTest, TheKindOfAnOperationNeverChanges) {
  auto& mediator = M_OperationsMediator::Instance();
  auto& operation = mediator.GetOperationData("ResetTaskGeneration", Queueing());
  mediator.GetOperationData("ResetTaskGeneration", Queueing(),
                            std::type_index(typeid(tavrel::ResetTaskGenerationRequest)));
  operation.CreateRequest();
  Pop()->Complete(200, nullptr);
  EXPECT_FALSE(operation.IsBusy());  // still the plain kind
}

// A null from the function means that it declined: no created event fires and the operation stays
// free. An exception is caught inside CreateRequest and ends the same way, so callers need only
// check for null.
TEST_F(OperationsTest, ADecliningOrThrowingFunctionLeavesTheOperationFree) {
  auto& mediator = M_OperationsMediator::Instance();
  int created = 0;
  auto& declining = mediator.GetOperationData(
      "Declines", []() -> M_AbstractOperationData::RequestPtr { return nullptr; });
  declining.RequestCreatedEvent().AddListener(listener, [&](IRequest&) { ++created; });
  EXPECT_EQ(declining.CreateRequest(), nullptr);
  auto& throwing = mediator.GetOperationData(
      "Throws", []() -> M_AbstractOperationData::RequestPtr { throw std::runtime_error("no"); });
  EXPECT_EQ(throwing.CreateRequest(), nullptr);
  EXPECT_FALSE(throwing.IsBusy());
  EXPECT_EQ(created, 0);
}

// Every style lot takes the one shared operation and runs its own request
// through it: while one style change runs, a tap on another lot gets the
// running request and builds nothing; once it completes the next one runs.
TEST_F(OperationsTest, StyleLotsShareOneChangeObjStyleOperation) {
  auto& mediator = M_OperationsMediator::Instance();
  M_AbstractOperationData& operation = mediator.ChangeObjStyleOperation();
  EXPECT_EQ(operation.Uid(), "ChangeObjStyleOperation");
  // The accessor and a lookup by id reach the same object, so both paths share one busy state.
  EXPECT_EQ(&mediator.GetOperationData("ChangeObjStyleOperation"), &operation);
  EXPECT_EQ(operation.CreateRequest(), nullptr) << "it builds nothing by itself";

  int built = 0;
  // Each lot brings its own delegate for a single run. The counter is captured by reference and
  // shows whether a delegate was really called.
  auto styleLot = [&](const char* newType) {
    return M_AbstractOperationData::CreateRequestDelegate(
        M_AbstractOperationData::CreateRequestFunc(
            [&built, newType]() -> M_AbstractOperationData::RequestPtr {
              ++built;
              tavrel::ChangeStyleEnvObjsRequest request;
              request.add_envobjinvids(7);
              request.set_newenvobjtypeid(newType);
              return Requester::Instance()->Add(std::move(request));
            }));
  };
  auto first = mediator.ChangeObjStyleOperation().RunCustomRequest(styleLot("table_red"));
  ASSERT_NE(first, nullptr);
  // The caller gets the running table_red request although it asked for table_blue, so a non-null
  // result does not prove that its own change was started.
  EXPECT_EQ(mediator.ChangeObjStyleOperation().RunCustomRequest(styleLot("table_blue")), first);
  EXPECT_EQ(built, 1);
  auto sent = Pop();
  EXPECT_EQ(Pop(), nullptr) << "the second tap sent nothing";

  sent->Complete(200, nullptr);
  EXPECT_FALSE(operation.IsBusy());
  auto next = mediator.ChangeObjStyleOperation().RunCustomRequest(styleLot("table_blue"));
  EXPECT_NE(next, nullptr);
  EXPECT_NE(next, first);
  EXPECT_EQ(built, 2);
}

}  // namespace
