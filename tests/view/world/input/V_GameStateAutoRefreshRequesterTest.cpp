/*
 * Tests the component that asks the back end for a task refresh when the next task is due.
 * Completing a loading sets its timer from the profile's entry; the tests then move the clock
 * second by second and take the queued requests off the requester. A request goes through two
 * stages, a local completion and the processed answer of the server, and only the second restarts
 * the timer. A next refresh time of 0 means that no timer is running.
 */
#include <gtest/gtest.h>

#include "tavrel/tavrel.pb.h"

#include "core/app/AppState.h"
#include "core/components/BaseUtils.h"
#include "core/events/WeakCallbacksStorage.h"
#include "core/timing/TimeData.h"
#include "requests/Requester.h"
#include "tests/core/support/CoreTestRuntime.h"
#include "tests/model/support/ModelTestSupport.h"
#include "tests/view/world/support/FakeAppState_Lobby.h"
#include "view/world/input/V_GameStateAutoRefreshRequester.h"

namespace {

using CoreGame::AppState;
using CoreGame::TimeData;
using CoreGame::Requests::Requester;

class AutoRefreshTest : public ::testing::Test {
 protected:
  static constexpr uint32_t kNow = 1773144000;  // 2026-03-10 12:00:00 UTC

  CoreGameTest::CoreTestRuntime rt;
  ModelTest::FakeLobby modelLobby;
  WorldViewTest::FakeAppState_Lobby lobby;
  Requester& requester = Requester::CreateInstance();
  V_GameStateAutoRefreshRequester* refresher = nullptr;
  CoreGame::WeakCallbacksStorage listeners;
  int refreshed = 0;

  void SetUp() override {
    // Device clock and server time start out equal. The product needs 64 bits: 1773144000 * 1000
    // is far above the 4294967295 a uint32_t can hold.
    rt.Clock().SetUtcNowMs(int64_t{kNow} * 1000);
    TimeData::UpdateServerTime(int64_t{kNow} * 1000);
    // Charged far ahead, so passive revenue is not the earliest time.
    Entry().mutable_cache()->set_lastchargetime(kNow + 100000);
    refresher = &rt.Scenes()
                     .ActiveScene()
                     .CreateObject("AutoRefresh")
                     .AddComponent<V_GameStateAutoRefreshRequester>();
    CoreGame::BaseUtils::TryInitialize(*refresher);
    refresher->TaskRefreshedEvent().AddListener(listeners, [this] { ++refreshed; });
  }
  // The server time is static, so it is set back to the clock. Sent() is called only to empty the
  // queue.
  void TearDown() override {
    TimeData::UpdateServerTime(rt.Clock().UtcNowMs());
    Sent();
  }

  // Creates the group and its entry on first use and returns the same entry from then on, so SetUp
  // and the tests edit one progress record.
  pdata::TasksProgress& Entry() {
    auto* system = lobby.base.mutable_regulartasksprogress();
    if (system->groupsdata_size() == 0)
      system->add_groupsdata()->add_groupentries();
    return *system->mutable_groupsdata(0)->mutable_groupentries(0)->mutable_tasksprogress();
  }
  // Replaces the running task, so one finish time counts. The timer does not follow this by
  // itself; it takes the new time at the next completed loading or at the answer to its own
  // request.
  void TaskFinishingAt(uint32_t time) {
    Entry().clear_runningtasks();
    Entry().add_runningtasks()->set_finishtime(time);
  }
  static void CompleteLoading() { AppState::StateCompleteLoadingEvent().Invoke(nullptr); }
  // Steps one second and one frame at a time, so a timer is checked at each second on the way and
  // not just once after a long jump.
  void Seconds(int seconds) {
    for (int i = 0; i < seconds; ++i) {
      rt.Clock().SetUtcNowMs(rt.Clock().UtcNowMs() + 1000);
      rt.Frame();
    }
  }
  // The queued requests, taken off the queue.
  std::vector<std::shared_ptr<CoreGame::Requests::Request>> Sent() {
    std::vector<std::shared_ptr<CoreGame::Requests::Request>> out;
    // Taking requests off the queue means that each check sees only those added since the last
    // one.
    while (auto request = requester.PopNextRequest())
      out.push_back(std::move(request));
    return out;
  }
};

TEST_F(AutoRefreshTest, TheTimerEndsAtTheEarliestTimeAndNoEarlierThanASecondFromNow) {
  struct Case {
    const char* name;
    uint32_t finish;
    uint32_t expected;
  };
  const Case cases[] = {
      {"ahead", kNow + 60, kNow + 60},
      {"already past: one second from now", kNow - 60, kNow + 1},
      {"now: one second from now", kNow, kNow + 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TaskFinishingAt(c.finish);
    // Each completed loading sets the timer anew, so the cases need no reset between them. For the
    // second, the finish time kNow - 60 lies below the floor of kNow + 1, and the floor wins.
    CompleteLoading();
    EXPECT_EQ(refresher->NextRefreshTime(), c.expected);
  }
}

TEST_F(AutoRefreshTest, ARefreshIsSentOnceWhenItsTimeComesAndEndsWhenTheBackEndProcessedIt) {
  TaskFinishingAt(kNow + 3);
  CompleteLoading();
  // Two of the three seconds pass and nothing may be queued; the third makes the request due.
  Seconds(2);
  EXPECT_TRUE(Sent().empty());
  Seconds(1);
  auto sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_NE(dynamic_cast<const tavrel::UpdateTasksRequest*>(&sent[0]->RequestData()), nullptr);
  EXPECT_TRUE(refresher->IsRequestActive());

  // While it is under way an answer to another request does not restart
  // the timer.
  TaskFinishingAt(kNow + 10);
  // Deliberately the same type as the refresher's own request: the answer must be matched to the
  // very request that was sent, not to its type.
  CoreGame::Requests::Request other(std::make_unique<tavrel::UpdateTasksRequest>(), 0);
  lobby.serverProcessed.Invoke(other, lobby.base);
  EXPECT_EQ(refresher->NextRefreshTime(), 0u);

  // The local completion raises the refreshed event but leaves the request active. Only the
  // processed answer further down ends it, raises the event again and starts the timer with the
  // finish time kNow + 10 set above.
  sent[0]->Complete(200, nullptr);  // the prediction
  EXPECT_EQ(refreshed, 1);
  EXPECT_TRUE(refresher->IsRequestActive());
  sent[0]->CompleteByServer(200);
  lobby.serverProcessed.Invoke(*sent[0], lobby.base);
  EXPECT_EQ(refreshed, 2);
  EXPECT_FALSE(refresher->IsRequestActive());
  EXPECT_EQ(refresher->NextRefreshTime(), kNow + 10);
}

TEST_F(AutoRefreshTest, ARequestThatEndsAnyOtherWayNeverStopsTheRefresh) {
  struct Case {
    const char* name;
    void (*end)(CoreGame::Requests::Request&);
  };
  const Case cases[] = {
      {"cancelled in the queue", [](CoreGame::Requests::Request& r) { r.Complete(400, nullptr); }},
      {"a desync dropped it",
       [](CoreGame::Requests::Request&) {
         AppState::StateEnterToDesyncEvent().Invoke(nullptr, CoreGame::eDesyncStateReason::Testing);
       }},
      {"a new loading started",
       [](CoreGame::Requests::Request&) { AppState::StateStartLoadingEvent().Invoke(nullptr); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Time runs on from case to case, four seconds in each, so finish times are taken from the
    // current server time and not from kNow.
    const uint32_t now = TimeData::ServerUnixTimeNow();
    TaskFinishingAt(now + 2);
    CompleteLoading();
    Seconds(2);
    auto sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    c.end(*sent[0]);
    EXPECT_FALSE(refresher->IsRequestActive());
    // The next loading starts the timer again, and it sends again.
    TaskFinishingAt(TimeData::ServerUnixTimeNow() + 2);
    CompleteLoading();
    EXPECT_NE(refresher->NextRefreshTime(), 0u);
    Seconds(2);
    EXPECT_EQ(Sent().size(), 1u);
    // The second request was taken off the queue but never answered. A new loading drops it, so
    // the next case starts with no request active.
    AppState::StateStartLoadingEvent().Invoke(nullptr);
  }
}

TEST_F(AutoRefreshTest, DesyncStopsTheTimer) {
  TaskFinishingAt(kNow + 30);
  CompleteLoading();
  ASSERT_EQ(refresher->NextRefreshTime(), kNow + 30);
  AppState::StateEnterToDesyncEvent().Invoke(nullptr, CoreGame::eDesyncStateReason::Testing);
  EXPECT_EQ(refresher->NextRefreshTime(), 0u);
  // Runs well past the 30 seconds at which the stopped timer would have been due.
  Seconds(40);
  EXPECT_TRUE(Sent().empty());
}

}  // namespace
