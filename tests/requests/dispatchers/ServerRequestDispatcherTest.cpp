/*
 * Drives the dispatcher against a scripted transport, with time moved by hand. Dispatch only
 * queues; Update pushes the oldest request when the slot is free, and the slot stays taken until
 * an answer, an exception from the push, the no-answer limit or Clear ends the request. Results
 * arrive through a weak delegate and are noted as type name and code, so the order of the answers
 * can be compared. The later tests cover answers that arrive too late: after a cancel, or after
 * the dispatcher has been destroyed.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tavrel/tavrel.pb.h"

#include "core/events/WeakCallbacksStorage.h"
#include "core/logging/CapturingAppender.h"
#include "engine/platform/Clock.h"
#include "requests/dispatchers/ServerRequestDispatcher.h"
#include "tests/requests/support/ScriptedNetTransport.h"

namespace {

using Client::Requests::Dispatchers::ServerRequestDispatcher;
using CoreGame::Requests::DispatchingRequest;
using CoreGame::Requests::IRequest;
using CoreGame::Requests::Request;
using CoreGame::Requests::ResponsePtr;
using RequestsTest::Answer;
using RequestsTest::ScriptedNetTransport;

class DispatcherTest : public ::testing::Test {
 protected:
  DispatcherTest() : clockScope(clock) {
    // The delegate's target lives in the fixture's storage and not in the dispatcher, so it can
    // still be called when a dispatcher is gone.
    onResult = results.CreateDelegate<Request&, int32_t, ResponsePtr>(
        [this](Request& r, int32_t code, const ResponsePtr&) {
          answers.push_back(r.RequestData().GetDescriptor()->name() + ":" + std::to_string(code));
        });
  }

  template <class TMessage>
  std::shared_ptr<Request> Dispatch() {
    // The request is shared with the test, which can therefore still read its code and uid after
    // the dispatcher has let go of it.
    auto request = std::make_shared<Request>(std::make_unique<TMessage>(), clock.UtcNowMs());
    dispatcher.Dispatch(request, onResult);
    return request;
  }

  // One frame as the lobby runs it: the transport first, then the push.
  void Frame(int64_t ms = 16) {
    // The clock moves before the transport runs, so an answer that falls due within these
    // milliseconds is delivered in this frame and the freed slot can be used by the push right
    // after it.
    clock.AdvanceMs(ms);
    transport.Update();
    dispatcher.Update();
  }

  // The order of these members matters: the scope is built from the clock and the dispatcher from
  // the transport, so each must come after what it uses and be destroyed before it.
  Engine::ManualClock clock{1'700'000'000'000};
  Engine::Time::Scoped clockScope;
  ScriptedNetTransport transport;
  ServerRequestDispatcher dispatcher{transport};
  CoreGame::WeakCallbacksStorage results;
  DispatchingRequest::ResultCallback onResult;
  std::vector<std::string> answers;
};

TEST_F(DispatcherTest, PushesOneRequestAtATimeInDispatchOrder) {
  transport.Expect<tavrel::StartCookingRequest>(Answer::Ok().After(100));
  transport.Expect<tavrel::AcceptTaskRequest>(Answer::Code(500).After(100));
  auto first = Dispatch<tavrel::StartCookingRequest>();
  auto second = Dispatch<tavrel::AcceptTaskRequest>();
  EXPECT_TRUE(transport.Pushes().empty()) << "nothing is sent before Update";

  Frame();
  EXPECT_EQ(transport.PushedTypes(), (std::vector<std::string>{"StartCookingRequest"}));
  EXPECT_TRUE(dispatcher.IsAnyRequestInQueue());
  EXPECT_TRUE(dispatcher.IsRequestInWork(*second));
  EXPECT_FALSE(dispatcher.IsRequestInWork(*first)) << "the one in flight is not looked at";
  // The first push happened at the end of the previous frame, so 50 ms of its 100 have passed
  // here; the next frame of 50 ms makes the answer due.
  Frame(50);
  EXPECT_EQ(transport.Pushes().size(), 1u) << "the second waits for the first answer";
  Frame(50);  // the answer comes in the transport's update, the push follows
  EXPECT_EQ(answers, (std::vector<std::string>{"StartCookingRequest:200"}));
  EXPECT_EQ(transport.PushedTypes().back(), "AcceptTaskRequest");
  EXPECT_FALSE(dispatcher.IsAnyRequestInQueue()) << "the one in flight does not count";
  Frame(100);
  EXPECT_EQ(answers.back(), "AcceptTaskRequest:500") << "codes are passed on";
  EXPECT_EQ(dispatcher.CurrentDispatchingRequest(), nullptr);
}

TEST_F(DispatcherTest, AnswerInsidePushFreesTheSlot) {
  transport.Expect<tavrel::StartCookingRequest>(Answer::AtOnce(-3));
  transport.Expect<tavrel::AcceptTaskRequest>(Answer::AtOnce(200));
  Dispatch<tavrel::StartCookingRequest>();
  Dispatch<tavrel::AcceptTaskRequest>();
  // The transport calls back before its push has returned, so the entry has to cope with being
  // finished inside its own push. One update still sends only one request: the second answer
  // appears after the second update.
  dispatcher.Update();
  EXPECT_EQ(dispatcher.CurrentDispatchingRequest(), nullptr);
  EXPECT_EQ(answers, (std::vector<std::string>{"StartCookingRequest:-3"}));
  dispatcher.Update();
  EXPECT_EQ(answers.back(), "AcceptTaskRequest:200");
}

TEST_F(DispatcherTest, ClearCancelsInFlightFirstThenQueuedOldestFirst) {
  // The answer is due long after the Clear below, which makes it the late answer that must be
  // ignored.
  transport.Expect<tavrel::StartCookingRequest>(Answer::Ok().After(1000));
  auto inFlight = Dispatch<tavrel::StartCookingRequest>();
  auto queued1 = Dispatch<tavrel::AcceptTaskRequest>();
  auto queued2 = Dispatch<tavrel::SkipTaskRequest>();
  // Sends the first request and leaves the other two in the queue, so that Clear meets both kinds.
  Frame();
  std::vector<uint32_t> cancelled;
  CoreGame::WeakCallbacksStorage listeners;
  for (const auto& r : {inFlight, queued1, queued2}) {
    // A cancel fires this event whether or not the request was locally complete, so the listeners
    // record the order in which Clear works.
    r->CompletedByServerEvent().AddListener(listeners, [&](IRequest& req) {
      cancelled.push_back(static_cast<Request&>(req).RequestUid());
    });
  }

  dispatcher.Clear();

  EXPECT_EQ(cancelled, (std::vector<uint32_t>{inFlight->RequestUid(), queued1->RequestUid(),
                                              queued2->RequestUid()}));
  for (const auto& r : {inFlight, queued1, queued2})
    EXPECT_EQ(r->ResCode(), -4);
  EXPECT_FALSE(dispatcher.IsAnyRequestInQueue());

  // With 5000 ms this request is still in flight when the cancelled one's answer falls due 1000 ms
  // after its push.
  transport.Expect<tavrel::OpenChestRequest>(Answer::Ok().After(5000));
  Dispatch<tavrel::OpenChestRequest>();
  dispatcher.Update();
  EXPECT_EQ(transport.PushedTypes().back(), "OpenChestRequest") << "free at once";

  // The cancelled request's late answer is ignored: it neither reaches the
  // result callback nor frees the slot of the request now in flight.
  Frame(1000);
  EXPECT_TRUE(answers.empty());
  ASSERT_NE(dispatcher.CurrentDispatchingRequest(), nullptr);
  EXPECT_EQ(
      dispatcher.CurrentDispatchingRequest()->GetRequest().RequestData().GetDescriptor()->name(),
      "OpenChestRequest");
}

// The online table raises for a type it has no handler for; the request is
// answered instead of holding the slot for ever.
TEST_F(DispatcherTest, PushThatThrowsIsAnswered400AndFreesTheSlot) {
  CoreGame::ScopedLogCapture logs;
  transport.Expect<tavrel::StartCookingRequest>(
      Answer::Throw("Not found request handler of type StartCookingRequest."));
  transport.Expect<tavrel::AcceptTaskRequest>(Answer::AtOnce(200));
  auto request = Dispatch<tavrel::StartCookingRequest>();
  Dispatch<tavrel::AcceptTaskRequest>();
  // The exception must not leave Update, or the frame loop would stop with the slot still taken.
  // It becomes an ordinary answer with code 400.
  dispatcher.Update();
  EXPECT_EQ(answers, (std::vector<std::string>{"StartCookingRequest:400"}));
  dispatcher.Update();
  EXPECT_EQ(answers.back(), "AcceptTaskRequest:200");
  const auto events = logs.EventsOf("ServerRequestDispatcher");
  // One failed push gives one log entry; the second request, which is answered normally, adds
  // none.
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].Msg(), "Push of request StartCookingRequest with Uid " +
                                 std::to_string(request->RequestUid()) +
                                 " failed; completed with code 400.");
  EXPECT_NE(events[0].exceptionText.find("Not found request handler"), std::string::npos);
}

TEST_F(DispatcherTest, UnansweredRequestIsAnsweredZeroAfterTheTransportsLimits) {
  CoreGame::ScopedLogCapture logs;
  transport.Expect<tavrel::StartCookingRequest>(Answer::Never());
  transport.Expect<tavrel::AcceptTaskRequest>(Answer::AtOnce(200));
  auto request = Dispatch<tavrel::StartCookingRequest>();
  Dispatch<tavrel::AcceptTaskRequest>();
  // Pushes without moving the clock, so the time without an answer is counted from exactly this
  // moment.
  dispatcher.Update();
  const int64_t limit = ServerRequestDispatcher::NoAnswerLimitMs(request->RequestData());
  // Three attempts of 5 s with 1 s pauses, and the grace.
  EXPECT_EQ(limit, 3 * (5000 + 1000) + ServerRequestDispatcher::cNoAnswerGraceMs);

  // One millisecond short of the limit nothing happens; the next one reaches it. The limit is
  // therefore inclusive: the request is given up when the elapsed time equals it.
  Frame(limit - 1);
  EXPECT_TRUE(answers.empty());
  Frame(1);
  EXPECT_EQ(answers, (std::vector<std::string>{"StartCookingRequest:0", "AcceptTaskRequest:200"}))
      << "the next request goes in the same update";
  ASSERT_EQ(logs.EventsOf("ServerRequestDispatcher").size(), 1u);
  EXPECT_EQ(logs.EventsOf("ServerRequestDispatcher")[0].Msg(),
            "No answer to request StartCookingRequest with Uid " +
                std::to_string(request->RequestUid()) + " in " + std::to_string(limit) +
                " ms; completed with code 0.");
}

// An external purchase gets 3 * 16000 = 48000 ms plus the grace, against 18000 ms plus the grace
// for a cooking request.
TEST_F(DispatcherTest, NoAnswerLimitFollowsTheCallTable) {
  // The external purchase waits 15 s per attempt; calls outside the
  // game-logic table (profiles, the debug grant) get the longest budget.
  EXPECT_EQ(ServerRequestDispatcher::NoAnswerLimitMs(tavrel::MakeExternalPurchaseRequest{}),
            3 * (15000 + 1000) + ServerRequestDispatcher::cNoAnswerGraceMs);
  // A type without an entry of its own must not be given up too early, so it gets the same budget
  // as the external purchase.
  EXPECT_EQ(ServerRequestDispatcher::NoAnswerLimitMs(tavrel::AddRewardRequest{}),
            ServerRequestDispatcher::NoAnswerLimitMs(tavrel::MakeExternalPurchaseRequest{}));
}

TEST_F(DispatcherTest, StorePurchaseUnderWayHoldsTheNoAnswerLimit) {
  transport.Expect<tavrel::MakeExternalPurchaseRequest>(Answer::Never());
  auto request = Dispatch<tavrel::MakeExternalPurchaseRequest>();
  dispatcher.Update();
  const int64_t limit = ServerRequestDispatcher::NoAnswerLimitMs(request->RequestData());
  transport.SetPendingPurchase(true);
  // Four halves are twice the limit; without the hold the request would have been given up in the
  // second of these frames.
  for (int i = 0; i < 4; ++i)
    Frame(limit / 2);
  EXPECT_TRUE(answers.empty()) << "the player is still in the store";
  transport.SetPendingPurchase(false);
  // The clock did not move when the purchase ended, so the full limit is counted from here: limit
  // - 1 is still too early, and the frame of 1 ms after it completes the request with code 0.
  Frame(limit - 1);
  EXPECT_TRUE(answers.empty()) << "counting starts again when the purchase ends";
  Frame(1);
  EXPECT_EQ(answers, (std::vector<std::string>{"MakeExternalPurchaseRequest:0"}));
}

// The transport keeps the answer callback; the dispatcher may be gone
// (the lobby destroyed) when it is called.
TEST_F(DispatcherTest, AnswerAfterTheDispatcherIsGoneIsSafe) {
  transport.Expect<tavrel::StartCookingRequest>(Answer::Ok().After(100));
  // A dispatcher of its own, so that the test can destroy it while the fixture's transport and
  // result storage live on.
  auto own = std::make_unique<ServerRequestDispatcher>(transport);
  auto request = std::make_shared<Request>(std::make_unique<tavrel::StartCookingRequest>(), 0);
  own->Dispatch(request, onResult);
  own->Update();
  own.reset();
  // The fixture's own dispatcher is updated here too, but its queue is empty, so it pushes
  // nothing.
  Frame(100);
  // Zero waiting answers proves that the transport really made the late call, and the line below
  // shows that the code still reached the result delegate.
  EXPECT_EQ(transport.WaitingAnswers(), 0u);
  EXPECT_EQ(answers, (std::vector<std::string>{"StartCookingRequest:200"}));
}

}  // namespace
