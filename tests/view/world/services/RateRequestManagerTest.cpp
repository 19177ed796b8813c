/*
 * Checks when the player may be asked for a rating and what follows the answer. The fixture feeds
 * the manager from outside: cooldowns through a serialized config, earlier postponements through
 * the shared prefs, the player's rating through a fake lobby, and time through a manual clock plus
 * a device offset. RequestRate then decides, and PostponeRate or AcceptRate closes the request.
 * The log lines show which rule gave the answer, so several tests compare them in full. Config and
 * prefs must be in place before the call that reads them, which is why the manager is created on
 * first use.
 */
#include <filesystem>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "client_configs_crc/configs_crc.pb.h"

#include "core/app/AppState.h"
#include "core/logging/CapturingAppender.h"
#include "engine/assets/Prefs.h"
#include "engine/platform/Application.h"
#include "engine/platform/Device.h"
#include "engine/runtime/Runtime.h"
#include "requests/Requester.h"
#include "schemas/view_rules/RateRequestCooldown.h"
#include "shell/analytics/FolvanoAnalytics.h"
#include "shell/config/ClientConfigsAccessor.h"
#include "shell/settings/AppSettings.h"
#include "tests/shell/support/RecordingAnalytics.h"
#include "tests/view/world/support/FakeAppState_Lobby.h"
#include "view/world/services/RateRequestManager.h"

namespace {

namespace fs = std::filesystem;
using CoreGame::RateRequestManager;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

constexpr int64_t kDay = 86400;
constexpr int64_t kWeek = 7 * kDay;

// Reaches the hooks the lifecycle and the simple tokens call.
class TestRateRequestManager : public RateRequestManager {
 public:
  void Prepare() { InitialPrepare(); }
  void SetEnabled(bool enabled) { OnRateRequestEnabledChanged(enabled); }
};

// The clock is declared before the runtime because the runtime is built with its address, and
// members are constructed in declaration order.
class RateRequestFixture : public ::testing::Test {
 protected:
  // 2026-03-10 12:00:00 UTC.
  static constexpr int64_t kNowUtcSeconds = 1773144000;

  fs::path dir = fs::temp_directory_path() / ("rate_request_" + std::to_string(::getpid()));
  Engine::ManualClock clock{kNowUtcSeconds * 1000};
  Engine::Runtime runtime{Engine::Runtime::Options{&clock, {}, 1.0f / 60.0f}};
  ShellTest::RecordingAnalytics analytics;
  WorldViewTest::FakeAppState_Lobby lobby;
  CoreGame::ScopedLogCapture logs{"RateRequestManager"};
  // Null until Manager() creates the component; the scene owns it, so the fixture does not delete
  // it.
  TestRateRequestManager* manager = nullptr;

  void SetUp() override {
    fs::remove_all(dir);
    Engine::ApplicationInfo info;
    info.persistentDataPath = dir;
    info.storeUrlSchemes = CoreGame::AppSettings::StoreUrlSchemes();  // as the app sets them
    Engine::Application::Configure(info);
    // Comes after the data path is set, so the next use of the prefs starts from the emptied
    // directory and not from values an earlier test left in memory.
    Engine::Prefs::ResetShared();
    SetOffsetMinutes(0);
    CoreGame::FolvanoAnalytics::SetManager(&analytics);
    // A day's wait from the first postponement on, a week's from the third.
    Configure({{1, kDay}, {3, kWeek}});
    // Zero means not rated yet; with a rating present, unforced requests are refused.
    lobby.SetSentRating(0);
  }
  void TearDown() override {
    // The recorder is a fixture member, so the global pointer must be cleared before it is
    // destroyed.
    CoreGame::FolvanoAnalytics::SetManager(nullptr);
    Engine::Prefs::ResetShared();
    Engine::Application::Configure({});
    Engine::Device::Configure({});
    fs::remove_all(dir);
  }

  void SetOffsetMinutes(int32_t minutes) {
    Engine::DeviceInfo device;
    device.utcOffsetMinutes = minutes;
    Engine::Device::Configure(device);
  }
  // Replaces the client configs with one that holds just the rating settings, serialized as the
  // accessor expects them. The threshold of 4 decides where an accepted rating leads: 4 opens the
  // store, 3 opens support.
  void Configure(std::vector<std::pair<uint32_t, int64_t>> cooldowns) {
    client_view_data::RateRequestSettings settings;
    settings.set_defaultrating(4);
    settings.set_goodratingthreshold(4);
    for (auto [count, seconds] : cooldowns)
      (*settings.mutable_cooldownperiods())[count].set_cooldownperiod(
          static_cast<uint32_t>(seconds));
    client_configs_crc::ConfigCrcEntry entry;
    entry.set_crc(1);
    entry.set_config_data(settings.SerializeAsString());
    auto& accessor = CoreGameImpl::ClientConfigsAccessor::CreateInstance();
    const std::vector<std::pair<int, client_configs_crc::ConfigCrcEntry>> cache{{32, entry}};
    accessor.Init(cache);
  }
  // Creates the manager at the first call, after the test has had its chance to change the
  // configs, and returns the same one afterwards. A test that destroys it must also set the
  // pointer to null.
  TestRateRequestManager& Manager() {
    if (manager == nullptr) {
      manager = &runtime.Scenes()
                     .ActiveScene()
                     .CreateObject("Rate")
                     .AddComponent<TestRateRequestManager>();
      manager->Prepare();
    }
    return *manager;
  }
  // Stored postponements, the last one `ago` seconds before now (local).
  void Postponed(int32_t count, int64_t ago) {
    // Writes the prefs directly, so a test can place the last postponement at a chosen moment
    // without moving the clock. The time is local: with an offset of 180 minutes and a day ago,
    // 12:00 UTC on 10 March becomes 2026-03-09 15:00:00.
    Engine::Prefs::Shared().SetInt("cRateAttemptsCount", count);
    Engine::Prefs::Shared().SetString(
        "cLastRateAttemptDateTime",
        ViewRules::FormatRateAttemptTime(kNowUtcSeconds +
                                         int64_t{Engine::Device::UtcOffsetMinutes()} * 60 - ago));
  }
  std::vector<std::string> Msgs() {
    std::vector<std::string> out;
    for (const auto& e : logs.Events())
      out.push_back(e.Msg());
    return out;
  }
};

// The cooldown comes from the entry with the highest count not above the number of postponements:
// with entries for 1 and 3, two postponements use the entry for 1 and five use the entry for 3.
// Below the lowest entry there is no wait. The end is inclusive, so a wait of exactly a day is
// enough and one second less is not.
TEST_F(RateRequestFixture, CooldownGrowsWithPostponementsAndEndsAtTheNearestPossibleTime) {
  struct Case {
    const char* name;
    std::vector<std::pair<uint32_t, int64_t>> cooldowns;
    int32_t postponed;
    int64_t ago;
    bool asks;
  };
  const Case cases[] = {
      {"one postponement, a second short of a day", {{1, kDay}, {3, kWeek}}, 1, kDay - 1, false},
      {"one postponement, exactly a day", {{1, kDay}, {3, kWeek}}, 1, kDay, true},
      {"two postponements still wait a day", {{1, kDay}, {3, kWeek}}, 2, kDay - 1, false},
      {"two postponements, a day", {{1, kDay}, {3, kWeek}}, 2, kDay, true},
      {"three wait a week", {{1, kDay}, {3, kWeek}}, 3, kWeek - 1, false},
      {"five wait a week", {{1, kDay}, {3, kWeek}}, 5, kWeek - 1, false},
      {"five, a week", {{1, kDay}, {3, kWeek}}, 5, kWeek, true},
      {"only the entry for 3: one postponement has none", {{3, kWeek}}, 1, 0, true},
      {"only the entry for 3: two have none", {{3, kWeek}}, 2, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Configure(c.cooldowns);
    // Each case needs a fresh manager, since an open request from the case before would answer
    // true by itself.
    if (manager != nullptr)
      Engine::DestroyImmediate(manager);
    manager = nullptr;
    Manager().SetEnabled(true);
    // Stored after the manager was prepared, so RequestRate has to read the prefs at the time of
    // the call.
    Postponed(c.postponed, c.ago);
    EXPECT_EQ(Manager().RequestRate(false), c.asks);
    EXPECT_EQ(Manager().IsRateRequested().Value(), c.asks);
  }
}

TEST_F(RateRequestFixture, TheCooldownRunsOnTheDeviceLocalClock) {
  Manager().SetEnabled(true);
  // Postponed at 12:00 local time in UTC+3 (09:00 UTC) a day ago...
  SetOffsetMinutes(180);
  // Stores 2026-03-09 15:00:00, which makes 2026-03-10 15:00:00 the nearest possible time.
  Postponed(1, kDay);
  // ...the device moves to UTC: the same instant reads three hours earlier
  // locally, so the day has not passed yet.
  SetOffsetMinutes(0);
  // Local time is now 12:00, three hours short of that.
  EXPECT_FALSE(Manager().RequestRate(false));
  EXPECT_THAT(Msgs(), ElementsAre("RateRequestManager - attempts count: 1",
                                  "RateRequestManager - cooldown: 1.00:00:00",
                                  "RateRequestManager - could not request rate now. "
                                  "nearestPossibleDateTime 2026-03-10 15:00:00"));
  // Back at UTC+3 the local time is exactly 15:00, and the end of the cooldown counts as passed.
  SetOffsetMinutes(180);
  EXPECT_TRUE(Manager().RequestRate(false));
}

TEST_F(RateRequestFixture, PostponingCountsAndStoresTheLocalTime) {
  // Ninety minutes behind UTC turns 12:00 into the 10:30 expected below.
  SetOffsetMinutes(-90);
  // Forced, because this manager was not enabled.
  EXPECT_TRUE(Manager().RequestRate(true));
  Manager().PostponeRate();
  EXPECT_FALSE(Manager().IsRateRequested().Value());
  Engine::Prefs::ResetShared();  // read back from the file
  EXPECT_EQ(Engine::Prefs::Shared().GetInt("cRateAttemptsCount"), 1);
  EXPECT_EQ(Engine::Prefs::Shared().GetString("cLastRateAttemptDateTime"), "2026-03-10 10:30:00");
  // No request is open any more, yet the call still counts, going on from the 1 read back from the
  // file.
  Manager().PostponeRate();
  EXPECT_EQ(Engine::Prefs::Shared().GetInt("cRateAttemptsCount"), 2);
  EXPECT_THAT(Msgs(), ElementsAre("RateRequestManager - request rate now",
                                  "RateRequestManager - request postponed",
                                  "RateRequestManager - request postponed"));
}

TEST_F(RateRequestFixture, RefusalsAndForcedRequests) {
  // Not enabled yet: refused unless forced.
  EXPECT_FALSE(Manager().RequestRate(false));
  // A rated player is asked only when forced, and an open request answers
  // true without a second analytics event.
  lobby.SetSentRating(5);
  Manager().SetEnabled(true);
  EXPECT_FALSE(Manager().RequestRate(false));
  EXPECT_TRUE(Manager().RequestRate(true));
  EXPECT_TRUE(Manager().RequestRate(true));
  // One line per call, in call order, so each refusal is tied to its own rule.
  EXPECT_THAT(Msgs(), ElementsAre("RateRequestManager - is not enabled yet",
                                  "RateRequestManager - already rated",
                                  "RateRequestManager - request rate now",
                                  "RateRequestManager - already requested"));
  EXPECT_THAT(analytics.calls, ElementsAre("all request_rate_app"));
}

// What enabled the ask was the destroyed model's tokens: a desync reload
// holds it back until the new model's tokens say so.
TEST_F(RateRequestFixture, ADesyncReloadHoldsTheAskBackUntilTheNewModelEnablesIt) {
  Manager().SetEnabled(true);
  // The manager must exist by now, as the line above ensures; otherwise nothing would be listening
  // to the event.
  CoreGame::AppState::StateEnterToDesyncEvent().Invoke(nullptr,
                                                       CoreGame::eDesyncStateReason::Testing);
  EXPECT_FALSE(Manager().RequestRate(false));
  // The same manager goes on after the reload; enabling it again is enough.
  Manager().SetEnabled(true);
  EXPECT_TRUE(Manager().RequestRate(false));
  EXPECT_THAT(Msgs(), ElementsAre("RateRequestManager - is not enabled yet",
                                  "RateRequestManager - request rate now"));
}

TEST_F(RateRequestFixture, AnUnreadableAttemptTimeIsLoggedAndCountsAsNoCooldown) {
  Manager().SetEnabled(true);
  Engine::Prefs::Shared().SetInt("cRateAttemptsCount", 2);
  // Read as day first, this is the present moment, and two postponements would mean a day's wait;
  // the request passes because the text does not parse.
  Engine::Prefs::Shared().SetString("cLastRateAttemptDateTime", "10/03/2026 12:00");
  EXPECT_TRUE(Manager().RequestRate(false));
  const auto events = logs.Events();
  // Guards the index below; the attempts count is logged ahead of the error.
  ASSERT_GE(events.size(), 2u);
  EXPECT_EQ(events[1].level, CoreGame::Level::ERROR);
  EXPECT_EQ(events[1].Msg(),
            "RateRequestManager - can not parse lastAttemptDateTimeString: 10/03/2026 12:00");
}

// A rating equal to the threshold counts as good. When the back end refuses, the completed
// callback still runs, but success does not, no page opens and the request stays open.
TEST_F(RateRequestFixture, AcceptedRatingsOpenTheStoreOrSupportOnceTheBackEndConfirms) {
  struct Case {
    const char* name;
    int32_t rating;
    int32_t resCode;
    std::string url;  // empty: none opened
    std::vector<std::string> callbacks;
    bool stillRequested;
  };
  const Case cases[] = {
      {"at the threshold",
       4,
       200,
       CoreGame::AppSettings::RateURL(),
       {"success", "completed"},
       false},
      {"below it",
       3,
       200,
       std::string(CoreGame::AppSettings::TechSupportURL),
       {"success", "completed"},
       false},
      {"refused by the back end", 5, 400, "", {"completed"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    analytics.calls.clear();
    // Opened URLs pile up over the cases, so the count before this one is the baseline.
    const size_t opened = Engine::Application::OpenedURLs().size();
    // Forced, to get past the missing enabling and the postponements stored by earlier cases.
    ASSERT_TRUE(Manager().RequestRate(true));
    std::vector<std::string> calls;
    Manager().AcceptRate(
        c.rating, [&] { calls.push_back("success"); }, [&] { calls.push_back("completed"); });
    auto request = CoreGame::Requests::Requester::Instance()->PopNextRequest();
    ASSERT_NE(request, nullptr);
    EXPECT_EQ(request->RequestData().GetTypeName(), "profiles.SetRatingRequest");
    // Accepting merely queues the request; no callback may run before the answer arrives.
    EXPECT_TRUE(calls.empty());
    request->Complete(c.resCode, nullptr);
    request->CompleteByServer(c.resCode);
    EXPECT_EQ(calls, c.callbacks);
    EXPECT_EQ(Manager().IsRateRequested().Value(), c.stillRequested);
    const auto& urls = Engine::Application::OpenedURLs();
    if (c.url.empty()) {
      EXPECT_EQ(urls.size(), opened);
    } else {
      ASSERT_EQ(urls.size(), opened + 1);
      EXPECT_EQ(urls.back(), c.url);
      EXPECT_THAT(analytics.calls.back(),
                  HasSubstr("rate_app rating=U:" + std::to_string(c.rating)));
    }
    // Closes a request that a refusal left open. After an accepted rating it just adds a stored
    // postponement, which a forced request ignores.
    Manager().PostponeRate();
  }
}

}  // namespace
