/*
 * Checks the seen-mask of V_NotificationsStorage, a number kept as decimal text under the
 * storage's own preferences key. Each known item owns one bit; marking items sets their bits, and
 * an item is available for notification while its bit is clear. The tests read the fake store
 * directly to see the text and the number of saves.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/app/SingletonRun.h"
#include "shell/storages/AppStorage.h"
#include "shell/storages/PreferencesStorage.h"
#include "shell/storages/V_NotificationsStorage.h"
#include "tests/shell/support/MemoryPreferences.h"

namespace {

using Client::View::Storages::V_NotificationsStorage;

class V_NotificationsStorageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CoreGame::SingletonRun::StartNewRun();
    CoreGame::PreferencesStorage::SetPlatformStore(&prefs);
  }
  // Detaches the store while the member it points to still exists.
  void TearDown() override { CoreGame::PreferencesStorage::SetPlatformStore(nullptr); }

  // The bit is the mask index modulo 32, so 33 shares the range with 1.
  static client_view_data::ViewData_NotificationsStorage Entries() {
    client_view_data::ViewData_NotificationsStorage data;
    auto& entries = *data.mutable_notificationentries();
    entries["lot_a"].set_maskindex(0);
    entries["lot_b"].set_maskindex(33);  // bit 1
    entries["lot_c"].set_maskindex(4);
    return data;
  }

  ShellTest::MemoryPreferences prefs;
};

// lot_a and lot_b give 1 + 2 = 3, and lot_c adds 16 for 19. The unknown id sets no bit, and
// marking a whole list costs one save.
TEST_F(V_NotificationsStorageTest, MarksSeenItemsAndSavesOnlyWhenABitIsNew) {
  V_NotificationsStorage storage("notifications_bank", Entries());
  EXPECT_EQ(storage.CurrentMaskValue(), 0u);
  EXPECT_TRUE(storage.IsAvailableForNotification("lot_b"));
  EXPECT_FALSE(storage.IsAvailableForNotification("lot_unknown"));
  const std::vector<std::string> seen = {"lot_a", "lot_b", "lot_unknown"};
  storage.AddMarked(seen);
  EXPECT_EQ(prefs.GetString("notifications_bank"), "3");
  EXPECT_EQ(prefs.saves, 1);
  storage.AddMarked("lot_a");  // already seen: no save
  EXPECT_EQ(prefs.saves, 1);
  storage.AddMarked("lot_c");
  EXPECT_EQ(prefs.GetString("notifications_bank"), "19");
  // A new storage reads the saved mask.
  V_NotificationsStorage again("notifications_bank", Entries());
  EXPECT_FALSE(again.IsAvailableForNotification("lot_c"));
}

// Text that does not parse gives mask 0 instead of an error, so known items are available again.
TEST_F(V_NotificationsStorageTest, AnUnreadableStoredMaskCountsAsNothingSeen) {
  prefs.SetString("notifications_shop", "not a number");
  V_NotificationsStorage storage("notifications_shop", Entries());
  EXPECT_EQ(storage.CurrentMaskValue(), 0u);
  EXPECT_TRUE(storage.IsAvailableForNotification("lot_a"));
}

}  // namespace
