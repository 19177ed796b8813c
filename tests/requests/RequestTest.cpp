/*
 * Pins the life of a single request: it starts with code 0, can be completed locally, and can then
 * have its code overwritten by the server or by a cancel, which sets -4. One event reports the
 * local step and another the server step. EventJournal merges both into one ordered list, so a
 * test can compare which fired, in what order and with which code.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tavrel/tavrel.pb.h"

#include "core/events/WeakCallbacksStorage.h"
#include "requests/Request.h"

namespace {

using CoreGame::Requests::IRequest;
using CoreGame::Requests::Request;

std::unique_ptr<Request> Make(int64_t timeMs = 1000) {
  return std::make_unique<Request>(std::make_unique<tavrel::StartCookingRequest>(), timeMs);
}

// Journals both events of a request as "local:<code>" / "server:<code>".
struct EventJournal {
  // The listeners capture this, so a journal must stay where it was built and must not be copied
  // or moved.
  explicit EventJournal(Request& request) : request_(request) {
    request.CompleteEvent().AddListener(storage, [this](IRequest&) {
      events.push_back("local:" + std::to_string(request_.ResCode()));
    });
    request.CompletedByServerEvent().AddListener(storage, [this](IRequest&) {
      events.push_back("server:" + std::to_string(request_.ResCode()));
    });
  }
  Request& request_;
  CoreGame::WeakCallbacksStorage storage;
  std::vector<std::string> events;
};

TEST(Request, UidsCountUpByOneAcrossRequestsWhateverBecameOfThem) {
  auto first = Make();
  first->Complete(400, nullptr);
  auto second = Make();
  auto third = Make();
  // Compared with the first uid and not with fixed numbers, because tests that ran earlier in the
  // process may have used some up.
  EXPECT_EQ(second->RequestUid(), first->RequestUid() + 1);
  EXPECT_EQ(third->RequestUid(), first->RequestUid() + 2);
  EXPECT_GE(first->RequestUid(), 1u);
}

TEST(Request, StartsQueuedWithCodeZero) {
  auto r = Make(1234);
  EXPECT_FALSE(r->IsComplete());
  EXPECT_FALSE(r->IsSuccess());
  EXPECT_EQ(r->ResCode(), 0);
  EXPECT_EQ(r->ResponseData(), nullptr);
  EXPECT_EQ(r->RequestCreatedTimeMs(), 1234);
  EXPECT_FALSE(r->IsOnlyServerExecution());
}

TEST(Request, LocalFailureIsFinalAndNeverReachesTheServerEvent) {
  auto r = Make();
  EventJournal journal(*r);
  r->Complete(400, nullptr);
  EXPECT_TRUE(r->IsComplete());
  EXPECT_FALSE(r->IsSuccess());
  EXPECT_EQ(journal.events, (std::vector<std::string>{"local:400"}));
}

TEST(Request, ServerCodeOverwritesTheLocalSuccess) {
  auto r = Make();
  EventJournal journal(*r);
  auto response = std::make_shared<tavrel::OpenChestResponse>();
  r->Complete(200, response);
  EXPECT_TRUE(r->IsSuccess());
  r->CompleteByServer(500);
  EXPECT_FALSE(r->IsSuccess());
  EXPECT_TRUE(r->IsComplete());
  EXPECT_EQ(r->ResponseData(), response.get()) << "the local response stays";
  EXPECT_EQ(journal.events, (std::vector<std::string>{"local:200", "server:500"}));
}

TEST(Request, CancelFiresTheLocalEventOnlyWhenNotLocallyComplete) {
  struct Case {
    const char* name;
    bool completeFirst;
    std::vector<std::string> events;
    bool isComplete;
  };
  // After a local 200 a cancel adds only the server event. A queued request gets both events with
  // -4 yet still reads as not complete, so IsComplete alone does not reveal a cancel; the code
  // does.
  const Case cases[] = {
      {"locally complete", true, {"local:200", "server:-4"}, true},
      {"still queued", false, {"local:-4", "server:-4"}, false},
  };
  for (const Case& c : cases) {
    auto r = Make();
    EventJournal journal(*r);
    if (c.completeFirst)
      r->Complete(200, nullptr);
    r->Cancel();
    EXPECT_EQ(journal.events, c.events) << c.name;
    EXPECT_EQ(r->IsComplete(), c.isComplete) << c.name;
    EXPECT_EQ(r->ResCode(), -4) << c.name;
  }
}

TEST(Request, OnlyTwoHundredIsSuccess) {
  for (int code : {0, 199, 201, 400, -3, -4, 500})
    EXPECT_FALSE(Request::IsSuccessResCode(code)) << code;
  EXPECT_TRUE(Request::IsSuccessResCode(200));
}

}  // namespace
