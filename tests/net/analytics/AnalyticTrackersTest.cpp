/*
 * Tests each analytics tracker alone against a fake SDK or sink that records what it receives. The
 * Firebase and AppMetrica trackers queue what comes before they are initialised and replay it
 * afterwards. The Adjust tracker forwards a few conversion events for which it has tokens, and the
 * Kelvra tracker turns a fixed set of events into financial log entries and drops the rest. The
 * expected journals fix the order of calls as well as their content.
 */
#include <gtest/gtest.h>

#include "core/Exceptions.h"
#include "core/logging/CapturingAppender.h"
#include "core/timing/TimeData.h"
#include "engine/platform/Clock.h"
#include "net/analytics/AdjustAnalyticTracker.h"
#include "net/analytics/AppmetricaAnalyticTracker.h"
#include "net/analytics/FirebaseAnalyticTracker.h"
#include "net/analytics/KelvraAnalyticTracker.h"
#include "tests/net/analytics/FakeAnalyticsSdks.h"

namespace {

using namespace KelvraLib;
using KelvraLib::Impl::AppmetricaAnalyticTracker;
using KelvraLib::Impl::FirebaseAnalyticTracker;
using Sdk::eDependencyStatus;
using Strings = std::vector<std::string>;

// Holds tokens the tracker is expected not to use: level 11, decor_vase and rate_app. When those
// events send nothing, it is the tracker's own rule at work and not a missing token.
AdjustEventTokens Tokens() {
  AdjustEventTokens tokens;
  for (uint32_t level = 1; level <= 11; ++level)
    tokens.passLevel[level] = "lvl" + std::to_string(level);
  tokens.envObjProd["prod_mozarella"] = "mozz01";
  tokens.envObjProd["decor_vase"] = "vase01";
  tokens.simple["tutorial_begin"] = "tbeg01";
  tokens.simple["tutorial_complete"] = "tcom01";
  tokens.simple["ecommerce"] = "ecom01";
  tokens.simple["rate_app"] = "rate01";
  return tokens;
}

TEST(FirebaseAnalyticTracker, QueuesUntilDependenciesAreAvailableThenReplaysInOrder) {
  NetTest::FakeFirebaseSdk sdk;
  FirebaseAnalyticTracker tracker(&sdk, [] { return std::string("device-7"); });
  // Only starts the dependency check. The tracker counts as initialised once the check is answered
  // with Available.
  tracker.Initialize(nullptr);
  EXPECT_FALSE(tracker.IsInitialized());
  tracker.LogEvent("init_game", nullptr);
  tracker.SetProperty("level", "3");
  const AnalyticParams params{{"level_id", uint32_t{4}}};
  tracker.LogEvent("level_up", &params);
  tracker.SetCurrentScreen("Shop", "UI_Shop");  // dropped, never queued
  EXPECT_EQ(tracker.QueuedEvents(), 2u);
  EXPECT_EQ(tracker.QueuedProperties(), 1u);

  sdk.CompleteCheck(eDependencyStatus::Available);
  EXPECT_TRUE(tracker.IsInitialized());
  // Events and properties sit in separate queues. The property was set between the two events but
  // is replayed after both, so order is kept within each queue and not across them.
  EXPECT_EQ(sdk.journal, (Strings{"check dependencies", "collection on", "minimum session 10000 ms",
                                  "session timeout 1800000 ms", "log level 3",
                                  "crash collection on", "crash user id device-7",
                                  "event init_game", "event level_up {level_id=long:4}",
                                  "user property level=3", "crash key level=3"}));
  EXPECT_EQ(tracker.QueuedEvents(), 0u);
  tracker.SetCurrentScreen("Shop", "UI_Shop");
  EXPECT_EQ(sdk.journal.back(), "screen Shop UI_Shop");
}

TEST(FirebaseAnalyticTracker, UnavailableDependenciesLogOnceAndKeepQueueing) {
  CoreGame::ScopedLogCapture capture;
  NetTest::FakeFirebaseSdk sdk;
  FirebaseAnalyticTracker tracker(&sdk, {});
  tracker.Initialize(nullptr);
  // Any later call still goes into the queue, since the tracker remains uninitialised. The failure
  // is logged once, with the status as a separate field.
  sdk.CompleteCheck(eDependencyStatus::UnavailableMissing);
  tracker.LogEvent("init_game", nullptr);
  EXPECT_FALSE(tracker.IsInitialized());
  EXPECT_EQ(tracker.QueuedEvents(), 1u);
  const auto events = capture.EventsOf("FirebaseAnalyticTracker");
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].Msg(), "Could not resolve all Firebase dependencies");
  EXPECT_EQ(events[0].level, CoreGame::Level::ERROR);
  EXPECT_EQ(events[0].fields.Find("dependencyStatus")->AsText(), "UnavailableMissing");
}

TEST(FirebaseAnalyticTracker, ConvertsParametersByTypeAndCutsLongProperties) {
  CoreGame::ScopedLogCapture capture;
  NetTest::FakeFirebaseSdk sdk;
  FirebaseAnalyticTracker tracker(&sdk, {});
  tracker.Initialize(nullptr);
  sdk.CompleteCheck(eDependencyStatus::Available);
  sdk.journal.clear();
  // The integer types become 64-bit longs, so 4000000000 stays positive, and float and double both
  // become double. The bool and the empty value have no conversion: each is sent as 0 and logs an
  // error, which gives the two errors below.
  const AnalyticParams params{{"i", int32_t{-1}},
                              {"u", uint32_t{4000000000u}},
                              {"l", int64_t{1} << 40},
                              {"f", 0.5f},
                              {"d", 2.25},
                              {"s", std::string("x")},
                              {"b", true},
                              {"n", std::monostate{}}};
  tracker.LogEvent("mixed", &params);
  EXPECT_EQ(sdk.journal.back(),
            "event mixed {i=long:-1,u=long:4000000000,l=long:1099511627776,f=double:0.5,"
            "d=double:2.25,s=string:x,b=long:0,n=long:0}");
  const auto errors = capture.EventsOf("FirebaseAnalyticTracker");
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[0].Msg(), "UNSUPPORTED_TYPE");
  EXPECT_EQ(errors[0].fields.Find("type")->AsText(), "System.Boolean");
  EXPECT_EQ(errors[1].fields.Find("type")->AsText(), "null");

  sdk.journal.clear();
  // 36 characters is the longest user property that passes uncut. The longer text has 39 and loses
  // its last three, while the crash key receives it in full.
  const std::string exact(36, 'a');
  const std::string longer = exact + "bcd";
  tracker.SetProperty("nickname", exact);
  tracker.SetProperty("nickname", longer);
  // Characters, not bytes: a cut never splits one.
  tracker.SetProperty("country", std::string(35, 'a') + "ééé");
  // The user id has its own calls in both SDKs, so it is not written as a property or a key.
  tracker.SetProperty("user_id", "u-1");
  EXPECT_EQ(sdk.journal, (Strings{"user property nickname=" + exact, "crash key nickname=" + exact,
                                  "user property nickname=" + exact, "crash key nickname=" + longer,
                                  "user property country=" + std::string(35, 'a') + "é",
                                  "crash key country=" + std::string(35, 'a') + "ééé",
                                  "user id u-1", "crash user id u-1"}));
}

TEST(AppmetricaAnalyticTracker, ReportsEventsAndTheWholeProfile) {
  NetTest::FakeAppMetricaSdk sdk;
  AppmetricaAnalyticTracker tracker;
  tracker.LogEvent("queued", nullptr);
  tracker.SetProperty("level", "2");
  tracker.Initialize(&sdk);
  EXPECT_TRUE(tracker.IsInitialized());
  const AnalyticParams params{{"a", int32_t{1}}};
  tracker.LogEvent("with", &params);
  tracker.SetProperty("user_id", "u-1");
  tracker.SetCurrentScreen("Shop", "UI_Shop");
  // A property does not travel alone: setting user_id sends the profile again with the earlier
  // level in it. The screen call leaves no line.
  EXPECT_EQ(sdk.journal, (Strings{"event queued", "profile level=2", "event with {a=1}",
                                  "profile level=2 user_id=u-1"}));
}

TEST(AppmetricaAnalyticTracker, WithoutItsSdkItQueuesForGood) {
  AppmetricaAnalyticTracker tracker;
  NetTest::FakeFinLogSink notAnSdk;
  // An object of the wrong kind is ignored without an error. The tracker stays uninitialised and
  // goes on queueing.
  tracker.Initialize(&notAnSdk);
  tracker.LogEvent("e", nullptr);
  EXPECT_FALSE(tracker.IsInitialized());
  EXPECT_EQ(tracker.QueuedEvents(), 1u);
}

TEST(AppmetricaAnalyticTracker, DeviceIdIsRaisedOnlyWithoutError) {
  NetTest::FakeAppMetricaSdk sdk;
  AppmetricaAnalyticTracker tracker;
  tracker.Initialize(&sdk);
  CoreGame::WeakCallbacksStorage storage;
  Strings ids;
  tracker.OnGetAppmetricaDeviceID.AddListener(
      storage, CoreGame::Callback<std::string>([&](const std::string& id) { ids.push_back(id); }));
  tracker.RequestAppmetricaDeviceID();
  // The answer with an error is swallowed, so a listener is not called with an empty id. A second
  // request can still succeed.
  sdk.AnswerDeviceId("", "no network");
  tracker.RequestAppmetricaDeviceID();
  sdk.AnswerDeviceId("am-42");
  EXPECT_EQ(ids, Strings{"am-42"});
}

// The SDK is declared before the tracker that keeps a pointer to it, so it is destroyed after the
// tracker.
class AdjustTrackerTest : public ::testing::Test {
 protected:
  AdjustTrackerTest() : tracker(Tokens()) { tracker.Initialize(&sdk); }
  // Leaves out the start and push token lines, so a test compares only the events that were sent.
  Strings Tracked() {
    Strings out;
    for (const auto& line : sdk.journal) {
      if (line.starts_with("track"))
        out.push_back(line);
    }
    return out;
  }
  NetTest::FakeAdjustSdk sdk;
  AdjustAnalyticTracker tracker;
};

TEST_F(AdjustTrackerTest, StartsWithItsConfiguration) {
  ASSERT_TRUE(sdk.started);
  EXPECT_EQ(sdk.started->AppToken, "apptok");
  EXPECT_EQ(sdk.started->Environment, Sdk::eAdjustEnvironment::Production);
  EXPECT_EQ(sdk.started->LogLevel, Sdk::eAdjustLogLevel::Error);
  EXPECT_TRUE(sdk.started->SendInBackground);
  EXPECT_TRUE(sdk.started->LaunchDeferredDeeplink);
  EXPECT_TRUE(tracker.IsInitialized());
  // The second argument switches the environment to the sandbox; by default the tracker runs in
  // production.
  AdjustAnalyticTracker development(Tokens(), true);
  NetTest::FakeAdjustSdk devSdk;
  development.Initialize(&devSdk);
  EXPECT_EQ(devSdk.started->Environment, Sdk::eAdjustEnvironment::Sandbox);
}

TEST_F(AdjustTrackerTest, SendsOnlyTheConversionEventsWithTokens) {
  const AnalyticParams level3{{"level_id", uint32_t{3}}};
  const AnalyticParams level11{{"level_id", uint32_t{11}}};
  const AnalyticParams mozz{{"env_obj_id", std::string("prod_mozarella")}};
  const AnalyticParams vase{{"env_obj_id", std::string("decor_vase")}};
  const AnalyticParams buy{{"currency", std::string("EUR")},
                           {"revenue", 4.99},
                           {"transaction_id", std::string("GPA.1")}};
  tracker.LogEvent("level_up", &level3);
  tracker.LogEvent("level_up", &level11);  // no token past level 10
  // No parameters at all means the event is skipped quietly. An empty parameter list is treated
  // differently and throws.
  tracker.LogEvent("level_up", nullptr);
  tracker.LogEvent("get_env_obj_prod", &mozz);
  tracker.LogEvent("get_env_obj_prod", &vase);  // not a production object
  // The object has a token, but the event is the one for decor, which is not forwarded.
  tracker.LogEvent("get_env_obj_decor", &mozz);
  tracker.LogEvent("tutorial_begin", nullptr);
  // This event needs no parameter, and the one it gets is ignored.
  tracker.LogEvent("tutorial_complete", &level3);
  tracker.LogEvent("ecommerce", &buy);
  tracker.LogEvent("rate_app", nullptr);  // not a conversion event
  EXPECT_EQ(Tracked(), (Strings{"track lvl3", "track mozz01", "track tbeg01", "track tcom01",
                                "track ecom01 revenue 4.99 EUR transaction GPA.1"}));
}

TEST_F(AdjustTrackerTest, ConversionEventWithoutItsParameterThrows) {
  // The type has to match exactly: a level_id of 3 as int32_t is refused where uint32_t is
  // expected, just as the revenue of 5 below is refused because it is not a double.
  const AnalyticParams wrongType{{"level_id", int32_t{3}}};
  const AnalyticParams noRevenue{{"currency", std::string("EUR")},
                                 {"transaction_id", std::string("t")}};
  const AnalyticParams intRevenue{{"currency", std::string("EUR")},
                                  {"revenue", int32_t{5}},
                                  {"transaction_id", std::string("t")}};
  const AnalyticParams empty;
  // A missing parameter gives a null reference error and one of the wrong type a cast error. Both
  // come before anything is sent, as the empty list at the end shows.
  EXPECT_THROW(tracker.LogEvent("level_up", &empty), CoreGame::NullReferenceException);
  EXPECT_THROW(tracker.LogEvent("level_up", &wrongType), CoreGame::InvalidCastException);
  EXPECT_THROW(tracker.LogEvent("ecommerce", &noRevenue), CoreGame::NullReferenceException);
  EXPECT_THROW(tracker.LogEvent("ecommerce", &intRevenue), CoreGame::InvalidCastException);
  EXPECT_THROW(tracker.LogEvent("get_env_obj_prod", &empty), CoreGame::NullReferenceException);
  EXPECT_TRUE(Tracked().empty());
}

TEST_F(AdjustTrackerTest, DeviceTokenIsThePushTokenAndAttributionIsFollowed) {
  tracker.SetProperty("device_token", "push-1");
  // An ordinary property does not reach this SDK, so the push token is still the last line of the
  // journal.
  tracker.SetProperty("level", "3");
  EXPECT_EQ(sdk.journal.back(), "push token push-1");
  EXPECT_FALSE(tracker.Attributes());
  CoreGame::WeakCallbacksStorage storage;
  int raised = 0;
  tracker.OnGetAttributes.AddListener(
      storage,
      CoreGame::Callback<Sdk::AdjustAttribution>([&](const Sdk::AdjustAttribution&) { ++raised; }));
  Sdk::AdjustAttribution data;
  data.Adid = "adid-1";
  sdk.ChangeAttribution(data);
  EXPECT_EQ(raised, 1);
  // The tracker also keeps the data it announced, so it can be read later without a listener.
  EXPECT_EQ(tracker.Attributes(), data);
}

TEST(AdjustAnalyticTracker, RequiresItsSdk) {
  AdjustAnalyticTracker tracker;
  // Here a missing SDK is an error at once, and the tracker is left uninitialised.
  EXPECT_THROW(tracker.Initialize(nullptr), CoreGame::NullReferenceException);
  EXPECT_FALSE(tracker.IsInitialized());
}

class KelvraTrackerTest : public ::testing::Test {
 protected:
  // The 999 ms are there to show that the entry time is cut to whole seconds: 1700000000 and not
  // 1700000001.
  KelvraTrackerTest() : time(clock) { clock.SetUtcNowMs(1700000000999); }
  Engine::ManualClock clock;
  // Puts the manual clock in use for the length of the test, and so is declared after the clock it
  // refers to.
  Engine::Time::Scoped time;
  CoreGame::ScopedLogCapture capture;
  NetTest::FakeFinLogSink sink;
  KelvraAnalyticTracker tracker;
};

TEST_F(KelvraTrackerTest, SendsTheSixEventsAsFinancialLogEntries) {
  const AnalyticParams fps{{"fps_average", int32_t{30}},
                           {"fps_current", uint32_t{29}},
                           {"device_model", std::string("Pixel")}};
  tracker.LogEvent("track_fps", &fps);  // not initialised: dropped, never queued
  tracker.Initialize(&sink);
  tracker.LogEvent("track_fps", &fps);
  tracker.LogEvent("level_up", &fps);  // not one of the six
  tracker.LogEvent("local_notifications_on", nullptr);
  ASSERT_EQ(sink.sent.size(), 2u);
  ASSERT_EQ(sink.sent[0].events_size(), 1);
  const auto& entry = sink.sent[0].events(0);
  // The entry has its own event name, "fps", in place of "track_fps". Its amount comes from
  // fps_average, the remaining amount from fps_current and the item id from device_model.
  EXPECT_EQ(entry.eventtype(), "fps");
  EXPECT_EQ(entry.valuetypeid(), sink.sessionId);
  EXPECT_EQ(entry.valueamount(), 30);
  EXPECT_EQ(entry.remainingvalueamount(), 29u);
  EXPECT_EQ(entry.valueitemid(), "Pixel");
  EXPECT_EQ(entry.time(), 1700000000u);
  EXPECT_EQ(entry.transactionid(), 0u);
  // The lower-case name of the log operation LocalNotificationsOn.
  EXPECT_EQ(sink.sent[1].events(0).eventtype(), "localnotificationson");
  Strings messages;
  for (const auto& e : capture.EventsOf("KelvraAnalyticTracker"))
    messages.push_back(e.Msg());
  // Dropped and unknown events leave no message, and an event without parameters logs no "Params"
  // line.
  EXPECT_EQ(messages, (Strings{"Log event: track_fps",
                               "Params: fps_average=30;fps_current=29;device_model=Pixel",
                               "Log event: local_notifications_on"}));

  // Reset brings back the state before Initialize, so the next event is dropped although it is one
  // that the tracker knows.
  tracker.Reset();
  tracker.LogEvent("offer_show", nullptr);
  EXPECT_EQ(sink.sent.size(), 2u);
}

TEST_F(KelvraTrackerTest, UnsupportedParameterTypeSendsNothing) {
  tracker.Initialize(&sink);
  // The text comes first and is acceptable, then the double fails. The entry is sent only after
  // its parameters have been read, so no half-filled one gets out.
  const AnalyticParams params{{"item_id", std::string("lot")}, {"price", 1.5}};
  // Caught by hand because the message, which names the refused type, is checked too.
  try {
    tracker.LogEvent("offer_show", &params);
    FAIL() << "no error";
  } catch (const CoreGame::ArgumentException& e) {
    EXPECT_STREQ(e.what(), "Params of type: System.Double not supported. Need refactoring");
  }
  EXPECT_TRUE(sink.sent.empty());
}

}  // namespace
