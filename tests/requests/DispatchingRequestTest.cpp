/*
 * Checks how a dispatching entry hands a single answer on: the slot callback runs first, then the
 * weak result delegate, and both write to one journal so that their order can be compared. A
 * second answer, or one that follows a cancel, adds nothing to the journal. The entries of a test
 * wrap the same request and share the same journal.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tavrel/tavrel.pb.h"

#include "core/events/WeakCallbacksStorage.h"
#include "requests/DispatchingRequest.h"

namespace {

using CoreGame::Requests::DispatchingRequest;
using CoreGame::Requests::Request;
using CoreGame::Requests::ResponsePtr;

class DispatchingRequestTest : public ::testing::Test {
 protected:
  std::unique_ptr<DispatchingRequest> Make() {
    auto result = storage.CreateDelegate<Request&, int32_t, ResponsePtr>(
        [this](Request&, int32_t code, const ResponsePtr&) {
          journal.push_back("result:" + std::to_string(code));
        });
    return std::make_unique<DispatchingRequest>(request, result, [this](DispatchingRequest& d) {
      journal.push_back(std::string("slot freed, complete=") + (d.IsComplete() ? "1" : "0"));
    });
  }

  std::shared_ptr<Request> request =
      std::make_shared<Request>(std::make_unique<tavrel::StartCookingRequest>(), 0);
  CoreGame::WeakCallbacksStorage storage;
  std::vector<std::string> journal;
};

TEST_F(DispatchingRequestTest, FreesTheSlotFirstThenCallsTheResult) {
  auto entry = Make();
  entry->Complete(200, nullptr);
  EXPECT_EQ(journal, (std::vector<std::string>{"slot freed, complete=1", "result:200"}));
}

TEST_F(DispatchingRequestTest, DeadResultTargetIsSkipped) {
  auto entry = Make();
  // Clearing the storage kills the delegate's target, so the entry still frees its slot but has
  // nobody to pass the code to.
  storage.Clear();
  entry->Complete(200, nullptr);
  EXPECT_EQ(journal, (std::vector<std::string>{"slot freed, complete=1"}));
}

// A transport answering twice, or after a resync cancelled the request,
// must not free the slot a second time: it may belong to a later request.
TEST_F(DispatchingRequestTest, AnswersOnceAndNeverAfterCancel) {
  auto answered = Make();
  answered->Complete(200, nullptr);
  answered->Complete(500, nullptr);
  // One line for the slot and one for the 200; the 500 added neither.
  EXPECT_EQ(journal.size(), 2u);

  journal.clear();
  auto cancelled = Make();
  cancelled->Cancel();
  EXPECT_EQ(request->ResCode(), -4);
  cancelled->Complete(200, nullptr);
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(request->ResCode(), -4);
}

}  // namespace
