/*
 * Takes the facade through its life against a loopback back end: construction, sign-in, loading,
 * readiness, pushed events, session refresh, downloads and disposal. Make builds it and writes its
 * four signals into a journal, StartUp begins the sign-in, and Run repeats Update until a
 * condition holds. Readiness needs the loads and, where a store factory is installed, the store's
 * own report, which the tests give by hand through Store(). Tests that change the network state,
 * the stored token, the services or the answers do so before StartUp.
 */
#include <gtest/gtest.h>

#include "config/config.pb.h"
#include "groups/groups.pb.h"
#include "internationalization/internationalization.pb.h"
#include "pdata/pdata_game_base.pb.h"
#include "pdata/pdata_shared.pb.h"
#include "profiles/profiles.pb.h"
#include "tavrel/tavrel.pb.h"

#include "net/contracts/IWebSocket.h"
#include "net/contracts/ProcessSession.h"
#include "net/downloads/ConfigService.h"
#include "net/downloads/I18nService.h"
#include "net/facade/Kelvra.h"
#include "net/profiles/ProfileService.h"
#include "net/requests/RequestsWorker.h"
#include "net/session/SessionService.h"
#include "net/social/GooglePlayGamesSocialRegistration.h"
#include "net/social/SocialService.h"
#include "net/tavrel/TavrelService.h"
#include "tests/net/support/FakeSocialProvider.h"
#include "tests/net/support/LoopbackFixture.h"

namespace {

using KelvraLib::Impl::Kelvra;
using NetTest::HttpAnswer;
using NetTest::HttpRecord;
using NetTest::RpcAnswer;

class KelvraTest : public NetTest::LoopbackFixture {
 protected:
  // Registers answers for the three loads that follow a sign-in. A test can put its own answer on
  // another route afterwards, as the 601 tests do for the auth calls.
  KelvraTest() {
    backEnd->EnableAuth();
    backEnd->OnRpc("profiles/GetProfile", [](const events::Event&) {
      profiles::GetProfileResponse answer;
      pdata::PDataShared shared;
      // The sign-in test finds this name again in the log manager's persistent values and in the
      // app storage.
      shared.mutable_settings()->mutable_namedata()->set_name("Chef Ann");
      auto& entry = (*answer.mutable_profiles())[1];
      entry.set_version(3);
      entry.set_payload(shared.SerializeAsString());
      return RpcAnswer{200, answer.SerializeAsString(), {}, NetTest::RpcFault::None};
    });
    backEnd->OnRpc("tavrel/GetProfile", [](const events::Event&) {
      tavrel::GetProfileResponse answer;
      auto& entry = (*answer.mutable_profiles())[2];
      entry.set_version(41);
      entry.set_payload(pdata::PDataGameBase().SerializeAsString());
      return RpcAnswer{200, answer.SerializeAsString(), {}, NetTest::RpcFault::None};
    });
    backEnd->OnRpc("groups/GroupsSelfList", [](const events::Event&) {
      return RpcAnswer{
          200, groups::GroupsSelfListResponse().SerializeAsString(), {}, NetTest::RpcFault::None};
    });
  }
  // The listeners write to journal through this, and both journal and storage are declared after
  // kelvra. Resetting the facade here ends it while they still exist.
  ~KelvraTest() override { kelvra.reset(); }

  // Listeners are attached between construction and StartUp because StartUp can report a failure
  // before it returns, as it does without a network.
  void Make() {
    kelvra = std::make_unique<Kelvra>();
    kelvra->OnInitSessionSuccess().AddListener(storage, [this] { journal.push_back("success"); });
    kelvra->OnInitSessionFailed().AddListener(
        storage, [this](int32_t code) { journal.push_back("failed " + std::to_string(code)); });
    kelvra->OnIsReady().AddListener(storage, [this] { journal.push_back("ready"); });
    kelvra->OnDisconnectRequest().AddListener(storage, [this] { journal.push_back("disconnect"); });
  }
  bool Run(const std::function<bool()>& until) {
    return Pump(until, [&] { kelvra->Update(); });
  }
  // Compares whole lines, so a failure is counted together with its code, as in "failed 601".
  int Count(const std::string& line) const {
    return static_cast<int>(std::count(journal.begin(), journal.end(), line));
  }
  size_t Rpcs(const std::string& path) const {
    size_t n = 0;
    for (const auto& r : backEnd->RpcRequests())
      n += r.path() == path ? 1u : 0u;
    return n;
  }
  // Valid only once a facade was built with the store factory installed. Without one, last stays
  // null and must not be dereferenced.
  NetTest::FakeStore& Store() { return *app.storeFactory.last; }
  // Builds a new facade each time. A test that has called Make itself goes on with
  // StartAndLoadWith, or it would lose what it has set up.
  bool StartAndLoad() {
    Make();
    return StartAndLoadWith(nullptr);
  }
  // Starts the facade made already.
  bool StartAndLoadWith(KelvraLib::ISocialDataProvider* provider) {
    // The provider has to be handed over before StartUp; null means that the facade runs without
    // one.
    if (provider)
      kelvra->InitSocialDataProvider(provider);
    kelvra->StartUp();
    // Waits until the game document has been parsed, not only requested. This is not readiness:
    // the store, for one, may not have reported yet.
    return Run([&] {
      return Rpcs("tavrel/GetProfile") == 1 && kelvra->Tavrel()->PDataGameBase() != nullptr;
    });
  }

  std::unique_ptr<Kelvra> kelvra;
  CoreGame::WeakCallbacksStorage storage;
  std::vector<std::string> journal;
};

TEST_F(KelvraTest, ConstructionSetsTheLogListenerFromTheServerAddress) {
  // No StartUp follows: the log options are set by the constructor alone.
  Make();
  ASSERT_TRUE(app.logManager.options.has_value());
  EXPECT_EQ(app.logManager.options->ListenerUrl, backEnd->BaseUrl() + "/upload_file");
  EXPECT_EQ(app.logManager.options->Lang, "en");
  EXPECT_FALSE(app.logManager.options->Debug);
  EXPECT_EQ(Kelvra::SessionID().size(), 36u);
}

TEST_F(KelvraTest, NoNetworkFailsWith643AndSignsNothingIn) {
  app.reachability.value = KelvraLib::NetworkReachability::NotReachable;
  Make();
  kelvra->StartUp();
  // Started and initialized are separate states. A start that fails for lack of network leaves the
  // facade started but not initialized.
  EXPECT_TRUE(kelvra->IsStarted());
  EXPECT_FALSE(kelvra->IsInitialized());
  // No frame has run yet, so the failure was reported from inside StartUp.
  EXPECT_EQ(journal, std::vector<std::string>{"failed 643"});
  // Keeps updating for a while so that a late sign-in request would have time to show up.
  PumpFor(30, [&] { kelvra->Update(); });
  EXPECT_TRUE(backEnd->HttpRequests().empty());
}

TEST_F(KelvraTest, SignInConnectsLoadsAndBecomesReadyOnce) {
  ASSERT_TRUE(StartAndLoad());
  EXPECT_TRUE(kelvra->IsInitialized());
  EXPECT_EQ(Count("success"), 1);
  ASSERT_EQ(backEnd->Handshakes().size(), 1u);
  // The handshake carries the session token as it is, with no scheme word in front of it.
  EXPECT_EQ(backEnd->Handshakes()[0].Header("Authorization"), kelvra->Session()->SessionToken());
  EXPECT_EQ(backEnd->Handshakes()[0].Header("X-Session-ID"), Kelvra::SessionID());
  // The store has not reported, so the facade must hold back even though the game document is
  // there.
  EXPECT_FALSE(kelvra->IsReady());
  Store().Initialized(true);
  ASSERT_TRUE(Run([&] { return kelvra->IsReady(); }));
  EXPECT_EQ(Count("ready"), 1);
  // The list is compared as a whole, so the order of the three entries counts as well as their
  // values.
  EXPECT_EQ(app.logManager.persistent, (std::vector<std::pair<std::string, std::string>>{
                                           {"MSAuthUserID", kelvra->Session()->UserID()},
                                           {"MSUserName", "Chef Ann"},
                                           {"MSDeviceId", "device-0001-abcdef"}}));
  EXPECT_EQ(app.storage.values.at("MSUserName"), "Chef Ann");
  const auto info = kelvra->NetworkInfo();
  EXPECT_TRUE(info.webSocket.isOpen);
  EXPECT_EQ(info.request.type, KelvraLib::Impl::NetworkInfo::Request::Type::Socket);
  // The start time has to stay that of the connection: moving the clock by 500 ms must not change
  // it.
  clock.AdvanceMs(500);
  EXPECT_EQ(kelvra->NetworkInfo().webSocket.startTime, info.webSocket.startTime);
}

TEST_F(KelvraTest, AFalseReadinessValueReloadsAndALaterSetMakesReady) {
  ASSERT_TRUE(StartAndLoad());
  // A store that reports false does not end the start; it sends the facade through its loads a
  // second time.
  Store().Initialized(false);
  ASSERT_TRUE(
      Run([&] { return Rpcs("tavrel/GetProfile") == 2 && Rpcs("profiles/GetProfile") == 2; }));
  EXPECT_FALSE(kelvra->IsReady());
  // Lets the second round finish, group list included, before the store reports again. The true
  // value then meets completed loads.
  ASSERT_TRUE(
      Run([&] { return Rpcs("groups/GroupsSelfList") == 2 && kelvra->Worker()->IsEmpty(); }));
  Store().Initialized(true);
  ASSERT_TRUE(Run([&] { return kelvra->IsReady(); }));
  EXPECT_EQ(Count("ready"), 1);
}

TEST_F(KelvraTest, WithoutAStoreFactoryTheThreeLoadsMakeReady) {
  // Copies the installed services and takes out only the factory. The scope must stand before
  // StartAndLoad, because the facade is built in there.
  KelvraLib::NetAppServices storeless = KelvraLib::NetApp::Installed();
  storeless.storeFactory = nullptr;
  KelvraLib::NetApp::Scoped scope(storeless);
  ASSERT_TRUE(StartAndLoad());
  EXPECT_EQ(kelvra->StoreService(), nullptr);
  // Still null, so the factory the fixture offers was not asked for a store.
  EXPECT_EQ(app.storeFactory.last, nullptr);
  ASSERT_TRUE(Run([&] { return kelvra->IsReady(); }));
  EXPECT_EQ(Count("ready"), 1);
  // The lobby still asks for the store once loaded: nothing to start.
  kelvra->Tavrel()->InitializeStore([](std::string_view) { return std::string(); });
  EXPECT_TRUE(kelvra->IsReady());
}

TEST_F(KelvraTest, UnknownDeviceRegistersAgainOnce) {
  // A stored device token makes the sign-in try to authenticate first. The back end answers 601,
  // and the facade falls back to a registration.
  app.storage.values["MSAuthDeviceToken"] = "device-token-forgotten-000";
  backEnd->OnHttp("/auth/authenticate", [](const HttpRecord&) { return HttpAnswer::With(601); });
  Make();
  kelvra->StartUp();
  ASSERT_TRUE(Run([&] { return Count("success") == 1; }));
  // The 601 was recovered from, so it must not show up as a failed sign-in.
  EXPECT_EQ(Count("failed 601"), 0);
  EXPECT_EQ(backEnd->HttpRequestsTo("/auth/register").size(), 1u);
}

TEST_F(KelvraTest, ARegistrationRefusedWith601EndsTheSignIn) {
  app.storage.values["MSAuthDeviceToken"] = "device-token-forgotten-000";
  backEnd->OnHttp("/auth/authenticate", [](const HttpRecord&) { return HttpAnswer::With(601); });
  // Now the fallback is refused with the same code, which could send a careless retry round in
  // circles.
  backEnd->OnHttp("/auth/register", [](const HttpRecord&) { return HttpAnswer::With(601); });
  Make();
  kelvra->StartUp();
  ASSERT_TRUE(Run([&] { return Count("failed 601") == 1; }));
  // Goes on past the failure, so that a second registration or a second report would be caught by
  // the counts below.
  PumpFor(50, [&] { kelvra->Update(); });
  EXPECT_EQ(backEnd->HttpRequestsTo("/auth/register").size(), 1u);
  EXPECT_EQ(Count("failed 601"), 1);
  EXPECT_EQ(Count("success"), 0);
}

TEST_F(KelvraTest, PushedEventsOnePerFrameInArrivalOrder) {
  ASSERT_TRUE(StartAndLoad());
  // Waits out the start's own traffic; the counts of waiting events below hold only if the queue
  // begins empty.
  ASSERT_TRUE(
      Run([&] { return kelvra->Worker()->IsEmpty() && kelvra->PushedEventsWaiting() == 0; }));
  logs.Clear();
  // Takes a plain number as type, so that 5 and 99, which the facade does not support, can be sent
  // too.
  auto push = [&](int32_t type, std::string payload) {
    events::Event ev;
    ev.set_type(static_cast<events::EventType>(type));
    ev.set_payload(std::move(payload));
    backEnd->Push(ev);
  };
  // Names another device, so it must not ask for a disconnect. The last push names this device and
  // does.
  push(events::ETDisconnect, "another-device");
  push(events::ETResponse, "");
  push(5, "");
  push(99, "");
  push(events::ETDisconnect, "device-0001-abcdef");
  // Polls the client without calling Update: events arrive and queue up but none is handled, until
  // all five are waiting.
  ASSERT_TRUE(Pump([&] { return kelvra->PushedEventsWaiting() == 5; }, [&] { client.Poll(); }));
  std::vector<size_t> waiting;
  // Each Update takes one event, so the queue goes from 5 to 4, 3, 2, 1 and 0.
  for (int i = 0; i < 5; ++i) {
    kelvra->Update();
    waiting.push_back(kelvra->PushedEventsWaiting());
  }
  EXPECT_EQ(waiting, (std::vector<size_t>{4, 3, 2, 1, 0}));
  EXPECT_EQ(Count("disconnect"), 1);
  const auto warnings = logs.EventsOf("Kelvra");
  // Only types 5 and 99 are warned about. The response event and the disconnect meant for another
  // device pass without a log line.
  ASSERT_EQ(warnings.size(), 2u);
  EXPECT_EQ(warnings[0].message, "{eventType=5, msg=unsupported event type}");
  EXPECT_EQ(warnings[1].message, "{eventType=99, msg=unsupported event type}");
}

TEST_F(KelvraTest, ARefreshAfterReadinessReconnectsAndReloadsWithoutReadyAgain) {
  ASSERT_TRUE(StartAndLoad());
  Store().Initialized(true);
  ASSERT_TRUE(Run([&] { return kelvra->IsReady(); }));
  // A refresh signs in anew: a second success, a second load and a second socket handshake, while
  // ready stays at one because it was announced before.
  kelvra->Session()->RefreshSession();
  ASSERT_TRUE(Run([&] { return Count("success") == 2 && Rpcs("tavrel/GetProfile") == 2; }));
  ASSERT_TRUE(Run([&] { return backEnd->Handshakes().size() == 2; }));
  EXPECT_EQ(Count("ready"), 1);
}

TEST_F(KelvraTest, DisposeEndsEverythingQuietly) {
  ASSERT_TRUE(StartAndLoad());
  // No frame runs between this call and Dispose, so the request is still open when the facade
  // goes, and its callback must not run later.
  kelvra->Tavrel()->StartCooking(
      tavrel::StartCookingRequest(), [&](int32_t, auto*) { journal.push_back("cooked"); }, 1);
  kelvra->Dispose();
  EXPECT_FALSE(kelvra->IsStarted());
  EXPECT_FALSE(kelvra->IsReady());
  // Pumps without Update, since the facade is disposed of; anything still arriving has to stay
  // without effect.
  PumpFor(50);
  EXPECT_EQ(Count("cooked"), 0);
}

// ---- configs, translations, social links and the store link ----

TEST_F(KelvraTest, DownloadsGoToTheBackEndWithTheirQueryAndTheConfigVersionFollows) {
  NetTest::LoopbackBackEnd::Downloads downloads;
  downloads.abTag = "B";
  // Each entry maps an id to the version and the body that the back end holds.
  downloads.configs = {{2, {2, "two"}}, {5, {5, "five"}}, {16, {16, "sixteen"}}, {7, {7, "seven"}}};
  downloads.tables = {{"Client:en", {3, "en-gz"}}, {"Client:ru", {4, "ru-gz"}}};
  backEnd->EnableDownloads(downloads);
  ASSERT_TRUE(StartAndLoad());

  std::vector<uint32_t> items;
  bool configsDone = false;
  // The pairs give an id and the version already held. Items 2, 5 and 16 are behind at version 1,
  // while item 7 is current at 7.
  kelvra->ConfigService()->GetLatestConfigViaCDN(
      {{2, 1}, {5, 1}, {16, 1}, {7, 7}}, [&](int32_t code, const config::GetConfigResponse* r) {
        EXPECT_EQ(code, 200);
        if (r)
          for (const auto& item : r->items())
            items.push_back(item.id());
        configsDone = true;
      });
  ASSERT_TRUE(Run([&] { return configsDone; }));
  auto configCalls = backEnd->HttpRequestsTo("/config/GetConfig");
  ASSERT_EQ(configCalls.size(), 1u);
  EXPECT_EQ(configCalls[0].method, "GET");
  // Item 7 is left out because there is nothing newer to fetch.
  EXPECT_EQ(configCalls[0].query, "version=12&items=2&items=5&items=16&abtag=B");
  EXPECT_EQ(items, (std::vector<uint32_t>{2, 5, 16}));
  // The session takes over the version that the download was made with, and later calls send it as
  // a header.
  EXPECT_EQ(kelvra->Session()->ConfigVersion(), "12");

  std::map<std::string, std::string> tables;
  bool tablesDone = false;
  kelvra->I18nService()->GetLatestTranslationsViaCDN(
      {{"Client:ru", 0xFFFFFFFFu}, {"Client:en", 0xFFFFFFFFu}},
      [&](int32_t, const internationalization::GetTranslationsResponse* r) {
        if (r)
          tables.insert(r->locales().begin(), r->locales().end());
        tablesDone = true;
      });
  ASSERT_TRUE(Run([&] { return tablesDone; }));
  auto tableCalls = backEnd->HttpRequestsTo("/internationalization/GetTranslations2");
  ASSERT_EQ(tableCalls.size(), 1u);
  // The Russian table was asked for first, yet the English one leads, so the query does not follow
  // the order of the request. The colon in each key is escaped as %3A.
  EXPECT_EQ(tableCalls[0].query, "version=7&is_csv=true&items=Client%3Aen&items=Client%3Aru");
  EXPECT_EQ(tables,
            (std::map<std::string, std::string>{{"Client:en", "en-gz"}, {"Client:ru", "ru-gz"}}));
  // Every later call carries the config version.
  const auto rpcs = backEnd->RpcRequests();
  ASSERT_FALSE(rpcs.empty());
  // This call was made after the config download, so its header must already show the new version.
  EXPECT_EQ(rpcs.back().path(), "internationalization/GetMetadata");
  EXPECT_EQ(rpcs.back().headers().at("x-config-version"), "12");
}

TEST_F(KelvraTest, APushedDynamicItemsNoticeReachesTheConfigClient) {
  ASSERT_TRUE(StartAndLoad());
  int notices = 0;
  kelvra->ConfigService()->OnNewDynamicItemsEvent().AddListener(storage, [&notices] { ++notices; });
  events::Event ev;
  // The event has no payload; its type alone is enough for the notice.
  ev.set_type(events::ETGlobalRelations);
  backEnd->Push(ev);
  ASSERT_TRUE(Run([&] { return notices == 1; }));
}

TEST_F(KelvraTest, TheStoreChecksPurchasesThroughTheGameLogicClientAndSocialLinksAreWired) {
  Make();
  // The cast gives the address of the interface part of the object, which is the pointer the
  // factory was handed. This holds from construction on, before any StartUp.
  EXPECT_EQ(app.storeFactory.checker, static_cast<KelvraLib::IExternalPurchase*>(kelvra->Tavrel()));
  kelvra->Tavrel()->InitializeStore([](std::string_view) { return std::string(); });
  EXPECT_EQ(Store().initializeCalls, 1);

  NetTest::FakeSocialProvider provider;
  kelvra->InitSocialDataProvider(&provider);
  ASSERT_NE(kelvra->SocialRegistration(), nullptr);
  // Not a game-services provider: the registration has no platform to ask.
  EXPECT_FALSE(kelvra->SocialRegistration()->CompleteRegistration());

  // Starts the facade made above. StartAndLoad would replace it with a new one and drop the links
  // under test.
  ASSERT_TRUE(StartAndLoadWith(&provider));
  bool unlinked = false;
  // Stores the result itself, so a refused unlink leaves the flag false and the wait below fails.
  kelvra->SocialService()->Unlink("google", [&](bool ok) { unlinked = ok; });
  ASSERT_TRUE(Run([&] { return unlinked; }));
  EXPECT_EQ(backEnd->HttpRequestsTo("/auth/UnlinkSocial").size(), 1u);
}

}  // namespace
