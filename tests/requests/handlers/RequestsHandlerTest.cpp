/*
 * Exercises the dispatch table on its own, with a small table in place of the game's rules. A
 * request is looked up by its message type, or by a numeric id with serialized bytes, and the
 * handler found passes a code and an optional response to the caller's callback. Lookup and parse
 * failures are raised as exceptions and do not go through the callback.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "tavrel/tavrel.pb.h"

#include "requests/handlers/RequestsHandler.h"

namespace {

using CoreGame::Requests::ResponsePtr;
using CoreGame::Requests::Handlers::RequestsHandler;

// A table with one handler of each kind: an answering one, one registered
// under a numeric id as well, and one that never answers.
class TestTable final : public RequestsHandler {
 public:
  // The class and method names given at registration are plain text and need not match the C++
  // class, which is how the last handler can claim to come from "TestTableBase".
  TestTable() {
    RegisterHandler<tavrel::StartCookingRequest, tavrel::StartCookingResponse>(
        {"TestTable", "StartCooking"},
        [this](const tavrel::StartCookingRequest& r, const auto& answer) {
          // The handler captures this, so the table must stay at its address for as long as
          // requests can be run on it.
          lastItem = r.cookingitemid();
          answer(200, std::make_shared<tavrel::StartCookingResponse>());
        });
    RegisterHandler<tavrel::AcceptTaskRequest, tavrel::AcceptTaskResponse>(
        7, {"TestTable", "AcceptTask"}, [](const tavrel::AcceptTaskRequest& r, const auto& answer) {
          // Answers 200 only for task 5, so a 200 shows that the field survived the trip through
          // bytes; a default-constructed request would give 400.
          answer(r.base().taskinvid() == 5 ? 200 : 400, nullptr);
        });
    RegisterHandler<tavrel::SkipTaskRequest, tavrel::SkipTaskResponse>(
        {"TestTableBase", "Nothing"}, [](const auto&, const auto&) {});
  }

  template <class TRequest, class TResponse>
  void RegisterAgain() {
    RegisterHandler<TRequest, TResponse>({"TestTable", "Again"}, [](const auto&, const auto&) {});
  }
  // The request type is new to the table, so the clash can come only from the id 7.
  void RegisterIdAgain() {
    RegisterHandler<tavrel::SkipCookingRequest, tavrel::SkipCookingResponse>(
        7, {"TestTable", "Again"}, [](const auto&, const auto&) {});
  }

  uint32_t lastItem = 0;
};

// Counts calls as well as keeping the last answer, so that no answer and a repeated one can both
// be detected. The callback holds this, so the record must outlive any handler that may still
// answer.
struct RecordedAnswer {
  int calls = 0;
  // A value none of the handlers here sends, so an unanswered request cannot be taken for a real
  // code.
  int32_t code = -100;
  ResponsePtr response;
  RequestsHandler::ResultCallback Callback() {
    return [this](int32_t c, ResponsePtr r) {
      ++calls;
      code = c;
      response = std::move(r);
    };
  }
};

TEST(RequestsHandler, RunsTheHandlerOfTheMessagesTypeAndForwardsItsAnswer) {
  TestTable table;
  tavrel::StartCookingRequest request;
  request.set_cookingitemid(12);
  RecordedAnswer answer;
  table.HandleRequest(request, answer.Callback());
  EXPECT_EQ(table.lastItem, 12u);
  EXPECT_EQ(answer.calls, 1);
  EXPECT_EQ(answer.code, 200);
  ASSERT_NE(answer.response, nullptr);
  // ResponsePtr hides the concrete type; the descriptor shows which message the handler really
  // made.
  EXPECT_EQ(answer.response->GetDescriptor()->name(), "StartCookingResponse");
}

TEST(RequestsHandler, UnknownTypeRaisesWithItsShortNameAndAnswersNothing) {
  TestTable table;
  RecordedAnswer answer;
  try {
    table.HandleRequest(tavrel::OpenChestRequest{}, answer.Callback());
    FAIL() << "no error";
  } catch (const CoreGame::NullReferenceException& e) {
    EXPECT_STREQ(e.what(), "Not found request handler of type OpenChestRequest.");
  }
  EXPECT_EQ(answer.calls, 0);
}

TEST(RequestsHandler, HandlerThatNeverAnswersLeavesTheCallbackUncalled) {
  TestTable table;
  RecordedAnswer answer;
  table.HandleRequest(tavrel::SkipTaskRequest{}, answer.Callback());
  EXPECT_EQ(answer.calls, 0);
}

TEST(RequestsHandler, NumericIdFormIsRegisteredByTypeAndRunsFromBytes) {
  TestTable table;
  EXPECT_TRUE(table.IsRegistered<tavrel::AcceptTaskRequest>());
  // The id form adds one entry, not two: three registrations give a count of 3 although one of
  // them also has an id.
  EXPECT_EQ(table.RegisteredCount(), 3u);

  tavrel::AcceptTaskRequest request;
  request.mutable_base()->set_taskinvid(5);
  RecordedAnswer answer;
  table.HandleRequest(7, request.SerializeAsString(), answer.Callback());
  EXPECT_EQ(answer.code, 200);

  try {
    table.HandleRequest(8, "", answer.Callback());
    FAIL() << "no error";
  } catch (const CoreGame::NullReferenceException& e) {
    EXPECT_STREQ(e.what(), "Not found request handler of id 8.");
  }
  // Each 0xff byte says that another byte follows, so the first field tag never ends and parsing
  // fails. The id is known, which makes this a different error from the one above.
  EXPECT_THROW(table.HandleRequest(7, std::string("\xff\xff\xff", 3), answer.Callback()),
               CoreGame::ArgumentException);
}

TEST(RequestsHandler, RegisteringATypeOrIdTwiceRaises) {
  TestTable table;
  // The extra parentheses keep the comma between the template arguments from splitting the macro's
  // arguments.
  EXPECT_THROW((table.RegisterAgain<tavrel::StartCookingRequest, tavrel::StartCookingResponse>()),
               CoreGame::DuplicateKeyException);
  EXPECT_THROW(table.RegisterIdAgain(), CoreGame::DuplicateKeyException);
}

TEST(RequestsHandler, MethodInfoNamesTheImplementingClass) {
  TestTable table;
  const auto* own = table.TryGetHandlerMethodInfo(typeid(tavrel::StartCookingRequest));
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(own->DeclaringType, "TestTable");
  EXPECT_EQ(table.TryGetHandlerMethodInfo(typeid(tavrel::SkipTaskRequest))->DeclaringType,
            "TestTableBase");
  // Asking about an unregistered type gives null here, whereas handling a request of that type
  // raises.
  EXPECT_EQ(table.TryGetHandlerMethodInfo(typeid(tavrel::OpenChestRequest)), nullptr);
}

}  // namespace
