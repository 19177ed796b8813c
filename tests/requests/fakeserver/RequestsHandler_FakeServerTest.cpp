/*
 * Runs requests against an offline server that holds its own game and shared documents. A push
 * copies the message and reads the time of its prediction; nothing runs until an Update finds that
 * the lag has passed, and then the rules run at the predicted time and the callback gets the code.
 * A refused, throwing or unanswered request leaves both documents as they were. Two clocks are in
 * play: the real-time one drives the lag, while the device clock must not influence the rules. The
 * last tests call static helpers that set up new documents and build test offers, without a
 * running server.
 */
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config_game/config_shop.pb.h"
#include "pdata/pdata_game_base.pb.h"
#include "pdata/pdata_shared.pb.h"
#include "tavrel/tavrel.pb.h"

#include "core/app/DevelopmentBuild.h"
#include "core/events/WeakCallbacksStorage.h"
#include "requests/fakeserver/RequestsHandler_FakeServer.h"
#include "requests/prediction/PDataDocuments.h"
#include "rules/HandlersUtils.h"
#include "rules/RuleContext.h"
#include "rules/profile/SharedProfile.h"
#include "schemas/support/MessageEquality.h"
#include "tests/requests/support/OfflineTestSupport.h"

namespace {

using CoreGameImpl::Requests::Handlers::HandlersUtils;
using CoreGameImpl::Requests::Handlers::RequestsHandler_FakeServer;
using CoreGameImpl::Requests::Handlers::RuleContext;
using CoreGameImpl::Requests::Handlers::RuleScope;
using RequestsTest::ServerRoleLocalHandler;
using RequestsTest::SetToken;
using RequestsTest::TokenCount;

struct Answered {
  int32_t code;
  CoreGame::Requests::ResponsePtr response;
};

class FakeServerTest : public RequestsTest::OfflineFrame {
 protected:
  FakeServerTest() {
    configs.Install();
    server.MountPrediction(prediction);
    // The server gets its own copy, so tests change its state through Base() and can build a
    // fresh, equal document for comparison.
    pdata::PDataGameBase base = RequestsTest::SmallGameBase();
    server.Init(std::make_shared<pdata::PDataGameBase>(base),
                std::make_shared<pdata::PDataShared>(PDataRules::FreshSharedDocument()));
    // Counts the refreshes of the game state that the server announces; tests compare the count
    // with the number of requests that should cause one.
    server.ProfileUpdatedEvent().AddListener(listeners, [this] { ++profileUpdates; });
  }

  // Pushes `message` as predicted at `timeMs` with `uid`; answers land in
  // `answers`.
  template <class TMessage>
  const TMessage& Push(TMessage message,
                       int64_t timeMs = RequestsTest::kServerNowMs,
                       uint32_t uid = 7) {
    // The messages sit on the heap, so growth of the vector does not move them and the returned
    // reference and the prediction's entry stay valid.
    messages.push_back(std::make_unique<TMessage>(std::move(message)));
    const auto& pushed = static_cast<const TMessage&>(*messages.back());
    // The entry must exist before the push, because the server looks up the predicted time during
    // the push and not when it answers.
    prediction.Add(pushed, timeMs, uid);
    server.PushGameRequest(pushed, [this](int32_t code, CoreGame::Requests::ResponsePtr r) {
      answers.push_back({code, std::move(r)});
    });
    return pushed;
  }

  // Lets the lag pass and runs the fake server once.
  void AfterLag() {
    // One second is the whole lag in the test configuration, so a single update is enough to get
    // the answer.
    realtime.Advance(1.0);
    server.Update();
  }

  // Must not be used after Clear, when BasePdata returns null.
  pdata::PDataGameBase& Base() { return *server.BasePdata(); }

  // The server is built from the handler and has the prediction mounted, so both are declared
  // before it and outlive it.
  ServerRoleLocalHandler local;
  RequestsTest::TablePrediction prediction;
  RequestsHandler_FakeServer server{local};
  std::vector<std::unique_ptr<google::protobuf::Message>> messages;
  std::vector<Answered> answers;
  CoreGame::WeakCallbacksStorage listeners;
  int profileUpdates = 0;
};

TEST_F(FakeServerTest, ARequestIsAnsweredOnceItsLagOfRealTimeHasPassed) {
  Push(tavrel::StartCookingRequest());
  server.Update();
  realtime.Advance(0.999);
  server.Update();
  EXPECT_TRUE(answers.empty());
  // Coins are still at 100: the rules run together with the answer and not at the push. The last
  // millisecond completes the lag and one coin goes, leaving 99.
  EXPECT_EQ(TokenCount(Base(), "coins"), 100u);
  realtime.Advance(0.001);
  server.Update();
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0].code, 200);
  EXPECT_EQ(TokenCount(Base(), "coins"), 99u);
  EXPECT_FALSE(server.HasCurrentRequest());
  server.Update();
  EXPECT_EQ(answers.size(), 1u) << "answered once";
}

TEST_F(FakeServerTest, WithNoLagTheNextUpdateAnswers) {
  // Even a lag of zero needs an Update, so a caller can rely on its push returning before the
  // callback runs.
  CoreGame::AppSettings::Instance().EditOfflineConfig().serverLagTime = 0.0f;
  Push(tavrel::StartCookingRequest());
  EXPECT_TRUE(answers.empty()) << "never inside the push";
  server.Update();
  ASSERT_EQ(answers.size(), 1u);
}

TEST_F(FakeServerTest, RulesRunAtThePredictionsTimeWithAnalyticsOffOnTheRequestsStream) {
  // Five seconds before the server's present time, so a rule that read the current time instead of
  // the prediction's would show it.
  const int64_t t = RequestsTest::kServerNowMs - 5'000;
  Push(tavrel::OpenChestRequest(), t, 41);
  clock.AdvanceMs(60'000);  // the device clock moved on; the rules must not see it
  AfterLag();
  ASSERT_EQ(local.runs.size(), 1u);
  EXPECT_EQ(local.runs[0].ruleTimeMs, t);
  EXPECT_FALSE(local.runs[0].analytics);

  // The prediction of the same request on its own clone draws the same.
  auto predicted = CoreGame::App::Prediction::CloneDocument(RequestsTest::SmallGameBase());
  pdata::PDataShared shared = PDataRules::FreshSharedDocument();
  // The same time and uid as in the push, on an equal start document; only then can the two random
  // draws be compared.
  local.Prepare(*predicted, shared, t, true, 41);
  local.HandleRequest(tavrel::OpenChestRequest(), [](int32_t, auto) {});
  // The drawn amount is checked on its own first, which names the cause if the draws differ; the
  // comparison of whole documents then catches anything else.
  EXPECT_EQ(TokenCount(Base(), "drawn"), TokenCount(*predicted, "drawn"));
  EXPECT_TRUE(SchemaSupport::MessagesEqual(Base(), *predicted));
}

TEST_F(FakeServerTest, TheRequestIsCopiedAtPushSoTheRoadMayDropItMeanwhile) {
  auto message = std::make_unique<tavrel::OpenChestRequest>();
  prediction.Add(*message, RequestsTest::kServerNowMs, 9);
  server.PushGameRequest(*message, [this](int32_t code, auto r) { answers.push_back({code, r}); });
  // Both the entry and the message are gone before the lag ends, so a server that kept only a
  // reference would read freed memory in its Update.
  prediction.entries.clear();
  message.reset();
  AfterLag();
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0].code, 200);
  EXPECT_EQ(local.runs[0].ruleTimeMs, RequestsTest::kServerNowMs) << "the time read at push";
}

TEST_F(FakeServerTest, RefusedThrowingAndUnansweredRequestsLeaveBothDocumentsAsTheyWere) {
  struct Case {
    const char* name;
    std::function<void()> push;
    int32_t code;
    bool logged;
  };
  // With no coins left the cooking rule refuses, but only after it has already changed the
  // document, so the change has to be undone or never reach the server's copy.
  SetToken(Base(), "coins", 0);
  // Taken after the coins were set to zero; an earlier copy would differ from the server's
  // document in every case.
  const pdata::PDataGameBase before = Base();
  const pdata::PDataShared sharedBefore = *server.BasePdataShared();
  // Refusal and exception both end in 400, while a rule that never answers gives 0. Only the
  // exception is logged, because a refusal is a normal outcome.
  const std::vector<Case> cases = {
      {"refused after changing", [&] { Push(tavrel::StartCookingRequest()); }, 400, false},
      {"throwing", [&] { Push(tavrel::SkipCookingRequest()); }, 400, true},
      {"never answered", [&] { Push(tavrel::OpenCookingSlotRequest()); }, 0, false},
      {"refused event level-up",
       [&] {
         tavrel::LevelUpRequest r;
         r.set_type(tavrel::LevelUpTypeEvent);
         Push(r);
       },
       400, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Answers and log are emptied for each case, so the counts below belong to this case alone.
    answers.clear();
    log.Appender().Clear();
    c.push();
    AfterLag();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].code, c.code);
    EXPECT_TRUE(SchemaSupport::MessagesEqual(Base(), before));
    EXPECT_TRUE(SchemaSupport::MessagesEqual(*server.BasePdataShared(), sharedBefore));
    const auto errors = log.Appender().EventsOf("FakeServer");
    EXPECT_EQ(!errors.empty(), c.logged);
    if (c.logged) {
      EXPECT_EQ(errors[0].Msg(), "rule failed");
    }
  }
}

// The refresh is tied to the request type here, whereas other requests get one only when a rule
// asks for it.
TEST_F(FakeServerTest, UpdateTasksAlwaysRefreshesTheGameState) {
  Push(tavrel::UpdateTasksRequest());
  AfterLag();
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0].code, 200);
  EXPECT_EQ(profileUpdates, 1);
}

TEST_F(FakeServerTest, ALocalRuleThatAsksForARefreshGetsOneWithoutAServerRoleHandler) {
  // This request has no server-role handler, so the refresh can only come from what its local rule
  // asked for. The cooking request that follows asks for none and the count stays at 1.
  Push(tavrel::CompleteTaskRequest());
  AfterLag();
  EXPECT_EQ(answers.at(0).code, 200);
  EXPECT_EQ(profileUpdates, 1);
  Push(tavrel::StartCookingRequest());
  AfterLag();
  EXPECT_EQ(answers.at(1).code, 200);
  EXPECT_EQ(profileUpdates, 1) << "no rule asked for it";
}

TEST_F(FakeServerTest, AnAccountLevelUpIsTheLocalResultAlone) {
  tavrel::LevelUpRequest request;
  // The account type succeeds through the local rule, while the event type of the same request is
  // refused in the table of failing cases.
  request.set_type(tavrel::LevelUpTypeAccount);
  Push(request);
  AfterLag();
  EXPECT_EQ(answers.at(0).code, 200);
  EXPECT_EQ(TokenCount(Base(), "xp"), 1u);
}

// Real money offline: only development builds, only the development
// store's receipts for the request's product, once per transaction.
TEST_F(FakeServerTest, AnExternalPurchaseGrantsOnlyADevelopmentReceiptOncePerTransaction) {
  struct Case {
    const char* lot;
    const char* product;
    const char* receipt;
    int32_t code;
    uint32_t gems;
  };
  // The rows depend on their order, since the documents and the granted transactions carry over:
  // gems is the running total. Transaction 1 brings 50, its repeat is answered with 200 but stays
  // at 50, and transaction 2 brings the total to 100. A receipt reads dev, transaction, product;
  // another product or x1 as the transaction is refused.
  const std::vector<Case> cases = CoreGame::cIsDevelopmentBuild
                                      ? std::vector<Case>{
                                            {"no_such_lot", "p", "dev:1:p", 400, 0},
                                            {"big_pack_1", "p", "not a receipt at all", 400, 0},
                                            {"big_pack_1", "p", "dev:1:other", 400, 0},
                                            {"big_pack_1", "p", "dev:x1:p", 400, 0},
                                            {"big_pack_1", "p", "dev:1:p", 200, 50},
                                            // Already granted: answered, not granted again.
                                            {"big_pack_1", "p", "dev:1:p", 200, 50},
                                            {"big_pack_1", "p", "dev:2:p", 200, 100},
                                        }
                                      : std::vector<Case>{
                                            {"big_pack_1", "p", "dev:1:p", 400, 0},
                                        };
  // The answers are not cleared between rows, so the index of a row is also the index of its
  // answer.
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.receipt);
    tavrel::MakeExternalPurchaseRequest request;
    request.set_lottypeid(c.lot);
    request.set_productid(c.product);
    request.set_receipt(c.receipt);
    Push(request);
    AfterLag();
    EXPECT_EQ(answers.at(i).code, c.code);
    EXPECT_EQ(TokenCount(Base(), "gems"), c.gems);
  }
  // Refused receipts leave no trace here; a transaction remembered without a grant would block a
  // later valid purchase.
  if (CoreGame::cIsDevelopmentBuild)
    EXPECT_EQ(server.GrantedTransactions(), (std::set<std::string>{"1", "2"}));
  else
    EXPECT_TRUE(server.GrantedTransactions().empty());
}

TEST_F(FakeServerTest, AnInGamePurchaseWhoseRewardGrantsNoSimpleTokenChangesNothingMore) {
  Lot("priced", RulesTest::TokensReward({{"gems", 1}}))
      .mutable_price()
      ->CopyFrom(RulesTest::PriceOf({{"coins", 5}}));
  // The fixture installed the configs before this lot was added, so they have to be installed
  // again.
  configs.Install();
  // A trap: no config exists for this group, so a refresh of the phone tasks would not pass over
  // it unnoticed.
  Base().mutable_phonetasksprogress()->add_groupsdata()->set_grouptypeid("NotConfigured");
  const pdata::PDataGameBase before = Base();
  tavrel::MakeInGamePurchaseRequest request;
  request.set_lottypeid("priced");
  Push(request);
  AfterLag();
  EXPECT_EQ(answers.at(0).code, 200);
  // A refresh of the phone tasks would have met the unconfigured group.
  EXPECT_TRUE(SchemaSupport::MessagesEqual(Base(), before));
}

// A task gets its extra subtasks only if the group has a share that requires the token, the pool
// holds a task for the same group and entry, and the profile already owns the token. Token bits
// are counted down from bit 30, so index 3 is stored as 1u << 27.
TEST_F(FakeServerTest, APricedPurchaseGrantingASimpleTokenTopsUpThePhoneTasksFromThePool) {
  config_game::Reward vip;
  vip.add_simpletokens()->set_simpletokentypeid("vip");
  Lot("vip_pass", vip).mutable_price()->CopyFrom(RulesTest::PriceOf({{"coins", 5}}));
  // Indexing a protobuf map creates the missing element: this line adds the group, and the next
  // one adds its empty Regular entry in the same way.
  config_game::TaskSystem_Group& phone = (*configs.taskSystem.mutable_groups())["Phone"];
  (*phone.mutable_entries())["Regular"];
  auto* share = phone.add_subtaskcounttocreate();
  // Two subtasks for owners of the token. They are the whole expected growth, because the running
  // tasks below start with none.
  share->set_counttocreate(2);
  share->add_requiredsimpletokens("vip");
  auto* poolList = configs.flowGrades.mutable_flowgrades(0)->mutable_taskspool()->add_entries();
  // Group and entry names must match those of the running tasks, or the pool offers nothing for
  // them.
  poolList->add_grouptypeids("Phone");
  poolList->add_entrytypeids("Regular");
  config_game::TasksEntry* entry = poolList->add_tasks();
  entry->set_balancevalue(1);
  entry->add_subtasks()->mutable_empty();
  configs.Install();
  // The "vip" bit (3) is already set, as the local purchase would have set it.
  Base().mutable_simpletokens()->add_bitarraysimpletokens(1u << (30 - 3));
  // Creates the progress entry with an open task 1 and a completed task 2, so one run shows both
  // the top-up and the exception to it.
  auto& tasks =
      HandlersUtils::CheckAndCreate(*Base().mutable_phonetasksprogress(), "Phone", "Regular", "");
  tasks.mutable_tasksprogress()->add_runningtasks()->set_taskinvid(1);
  auto* done = tasks.mutable_tasksprogress()->add_runningtasks();
  done->set_taskinvid(2);
  done->set_iscompleted(true);

  tavrel::MakeInGamePurchaseRequest request;
  request.set_lottypeid("vip_pass");
  Push(request);
  AfterLag();
  EXPECT_EQ(answers.at(0).code, 200);
  const auto& running = Base().phonetasksprogress().groupsdata(0).groupentries(0).tasksprogress();
  // The open task went from 0 to 2 subtasks, taken from the share above.
  EXPECT_EQ(running.runningtasks(0).subtasks_size(), 2);
  EXPECT_EQ(running.runningtasks(1).subtasks_size(), 0) << "a completed task is left alone";
}

TEST_F(FakeServerTest, OnlyTheFiveServerRoleTypesAreExecutableHere) {
  // The default instances are enough, since only the type of the message matters for this
  // question.
  for (const google::protobuf::Message* m : std::initializer_list<const google::protobuf::Message*>{
           &tavrel::UpdateTasksRequest::default_instance(),
           &tavrel::ResetTaskGenerationRequest::default_instance(),
           &tavrel::LevelUpRequest::default_instance(),
           &tavrel::MakeInGamePurchaseRequest::default_instance(),
           &tavrel::MakeExternalPurchaseRequest::default_instance()}) {
    EXPECT_TRUE(server.IsFakeServerExecutable(*m)) << m->GetDescriptor()->name();
  }
  EXPECT_FALSE(server.IsFakeServerExecutable(tavrel::StartCookingRequest()));
  EXPECT_FALSE(server.IsFakeServerExecutable(tavrel::AddRewardRequest()));
  EXPECT_FALSE(server.IsFakeServerExecutable(tavrel::BuyRecipeRequest()));
  // CanRun is the wider question: it also accepts what the local handler can run. Removing a task
  // is covered by neither, so both answers are no.
  EXPECT_TRUE(server.CanRun(tavrel::StartCookingRequest()));
  EXPECT_FALSE(server.CanRun(tavrel::RemoveTaskRequest()));
}

TEST_F(FakeServerTest, ARequestNobodyHereCanRunIsRefusedInsteadOfHeldForEver) {
  Push(tavrel::RemoveTaskRequest());
  AfterLag();
  // An answer is needed even here, because a request without one would keep the sender waiting.
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0].code, 400);
  const auto events = log.Appender().EventsOf("FakeServer");
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(
      events[0].Msg(),
      "No handler runs request RemoveTaskRequest in the fake server; answered with code 400.");
}

// Only one request is held at a time. The replaced one is neither run nor answered; had it run,
// its rule would have thrown and given a 400.
TEST_F(FakeServerTest, ANewPushReplacesTheCurrentRequest) {
  Push(tavrel::SkipCookingRequest());
  Push(tavrel::StartCookingRequest());
  AfterLag();
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0].code, 200);
  EXPECT_EQ(local.runs.size(), 1u);
}

TEST_F(FakeServerTest, TheCallbackMayPushTheNextRequestAndAThrowingOneLeavesNoneCurrent) {
  tavrel::StartCookingRequest second;
  // The inner push happens while Update is still delivering the first answer. The finished request
  // must be let go before its callback is called; letting go afterwards would throw away the one
  // just pushed.
  server.PushGameRequest(tavrel::StartCookingRequest(), [&](int32_t, auto) {
    server.PushGameRequest(second, [this](int32_t code, auto r) { answers.push_back({code, r}); });
  });
  AfterLag();
  EXPECT_TRUE(server.HasCurrentRequest()) << "the pushed-from-callback request waits";
  AfterLag();
  ASSERT_EQ(answers.size(), 1u);
  // Both requests ran, 100 to 98, although neither has an entry in the prediction.
  EXPECT_EQ(TokenCount(Base(), "coins"), 98u);

  server.PushGameRequest(tavrel::StartCookingRequest(),
                         [](int32_t, auto) { throw std::runtime_error("listener failed"); });
  // Time and update are separate steps here, so that the expected exception can only come from
  // Update.
  realtime.Advance(1.0);
  EXPECT_THROW(server.Update(), std::runtime_error);
  // The failed listener's request must not stay current, or the next update would run and answer
  // it again.
  EXPECT_FALSE(server.HasCurrentRequest());
}

TEST_F(FakeServerTest, ClearForgetsTheDocumentsAndTheRequestInFlight) {
  Push(tavrel::StartCookingRequest());
  // Clear comes while the lag is still running, so the update below finds neither a request nor
  // documents to work on.
  server.Clear();
  EXPECT_FALSE(server.IsInited());
  EXPECT_EQ(server.BasePdata(), nullptr);
  AfterLag();
  EXPECT_TRUE(answers.empty());
}

TEST_F(FakeServerTest, ANewGameDocumentHasItsStartBoxesNumberedFromOneAndTheInitialItems) {
  pdata::PDataGameBase document;
  SetToken(document, "coins", 3);
  // A used counter shows that numbering starts over: the boxes get 1, 2 and 3 instead of going on
  // from 40, and the counter ends at 3.
  document.mutable_boxes()->set_boxidcounter(40);
  const config_game::Reward initial = RulesTest::TokensReward({{"coins", 250}});
  // The set-up runs its rules in the caller's context.
  RuleContext setup = HandlersUtils::Prepare(RequestsTest::kServerNowMs, false);
  // Declared after the context it refers to, so the scope ends first.
  const RuleScope scope(setup);
  RequestsHandler_FakeServer::PatchNewPdata(document, &initial);
  ASSERT_EQ(document.boxes().list_size(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(document.boxes().list(i).boxinvid(), static_cast<uint32_t>(i + 1));
    EXPECT_EQ(document.boxes().list(i).count(), 0u);
  }
  EXPECT_EQ(document.boxes().boxidcounter(), 3u);
  EXPECT_EQ(document.boxes().boxescapacity(), 12u);
  // The 3 coins from before are gone: adding to them would give 253.
  EXPECT_EQ(TokenCount(document, "coins"), 250u) << "old tokens dropped, initial granted";
  EXPECT_TRUE(document.has_stats());
  EXPECT_TRUE(document.has_inventory() && document.has_simpletokens() && document.has_recipes());
}

TEST_F(FakeServerTest, ANewSharedProfileHasEveryPartAndEnglish) {
  pdata::PDataShared shared;
  // Client settings are the one part present beforehand, and they must still be there when the
  // others have been added.
  shared.mutable_clientsettings();
  RequestsHandler_FakeServer::PatchNewPdataShared(shared);
  // Presence is what counts: a part that holds only default values must still be set, so that
  // later code finds it.
  const pdata::Settings& s = shared.settings();
  EXPECT_TRUE(s.has_commoninfo() && s.has_deviceinfo() && s.has_languagedata() &&
              s.has_namedata() && s.has_regiondata() && s.has_sentratingtostore() &&
              s.has_gdprdata() && s.has_linkstosocialnetworksdata());
  EXPECT_EQ(s.languagedata().lang(), "en");
  EXPECT_TRUE(shared.has_version());
  EXPECT_TRUE(shared.has_changedfields());
  EXPECT_TRUE(shared.has_clientsettings());
}

TEST_F(FakeServerTest, TestOffersStartTenAndFifteenSecondsOnAndBothEndAfterFiveMinutes) {
  // The lot times are in whole seconds, while the test's server time is in milliseconds.
  const uint32_t now = static_cast<uint32_t>(RequestsTest::kServerNowMs / 1000);
  const CoreGame::NetTransports::DynamicLotsValue offers =
      RequestsHandler_FakeServer::GenerateTestOffers();
  ASSERT_TRUE(offers.Lots);
  ASSERT_TRUE(offers.Bytes.has_value());
  EXPECT_EQ(*offers.Bytes, "");
  // These two checks stop the test before the element access below could go out of range.
  ASSERT_EQ(offers.Lots->externallottypes_size(), 1);
  ASSERT_EQ(offers.Lots->internallottypes_size(), 1);
  const config_game::LotType& first = offers.Lots->externallottypes(0);
  EXPECT_EQ(first.lottypeid(), "big_pack_1");
  EXPECT_EQ(first.lotgroupid(), config_game::LotGroupID_Offer);
  EXPECT_EQ(first.startedat(), now + 10);
  // The end is counted from now and not from the start, so the first offer runs for 290 seconds
  // and the second, which starts at 15, for 285.
  EXPECT_EQ(first.finishedat(), now + 300);
  EXPECT_EQ(first.content().promourl(),
            "Prefabs/UI/Screens/OffersToBuy/ui_offers2buy_starter_pack");
  EXPECT_EQ(first.content().title(), "TEST_OFFER_TITLE_1");
  EXPECT_EQ(first.content().description(), "TEST_OFFER_DESCR_1");
  EXPECT_EQ(first.content().iconurl(), "icon-starting-pack");
  EXPECT_EQ(first.reward().tokens(0).count(), 50u) << "the lot's own reward";
  const config_game::LotType& second = offers.Lots->internallottypes(0);
  EXPECT_EQ(second.lottypeid(), "gold_lot_1");
  EXPECT_EQ(second.startedat(), now + 15);
  EXPECT_EQ(second.finishedat(), now + 300);
  EXPECT_EQ(second.content().iconurl(), "icon-premium-stove");
}

TEST_F(FakeServerTest, TestOffersNeedTheirLotsConfigured) {
  configs.shop.Clear();
  // Clearing the shop has no effect on the installed configs until they are installed again. The
  // missing lot then ends in an exception instead of a half-filled offer.
  configs.Install();
  EXPECT_THROW(RequestsHandler_FakeServer::GenerateTestOffers(), CoreGame::NullReferenceException);
}

}  // namespace
