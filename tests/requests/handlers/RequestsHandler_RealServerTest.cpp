/*
 * Checks that the server-role table passes each request to the right service client with the right
 * operation, value and client time, and that the service's answer gets back to the caller. Run
 * sends one Row through the table and returns the newest record in the journal of the fake service
 * it should have reached. The fakes don't answer by themselves: a test calls the recorded answer
 * function, and the result lands in the shared answers list. Predicted times are found by the
 * address of a message, so a row has to send the very object its time was stored for.
 */
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <gtest/gtest.h>

#include "profiles/profiles.pb.h"
#include "tavrel/tavrel.pb.h"

#include "core/Exceptions.h"
#include "requests/handlers/RequestsHandler_RealServer.h"
#include "requests/prediction/IRequestsPrediction.h"
#include "tests/requests/support/FakeKelvra.h"

namespace {

using CoreGameImpl::Requests::Handlers::RequestsHandler_RealServer;
using CoreGameImpl::Requests::Handlers::RequestsHandler_ServerBase;

// The lobby's pending predictions: a time and a uid per message object.
class TablePrediction final : public CoreGame::App::Prediction::IRequestsPrediction {
 public:
  // Looks up by address, not content: two equal messages have separate times, and a copy has none.
  // An unknown message gets time 0. The uid is 0 in either case.
  CoreGame::App::Prediction::PredictedRequest GetPredictedRequest(
      const google::protobuf::Message& m) const override {
    auto it = times.find(&m);
    return {it == times.end() ? 0 : it->second, 0};
  }

  // The keys are plain pointers and own nothing. They mean something only while the rows that hold
  // the messages are alive.
  std::unordered_map<const google::protobuf::Message*, int64_t> times;
};

// One row of the server-role table: the message, the service and call it
// must reach, and what the call carries.
struct Row {
  // Copies of a Row share one message, so its address, and with it the predicted time, survives
  // copying.
  std::shared_ptr<google::protobuf::Message> message;
  std::string service;  // "tavrel", "profiles" or "store link"
  std::string operation;
  bool carriesTime = false;
  // The text the fake service is expected to record for the call. It is empty for rows made by
  // Timed.
  std::string value;
};

// The message keeps its default content, since these rows are told apart by type and address
// alone.
template <class T>
Row Timed(const char* operation) {
  return Row{std::make_shared<T>(), "tavrel", operation, true, ""};
}

class RealServerTest : public ::testing::Test {
 protected:
  RealServerTest() {
    table.MountKelvra(&kelvra, &extras.storeLink);
    table.MountPrediction(prediction);
  }

  // Runs the message through the table and returns what reached the facade.
  const RequestsTest::ServiceCall& Run(const Row& row) {
    // The callback captures the fixture and no locals because it can run long after Run has
    // returned, when a test calls the recorded answer.
    table.HandleRequest(*row.message, [this](int32_t code, CoreGame::Requests::ResponsePtr r) {
      answers.push_back({code, r});
    });
    // The casts give the three branches one common type. Any service name other than the first two
    // selects the store link.
    RequestsTest::CallJournal& journal =
        row.service == "tavrel"     ? static_cast<RequestsTest::CallJournal&>(kelvra.tavrel)
        : row.service == "profiles" ? static_cast<RequestsTest::CallJournal&>(kelvra.profiles)
                                    : static_cast<RequestsTest::CallJournal&>(extras.storeLink);
    EXPECT_FALSE(journal.calls.empty()) << row.operation;
    // Journals keep the calls of earlier rows, so the newest one belongs to this message. Read the
    // result before running another row.
    return journal.calls.back();
  }

  // Each call makes new messages, so times stored for one list don't apply to the rows of another.
  static std::vector<Row> AllRows() {
    std::vector<Row> rows;
    rows.push_back(Timed<tavrel::ResetTaskGenerationRequest>("ResetTaskGeneration"));
    rows.push_back(Timed<tavrel::UpdateTasksRequest>("UpdateTasks"));
    rows.push_back(Timed<tavrel::RegenerateTasksRequest>("RegenerateTasks"));
    rows.push_back(Timed<tavrel::OpenChestRequest>("OpenChest"));
    rows.push_back(Timed<tavrel::SkipSubTaskRequest>("SkipSubTask"));
    rows.push_back(Timed<tavrel::CompleteTaskRequest>("CompleteTask"));
    rows.push_back(Timed<tavrel::RemoveTaskRequest>("RemoveTask"));
    rows.push_back(Timed<tavrel::SkipTaskRequest>("SkipTask"));
    rows.push_back(Timed<tavrel::TryOpenRecipeRequest>("TryOpenRecipe"));
    rows.push_back(Timed<tavrel::OpenEventRequest>("OpenEvent"));
    rows.push_back(Timed<tavrel::MakeInGamePurchaseRequest>("MakeInGamePurchase"));
    rows.push_back(Timed<tavrel::PlaceEnvObjRequest>("PlaceEnvObj"));
    rows.push_back(Timed<tavrel::MoveEnvObjRequest>("MoveEnvObj"));
    rows.push_back(Timed<tavrel::RemoveEnvObjRequest>("RemoveEnvObj"));
    rows.push_back(Timed<tavrel::UseEnvObjRequest>("UseEnvObj"));
    rows.push_back(Timed<tavrel::RemoveItemFromHandRequest>("RemoveItemFromHand"));
    rows.push_back(Timed<tavrel::TakeSpicesWithHandRequest>("TakeSpicesWithHand"));
    rows.push_back(Timed<tavrel::AcceptTaskRequest>("AcceptTask"));
    rows.push_back(Timed<tavrel::CompleteSubTaskRequest>("CompleteSubTask"));
    rows.push_back(Timed<tavrel::MoveUnallocatedSpicesRequest>("MoveUnallocatedSpices"));
    rows.push_back(
        Timed<tavrel::DispersionUnallocatedSpicesRequest>("DispersionUnallocatedSpices"));
    rows.push_back(Timed<tavrel::MoveSpicesRequest>("MoveSpices"));
    rows.push_back(Timed<tavrel::MoveSpicesToUnallocatedRequest>("MoveSpicesToUnallocated"));
    rows.push_back(Timed<tavrel::OpenSpicesBoxRequest>("OpenSpicesBox"));
    rows.push_back(Timed<tavrel::SkipEnvObjCooldownRequest>("SkipEnvObjCooldown"));
    rows.push_back(Timed<tavrel::LevelUpRequest>("LevelUp"));
    rows.push_back(Timed<tavrel::ChangeStyleEnvObjsRequest>("ChangeStyleEnvObjs"));
    rows.push_back(Timed<tavrel::ChangeStyleEnvLevelRequest>("ChangeStyleEnvLevel"));
    rows.push_back(Timed<tavrel::ExchangeTokensRequest>("ExchangeTokens"));
    rows.push_back(Timed<tavrel::StartCookingRequest>("StartCooking"));
    rows.push_back(Timed<tavrel::SkipCookingRequest>("SkipCooking"));
    auto language = std::make_shared<profiles::ChangeLanguageRequest>();
    language->set_lang("de");
    rows.push_back({language, "profiles", "ChangeLanguage", false, "de"});
    auto purchase = std::make_shared<tavrel::MakeExternalPurchaseRequest>();
    purchase->set_productid("com.pack.big");
    purchase->set_lottypeid("big_pack_1");
    purchase->set_receipt("receipt");
    // The expected text contains the product id but neither the lot type nor the receipt.
    rows.push_back({purchase, "store link", "MakeExternalPurchase", false, "com.pack.big/0"});
    auto gdpr = std::make_shared<profiles::AgreeWithGDPRRequest>();
    gdpr->set_agreement(true);
    rows.push_back({gdpr, "profiles", "AgreeWithGDPR", false, "true"});
    // This call goes to the same client as the timed rows but carries no client time, so it can't
    // be made with Timed.
    rows.push_back({std::make_shared<tavrel::OpenCookingSlotRequest>(), "tavrel", "OpenCookingSlot",
                    false, ""});
    auto rating = std::make_shared<profiles::SetRatingRequest>();
    rating->set_rating(5);
    rows.push_back({rating, "profiles", "SetRating", false, "5"});
    return rows;
  }

  // The fakes and the prediction are declared before the table that is given them, so they are
  // destroyed after it.
  RequestsTest::FakeKelvra kelvra;
  RequestsTest::FakeKelvraExtras extras;
  TablePrediction prediction;
  RequestsHandler_RealServer table;
  std::vector<std::pair<int32_t, CoreGame::Requests::ResponsePtr>> answers;
};

TEST_F(RealServerTest, EveryRowReachesItsServiceCallWithThePredictedTimeWhereItCarriesOne) {
  const std::vector<Row> rows = AllRows();
  // There are 31 timed rows and 5 others. Adding a row means raising this number.
  ASSERT_EQ(rows.size(), 36u);
  int64_t time = 1'700'000'000'000;
  // Every row gets its own time, from 1'700'000'000'001 to 1'700'000'000'036, including those that
  // shouldn't send one. A time taken from another message, or sent where none belongs, then shows
  // up as a mismatch.
  for (const Row& row : rows)
    prediction.times[row.message.get()] = ++time;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.operation);
    const RequestsTest::ServiceCall& call = Run(row);
    EXPECT_EQ(call.operation, row.operation);
    EXPECT_EQ(call.value, row.value);
    if (row.carriesTime) {
      EXPECT_EQ(call.clientTime, prediction.times[row.message.get()]);
      // The whole message goes to the client, unchanged.
      EXPECT_EQ(call.message, row.message.get());
    } else if (row.service == "tavrel") {
      // The time stored for this message above was not 0, so a 0 here proves that it was not
      // passed on.
      EXPECT_EQ(call.clientTime, 0) << "no client time for this call";
    } else {
      // For calls without a time parameter the fake's record holds -1, which keeps them apart from
      // calls sent with time 0.
      EXPECT_EQ(call.clientTime, -1) << "the call takes no time";
    }
  }
}

TEST_F(RealServerTest, AMessageTheLobbyDoesNotHoldGoesWithTimeZero) {
  tavrel::StartCookingRequest request;
  // No time is stored for this message. The temporary Row keeps it alive to the end of the full
  // expression, and the client time is read within that.
  EXPECT_EQ(Run({std::make_shared<tavrel::StartCookingRequest>(request), "tavrel", "StartCooking",
                 true, ""})
                .clientTime,
            0);
}

TEST_F(RealServerTest, TheServiceAnswerReachesTheCallerAsACopyItMayKeep) {
  Row row = Timed<tavrel::LevelUpRequest>("LevelUp");
  const RequestsTest::ServiceCall& call = Run(row);
  {
    // The response lives only inside this block. The checks below run after it is destroyed, so
    // they pass only if the caller was given a copy.
    tavrel::LevelUpResponse response;
    response.set_rewards("raw reward bytes");
    call.answer(200, &response);
  }
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0].first, 200);
  ASSERT_NE(answers[0].second, nullptr);
  EXPECT_EQ(static_cast<const tavrel::LevelUpResponse&>(*answers[0].second).rewards(),
            "raw reward bytes");
  // The same call is answered a second time, now with a failure. The negative code arrives
  // unchanged, and a null response stays null.
  kelvra.tavrel.calls.back().answer(-3, nullptr);
  EXPECT_EQ(answers.back().first, -3);
  EXPECT_EQ(answers.back().second, nullptr);
}

// Every row of the server-role table against the call list:
// tests/requests/handlers/TavrelCallListTest.cpp.
TEST_F(RealServerTest, TheRegistryKnowsWhoDeclaresEachHandler) {
  // The debug reward's handler is declared by the base class, while those of all the rows below
  // belong to the real server table.
  const auto* reward = table.TryGetHandlerMethodInfo(typeid(tavrel::AddRewardRequest));
  ASSERT_NE(reward, nullptr);
  EXPECT_EQ(reward->DeclaringType, RequestsHandler_ServerBase::cTypeName);
  for (const Row& row : AllRows()) {
    // Applied to a reference to a polymorphic object, typeid gives the run-time type, which is the
    // registry's key. The static type would be the same for every row.
    const google::protobuf::Message& message = *row.message;
    const auto* info = table.TryGetHandlerMethodInfo(typeid(message));
    ASSERT_NE(info, nullptr) << row.operation;
    EXPECT_EQ(info->DeclaringType, RequestsHandler_RealServer::cTypeName) << row.operation;
  }
}

TEST_F(RealServerTest, TheDebugRewardReachesNoServiceAndIsNeverAnswered) {
  // The type is registered, so nothing is raised, but the callback is never called. A caller
  // waiting for an answer to this request would wait forever.
  table.HandleRequest(tavrel::AddRewardRequest(),
                      [this](int32_t code, CoreGame::Requests::ResponsePtr r) {
                        answers.push_back({code, r});
                      });
  EXPECT_TRUE(kelvra.tavrel.calls.empty());
  EXPECT_TRUE(kelvra.profiles.calls.empty());
  EXPECT_TRUE(answers.empty());
}

TEST_F(RealServerTest, WithoutAFacadeAHandlerRaisesInsteadOfCallingNothing) {
  // Mounting again replaces what the fixture mounted. First only the store link is missing, which
  // is enough to fail the external purchase.
  table.MountKelvra(&kelvra, nullptr);
  EXPECT_THROW(table.HandleRequest(tavrel::MakeExternalPurchaseRequest(), [](int32_t, auto) {}),
               CoreGame::NullReferenceException);
  // Without the main facade, the game call and the profile call both raise, since both clients are
  // reached through it.
  table.MountKelvra(nullptr);
  EXPECT_THROW(table.HandleRequest(tavrel::StartCookingRequest(), [](int32_t, auto) {}),
               CoreGame::NullReferenceException);
  EXPECT_THROW(table.HandleRequest(profiles::SetRatingRequest(), [](int32_t, auto) {}),
               CoreGame::NullReferenceException);
}

TEST_F(RealServerTest, AnUnknownTypeRaisesTheRegistryError) {
  // A missing facade raises the same exception type, so the text is what identifies the registry's
  // error. It names the request by its short name, without the package.
  try {
    table.HandleRequest(tavrel::BuyRecipeRequest(), [](int32_t, auto) {});
    FAIL() << "expected the registry's error";
  } catch (const CoreGame::NullReferenceException& e) {
    EXPECT_STREQ(e.what(), "Not found request handler of type BuyRecipeRequest.");
  }
}

}  // namespace
