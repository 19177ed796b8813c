/*
 * Runs the local prediction road frame by frame against a scripted transport and a manual clock,
 * and checks what each request reports, which documents stay valid and what gets pushed. The
 * fixture wires the chain together: Add queues a request and hooks its two completion events to
 * one journal, Frame moves the clock and pumps transport, road and dispatcher, and a test then
 * compares the journal with the expected order. Answers are scripted with Expect before the frame
 * that pushes the request. Prediction and server agree when the scripted document equals what the
 * local handler made of the same start document.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "pdata/pdata_game_base.pb.h"
#include "pdata/pdata_shared.pb.h"
#include "tavrel/tavrel.pb.h"

#include "core/events/WeakCallbacksStorage.h"
#include "core/logging/CapturingAppender.h"
#include "core/timing/TimeData.h"
#include "engine/platform/Clock.h"
#include "requests/Requester.h"
#include "requests/dispatchers/ServerRequestDispatcher.h"
#include "requests/prediction/LocalPredictionDispatch.h"
#include "rules/profile/SharedProfile.h"
#include "tests/requests/support/RoadTestSupport.h"
#include "tests/requests/support/ScriptedNetTransport.h"

namespace {

using Client::Requests::Dispatchers::ServerRequestDispatcher;
using CoreGame::App::Prediction::eRequestDesyncReason;
using CoreGame::App::Prediction::LocalPredictionDispatch;
using CoreGame::Requests::IRequest;
using CoreGame::Requests::Request;
using CoreGame::Requests::Requester;
using CoreGame::Requests::ResponsePtr;
using RequestsTest::Answer;
using RequestsTest::RecordingHost;
using RequestsTest::RoadLocalHandler;
using RequestsTest::ScriptedNetTransport;
using RequestsTest::SetToken;
using RequestsTest::SmallGameBase;
using RequestsTest::TokenCount;

// A text shorter than the prefix compares as unequal; position 0 is valid even for an empty text,
// so compare cannot throw here.
bool StartsWith(const std::string& text, const std::string& prefix) {
  return text.compare(0, prefix.size(), prefix) == 0;
}

// Members are built in declaration order, and the constructor relies on it: the clock exists
// before its scope, and the requester, handler, dispatcher and host exist before the road that is
// given them. Keep that order when adding members.
class RoadTest : public ::testing::Test {
 protected:
  // The flag goes straight into the road's options. The default, false, is the case in which debug
  // requests are refused.
  explicit RoadTest(bool allowDebugRequests = false)
      : clockScope(clock),
        road(requester, local, dispatcher, host, {allowDebugRequests}),
        base(SmallGameBase()),
        shared(PDataRules::FreshSharedDocument()) {
    // The road is built on the dispatcher and the dispatcher on the transport, so the transport
    // can be told of the road only after all three exist.
    transport.MountPrediction(road);
    // Road and transport start from the same two documents, so a later difference comes from the
    // script and not from the setup.
    road.SetValidDocuments(base, shared);
    transport.SetDocuments(base, shared);
  }

  // Queues a request and attaches its listeners before the next Frame can complete it. An entry
  // reads kind, uid and code, so uid 7 completing with 200 gives "local 7:200".
  template <class TMessage>
  std::shared_ptr<Request> Add(TMessage message = {}) {
    auto request = std::dynamic_pointer_cast<Request>(requester.Add(std::move(message)));
    // The event hands out the interface; the static_cast is valid because the dynamic cast above
    // has already yielded a Request for this object.
    request->CompleteEvent().AddListener(listeners, [this](IRequest& r) {
      auto& req = static_cast<Request&>(r);
      journal.push_back("local " + std::to_string(req.RequestUid()) + ":" +
                        std::to_string(req.ResCode()));
    });
    // Goes into the same journal under another prefix, so that the order of local and server
    // completions across requests can be compared at once.
    request->CompletedByServerEvent().AddListener(listeners, [this](IRequest& r) {
      auto& req = static_cast<Request&>(r);
      journal.push_back("server " + std::to_string(req.RequestUid()) + ":" +
                        std::to_string(req.ResCode()));
    });
    return request;
  }

  // One frame of the lobby: transport, dispatch, dispatcher.
  void Frame(int64_t ms = 16) {
    // The clock moves first, so an answer scripted After(100) is due within Frame(100) itself. The
    // transport comes before the road so that a queue freed by an answer is worked in the same
    // frame, and the dispatcher comes last so that a fresh prediction is pushed without waiting a
    // frame.
    clock.AdvanceMs(ms);
    transport.Update();
    road.Dispatch();
    dispatcher.Update();
  }

  // Copies the start document and changes the coins alone, so that everything else still equals
  // the prediction. StartCooking takes one coin from 100, hence WithCoins(99) agrees with the
  // first prediction.
  pdata::PDataGameBase WithCoins(uint32_t coins) const {
    pdata::PDataGameBase d = base;
    SetToken(d, "coins", coins);
    return d;
  }

  // Needs a road with valid documents: LastValidPDataBase is null while the road is stopped after
  // a desync.
  uint32_t ValidCoins() const { return TokenCount(*road.LastValidPDataBase(), "coins"); }

  // Must build the same text as the listeners in Add, as must Server below; the journal
  // comparisons are plain string comparisons.
  static std::string Local(const std::shared_ptr<Request>& r, int code) {
    return "local " + std::to_string(r->RequestUid()) + ":" + std::to_string(code);
  }
  static std::string Server(const std::shared_ptr<Request>& r, int code) {
    return "server " + std::to_string(r->RequestUid()) + ":" + std::to_string(code);
  }

  // A fixed start makes the stamps repeatable; time moves just by the AdvanceMs calls in Frame and
  // in the tests.
  Engine::ManualClock clock{1'700'000'000'000};
  Engine::Time::Scoped clockScope;
  Requester requester;
  RoadLocalHandler local;
  ScriptedNetTransport transport;
  ServerRequestDispatcher dispatcher{transport};
  RecordingHost host;
  LocalPredictionDispatch road;
  pdata::PDataGameBase base;
  pdata::PDataShared shared;
  CoreGame::WeakCallbacksStorage listeners;
  // Filled by the listeners of Add and, where a test points host.journal here, by the host's model
  // passes as well.
  std::vector<std::string> journal;
};

// Predictions run together while pushes wait for one another, so three local completions precede
// the first server one.
TEST_F(RoadTest, RequestsArePredictedInOneFrameAndSentOneAtATime) {
  // The scripted documents follow the prediction coin by coin, 100 - 1 = 99, then 98, then 97. Any
  // other number would be a mismatch and stop the road.
  transport.Expect<tavrel::StartCookingRequest>(
      Answer::Ok().After(100).WithServerDocument(WithCoins(99)));
  transport.Expect<tavrel::StartCookingRequest>(
      Answer::Ok().After(100).WithServerDocument(WithCoins(98)));
  transport.Expect<tavrel::StartCookingRequest>(
      Answer::Ok().After(100).WithServerDocument(WithCoins(97)));
  auto r1 = Add<tavrel::StartCookingRequest>();
  // The gap gives the second request a later creation time, which lets the checks below tell
  // creation time from the time of the dispatching frame.
  clock.AdvanceMs(3);
  auto r2 = Add<tavrel::StartCookingRequest>();
  auto r3 = Add<tavrel::StartCookingRequest>();
  std::vector<std::string> processed;
  // Keeps the coins of the document the event carries, to show that each answer is reported with
  // its own document and in order.
  road.ServerProcessedRequestEvent().AddListener(
      listeners, [&](IRequest&, const pdata::PDataGameBase& d) {
        processed.push_back(std::to_string(TokenCount(d, "coins")));
      });

  Frame();
  EXPECT_EQ(journal, (std::vector<std::string>{Local(r1, 200), Local(r2, 200), Local(r3, 200)}));
  EXPECT_EQ(ValidCoins(), 97u);
  EXPECT_EQ(host.applied, 3);
  // Already three although no answer is due yet, so this count follows the predictions and not the
  // answers.
  EXPECT_EQ(transport.ProcessedCount(), 3);
  EXPECT_EQ(road.PendingPredictionCount(), 3u);
  // An assertion that stops the test, because Pushes()[0] is read below; the same holds for the
  // run count and its indexes.
  ASSERT_EQ(transport.Pushes().size(), 1u);
  // The rules ran at each request's creation time, with analytics on, and
  // the server role is told that very time and uid.
  ASSERT_EQ(local.runs.size(), 3u);
  EXPECT_EQ(local.runs[0].ruleTimeMs, r1->RequestCreatedTimeMs());
  EXPECT_EQ(local.runs[1].ruleTimeMs, r1->RequestCreatedTimeMs() + 3);
  EXPECT_TRUE(local.runs[0].analytics);
  EXPECT_EQ(transport.Pushes()[0].predictedTimeMs, r1->RequestCreatedTimeMs());
  EXPECT_EQ(transport.Pushes()[0].predictedUid, r1->RequestUid());

  // Each frame of 100 ms brings one answer and pushes the next request, whose own 100 ms start
  // then. Three requests therefore need three such frames.
  for (int i = 0; i < 3; ++i)
    Frame(100);
  EXPECT_EQ(transport.Pushes().size(), 3u);
  EXPECT_EQ(transport.Pushes()[2].predictedUid, r3->RequestUid());
  EXPECT_EQ(journal, (std::vector<std::string>{Local(r1, 200), Local(r2, 200), Local(r3, 200),
                                               Server(r1, 200), Server(r2, 200), Server(r3, 200)}));
  EXPECT_EQ(processed, (std::vector<std::string>{"99", "98", "97"}));
  EXPECT_TRUE(host.desyncs.empty());
  EXPECT_EQ(road.PendingPredictionCount(), 0u);
  EXPECT_EQ(road.GetPredictedRequestTimeMs(r1->RequestData()), 0) << "confirmed, no longer pending";
}

// The four requests end in four ways: success, refusal, exception and silence. Each of the last
// three ends its frame, which is why three frames are needed to empty the queue.
TEST_F(RoadTest, RefusalEndsTheFrameAndLeavesTheValidDocuments) {
  // The success stays unanswered, so no server document can touch the coins that the checks below
  // read.
  transport.Expect<tavrel::StartCookingRequest>(Answer::Never());
  transport.DontCheckScriptUsed();
  auto ok = Add<tavrel::StartCookingRequest>();
  auto refused = Add<tavrel::AcceptTaskRequest>();    // zeroes coins, then refuses
  auto behind = Add<tavrel::SkipCookingRequest>();    // zeroes coins, then throws
  auto last = Add<tavrel::OpenCookingSlotRequest>();  // never answers

  CoreGame::ScopedLogCapture logs;
  Frame();
  EXPECT_EQ(journal, (std::vector<std::string>{Local(ok, 200), Local(refused, 400)}));
  EXPECT_FALSE(behind->IsComplete()) << "waits for the next frame";
  // 99 is the one coin the first request took. A leaked change would read 0, since the refusing
  // handler clears the coins before it refuses.
  EXPECT_EQ(ValidCoins(), 99u) << "the refused request's changes are dropped";

  Frame();
  EXPECT_EQ(journal.back(), Local(behind, 400));
  EXPECT_EQ(ValidCoins(), 99u);
  // Two requests have failed by now but one error is expected: a refusal by code logs nothing
  // here, while a throwing handler does.
  const auto errors = logs.EventsOf("Requester");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].Msg(), "The local handler of request SkipCookingRequest with Uid " +
                                 std::to_string(behind->RequestUid()) +
                                 " failed: rule failed; completed with code 400.")
      << "the error names what failed";
  EXPECT_EQ(errors[0].level, CoreGame::Level::ERROR);

  Frame();
  EXPECT_EQ(journal.back(), Local(last, 0)) << "a handler that never answers leaves code 0";
  EXPECT_EQ(transport.PushedTypes(), (std::vector<std::string>{"StartCookingRequest"}))
      << "only the predicted success is sent";
}

// An external purchase has no local handler: it goes to the back end
// unpredicted and holds the queue until its answer.
TEST_F(RoadTest, ServerOnlyRequestBlocksTheQueueUntilItsAnswer) {
  // This document is adopted and not compared. The local side never predicted the 50 gems, and
  // still no desync follows.
  pdata::PDataGameBase afterPurchase = base;
  SetToken(afterPurchase, "gems", 50);
  transport.Expect<tavrel::MakeExternalPurchaseRequest>(
      Answer::Ok().After(1000).WithServerDocument(afterPurchase));
  transport.Expect<tavrel::UpdateTasksRequest>(Answer::Never());
  auto purchase = Add<tavrel::MakeExternalPurchaseRequest>();
  Frame();
  EXPECT_TRUE(purchase->IsOnlyServerExecution());
  EXPECT_EQ(road.ActiveRequest(), purchase.get());
  EXPECT_TRUE(journal.empty()) << "not predicted";
  EXPECT_EQ(road.PendingPredictionCount(), 1u);

  // Behind a blocking request most work cannot wait: AcceptTask ends with 400, and so does the
  // older of the two UpdateTasks. The newest UpdateTasks is kept.
  auto accept = Add<tavrel::AcceptTaskRequest>();
  auto update1 = Add<tavrel::UpdateTasksRequest>();
  auto update2 = Add<tavrel::UpdateTasksRequest>();
  Frame();
  EXPECT_EQ(journal, (std::vector<std::string>{Local(accept, 400), Local(update1, 400)}));
  // Read after the frame, yet equal to the stamp given inside it, because the clock stands still
  // between calls of Frame.
  const int64_t firstStamp = CoreGame::TimeData::ServerUnixTimeNowMs();
  EXPECT_EQ(update2->RequestCreatedTimeMs(), firstStamp);
  // 16 + 500 = 516 ms have passed since the push, short of the scripted 1000, so the queue is
  // still blocked. The next 500 make 1016 and bring the answer.
  Frame(500);
  const int64_t lastStamp = CoreGame::TimeData::ServerUnixTimeNowMs();
  EXPECT_EQ(update2->RequestCreatedTimeMs(), lastStamp) << "re-stamped every blocked frame";
  EXPECT_TRUE(local.runs.empty());

  Frame(500);  // the answer comes; the kept update runs in the same frame
  EXPECT_EQ(road.ActiveRequest(), nullptr);
  EXPECT_EQ(TokenCount(*road.LastValidPDataBase(), "gems"), 50u) << "the back end's documents";
  ASSERT_EQ(local.runs.size(), 1u);
  EXPECT_EQ(local.runs[0].type, "UpdateTasksRequest");
  // The rules run at the stamp of the last blocked frame, 500 ms behind the clock by now; the
  // frame that frees the queue does not stamp the request again.
  EXPECT_EQ(local.runs[0].ruleTimeMs, lastStamp);
  // With no prediction to complete it earlier, the purchase raises both of its events when the
  // answer comes, local first, and the kept update follows.
  EXPECT_EQ(journal,
            (std::vector<std::string>{Local(accept, 400), Local(update1, 400), Local(purchase, 200),
                                      Server(purchase, 200), Local(update2, 200)}));
  EXPECT_TRUE(host.desyncs.empty());
  EXPECT_EQ(road.GetPredictedRequestUid(purchase->RequestData()), 0u) << "no longer pending";
}

// A refusal (the store or the back end says no) ends the request as a
// failure does: nothing applied, nothing left pending, the road goes on.
TEST_F(RoadTest, ServerOnlyRefusalCompletesWithTheCodeAndLeavesNothingPending) {
  for (const int code : {402, 400}) {
    SCOPED_TRACE(code);
    // Both codes use the same fixture, so entries left from 402 would spoil the comparison for
    // 400.
    journal.clear();
    transport.Expect<tavrel::MakeExternalPurchaseRequest>(Answer::Code(code).After(10));
    auto purchase = Add<tavrel::MakeExternalPurchaseRequest>();
    // The first frame pushes the purchase, and the 10 ms of the second make its answer due.
    Frame();
    Frame(10);
    EXPECT_EQ(journal, (std::vector<std::string>{Local(purchase, code), Server(purchase, code)}));
    EXPECT_TRUE(host.desyncs.empty());
    EXPECT_EQ(ValidCoins(), 100u);
    EXPECT_EQ(road.ActiveRequest(), nullptr);
    EXPECT_EQ(road.PendingPredictionCount(), 0u);
    EXPECT_EQ(road.GetPredictedRequestTimeMs(purchase->RequestData()), 0);
  }
}

// Online every type counts as supported; a type the back-end table lacks
// throws at the push and must not hold the queue.
TEST_F(RoadTest, ServerOnlyRequestWhosePushThrowsUnblocksTheQueue) {
  transport.Expect<tavrel::RemoveTaskRequest>(
      Answer::Throw("Not found request handler of type RemoveTaskRequest."));
  transport.Expect<tavrel::StartCookingRequest>(Answer::Never());
  auto unknown = Add<tavrel::RemoveTaskRequest>();
  Frame();
  // The exception becomes code 400 within the frame of the push, and both events are raised as
  // they are for an answered request.
  EXPECT_EQ(journal, (std::vector<std::string>{Local(unknown, 400), Server(unknown, 400)}));
  EXPECT_EQ(road.PendingPredictionCount(), 0u);
  // Shows that the queue is free again: this request is predicted in the very next frame.
  auto next = Add<tavrel::StartCookingRequest>();
  Frame();
  EXPECT_EQ(journal.back(), Local(next, 200));
}

TEST_F(RoadTest, RequestNobodyKnowsCompletesWithAnErrorInsteadOfHanging) {
  // RemoveTaskRequest has no local handler, and this takes away the server side as well, so
  // neither side can run it.
  transport.SupportOnly<tavrel::StartCookingRequest>();
  transport.Expect<tavrel::StartCookingRequest>(Answer::Never());
  CoreGame::ScopedLogCapture logs;
  auto unknown = Add<tavrel::RemoveTaskRequest>();
  auto next = Add<tavrel::StartCookingRequest>();
  Frame();
  // Differs from a failed push and from a refusal: no server completion is raised, and the frame
  // goes on to predict the next request.
  EXPECT_EQ(journal, (std::vector<std::string>{Local(unknown, 400), Local(next, 200)}));
  ASSERT_EQ(logs.EventsOf("Requester").size(), 1u);
  EXPECT_EQ(logs.EventsOf("Requester")[0].Msg(),
            "No handler for request RemoveTaskRequest with Uid " +
                std::to_string(unknown->RequestUid()) + "; completed with code 400.");
}

TEST_F(RoadTest, LocalRequestTheTransportDoesNotSupportIsPredictedButNotSent) {
  // An empty list means no type is supported. The prediction still counts, but nothing is pushed,
  // so no answer has to be scripted.
  transport.SupportOnly<>();
  auto r = Add<tavrel::StartCookingRequest>();
  Frame();
  EXPECT_EQ(journal, (std::vector<std::string>{Local(r, 200)}));
  EXPECT_EQ(ValidCoins(), 99u);
  EXPECT_TRUE(transport.Pushes().empty());
  EXPECT_EQ(road.PendingPredictionCount(), 0u);
}

// The prediction leaves 99 coins and the scripted document has 50. The checks follow the
// consequences in order: log, desync request, cancelled queue, stopped road, restart.
TEST_F(RoadTest, MismatchLogsStopsTheRoadAndAsksForADesync) {
  transport.Expect<tavrel::StartCookingRequest>(
      Answer::Ok().After(100).WithServerDocument(WithCoins(50)));
  auto first = Add<tavrel::StartCookingRequest>();
  auto second = Add<tavrel::StartCookingRequest>();
  Frame();
  // Starts after the prediction frame, so the captured events belong to the handling of the
  // answer.
  CoreGame::ScopedLogCapture logs;
  Frame(100);

  ASSERT_EQ(host.desyncs.size(), 1u);
  EXPECT_EQ(host.desyncs[0].reason, eRequestDesyncReason::PredictionError);
  EXPECT_EQ(host.desyncs[0].uid, first->RequestUid());
  const auto transportLogs = logs.EventsOf("Transport");
  ASSERT_EQ(transportLogs.size(), 2u);
  EXPECT_TRUE(StartsWith(transportLogs[0].Msg(),
                         "Pdata hash mistmatch in request "
                         "StartCookingRequest with Uid " +
                             std::to_string(first->RequestUid()) +
                             ", revert to server state. LocalPdata: {"))
      << transportLogs[0].Msg();
  // The log carries both documents as text: 99 is the predicted amount, 50 the one from the
  // server.
  EXPECT_NE(transportLogs[0].Msg().find("\"Count\":99"), std::string::npos);
  EXPECT_NE(transportLogs[0].Msg().find("; ServerPdata: {"), std::string::npos);
  EXPECT_NE(transportLogs[0].Msg().find("\"Count\":50"), std::string::npos);
  EXPECT_TRUE(StartsWith(transportLogs[1].Msg(),
                         "Missmatch error. Start resync. RequestType: StartCookingRequest, "
                         "RequestUid: " +
                             std::to_string(first->RequestUid()) + ", Time: "));
  // The local completions with 200 are not taken back. The waiting request is cancelled with -4
  // before the mismatched one gets its own server completion.
  EXPECT_EQ(journal, (std::vector<std::string>{Local(first, 200), Local(second, 200),
                                               Server(second, -4), Server(first, 200)}))
      << "the request behind it is cancelled";

  // Stopped: nothing is predicted or sent until the reload's documents.
  EXPECT_TRUE(road.IsStopped());
  EXPECT_EQ(road.LastValidPDataBase(), nullptr);
  // A request added while the road is stopped stays queued and is neither refused nor lost.
  auto later = Add<tavrel::StartCookingRequest>();
  // Two frames, to show that the request is held by the stop and not merely put off to the next
  // frame.
  Frame();
  Frame();
  EXPECT_FALSE(later->IsComplete());
  EXPECT_EQ(transport.Pushes().size(), 1u);

  transport.Expect<tavrel::StartCookingRequest>(Answer::Never());
  // New documents restart the road, and the queued request is predicted on them: 50 - 1 = 49
  // coins.
  road.SetValidDocuments(WithCoins(50), shared);
  Frame();
  EXPECT_EQ(journal.back(), Local(later, 200));
  EXPECT_EQ(ValidCoins(), 49u);
}

// The request was predicted as 200, so an error code contradicts the prediction and needs a desync
// even though no documents are compared.
TEST_F(RoadTest, ErrorCodeForAPredictedRequestAsksForADesync) {
  transport.Expect<tavrel::StartCookingRequest>(Answer::Code(500).After(10));
  auto r = Add<tavrel::StartCookingRequest>();
  Frame();
  CoreGame::ScopedLogCapture logs;
  Frame(10);
  ASSERT_EQ(host.desyncs.size(), 1u);
  EXPECT_EQ(host.desyncs[0].reason, eRequestDesyncReason::ServerResponseError);
  EXPECT_EQ(host.desyncs[0].code, 500);
  // One event here, where a mismatch logs two: there is no pair of documents to print.
  ASSERT_EQ(logs.EventsOf("Transport").size(), 1u);
  EXPECT_TRUE(StartsWith(logs.EventsOf("Transport")[0].Msg(),
                         "Response error from server. Start resync. RequestType: "
                         "StartCookingRequest, RequestUid: " +
                             std::to_string(r->RequestUid()) + ", Code: 500, Time: "));
  EXPECT_EQ(journal.back(), Server(r, 500));
}

// The back end's task progress and energy are not predicted: they are taken
// over once no predicted request waits to be sent.
TEST_F(RoadTest, UnpredictedFieldsMergeOnlyWhenNothingWaits) {
  // Both server documents differ from the prediction in task progress and energy but agree in
  // coins. That no desync follows shows that the comparison leaves these fields out.
  pdata::PDataGameBase server1 = WithCoins(99);
  server1.mutable_visitortasksprogress()->add_groupsdata()->set_grouptypeid("Visitors");
  SetToken(server1, "energy_for_pizzas", 7);
  pdata::PDataGameBase server2 = WithCoins(98);
  server2.mutable_visitortasksprogress()->add_groupsdata()->set_grouptypeid("Courier");
  SetToken(server2, "energy_for_pizzas", 4);
  transport.Expect<tavrel::StartCookingRequest>(
      Answer::Ok().After(100).WithServerDocument(server1));
  transport.Expect<tavrel::StartCookingRequest>(
      Answer::Ok().After(100).WithServerDocument(server2));
  Add<tavrel::StartCookingRequest>();
  Add<tavrel::StartCookingRequest>();
  Frame();
  // Taken as a base after both predictions, so the later checks count just the model updates
  // caused by answers.
  const int appliedAfterPrediction = host.applied;

  Frame(100);  // first answer: compared, but the second still waits
  // The first answer's values, "Visitors" and 7, are not taken over; the energy is still the 10 of
  // the start document.
  EXPECT_FALSE(road.LastValidPDataBase()->has_visitortasksprogress());
  EXPECT_EQ(TokenCount(*road.LastValidPDataBase(), "energy_for_pizzas"), 10u);
  EXPECT_EQ(host.applied, appliedAfterPrediction);

  Frame(100);  // second answer: nothing waits, the merge runs
  EXPECT_TRUE(host.desyncs.empty());
  const pdata::PDataGameBase& valid = *road.LastValidPDataBase();
  EXPECT_EQ(valid.visitortasksprogress().groupsdata(0).grouptypeid(), "Courier");
  EXPECT_EQ(TokenCount(valid, "energy_for_pizzas"), 4u);
  // The merge overwrites the existing entry at index 1 instead of appending one, so the token
  // order does not change.
  EXPECT_EQ(valid.tokens().actualtokens(1).tokentypeid(), "energy_for_pizzas") << "in place";
  EXPECT_EQ(TokenCount(valid, "coins"), 98u);
  EXPECT_EQ(host.applied, appliedAfterPrediction + 1);
}

// One model pass per answer: the merge of the unpredicted fields rebuilds
// the model again only when it changed the valid document.
TEST_F(RoadTest, TheAnswerRebuildsTheModelOnlyWhenTheMergeChangedSomething) {
  // The last field lists the journal entries expected ahead of the server completion, and is empty
  // where the merge changes nothing.
  struct Case {
    const char* name;
    bool backEndEnergyDiffers;
    bool backEndTasksDiffer;
    std::vector<std::string> passesAfterAnswer;
  };
  const Case cases[] = {
      {"the back end agrees", false, false, {}},
      {"other energy", true, false, {"model pass"}},
      {"other task progress", false, true, {"model pass"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Undoes the previous case. Without it the next prediction would start from 99 coins and reach
    // 98, a mismatch with the scripted 99.
    road.SetValidDocuments(base, shared);
    journal.clear();
    // Set after the reset above and cleared at the end of each case, so that SetValidDocuments
    // leaves no entry in the comparison.
    host.journal = &journal;
    pdata::PDataGameBase server = WithCoins(99);
    if (c.backEndEnergyDiffers)
      SetToken(server, "energy_for_pizzas", 4);
    if (c.backEndTasksDiffer)
      server.mutable_visitortasksprogress()->add_groupsdata()->set_grouptypeid("Courier");
    transport.Expect<tavrel::StartCookingRequest>(
        Answer::Ok().After(100).WithServerDocument(server));
    auto r = Add<tavrel::StartCookingRequest>();
    Frame();
    // The model is rebuilt before the completion is raised, so a listener already sees the new
    // state.
    EXPECT_EQ(journal, (std::vector<std::string>{"model pass", Local(r, 200)}));
    journal.clear();
    Frame(100);
    // A rebuild caused by the merge likewise comes before the server completion.
    std::vector<std::string> expected = c.passesAfterAnswer;
    expected.push_back(Server(r, 200));
    EXPECT_EQ(journal, expected);
    EXPECT_TRUE(host.desyncs.empty());
    EXPECT_EQ(TokenCount(*road.LastValidPDataBase(), "energy_for_pizzas"),
              c.backEndEnergyDiffers ? 4u : 10u);
    host.journal = nullptr;
  }
}

TEST(CopyUntrackedPdataFields, AddsTheEnergyEntryWhenTheValidDocumentLacksIt) {
  pdata::PDataGameBase to;
  SetToken(to, "coins", 1);
  pdata::PDataGameBase from;
  SetToken(from, "energy_for_pizzas", 9);
  // The result tells whether the target changed: true when the entry is added, false on the second
  // call, when both sides already hold 9.
  EXPECT_TRUE(LocalPredictionDispatch::CopyUntrackedPdataFields(to, from));
  EXPECT_EQ(TokenCount(to, "energy_for_pizzas"), 9u);
  EXPECT_EQ(TokenCount(to, "coins"), 1u);
  EXPECT_FALSE(LocalPredictionDispatch::CopyUntrackedPdataFields(to, from)) << "already equal";

  pdata::PDataGameBase noTokens;
  EXPECT_FALSE(LocalPredictionDispatch::CopyUntrackedPdataFields(to, noTokens));
  EXPECT_EQ(TokenCount(to, "energy_for_pizzas"), 9u) << "kept when the back end has none";
}

// The refusal rests on the request's type and the fixture's flag, and comes before any handler: no
// rules run and nothing is pushed.
TEST_F(RoadTest, DebugRewardRequestIsRefusedOnlineInProductionBuilds) {
  CoreGame::ScopedLogCapture logs;
  auto grant = Add<tavrel::AddRewardRequest>();
  Frame();
  EXPECT_EQ(journal, (std::vector<std::string>{Local(grant, 400)}));
  EXPECT_TRUE(transport.Pushes().empty());
  EXPECT_TRUE(local.runs.empty());
  ASSERT_EQ(logs.EventsOf("Requester").size(), 1u);
  EXPECT_EQ(logs.EventsOf("Requester")[0].Msg(),
            "Request AddRewardRequest with Uid " + std::to_string(grant->RequestUid()) +
                " runs only offline or in development builds; completed with code 400.");
}

// Differs from RoadTest in the flag alone; the transport is still the scripted one.
class OfflineRoadTest : public RoadTest {
 protected:
  OfflineRoadTest() : RoadTest(/*allowDebugRequests=*/true) {}
};

TEST_F(OfflineRoadTest, DebugRewardRequestRunsWhenAllowed) {
  transport.SupportOnly<tavrel::StartCookingRequest>();  // the fake server has no route for it
  auto grant = Add<tavrel::AddRewardRequest>();
  Frame();
  EXPECT_EQ(journal, (std::vector<std::string>{Local(grant, 200)}));
  EXPECT_EQ(TokenCount(*road.LastValidPDataBase(), "gems"), 5u);
}

// Offline, the fake server runs the same rules on its own documents with
// the time and uid the prediction used: a draw of the rules agrees, so the
// prediction check passes.
TEST_F(OfflineRoadTest, FakeServerDrawsWhatThePredictionDrew) {
  // A second handler on its own copies of the documents. It shares no state with the prediction,
  // so equal draws must come from the time and uid passed to it.
  RoadLocalHandler serverRules;
  pdata::PDataGameBase serverBase = base;
  pdata::PDataShared serverShared = shared;
  std::vector<uint32_t> serverDraws;
  // Runs at the push, while the request is still pending. It has to be then: once an answer is
  // confirmed, the road returns 0 for its time.
  transport.OnPush([&](const google::protobuf::Message& message) {
    serverRules.Prepare(serverBase, serverShared, road.GetPredictedRequestTimeMs(message), false,
                        road.GetPredictedRequestUid(message));
    serverRules.HandleRequest(message, [](int32_t, ResponsePtr) {});
    serverDraws.push_back(TokenCount(serverBase, "drawn"));
    // The scripted answers name no document of their own, so the result of the server rules is
    // handed to the transport here, before the answer is due.
    transport.SetDocuments(serverBase, serverShared);
  });
  transport.Expect<tavrel::OpenChestRequest>(Answer::Ok().After(10));
  transport.Expect<tavrel::OpenChestRequest>(Answer::Ok().After(10));
  std::vector<uint32_t> predictedDraws;
  for (int i = 0; i < 2; ++i) {
    // The draw is read in the completion event because the next prediction in the same frame
    // overwrites it in the valid document.
    Add<tavrel::OpenChestRequest>()->CompleteEvent().AddListener(listeners, [&](IRequest&) {
      predictedDraws.push_back(TokenCount(*road.LastValidPDataBase(), "drawn"));
    });
  }
  // The first frame predicts both and pushes one, the second brings an answer and pushes the
  // other, the third brings the last answer; the fourth is spare.
  for (int i = 0; i < 4; ++i)
    Frame(10);
  EXPECT_EQ(serverDraws, predictedDraws);
  ASSERT_EQ(predictedDraws.size(), 2u);
  EXPECT_NE(predictedDraws[0], predictedDraws[1]) << "each request has its own stream";
  EXPECT_TRUE(host.desyncs.empty());
  EXPECT_FALSE(serverRules.runs[0].analytics);
}

}  // namespace
