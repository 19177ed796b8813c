/*
 * Drives KelvraNetTransport over fakes, with no network: a test sets flags on the fake facade,
 * invokes its events or answers its recorded calls by hand, then checks what the transport
 * reports. Time moves only through Frames, which steps a manual clock and calls Update, so
 * countdowns can be hit to the half second. The fakes are owned by the transport, and the fixture
 * keeps raw pointers to the newest ones, so StartUp has to come before any use of them. Log
 * messages are captured and compared as part of the behaviour.
 */
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "auth/auth.pb.h"
#include "config/config.pb.h"
#include "config_game/config_shop.pb.h"
#include "internationalization/internationalization.pb.h"
#include "pdata/pdata_game_base.pb.h"
#include "pdata/pdata_shared.pb.h"
#include "tavrel/tavrel.pb.h"

#include "core/Exceptions.h"
#include "core/events/WeakCallbacksStorage.h"
#include "core/logging/CapturingAppender.h"
#include "engine/platform/Clock.h"
#include "requests/transports/kelvra/KelvraNetTransport.h"
#include "shell/settings/AppSettings.h"
#include "tests/net/support/FakeSocialProvider.h"
#include "tests/requests/support/FakeKelvra.h"
#include "tests/requests/support/OfflineRoadFixture.h"
#include "tests/requests/support/OfflineTestSupport.h"

namespace {

using CoreGame::NetTransports::ConfigRecord;
using CoreGame::NetTransports::IStoreProductCollection;
using CoreGame::NetTransports::LocalizationRecord;
using CoreGame::NetTransports::PurchaseInitializationFailed;
using CoreGame::NetTransports::StoreInitializeError;
using CoreGame::NetTransports::Impl::Kelvra::KelvraNetTransport;
using RequestsTest::FakeKelvra;

// Packs a shop into the payload of a config item, the form in which dynamic lots arrive. Each pair
// is a lot id and its finish time, and external decides which of the shop's two lists takes them.
config::Item ShopItem(uint32_t id,
                      std::initializer_list<std::pair<const char*, uint32_t>> lots,
                      bool external) {
  config_game::ConfigShop shop;
  for (const auto& [lotId, finish] : lots) {
    config_game::LotType* lot =
        external ? shop.add_externallottypes() : shop.add_internallottypes();
    lot->set_lottypeid(lotId);
    lot->set_finishedat(finish);
  }
  config::Item item;
  item.set_id(id);
  item.set_payload(shop.SerializeAsString());
  return item;
}

// Member order matters: life, host and prediction are declared before transport, so they still
// exist while it and a facade it may own are destroyed. The fake facade writes its end into life.
class KelvraTransportTest : public ::testing::Test {
 protected:
  KelvraTransportTest() : clockScope(clock) {
    clock.SetDeltaTime(0.5f);
    transport.MountPrediction(prediction);
  }

  // Each factory notes a raw pointer before giving up ownership, so a test can reach the object
  // inside the transport. The pointers follow the newest facade and dangle once it is disposed,
  // until the next StartUp. The lambdas run at StartUp, not when transport is constructed.
  KelvraNetTransport::Factories MakeFactories() {
    return {[this] {
              auto kelvra = std::make_unique<FakeKelvra>(&life);
              current = kelvra.get();
              ++made;
              return std::unique_ptr<KelvraLib::IKelvra>(std::move(kelvra));
            },
            [this](KelvraLib::IKelvra&) {
              auto made_ = std::make_unique<RequestsTest::FakeKelvraExtras>();
              extras = made_.get();
              return std::unique_ptr<CoreGame::NetTransports::Impl::Kelvra::IKelvraExtras>(
                  std::move(made_));
            },
            [this] {
              auto provider = std::make_unique<NetTest::FakeSocialProvider>();
              provider_ = provider.get();
              return std::unique_ptr<KelvraLib::ISocialDataProvider>(std::move(provider));
            }};
  }

  // Started and signed in, socket open.
  void Connect() {
    // First, because it creates the facade that current points to. The flags are set before the
    // session event, so that listeners of that event already find the transport started.
    transport.StartUp();
    current->initialized = true;
    current->socketOpen = true;
    current->sessionSuccess.Invoke();
  }

  // Each frame is half a second, so Frames(6) is 3 s. The clock moves first, so Update sees the
  // new time.
  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      clock.AdvanceFrame(0.5f);
      transport.Update();
    }
  }

  // Restricted to the Transport logger, so that other loggers cannot disturb the exact
  // comparisons.
  std::vector<std::string> Messages() {
    std::vector<std::string> out;
    for (const auto& e : log.Appender().EventsOf("Transport"))
      out.push_back(e.Msg());
    return out;
  }

  Engine::ManualClock clock{RequestsTest::kServerNowMs};
  Engine::Time::Scoped clockScope;
  CoreGame::ScopedLogCapture log;
  std::vector<std::string> life;
  FakeKelvra* current = nullptr;
  RequestsTest::FakeKelvraExtras* extras = nullptr;
  NetTest::FakeSocialProvider* provider_ = nullptr;
  int made = 0;
  RequestsTest::RecordingTransportHost host;
  RequestsTest::TablePrediction prediction;
  KelvraNetTransport transport{"https://api.kelvra.example", MakeFactories(), &host};
  CoreGame::WeakCallbacksStorage listeners;
  std::vector<std::string> journal;
};

TEST_F(KelvraTransportTest, StartUpMakesAFacadeWiresItAndStartsIt) {
  transport.StartUp();
  ASSERT_EQ(made, 1);
  // The social provider must be handed over before the facade starts, hence the check on order.
  EXPECT_EQ(current->journal, (std::vector<std::string>{"InitSocialDataProvider", "StartUp"}));
  EXPECT_EQ(current->socialProvider, provider_);
  EXPECT_EQ(transport.RequestHandler().Kelvra(), current);
  // A handler on each of these events shows that the transport subscribed; what it does with them
  // is covered by the tests below.
  EXPECT_FALSE(current->sessionSuccess.IsEmpty());
  EXPECT_FALSE(current->sessionFailed.IsEmpty());
  EXPECT_FALSE(current->tavrel.changed.IsEmpty());
  EXPECT_FALSE(current->profiles.changed.IsEmpty());
  EXPECT_FALSE(current->store.initialized.IsEmpty());
  EXPECT_FALSE(current->store.failed.IsEmpty());
  EXPECT_FALSE(current->session.registered.IsEmpty());
}

TEST_F(KelvraTransportTest, StartedOnlyWhileTheSocketIsOpenAndLateListenersHearIt) {
  transport.StartedUpEvent().AddListener(
      listeners, [&](bool started) { journal.push_back(started ? "started" : "not started"); });
  transport.StartUp();
  current->initialized = true;
  current->sessionSuccess.Invoke();  // signed in, socket not open yet
  EXPECT_FALSE(transport.IsStarted());
  // Opening the socket changes IsStarted at once but sends no event: the first listener keeps its
  // single "not started", and the second is called on being added, since a report has already been
  // made.
  current->socketOpen = true;
  EXPECT_TRUE(transport.IsStarted());
  transport.StartedUpEvent().AddListener(listeners, [&](bool) { journal.push_back("late"); });
  EXPECT_EQ(journal, (std::vector<std::string>{"not started", "late"}));
}

TEST_F(KelvraTransportTest, NoNetworkIsALostConnectionAndOtherCodesAFailure) {
  struct Case {
    int32_t code;
    const char* reported;
    CoreGame::Level level;
  };
  for (const Case& c : {Case{643, "lost", CoreGame::Level::WARN},
                        Case{412, "failed 412", CoreGame::Level::FATAL}}) {
    SCOPED_TRACE(c.code);
    journal.clear();
    log.Appender().Clear();
    // Clears away the previous case: after a failure the transport stays idle until Reset, and the
    // Update in Frames(1) disposes the old facade.
    transport.Reset();
    Frames(1);
    // The final false switches off the replay to a new listener, so the journal holds only what
    // this case causes.
    transport.ConnectionLostEvent().AddListener(
        listeners, [&] { journal.push_back("lost"); }, false);
    transport.ConnectionFailedEvent().AddListener(
        listeners, [&](int32_t code) { journal.push_back("failed " + std::to_string(code)); },
        false);
    transport.StartUp();
    current->sessionFailed.Invoke(c.code);
    EXPECT_TRUE(journal.empty()) << "reported by the next Update";
    Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{c.reported}));
    const auto events = log.Appender().EventsOf("Transport");
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().Msg(), "Get error response code '" + std::to_string(c.code) +
                                       "' in 'KelvraOnInitSessionFailed'.");
    EXPECT_EQ(events.back().level, c.level);
    // The facade's own count of updates; if it stands still over three frames, the transport has
    // stopped driving the facade.
    const int updates = current->updates;
    Frames(3);
    EXPECT_EQ(current->updates, updates) << "idle until Reset";
    // Without this the first case's listeners would still be attached and "failed 412" would be
    // recorded twice in the second.
    listeners.Clear();
  }
  // The failure code replays to a late listener.
  transport.ConnectionFailedEvent().AddListener(
      listeners, [&](int32_t code) { journal.push_back("replayed " + std::to_string(code)); });
  EXPECT_EQ(journal.back(), "replayed 412");
}

TEST_F(KelvraTransportTest, AClosedSocketIsABadConnectionAfter3sAndLostOnceAfter15s) {
  Connect();
  int lost = 0;
  transport.ConnectionLostEvent().AddListener(listeners, [&] { ++lost; });
  current->socketOpen = false;
  // 3.5 s is beyond the 3 s limit and well short of 15 s, so the connection is bad but not lost.
  Frames(7);  // 3.5 s
  EXPECT_TRUE(transport.IsBadConnection().Value());
  EXPECT_EQ(lost, 0);
  current->socketOpen = true;
  Frames(1);
  EXPECT_FALSE(transport.IsBadConnection().Value()) << "open again";
  current->socketOpen = false;
  // Long enough to pass 15 s counted from the second closing alone, so the result does not depend
  // on the first one.
  Frames(31);  // 15.5 s
  EXPECT_EQ(lost, 1);
  const int updates = current->updates;
  Frames(4);
  EXPECT_EQ(current->updates, updates) << "the facade is no longer updated";
  EXPECT_EQ(lost, 1);
}

TEST_F(KelvraTransportTest, ResetDisposesTheFacadeOnTheNextUpdateAndForgetsTheDocuments) {
  Connect();
  current->tavrel.changed.Invoke(RequestsTest::SmallGameBase(), nullptr);
  ASSERT_NE(transport.PdataGameBase(), nullptr);
  transport.Reset();
  // Reset by itself leaves the facade alive; disposal waits for the next Update.
  EXPECT_TRUE(life.empty());
  Frames(1);
  // life belongs to the fixture and can be read after the facade is gone; current must not be
  // touched between here and the next StartUp.
  EXPECT_EQ(life, (std::vector<std::string>{"Dispose", "destroyed"}));
  EXPECT_EQ(transport.PdataGameBase(), nullptr);
  EXPECT_EQ(transport.RequestHandler().Kelvra(), nullptr);
  const std::vector<std::string> messages = Messages();
  EXPECT_NE(std::find(messages.begin(), messages.end(), "Reset"), messages.end());
  EXPECT_NE(std::find(messages.begin(), messages.end(), "Dispose kelvra"), messages.end());
  transport.StartUp();
  EXPECT_EQ(made, 2) << "a new facade for every start-up";
}

TEST_F(KelvraTransportTest, DocumentsFollowTheServiceClientsAndReplayToLateListeners) {
  Connect();
  std::vector<uint32_t> levels;
  transport.TavrelReceivedEvent().AddListener(listeners, [&](const pdata::PDataGameBase& d) {
    levels.push_back(d.stats().accountlevel());
  });
  pdata::PDataGameBase document = RequestsTest::SmallGameBase();
  current->tavrel.changed.Invoke(document, nullptr);
  document.mutable_stats()->set_accountlevel(4);
  current->tavrel.changed.Invoke(document, nullptr);
  // 3 is the level in SmallGameBase and 4 the one set above, so both documents arrived, in order.
  EXPECT_EQ(levels, (std::vector<uint32_t>{3, 4}));
  EXPECT_EQ(transport.PdataGameBase()->stats().accountlevel(), 4u);
  transport.TavrelReceivedEvent().AddListener(listeners, [&](const pdata::PDataGameBase& d) {
    // The added 100 tells this listener's entries from the first one's: 104 is level 4 replayed to
    // the newcomer.
    levels.push_back(100 + d.stats().accountlevel());
  });
  EXPECT_EQ(levels.back(), 104u);

  pdata::PDataShared shared;
  shared.mutable_settings()->mutable_languagedata()->set_lang("de");
  current->profiles.changed.Invoke(shared, nullptr);
  EXPECT_EQ(transport.PdataShared()->settings().languagedata().lang(), "de");
}

TEST_F(KelvraTransportTest, ConfigsComeWithTheMetadataCrcsInAnswerOrderAndErrorsAreLogged) {
  Connect();
  std::vector<std::vector<ConfigRecord>> answers;
  transport.GetConfigs({{3, 11}}, [&](std::vector<ConfigRecord> r) { answers.push_back(r); });
  EXPECT_EQ(extras->configs.askedCrcs, (std::map<uint32_t, uint32_t>{{3, 11}}));
  // Set after the request and before the answer, so the transport has to read the checksums when
  // the answer comes. The record for config 3 gets 33 from here, not the 11 that was sent.
  extras->configs.lastCrc = std::map<uint32_t, uint32_t>{{3, 33}, {7, 77}};
  auto response = std::make_shared<config::GetConfigResponse>();
  auto* seven = response->add_items();
  seven->set_id(7);
  seven->set_payload("seven");
  auto* three = response->add_items();
  three->set_id(3);
  three->set_payload("three");
  // An error code is logged, but the items that came with it are still passed on.
  extras->configs.calls.at(0).answer(500, response.get());
  ASSERT_EQ(answers.size(), 1u);
  ASSERT_EQ(answers[0].size(), 2u);
  // The answer lists 7 before 3 and the records keep that order; they are not sorted by id.
  EXPECT_EQ(answers[0][0].ConfigId, 7u);
  EXPECT_EQ(answers[0][0].Crc, 77u);
  EXPECT_EQ(answers[0][0].Payload, "seven");
  EXPECT_EQ(answers[0][1].ConfigId, 3u);
  EXPECT_EQ(answers[0][1].Crc, 33u);
  EXPECT_EQ(Messages(), (std::vector<std::string>{
                            "Get error response code '500' on request 'GetLatestConfigViaCDN'."}));

  log.Appender().Clear();
  // Now neither metadata checksums nor a response are there. The callback must still run, with an
  // empty list, or whoever waits for the configs would hang.
  extras->configs.lastCrc.reset();
  transport.GetConfigs({}, [&](std::vector<ConfigRecord> r) { answers.push_back(r); });
  extras->configs.calls.at(1).answer(200, nullptr);
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_TRUE(answers[1].empty()) << "no answer counts as no items";
  EXPECT_EQ(Messages(),
            (std::vector<std::string>{"kelvra.ConfigService.LastCrcFromMetadata is null."}));
}

TEST_F(KelvraTransportTest, LanguageTablesComeWithTheirMetadataCrcs) {
  Connect();
  std::vector<LocalizationRecord> records;
  transport.GetLocalizations({{"en", 1}}, [&](std::vector<LocalizationRecord> r) { records = r; });
  extras->i18n.lastCrc = std::map<std::string, uint32_t>{{"ru", 9}, {"en", 8}};
  auto response = std::make_shared<internationalization::GetTranslationsResponse>();
  (*response->mutable_locales())["ru"] = "ru table";
  (*response->mutable_locales())["en"] = "en table";
  extras->i18n.calls.at(0).answer(404, response.get());
  ASSERT_EQ(records.size(), 2u);
  // ru was put in first, yet en is expected first. A protobuf map promises no iteration order, so
  // the transport itself must order the records by locale.
  EXPECT_EQ(records[0].Locale, "en");
  EXPECT_EQ(records[0].Crc, 8u);
  EXPECT_EQ(records[0].Payload, "en table");
  EXPECT_EQ(records[1].Locale, "ru");
  EXPECT_EQ(Messages(),
            (std::vector<std::string>{
                "Get error response code '404' on request 'GetLatestTranslationsViaCDN'."}));
}

TEST_F(KelvraTransportTest, DynamicLotsAreAskedFor3sLaterAndEachAnswerReplacesTheLast) {
  Connect();
  transport.MainPartOfGameWasLoaded(pdata::PDataGameBase(), pdata::PDataShared());
  EXPECT_EQ(Messages().back(),
            "[DynamicItems] ServerTime: 1700000000 SCHEDULE REQUEST DYNAMIC after 3 "
            "seconds");
  Frames(4);                   // 2 s
  // By now 2 s of the 3 have passed. Without a restart the request would go out after two more
  // frames, within the five that follow.
  transport.GetDynamicLots();  // restarts the countdown
  Frames(5);                   // 2.5 s
  EXPECT_TRUE(extras->configs.calls.empty());
  // The sixth frame makes exactly 3.0 s since the restart, and that is enough: the limit is
  // inclusive.
  Frames(1);
  ASSERT_EQ(extras->configs.Operations(), (std::vector<std::string>{"GetDynamicItems"}));
  // True from the moment the request goes out until its answer, not during the countdown.
  EXPECT_TRUE(transport.IsRequestingDynamicLots().Value());

  auto answer = std::make_shared<config::GetDynamicItemsResponse>();
  *answer->add_items() = ShopItem(1, {{"offer_a", 0}, {"offer_b", 1000}}, false);
  *answer->add_items() = ShopItem(2, {{"bank_x", 2000}}, true);
  extras->configs.calls.at(0).answer(200, answer.get());
  EXPECT_FALSE(transport.IsRequestingDynamicLots().Value());
  const auto& lots = transport.DynamicLots().Value();
  ASSERT_NE(lots, nullptr);
  EXPECT_FALSE(lots->Bytes.has_value()) << "no bytes online";
  // Both items end up in a single shop: two internal lots from the first and one external lot from
  // the second.
  ASSERT_EQ(lots->Lots->internallottypes_size(), 2);
  // A finish time of 0 is left alone, while the others move 3 later: 1000 becomes 1003 and 2000
  // becomes 2003.
  EXPECT_EQ(lots->Lots->internallottypes(0).finishedat(), 0u);
  EXPECT_EQ(lots->Lots->internallottypes(1).finishedat(), 1003u);
  EXPECT_EQ(lots->Lots->externallottypes(0).finishedat(), 2003u);
  EXPECT_EQ(Messages().back(), "Dynamic lots received. External count: 1. Internal count: 2.");

  // A pushed event asks again; an answer without content leaves the lots.
  extras->configs.newDynamicItems.Invoke();
  Frames(6);
  ASSERT_EQ(extras->configs.calls.size(), 2u);
  extras->configs.calls.at(1).answer(-3, nullptr);
  EXPECT_EQ(transport.DynamicLots().Value(), lots);
  // Ten frames up to the first request and six up to this one make 8 s, hence 1700000008.
  EXPECT_EQ(Messages().back(), "[DynamicItems] ServerTime: 1700000008 RECEIVED NULL");
  transport.GetDynamicLots();
  Frames(6);
  auto second = std::make_shared<config::GetDynamicItemsResponse>();
  *second->add_items() = ShopItem(1, {{"offer_c", 10}}, false);
  extras->configs.calls.at(2).answer(200, second.get());
  // One lot and not three: the new answer replaces the earlier shop as a whole, it is not merged
  // in.
  ASSERT_EQ(transport.DynamicLots().Value()->Lots->internallottypes_size(), 1);
  EXPECT_EQ(transport.DynamicLots().Value()->Lots->internallottypes(0).lottypeid(), "offer_c");
}

TEST_F(KelvraTransportTest, TheStoresOutcomeIsForwardedAndReplayed) {
  Connect();
  transport.StoreInitializedEvent().AddListener(
      listeners,
      [&](bool ok, const IStoreProductCollection*, const PurchaseInitializationFailed* f) {
        journal.push_back(std::string(ok ? "up" : "down") +
                          (f ? " reason " + std::to_string(static_cast<int>(f->Reason)) : ""));
      });
  EXPECT_TRUE(journal.empty()) << "nothing known yet";
  // The library's reason is translated to the game's own enum, whose number for this case is the 3
  // expected below.
  current->store.failed.Invoke(KelvraLib::PurchaseInitializationFailed{
      KelvraLib::StoreInitializeError::NoProductsAvailable, "no products"});
  current->store.initialized.Invoke(false);  // only success is forwarded
  EXPECT_EQ(journal, (std::vector<std::string>{"down reason 3"}));
  transport.StoreInitializedEvent().AddListener(
      listeners,
      [&](bool ok, const IStoreProductCollection*, const PurchaseInitializationFailed* f) {
        journal.push_back(std::string("late ") + (ok ? "up" : "down") + (f ? " failure" : ""));
      });
  EXPECT_EQ(journal.back(), "late down failure");
  current->store.initialized.Invoke(true);
  // Entries 0 and 1 are the failure and its replay, so entry 2 is the first listener hearing the
  // success: a later success is reported even after a failure.
  EXPECT_EQ(journal.at(2), "up");
}

// The products live in the facade's store, which a reset disposes: a
// listener added while the next facade starts (a reload's new prices)
// hears nothing until that facade's store reports, and then its products.
TEST_F(KelvraTransportTest, AResetForgetsTheStoresOutcomeAndTheNextFacadesStoreReportsAgain) {
  Connect();
  current->store.initialized.Invoke(true);
  std::vector<const IStoreProductCollection*> heard;
  // Adds one more listener on each call, so the number of entries in heard tells how many
  // listeners were reached.
  const auto listen = [&] {
    transport.StoreInitializedEvent().AddListener(
        listeners,
        [&](bool ok, const IStoreProductCollection* products, const PurchaseInitializationFailed*) {
          if (ok)
            heard.push_back(products);
        });
  };
  listen();
  ASSERT_EQ(heard, (std::vector<const IStoreProductCollection*>{&extras->products}));
  // Drops the first listener, so that everything heard from here on comes from listeners added
  // after the reset.
  listeners.Clear();
  heard.clear();

  transport.Reset();
  Frames(1);
  listen();
  EXPECT_TRUE(heard.empty()) << "the disposed facade's products were handed on";
  Connect();
  listen();
  EXPECT_TRUE(heard.empty()) << "the new store has not reported yet";
  current->store.initialized.Invoke(true);
  // Two entries, as the listener added before the second Connect and the one added after it both
  // hear the report. extras has moved on to the second facade by now, so these are its products
  // and not the disposed ones.
  EXPECT_EQ(heard,
            (std::vector<const IStoreProductCollection*>{&extras->products, &extras->products}));
}

TEST_F(KelvraTransportTest, TheStoreMapsProductsThroughTheHostAndRegistrationSetsTheTier) {
  Connect();
  transport.InitializeStore();
  ASSERT_EQ(extras->storeLink.storeInitializations, 1);
  // The link calls back into the host for the mapping; for a product the host does not know, the
  // result is nullopt.
  EXPECT_EQ(extras->storeLink.productIdToLotTypeId("com.pack"), std::nullopt);
  auth::RegisterResponse registered;
  registered.set_graphictierid(2);
  current->session.registered.Invoke(registered);
  EXPECT_EQ(host.tiers, (std::vector<int32_t>{2}));
  // Set after the store was started, so both getters have to ask the link at the time of the call;
  // a value copied earlier would be stale.
  extras->storeLink.pendingPurchase = true;
  extras->storeLink.lastTransactionId = "tx-1";
  EXPECT_TRUE(transport.IsPendingPurchase());
  EXPECT_EQ(transport.LastCompletedPurchaseTransactionId(), "tx-1");
}

TEST_F(KelvraTransportTest, APredictedRequestGoesToItsServiceWithThePredictedTime) {
  Connect();
  tavrel::StartCookingRequest request;
  // Must precede the push, which reads the predicted time and hands it to the service call as
  // clientTime.
  prediction.Add(request, 1'700'000'123'456, 5);
  std::vector<int32_t> codes;
  transport.PushGameRequest(request, [&](int32_t code, auto) { codes.push_back(code); });
  ASSERT_EQ(current->tavrel.calls.size(), 1u);
  EXPECT_EQ(current->tavrel.calls[0].operation, "StartCooking");
  EXPECT_EQ(current->tavrel.calls[0].clientTime, 1'700'000'123'456);
  // A null response is passed on like any other: the callback still gets its code.
  current->tavrel.calls[0].answer(200, nullptr);
  EXPECT_EQ(codes, (std::vector<int32_t>{200}));
  EXPECT_TRUE(transport.IsSupportedRequest(tavrel::AddRewardRequest()));
}

TEST_F(KelvraTransportTest, WithoutTheExtrasConfigsTranslationsAndTheStoreAreLoggedAndSkipped) {
  // The extras factory returns null and the social provider factory is left empty, the least a
  // transport can be started with. The fixture's own transport is not started in this test, so
  // current is the facade of bare.
  KelvraNetTransport bare("https://api.kelvra.example",
                          {[this] {
                             auto kelvra = std::make_unique<FakeKelvra>();
                             current = kelvra.get();
                             return std::unique_ptr<KelvraLib::IKelvra>(std::move(kelvra));
                           },
                           [](KelvraLib::IKelvra&) { return nullptr; },
                           {}},
                          &host);
  bare.StartUp();
  EXPECT_EQ(current->journal,
            (std::vector<std::string>{"InitSocialDataProvider(none)", "StartUp"}));
  int answered = 0;
  bare.GetConfigs({}, [&](std::vector<ConfigRecord> r) { answered += r.empty() ? 1 : 100; });
  bare.GetLocalizations({}, [&](std::vector<LocalizationRecord> r) { answered += r.empty(); });
  bare.InitializeStore();
  // An empty config list counts 1 and a filled one 100, so 2 means that both callbacks ran once,
  // each with nothing. Callers waiting for either are thus not left hanging.
  EXPECT_EQ(answered, 2);
  EXPECT_EQ(Messages(), (std::vector<std::string>{
                            "The network library has no config client; no configs are downloaded.",
                            "The network library has no translations client; no language tables "
                            "are downloaded.",
                            "The game-logic client has no store link; the store is not started."}));
  // Unlike the three calls above, this request is not logged and skipped: it ends in an exception.
  EXPECT_THROW(bare.PushGameRequest(tavrel::MakeExternalPurchaseRequest(), [](int32_t, auto) {}),
               CoreGame::NullReferenceException);
}

}  // namespace
