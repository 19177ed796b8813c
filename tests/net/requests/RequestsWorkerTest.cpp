#include <gtest/gtest.h>

#include "net/requests/RequestsWorker.h"
#include "net/requests/ResponseCode.h"
#include "tests/net/support/CallFixture.h"

namespace {

using KelvraLib::Impl::NetworkInfo;
using KelvraLib::Impl::RequestMetadata;
using NetTest::CallFixture;

class RequestsWorkerTest : public CallFixture {
 protected:
  std::vector<std::string> Journal(const NetTest::RecordingService& s) const {
    std::vector<std::string> out;
    for (const auto& f : s.finished)
      out.push_back(f.method + " " + std::to_string(f.code));
    return out;
  }
};

TEST_F(RequestsWorkerTest, TailCallOverTheLimitIsAbortedHeadCallIsNot) {
  for (int i = 0; i < 100; ++i)
    service.Call("/tavrel/Call" + std::to_string(i));
  EXPECT_EQ(worker.Count(), 100u);
  service.Call("/tavrel/Call100");
  ASSERT_EQ(service.finished.size(), 1u);
  EXPECT_EQ(service.finished[0].method, "/tavrel/Call100");
  EXPECT_EQ(service.finished[0].code, KelvraLib::ResponseCode::FORCE_ABORTED);
  EXPECT_EQ(logs.Messages().back(), "{requests.Count=100, msg=RequestsList is full!}");
  service.Call("/auth/authenticate", {}, /*addFirst=*/true);
  EXPECT_EQ(worker.Count(), 101u);
  Frame();
  EXPECT_EQ(factory.socketContainers.size(), 102u);
  EXPECT_EQ(factory.Last()->journal, (std::vector<std::string>{"SetHeaders", "Post"}));
}

TEST_F(RequestsWorkerTest, AFailureAbortsItsGroupFirstInQueueOrder) {
  service.Call("/profiles/GetProfile");
  service.Call("/tavrel/A");
  other.Call("/groups/D");
  service.Call("/tavrel/B");
  service.Call("/tavrel/C");
  Frame();
  factory.carriers[0]->Finish(400);
  std::vector<std::string> order;
  service.onFinished = [&](const NetTest::FinishedCall& f) { order.push_back(f.method); };
  Frame();
  EXPECT_EQ(order, (std::vector<std::string>{"/tavrel/A", "/tavrel/B", "/tavrel/C",
                                             "/profiles/GetProfile"}));
  EXPECT_EQ(Journal(service),
            (std::vector<std::string>{"/tavrel/A -4", "/tavrel/B -4", "/tavrel/C -4",
                                      "/profiles/GetProfile 400"}));
  EXPECT_TRUE(other.finished.empty());
  EXPECT_EQ(worker.Count(), 1u);
}

TEST_F(RequestsWorkerTest, CallsAddedByAnAbortedCallbackSurviveTheFailure) {
  service.Call("/profiles/GetProfile");
  service.Call("/tavrel/A");
  service.onFinished = [&](const NetTest::FinishedCall& f) {
    if (f.method == "/tavrel/A")
      service.Call("/tavrel/Again");
  };
  Frame();
  factory.carriers[0]->Finish(500);
  Frame();
  clock.AdvanceMs(1000);
  Frame();
  factory.carriers[0]->Finish(500);
  Frame();
  clock.AdvanceMs(1000);
  Frame();
  factory.carriers[0]->Finish(500);
  Frame();
  EXPECT_EQ(Journal(service),
            (std::vector<std::string>{"/tavrel/A -4", "/profiles/GetProfile 500"}));
  EXPECT_EQ(worker.Count(), 1u);
}

TEST_F(RequestsWorkerTest, ARepeatHoldsBackTheQueueButNotAHeadSignIn) {
  service.Call("/tavrel/A");
  service.Call("/tavrel/B");
  Frame();
  factory.carriers[0]->Finish(500);
  Frame();
  clock.AdvanceMs(500);
  Frame(3);
  EXPECT_EQ(Posts(*factory.carriers[1]), 0);
  other.Call("/auth/authenticate", {}, true);
  Frame();
  EXPECT_EQ(Posts(*factory.carriers[2]), 1);
  factory.carriers[2]->Finish(200);
  Frame();
  clock.AdvanceMs(500);
  Frame();
  EXPECT_EQ(Posts(*factory.carriers[0]), 2);
  EXPECT_EQ(Posts(*factory.carriers[1]), 0);
}

TEST_F(RequestsWorkerTest, GameConfigsObsoleteOn406AndStillDelivered) {
  int obsolete = 0;
  CoreGame::WeakCallbacksStorage storage;
  service.OnGameConfigsObsolete().AddListener(storage, [&] { ++obsolete; });
  service.Call("/tavrel/StartCooking");
  Frame();
  Answer(406);
  EXPECT_EQ(obsolete, 1);
  EXPECT_EQ(Journal(service), std::vector<std::string>{"/tavrel/StartCooking 406"});
}

TEST_F(RequestsWorkerTest, DisposeRunsNoCallback) {
  service.Call("/tavrel/A");
  service.Call("/tavrel/B");
  Frame();
  worker.Dispose();
  EXPECT_TRUE(service.finished.empty());
  EXPECT_EQ(factory.carriers[0]->journal.back(), "Dispose");
  EXPECT_EQ(factory.carriers[1]->journal.back(), "Dispose");
  service.Call("/tavrel/C");
  EXPECT_TRUE(worker.IsEmpty());
  EXPECT_TRUE(service.finished.empty());
}

TEST_F(RequestsWorkerTest, RequestRecordKeepsItsStartAcrossRepeats) {
  service.Call("/tavrel/A");
  other.Call("/auth/register",
             [](RequestMetadata& m) { m.Type = KelvraLib::RequestType::SendViaBestHttp; });
  Frame();
  const int64_t start = clock.UtcNowMs();
  EXPECT_EQ(worker.RequestInfo().type, NetworkInfo::Request::Type::Socket);
  EXPECT_EQ(worker.RequestInfo().state, NetworkInfo::Request::State::InProcess);
  factory.carriers[0]->Finish(502);
  Frame();
  clock.AdvanceMs(1000);
  Frame();
  EXPECT_EQ(worker.RequestInfo().startTime, start);
  factory.carriers[0]->Finish(400);
  Frame();
  EXPECT_EQ(worker.RequestInfo().state, NetworkInfo::Request::State::Failed);
  Frame();
  EXPECT_EQ(worker.RequestInfo().type, NetworkInfo::Request::Type::Http);
  EXPECT_EQ(worker.RequestInfo().startTime, clock.UtcNowMs());
  factory.carriers[1]->Finish(200);
  Frame();
  EXPECT_EQ(worker.RequestInfo().state, NetworkInfo::Request::State::Success);
}

}  // namespace
