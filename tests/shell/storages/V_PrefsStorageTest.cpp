// The switches' keys read what a player's store already holds under the
// names earlier runs wrote, and write under those names again.
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "core/app/SingletonRun.h"
#include "shell/storages/AppStorage.h"
#include "shell/storages/PreferencesStorage.h"
#include "shell/storages/V_PrefsStorage.h"
#include "tests/shell/support/MemoryPreferences.h"

namespace {

using Client::View::Storages::V_PrefsStorage;
using CoreGame::AppStorage;

class V_PrefsStorageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CoreGame::SingletonRun::StartNewRun();
    CoreGame::PreferencesStorage::SetPlatformStore(&prefs);
  }
  // PreferencesStorage must let go of the store before the fixture that owns it is destroyed.
  void TearDown() override { CoreGame::PreferencesStorage::SetPlatformStore(nullptr); }

  ShellTest::MemoryPreferences prefs;
};

// Pairs a key constant with its name spelled out a second time, so that changing the constant
// alone makes the test fail.
struct KeptKey {
  std::string_view key;
  const char* storedName;
};

// The stored spelling is what counts, "staget_to_test" included: another spelling would no longer
// find values saved earlier.
const std::vector<KeptKey> kKeys = {
    {V_PrefsStorage::DisableCutsceneKey, "disable_cutscene"},
    {V_PrefsStorage::StageToTestKey, "staget_to_test"},
    {V_PrefsStorage::QualitySettingsKey, "quality_settings"},
    {V_PrefsStorage::SoundStateKey, "sound_state"},
    {V_PrefsStorage::MusicStateKey, "music_state"},
};

TEST_F(V_PrefsStorageTest, EachKeyReadsAndWritesTheNameAPlayersStoreHolds) {
  for (const KeptKey& k : kKeys) {
    SCOPED_TRACE(k.storedName);
    // Starting each round empty lets the size check below prove that Add() replaced the old entry
    // and did not create a second one under another name.
    prefs.values.clear();
    prefs.SetInt(k.storedName, 7);
    // The default is 0, so a result of 7 can come only from the entry stored under the literal
    // name.
    EXPECT_EQ(AppStorage::Get(k.key, int32_t{0}), 7);
    AppStorage::Add(k.key, int32_t{3});
    EXPECT_EQ(prefs.GetInt(k.storedName), 3);
    EXPECT_EQ(prefs.values.size(), 1u);
    AppStorage::Remove(k.key);
    EXPECT_FALSE(prefs.HasKey(k.storedName));
  }
}

}  // namespace
