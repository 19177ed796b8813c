/*
 * Checks AppStorage against an in-memory preferences store: how bools are encoded, which calls
 * save, and what happens with no store attached. Values written through AppStorage are read back
 * from the fake store and the other way round, and the store's save counter shows when a write was
 * committed.
 */
#include <gtest/gtest.h>

#include "core/app/SingletonRun.h"
#include "core/logging/CapturingAppender.h"
#include "shell/storages/AppStorage.h"
#include "shell/storages/PreferencesStorage.h"
#include "tests/shell/support/MemoryPreferences.h"

namespace {

using CoreGame::AppStorage;

class AppStorageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CoreGame::SingletonRun::StartNewRun();
    CoreGame::PreferencesStorage::SetPlatformStore(&prefs);
  }
  // The store is a member of the fixture, so it must be detached before the fixture is destroyed,
  // or PreferencesStorage would keep a dangling pointer.
  void TearDown() override { CoreGame::PreferencesStorage::SetPlatformStore(nullptr); }

  ShellTest::MemoryPreferences prefs;
};

// Only a stored 1 reads as true. A stored 2 gives false even with a default of true, since the
// default counts only for a missing key.
TEST_F(AppStorageTest, BoolsAreTheIntegerOne) {
  prefs.SetInt("sound_state", 2);
  EXPECT_FALSE(AppStorage::Get("sound_state", true));
  EXPECT_TRUE(AppStorage::Get("music_state", true));  // missing: the default
  AppStorage::Add("music_state", false);
  EXPECT_EQ(prefs.GetInt("music_state"), 0);
  AppStorage::Add("LNotifCanInit", true);
  EXPECT_EQ(prefs.GetInt("LNotifCanInit"), 1);
  EXPECT_TRUE(AppStorage::Get("LNotifCanInit", false));
}

// Two adds and a remove make three saves, the device id a fourth. Clear() empties the store but
// leaves the counter at 4, and the reads in between save nothing.
TEST_F(AppStorageTest, EveryWriteButClearIsSavedAtOnce) {
  AppStorage::Add("MSUserName", "Chef");
  EXPECT_EQ(prefs.saves, 1);
  AppStorage::Add("quality_settings", 2);
  EXPECT_EQ(prefs.saves, 2);
  EXPECT_EQ(AppStorage::Get("quality_settings", 1), 2);
  EXPECT_EQ(AppStorage::Get("MSUserName", ""), "Chef");
  EXPECT_EQ(AppStorage::Get("MSAuthUserID", "none"), "none");
  AppStorage::Remove("MSUserName");
  EXPECT_EQ(prefs.saves, 3);
  EXPECT_FALSE(AppStorage::HasKey("MSUserName"));
  AppStorage::Add("MSDeviceId", std::string("device-1"));
  AppStorage::Clear();
  EXPECT_EQ(prefs.saves, 4);
  EXPECT_FALSE(AppStorage::HasKey("MSDeviceId"));
}

TEST_F(AppStorageTest, WithoutAPlatformStoreValuesLastForTheRunAndSaySo) {
  CoreGame::PreferencesStorage::SetPlatformStore(nullptr);
  CoreGame::SingletonRun::StartNewRun();
  CoreGame::ScopedLogCapture log{"AppStorage"};
  AppStorage::Add("MSAuthSessionToken", "secret-token");
  EXPECT_EQ(AppStorage::Get("MSAuthSessionToken", ""), "secret-token");
  EXPECT_EQ(log.Messages(),
            (std::vector<std::string>{
                "{msg=No platform preferences store; values last for this run only.}"}));
  // A value never reaches a log.
  for (const auto& e : log.Events())
    EXPECT_EQ(e.message.find("secret"), std::string::npos);
}

}  // namespace
