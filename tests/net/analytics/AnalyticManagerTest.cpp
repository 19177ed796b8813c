/*
 * Checks the analytics manager as a whole, from its creation on a scene object to its destruction.
 * Create hands it fake SDKs that write each call into a journal, and the tests then use the
 * manager's static functions, which go through the current instance. Events fan out to the
 * trackers, and each of them sends, queues or drops by its own rules. Reports coming back from the
 * SDKs are held until the next frame, when they are turned into properties.
 */
#include <gtest/gtest.h>

#include "core/logging/CapturingAppender.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "net/analytics/AnalyticManager.h"
#include "net/analytics/AppmetricaAnalyticTracker.h"
#include "net/analytics/FirebaseAnalyticTracker.h"
#include "net/analytics/KelvraAnalyticTracker.h"
#include "tests/core/support/CoreTestRuntime.h"
#include "tests/net/analytics/FakeAnalyticsSdks.h"
#include "tests/support/MemoryStorage.h"

namespace {

using namespace KelvraLib;
using KelvraLib::Impl::AnalyticManager;
using KelvraLib::Impl::AppmetricaAnalyticTracker;
using KelvraLib::Impl::FirebaseAnalyticTracker;
using Strings = std::vector<std::string>;

class AnalyticManagerTest : public ::testing::Test {
 protected:
  // Builds the manager with fresh fakes. The raw pointers are taken before ownership moves into
  // the manager, so they are usable only while that manager lives, and a second call points them
  // to the newer fakes.
  AnalyticManager& Create(bool withAdjust = true, bool debug = false) {
    AnalyticManager::Sdks sdks;
    auto appmetricaSdk = std::make_unique<NetTest::FakeAppMetricaSdk>();
    auto adjustSdk = std::make_unique<NetTest::FakeAdjustSdk>();
    auto firebaseSdk = std::make_unique<NetTest::FakeFirebaseSdk>();
    appmetrica = appmetricaSdk.get();
    adjust = adjustSdk.get();
    firebase = firebaseSdk.get();
    // Must be in place before the component is added, so a test sets startAttribution before it
    // calls Create.
    adjust->attribution = startAttribution;
    sdks.appmetrica = std::move(appmetricaSdk);
    // Without the move, the fake is destroyed when this function returns. The pointer is therefore
    // cleared so that it does not dangle.
    if (withAdjust)
      sdks.adjust = std::move(adjustSdk);
    else
      adjust = nullptr;
    sdks.firebase = std::move(firebaseSdk);
    AnalyticManager::Options options;
    options.debug = debug;
    options.adjustTokens.simple["tutorial_begin"] = "tbeg01";
    options.storage = &storage;
    options.setPersistentLogValue = [this](std::string_view key, std::string_view value) {
      persistent.emplace_back(std::string(key) + "=" + std::string(value));
    };
    options.deviceId = [] { return std::string("device-1"); };
    auto& object = rt.Scenes().ActiveScene().CreateObject("AnalyticManager");
    // The scene object owns the component. Its set-up has run by the time this returns, so callers
    // can use the static functions at once.
    return object.AddComponent<AnalyticManager>(std::move(sdks), std::move(options));
  }

  CoreGameTest::CoreTestRuntime rt;
  NetTest::FakeAppMetricaSdk* appmetrica = nullptr;
  NetTest::FakeAdjustSdk* adjust = nullptr;
  NetTest::FakeFirebaseSdk* firebase = nullptr;
  std::optional<Sdk::AdjustAttribution> startAttribution;
  NetTest::MemoryStorage storage;
  Strings persistent;
};

TEST_F(AnalyticManagerTest, WithoutAManagerEverythingIsDropped) {
  // With no instance the static functions simply return: logging does nothing, a tracker lookup
  // gives nullptr and the initialised check gives false.
  EXPECT_EQ(AnalyticManager::Instance(), nullptr);
  AnalyticManager::LogEvent("init_game");
  AnalyticManager::SetProperty("level", "1");
  AnalyticManager::SetCurrentScreeen("Shop", "UI_Shop");
  EXPECT_EQ(AnalyticManager::GetTracker<AnalyticTrackerAbstract>(), nullptr);
  EXPECT_FALSE(AnalyticManager::IsInitialized<FirebaseAnalyticTracker>());
}

TEST_F(AnalyticManagerTest, FansEventsOutInTrackerOrder) {
  Create();
  ASSERT_NE(AnalyticManager::Instance(), nullptr);
  // The first tracker of the list is the product-analytics one.
  EXPECT_NE(dynamic_cast<AppmetricaAnalyticTracker*>(
                AnalyticManager::GetTracker<AnalyticTrackerAbstract>()),
            nullptr);
  // These two wait for something from outside: one for its dependency check, the other for the
  // sink passed to Initialize.
  EXPECT_FALSE(AnalyticManager::IsInitialized<FirebaseAnalyticTracker>());
  EXPECT_FALSE(AnalyticManager::IsInitialized<KelvraAnalyticTracker>());
  NetTest::FakeFinLogSink sink;

  const AnalyticParams fps{{"fps_average", int32_t{30}}};
  AnalyticManager::LogEvent("track_fps", fps);  // back end not initialised yet
  AnalyticManager::GetTracker<KelvraAnalyticTracker>()->Initialize(&sink);
  AnalyticManager::LogEvent("track_fps", fps);
  AnalyticManager::LogEvent("tutorial_begin");
  AnalyticManager::SetCurrentScreeen("Shop", "UI_Shop");
  // Of the two track_fps events only the one sent after Initialize arrives, since this tracker
  // does not queue. It ignores tutorial_begin and the screen.
  EXPECT_EQ(sink.sent.size(), 1u);
  EXPECT_EQ(appmetrica->journal,
            (Strings{"request device id", "event track_fps {fps_average=30}",
                     "event track_fps {fps_average=30}", "event tutorial_begin"}));
  // The attribution tracker has a token for tutorial_begin only, so track_fps leaves no line.
  EXPECT_EQ(adjust->journal, (Strings{"start apptok", "track tbeg01"}));
  // The app-analytics SDK is still checking: queued, screen lost.
  firebase->CompleteCheck(Sdk::eDependencyStatus::Available);
  EXPECT_TRUE(AnalyticManager::IsInitialized<FirebaseAnalyticTracker>());
  // Looks at the last three entries because the SDK's own set-up calls come before them. Had the
  // screen been queued, it would have shown up among them.
  const Strings tail(firebase->journal.end() - 3, firebase->journal.end());
  EXPECT_EQ(tail, (Strings{"event track_fps {fps_average=long:30}",
                           "event track_fps {fps_average=long:30}", "event tutorial_begin"}));
}

TEST_F(AnalyticManagerTest, SdkReportsBecomePropertiesInTheNextFrame) {
  Sdk::AdjustAttribution first;
  first.Adid = "adid-0";
  startAttribution = first;
  Create();
  firebase->CompleteCheck(Sdk::eDependencyStatus::Available);
  appmetrica->AnswerDeviceId("am-42");
  // Cleared after the reports came in, so that what follows was written by the frame alone.
  firebase->journal.clear();
  appmetrica->journal.clear();
  EXPECT_TRUE(storage.writes.empty());

  // Properties and the stored device id appear only now; a report by itself just leaves its data
  // waiting.
  rt.Frame();
  // A property goes out twice, as user property and as crash key. The attribution had only an
  // Adid, so the campaign is sent empty rather than left out.
  EXPECT_EQ(firebase->journal,
            (Strings{"user property adjust_campaign_id=", "crash key adjust_campaign_id=",
                     "user property adjust_adid=adid-0", "crash key adjust_adid=adid-0",
                     "user property appmetrica_device_id=am-42",
                     "crash key appmetrica_device_id=am-42"}));
  EXPECT_EQ(persistent, Strings{"MSAppmetricaDeviceId=am-42"});
  EXPECT_EQ(storage.values.at("MSAppmetricaDeviceId"), "am-42");

  firebase->journal.clear();
  // This report has a campaign but no Adid. The earlier "adid-0" is not kept: the new report
  // replaces it with an empty value.
  Sdk::AdjustAttribution changed;
  changed.Campaign = "spring";
  adjust->ChangeAttribution(changed);
  EXPECT_TRUE(firebase->journal.empty());
  rt.Frame();
  rt.Frame();  // each report is turned into properties once
  EXPECT_EQ(firebase->journal, (Strings{"user property adjust_campaign_id=spring",
                                        "crash key adjust_campaign_id=spring",
                                        "user property adjust_adid=", "crash key adjust_adid="}));
}

TEST_F(AnalyticManagerTest, DebugEchoesEventsAndProperties) {
  // Has to exist before Create, because the first two expected messages come from the set-up
  // itself.
  CoreGame::ScopedLogCapture capture("Console");
  Create(true, true);
  const AnalyticParams params{{"a", int32_t{1}}, {"b", std::string("x")}};
  AnalyticManager::LogEvent("e1", params);
  AnalyticManager::LogEvent("e2");
  AnalyticManager::SetProperty("level", "3");
  Strings messages;
  for (const auto& e : capture.Events())
    messages.push_back(e.Msg());
  // An event without parameters still prints the "params " label with its trailing space. The
  // debug option does not change the attribution environment, which is still reported as
  // Production.
  EXPECT_EQ(messages, (Strings{"Initialize AnalyticManager", "Adjust environment: Production",
                               "LogEvent e1; params (a : 1) (b : x) ", "LogEvent e2; params ",
                               "SetProperty level : 3"}));
}

TEST_F(AnalyticManagerTest, WithoutTheAttributionSdkTheSetUpStops) {
  // The exception ends the manager's Awake but does not reach this caller: the engine records it.
  // Trackers that are set up after the attribution one are then absent, so their lookups give
  // nullptr.
  Create(false);
  EXPECT_EQ(AnalyticManager::GetTracker<FirebaseAnalyticTracker>(), nullptr);
  EXPECT_EQ(AnalyticManager::GetTracker<KelvraAnalyticTracker>(), nullptr);
  ASSERT_EQ(rt.EngineErrors().size(), 1u);
  EXPECT_TRUE(rt.EngineErrors()[0].starts_with("Awake")) << rt.EngineErrors()[0];
}

// The newest manager becomes the instance. Destroying one may clear the instance only if it is the
// current one, otherwise the older object would take the live manager out of use.
TEST_F(AnalyticManagerTest, DestroyingAReplacedManagerKeepsTheLiveOne) {
  auto& older = Create();
  auto& newer = Create();
  EXPECT_EQ(AnalyticManager::Instance(), &newer);
  rt.Scenes().DestroyImmediate(older.GetSceneObject());
  EXPECT_EQ(AnalyticManager::Instance(), &newer);
  rt.Scenes().DestroyImmediate(newer.GetSceneObject());
  EXPECT_EQ(AnalyticManager::Instance(), nullptr);
}

}  // namespace
