/*
 * Checks the lists of new items and the bit masks that remember which ones were seen. A test
 * reports an item with UpdateNewNotifications, which lists it in the named storages unless its bit
 * is already set. Marking an item does not take effect at once: the mark is collected and applied
 * in the next frame, when the lists shrink and the mask is saved to the preferences. Here the
 * manager gets its storages from a config and no model is involved.
 */
#include <string>
#include <string_view>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "client_configs_crc/configs_crc.pb.h"
#include "client_view_data/view_data_notifications.pb.h"

#include "shell/config/ClientConfigsAccessor.h"
#include "shell/storages/PreferencesStorage.h"
#include "tests/core/support/CoreTestRuntime.h"
#include "tests/shell/support/MemoryPreferences.h"
#include "view/world/services/V_GameNotificationsManager.h"

namespace {

using Client::View::Notifications::V_GameNotifications;
using Client::View::Notifications::V_GameNotificationsManager;
using ::testing::ElementsAre;

constexpr std::string_view kShopAndBank[] = {"notifications_shop", "notifications_bank"};
constexpr std::string_view kChapters[] = {"notifications_chapters"};

class TestManager : public V_GameNotificationsManager {
 public:
  // Sets up the storages alone, so the tests decide which items are reported.
  void Prepare() { InitStorages(); }
};

class NotificationsFixture : public ::testing::Test {
 protected:
  CoreGameTest::CoreTestRuntime rt;
  ShellTest::MemoryPreferences prefs;
  TestManager* manager = nullptr;

  // The preferences store and the config must be in place before Manager() is first called,
  // because preparing the storages depends on both.
  void SetUp() override {
    CoreGame::PreferencesStorage::SetPlatformStore(&prefs);
    client_view_data::ViewDataNotificationsCollection collection;
    auto& storages = *collection.mutable_notificationscollection();
    auto& shop = *storages["notifications_shop"].mutable_notificationentries();
    // The mask index picks the bit that records an item as seen.
    shop["lot_a"].set_maskindex(0);
    shop["lot_b"].set_maskindex(33);  // shares the bit of index 1
    // Index 33 wraps to 33 - 32 = 1, so lot_b and lot_c cannot be told apart once either is seen.
    shop["lot_c"].set_maskindex(1);
    (*storages["notifications_bank"].mutable_notificationentries())["lot_a"].set_maskindex(5);
    (*storages["notifications_chapters"].mutable_notificationentries())["ch_1"].set_maskindex(0);
    client_configs_crc::ConfigCrcEntry entry;
    entry.set_crc(1);
    entry.set_config_data(collection.SerializeAsString());
    const std::vector<std::pair<int, client_configs_crc::ConfigCrcEntry>> cache{{31, entry}};
    CoreGameImpl::ClientConfigsAccessor::CreateInstance().Init(cache);
  }
  void TearDown() override { CoreGame::PreferencesStorage::SetPlatformStore(nullptr); }

  TestManager& Manager() {
    if (manager == nullptr) {
      manager = &rt.Scenes().ActiveScene().CreateObject("Badges").AddComponent<TestManager>();
      manager->Prepare();
    }
    return *manager;
  }
  // The id must be one from the config, since the result of Find is dereferenced without a check.
  V_GameNotifications& Live(std::string_view id) { return *Manager().Find(id); }
  std::vector<std::string> New(std::string_view id) {
    const auto& e = Live(id).Notifications().Elements();
    return {e.begin(), e.end()};
  }
};

TEST_F(NotificationsFixture, NewItemsAreListedPerStorageAndASeenOneStaysNewInTheOther) {
  EXPECT_TRUE(Manager().IsNotificationsInited().Value());
  Manager().UpdateNewNotifications("lot_a", kShopAndBank);
  Manager().UpdateNewNotifications("lot_unknown", kShopAndBank);  // no entry: never new
  // An unknown storage name is passed over without an error.
  Manager().UpdateNewNotifications("lot_a", std::initializer_list<std::string_view>{"no_such"});
  EXPECT_THAT(New("notifications_shop"), ElementsAre("lot_a"));
  EXPECT_THAT(New("notifications_bank"), ElementsAre("lot_a"));
  Live("notifications_shop").SetNotificationAsMarked("lot_a");
  rt.Frame();  // the deferred flag reaches the manager, its late step applies
  EXPECT_TRUE(New("notifications_shop").empty());
  EXPECT_FALSE(Live("notifications_shop").HasNotifications().Value());
  EXPECT_THAT(New("notifications_bank"), ElementsAre("lot_a"));
  EXPECT_TRUE(Live("notifications_bank").HasNotifications().Value());
  // Bit 0 set gives the mask 1, stored as decimal text.
  EXPECT_EQ(prefs.GetString("notifications_shop"), "1");
}

// Reporting does not filter duplicates, so an item can be listed twice, while one mark removes
// both copies.
TEST_F(NotificationsFixture, AFramesMarksSaveOnceAndOneMarkRemovesEveryCopy) {
  // Active, then completed before being seen: listed twice.
  Manager().UpdateNewNotifications("ch_1", kChapters);
  Manager().UpdateNewNotifications("ch_1", kChapters);
  Manager().UpdateNewNotifications("lot_b", kShopAndBank);
  Manager().UpdateNewNotifications("lot_c", kShopAndBank);
  EXPECT_THAT(New("notifications_chapters"), ElementsAre("ch_1", "ch_1"));
  Live("notifications_chapters").SetNotificationAsMarked("ch_1");
  // Index 33 is bit 1: seeing lot_b sees lot_c too.
  Live("notifications_shop").SetNotificationAsMarked("lot_b");
  EXPECT_EQ(prefs.saves, 0);  // batched until the late step
  rt.Frame();
  EXPECT_TRUE(New("notifications_chapters").empty());
  EXPECT_TRUE(New("notifications_shop").empty());
  // Bit 1 set gives 1 << 1 = 2.
  EXPECT_EQ(prefs.GetString("notifications_shop"), "2");
  EXPECT_EQ(prefs.saves, 2);  // one per storage that changed
  rt.Frame();
  // A frame without new marks writes nothing.
  EXPECT_EQ(prefs.saves, 2);
}

TEST_F(NotificationsFixture, ANewSceneStartsFromTheMarksOfTheLastOne) {
  Manager().UpdateNewNotifications("lot_a", kShopAndBank);
  Live("notifications_shop").SetNotificationAsMarked("lot_a");
  rt.Frame();
  rt.Scenes().DestroyImmediate(manager->GetSceneObject());
  // Without this, Manager() would hand back the destroyed component instead of building a new one.
  manager = nullptr;
  Manager().UpdateNewNotifications("lot_a", kShopAndBank);
  // The new manager read the mask 1 back from the preferences, so the shop skips lot_a; the bank's
  // own mask was not touched.
  EXPECT_TRUE(New("notifications_shop").empty());
  EXPECT_THAT(New("notifications_bank"), ElementsAre("lot_a"));
}

}  // namespace
