/*
 * Checks which analytics calls reach the manager and in what form. Each test drives the static
 * FolvanoAnalytics functions and compares the lines gathered by a recording manager, which start
 * with the target ("all", "backend" or "property") and carry typed values such as T: for text or
 * U: for unsigned. Spending and earning also depend on the token configuration loaded in the
 * setup, because the token's group decides whether a line is sent at all. The manager is held
 * statically, so it has to be set before a test and cleared after it.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config_game/config_token_types.pb.h"

#include "core/Exceptions.h"
#include "core/app/SingletonRun.h"
#include "shell/analytics/FolvanoAnalytics.h"
#include "shell/appdata/CoreInitializer.h"
#include "shell/appdata/DefaultAppData.h"
#include "shell/config/GameConfigsAccessor.h"
#include "shell/device/PlatformDeviceValues.h"
#include "tests/shell/support/ConfigPayloads.h"
#include "tests/shell/support/RecordingAnalytics.h"

namespace {

using CoreGame::FolvanoAnalytics;
using CoreGame::LESpendEarnDetails;
using Lines = std::vector<std::string>;

class FolvanoAnalyticsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The new run comes first, so per-run state such as the GameInit guard doesn't carry over from
    // the test before.
    CoreGame::SingletonRun::StartNewRun();
    config_game::ConfigTokenTypes tokens;
    // One token for each group the tests need: two that are reported (currency, spices) and two
    // that aren't (ingredient, product).
    for (auto [id, group] : std::vector<std::pair<std::string, config_game::TokenGroupID>>{
             {"gold", config_game::TokenGroupID_Currency},
             {"pepper", config_game::TokenGroupID_Spices},
             {"tomato", config_game::TokenGroupID_Ingredient},
             {"pizza", config_game::TokenGroupID_Product}}) {
      auto* t = tokens.add_tokentypes();
      t->set_tokentypeid(id);
      t->set_groupid(group);
    }
    // Id 3 is the slot of the token types, so this single record is enough for the group lookup.
    CoreGameImpl::GameConfigsAccessor::CreateInstance().Init(
        ShellTest::CacheList{{3, ShellTest::Record(tokens.SerializeAsString())}});
    FolvanoAnalytics::SetManager(&analytics);
  }
  // The recorder is a member of the fixture and dies with it; without this the static manager
  // pointer would dangle into the next test.
  void TearDown() override { FolvanoAnalytics::SetManager(nullptr); }

  ShellTest::RecordingAnalytics analytics;
};

// Four calls give two lines: "tomato" and "pizza" are known tokens, but their groups are not
// reported, so they are dropped without an error.
TEST_F(FolvanoAnalyticsTest, SpendAndEarnReportOnlyCurrenciesAndSpices) {
  const LESpendEarnDetails shop(LESpendEarnDetails::scat_shop, {"lot_7"});
  FolvanoAnalytics::SpendVirtualCurrency("gold", 30, 70, &shop);
  FolvanoAnalytics::SpendVirtualCurrency("tomato", 1, 0, &shop);
  FolvanoAnalytics::SpendVirtualCurrency("pizza", 1, 0, &shop);
  FolvanoAnalytics::EarnVirtualCurrency("pepper", 2, 5, &shop);
  EXPECT_EQ(analytics.calls,
            (Lines{"all spend_virtual_currency currency_name=T:gold category=T:s_shop "
                   "amount_spent=U:30 amount_remaining=U:70 detail_1=T:lot_7",
                   "all earn_virtual_currency currency_name=T:pepper category=T:s_shop "
                   "amount_earned=U:2 amount_remaining=U:5 detail_1=T:lot_7"}));
}

TEST_F(FolvanoAnalyticsTest, DetailsAreNumberedFromOneAndKeepTheirKinds) {
  const LESpendEarnDetails subTask(LESpendEarnDetails::ecat_complete_sub_task,
                                   {"visitors", "entry_1", "SubTaskTypeWait"});
  FolvanoAnalytics::EarnVirtualCurrency("gold", 1, 2, &subTask);
  // The detail 3u stays a number and is recorded as detail_2=U:3, while the text before it is
  // recorded as T:spring.
  const LESpendEarnDetails stage(LESpendEarnDetails::ecat_event_level_up, {"spring", 3u});
  FolvanoAnalytics::EarnVirtualCurrency("gold", 4, 6, &stage);
  // A category without details is still sent and simply has no detail fields. The next call passes
  // null instead, and it leaves no line, which is why four calls give three lines.
  const LESpendEarnDetails reset(LESpendEarnDetails::scat_reset_tasks_generation);
  FolvanoAnalytics::SpendVirtualCurrency("gold", 5, 1, &reset);
  FolvanoAnalytics::SpendVirtualCurrency("gold", 5, 1, nullptr);
  EXPECT_EQ(analytics.calls,
            (Lines{"all earn_virtual_currency currency_name=T:gold category=T:e_complete_sub_task "
                   "amount_earned=U:1 amount_remaining=U:2 detail_1=T:visitors "
                   "detail_2=T:entry_1 detail_3=T:SubTaskTypeWait",
                   "all earn_virtual_currency currency_name=T:gold category=T:e_event_level_up "
                   "amount_earned=U:4 amount_remaining=U:6 detail_1=T:spring detail_2=U:3",
                   "all spend_virtual_currency currency_name=T:gold "
                   "category=T:s_reset_tasks_generation amount_spent=U:5 amount_remaining=U:1"}));
}

TEST_F(FolvanoAnalyticsTest, AnUnknownTokenIsAnErrorEvenWithoutAManager) {
  const LESpendEarnDetails chest(LESpendEarnDetails::ecat_chest, {7u});
  FolvanoAnalytics::SetManager(nullptr);
  try {
    // The token lookup happens before the check for a manager, so a wrong id is raised even when
    // nothing could be sent.
    FolvanoAnalytics::EarnVirtualCurrency("diamonds", 1, 1, &chest);
    FAIL();
  } catch (const CoreGame::NullReferenceException& e) {
    EXPECT_STREQ(e.what(), "Element with diamonds not found.");
  }
  // Without a manager everything else is dropped quietly.
  FolvanoAnalytics::EarnVirtualCurrency("gold", 1, 1, &chest);
  FolvanoAnalytics::LevelUp(3);
  FolvanoAnalytics::ScreenView("Main", "Main");
  EXPECT_TRUE(analytics.calls.empty());
}

// Only the first call of a run is sent. The second has different numbers, so a replacement of the
// first values would show up as well.
TEST_F(FolvanoAnalyticsTest, GameInitOncePerRun) {
  FolvanoAnalytics::GameInit(5, 100, 2);
  FolvanoAnalytics::GameInit(6, 200, 3);
  EXPECT_EQ(analytics.calls,
            (Lines{"all init_game starting_gems=I:5 starting_gold=I:100 starting_tix=I:2"}));
  EXPECT_TRUE(FolvanoAnalytics::GameWasInitialized());
}

TEST_F(FolvanoAnalyticsTest, BackendOnlyEventsNeedTheBackendTracker) {
  CoreGame::PlatformDeviceValues device;
  device.deviceModel = "Pixel 7";
  // The frame rate event takes its device model from the app data, so the core has to be
  // initialised before TrackFps is called.
  CoreGame::CoreInitializer::Init(std::make_unique<CoreGame::DefaultAppData>(device),
                                  "https://a.example", "", nullptr);
  FolvanoAnalytics::OfferShow("offer_1");
  FolvanoAnalytics::TrackFps(58, 60);
  FolvanoAnalytics::LocalNotificationsOff();
  // From here on the backend-only events, OfferClose and LocalNotificationsOn, vanish without a
  // line, while events meant for all trackers still go out.
  analytics.hasBackendTracker = false;
  FolvanoAnalytics::OfferClose("offer_1");
  FolvanoAnalytics::LocalNotificationsOn();
  // One call leaves two lines, the level_up event and a "level" property with the same value 12.
  FolvanoAnalytics::LevelUp(12);
  FolvanoAnalytics::InAppPurchase("USD", 1.99, "tx-1");
  FolvanoAnalytics::RateApp(5);
  EXPECT_EQ(
      analytics.calls,
      (Lines{"backend offer_show item_id=T:offer_1",
             "backend track_fps fps_average=I:58 fps_current=U:60 device_model=T:Pixel 7",
             "backend local_notifications_off", "all level_up level_id=U:12", "property level=12",
             "all ecommerce currency=T:USD revenue=D:1.990000 transaction_id=T:tx-1",
             "all rate_app rating=U:5"}));
}

}  // namespace
