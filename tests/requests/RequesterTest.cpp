/*
 * Exercises the queue that holds requests between Add and the moment they are popped. Add stamps a
 * request with the server time, queues it and tells the watchers, without running anything. While
 * the queue is blocked, two calls made one after the other thin it out: the first ends the
 * player's requests, the second keeps the newest of each type and stamps it again. Dropped
 * requests are completed with code 400, so their owners hear of it.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tavrel/tavrel.pb.h"

#include "core/events/WeakCallbacksStorage.h"
#include "core/logging/CapturingAppender.h"
#include "core/timing/TimeData.h"
#include "engine/platform/Clock.h"
#include "requests/Requester.h"

namespace {

using CoreGame::Requests::IRequest;
using CoreGame::Requests::Request;
using CoreGame::Requests::Requester;

class RequesterTest : public ::testing::Test {
 protected:
  RequesterTest() : clockScope(clock) {}

  std::shared_ptr<Request> AsRequest(const std::shared_ptr<IRequest>& r) {
    // The stamp and the result code are read through the concrete type; the cast gives null for
    // any other kind of request.
    return std::dynamic_pointer_cast<Request>(r);
  }

  // The queue's content, oldest first, as type names; empties the queue.
  std::vector<std::string> Drain() {
    std::vector<std::string> out;
    while (auto r = requester.PopNextRequest())
      out.push_back(r->RequestData().GetDescriptor()->name());
    return out;
  }

  // Must stay declared before clockScope, which is built from it: members are initialised in
  // declaration order and destroyed in reverse.
  Engine::ManualClock clock{1'700'000'000'000};
  Engine::Time::Scoped clockScope;
  Requester requester;
  CoreGame::WeakCallbacksStorage listeners;
};

TEST_F(RequesterTest, AddStampsTheServerTimeAndQueuesOldestFirst) {
  auto a = AsRequest(requester.Add(tavrel::AcceptTaskRequest{}));
  clock.AdvanceMs(5);
  auto b = AsRequest(requester.Add(tavrel::StartCookingRequest{}));
  // The clock moved 5 ms after the first Add, so the first stamp lies 5 ms behind the present
  // server time and the second equals it.
  EXPECT_EQ(a->RequestCreatedTimeMs(), CoreGame::TimeData::ServerUnixTimeNowMs() - 5);
  EXPECT_EQ(b->RequestCreatedTimeMs(), CoreGame::TimeData::ServerUnixTimeNowMs());
  EXPECT_FALSE(a->IsComplete()) << "nothing runs at Add";
  EXPECT_EQ(requester.PopNextRequest(), a);
  EXPECT_EQ(requester.PopNextRequest(), b);
  EXPECT_EQ(requester.PopNextRequest(), nullptr);
  EXPECT_EQ(requester.PopNextRequest(), nullptr) << "empty stays empty";
}

// A watcher hears each request as it is queued, handle and all, before
// anything runs; a listener that adds is heard too.
TEST_F(RequesterTest, AddedEventGivesEachQueuedRequestAtOnce) {
  std::vector<std::shared_ptr<IRequest>> heard;
  requester.AddedEvent().AddListener(listeners, [&](const std::shared_ptr<IRequest>& r) {
    // The nested Add runs while the outer one has not returned yet. The request it adds has
    // another type name, so the listener does not recurse further.
    heard.push_back(r);
    if (r->RequestData().GetDescriptor()->name() == "AcceptTaskRequest")
      requester.Add(tavrel::StartCookingRequest{});
  });
  auto accept = requester.Add(tavrel::AcceptTaskRequest{});
  ASSERT_EQ(heard.size(), 2u);
  EXPECT_EQ(heard[0], accept);
  EXPECT_FALSE(heard[0]->IsComplete());
  EXPECT_EQ(heard[1]->RequestData().GetDescriptor()->name(), "StartCookingRequest");
  EXPECT_EQ(Drain(), (std::vector<std::string>{"AcceptTaskRequest", "StartCookingRequest"}));
}

// While a server-only request waits: accept, update at t1, update at t2.
TEST_F(RequesterTest, BlockedFrameKeepsOnlyTheNewestAutoRequestStampedNow) {
  auto accept = AsRequest(requester.Add(tavrel::AcceptTaskRequest{}));
  auto update1 = AsRequest(requester.Add(tavrel::UpdateTasksRequest{}));
  clock.AdvanceMs(100);
  auto update2 = AsRequest(requester.Add(tavrel::UpdateTasksRequest{}));
  clock.AdvanceMs(900);
  // The kept update was stamped 900 ms before this moment, so finding this value on it proves a
  // new stamp.
  const int64_t now = CoreGame::TimeData::ServerUnixTimeNowMs();

  // The accept request has no duplicate, so only this call can end it; the removal below would
  // have kept it.
  requester.CancelAllNotAutoRecuests();
  requester.UpdateExecutionTimeAndRemoveDublicate(now);

  EXPECT_TRUE(accept->IsComplete());
  EXPECT_EQ(accept->ResCode(), 400);
  EXPECT_TRUE(update1->IsComplete());
  EXPECT_EQ(update1->ResCode(), 400);
  EXPECT_FALSE(update2->IsComplete());
  EXPECT_EQ(update2->RequestCreatedTimeMs(), now);

  clock.AdvanceMs(16);  // next blocked frame re-stamps again
  requester.CancelAllNotAutoRecuests();
  requester.UpdateExecutionTimeAndRemoveDublicate(now + 16);
  EXPECT_EQ(update2->RequestCreatedTimeMs(), now + 16);
  EXPECT_EQ(requester.PopNextRequest(), update2);
  EXPECT_TRUE(requester.IsEmpty());
}

// Without the first step, duplicates of every type go and the newest of
// each type stays, in queue order.
TEST_F(RequesterTest, DuplicateRemovalKeepsTheNewestOfEachTypeInPlace) {
  auto c1 = AsRequest(requester.Add(tavrel::StartCookingRequest{}));
  auto u1 = AsRequest(requester.Add(tavrel::UpdateTasksRequest{}));
  auto c2 = AsRequest(requester.Add(tavrel::StartCookingRequest{}));
  auto a1 = AsRequest(requester.Add(tavrel::AcceptTaskRequest{}));
  auto u2 = AsRequest(requester.Add(tavrel::UpdateTasksRequest{}));
  // A time far from the clock's own values, so a 42 on a request can only come from this call. The
  // queue c1 u1 c2 a1 u2 shrinks to c2 a1 u2.
  requester.UpdateExecutionTimeAndRemoveDublicate(42);
  for (const auto& dropped : {c1, u1})
    EXPECT_EQ(dropped->ResCode(), 400);
  for (const auto& kept : {c2, a1, u2}) {
    EXPECT_FALSE(kept->IsComplete());
    EXPECT_EQ(kept->RequestCreatedTimeMs(), 42);
  }
  EXPECT_EQ(Drain(), (std::vector<std::string>{"StartCookingRequest", "AcceptTaskRequest",
                                               "UpdateTasksRequest"}));
}

// A listener that throws is logged and does not stop the walk; one that
// adds a request while the queue is walked leaves it queued.
TEST_F(RequesterTest, WalksSurviveListenersThatThrowOrAdd) {
  CoreGame::ScopedLogCapture logs;
  auto first = requester.Add(tavrel::AcceptTaskRequest{});
  auto second = requester.Add(tavrel::SkipTaskRequest{});
  first->CompleteEvent().AddListener(listeners,
                                     [](IRequest&) { throw std::runtime_error("listener"); });
  // This Add changes the queue in the middle of the walk over it; the new request must neither be
  // lost nor be cancelled by the same walk.
  second->CompleteEvent().AddListener(
      listeners, [this](IRequest&) { requester.Add(tavrel::UpdateTasksRequest{}); });

  requester.CancelAllNotAutoRecuests();

  EXPECT_TRUE(first->IsComplete());
  EXPECT_TRUE(second->IsComplete());
  EXPECT_EQ(Drain(), (std::vector<std::string>{"UpdateTasksRequest"}));
  bool logged = false;
  // The text of the exception has to be in the log as well, since the throw itself never reaches
  // the caller of the walk.
  for (const auto& e : logs.Events())
    logged |= e.Msg() == "Was exception in callback." &&
              e.exceptionText.find("listener") != std::string::npos;
  EXPECT_TRUE(logged);
}

}  // namespace
