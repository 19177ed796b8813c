/*
 * Checks how the game configs are cached between the app's resources, the persistent folder and
 * fresh payloads from the server. A test writes files and settings into a temporary runtime, opens
 * the cache and then looks at its entries by id. When online, the persistent copy is tried first,
 * then the resource copy, and then a placeholder with CRC -1 takes the slot. Updates replace
 * entries in memory and on disk, and Init additionally refuses to go on while a placeholder is
 * left. Damaged data and disk errors are logged and don't stop the opening of the cache.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config_game/config_beauty_level_grades.pb.h"
#include "config_game/config_boxes.pb.h"
#include "config_game/config_chest_types.pb.h"
#include "config_game/config_competitions.pb.h"
#include "config_game/config_env_areas.pb.h"
#include "config_game/config_env_objects.pb.h"
#include "config_game/config_events_types.pb.h"
#include "config_game/config_exchange_types.pb.h"
#include "config_game/config_flow_grades.pb.h"
#include "config_game/config_game.pb.h"
#include "config_game/config_game_progress_by_narrative_stages.pb.h"
#include "config_game/config_graphic_tiers.pb.h"
#include "config_game/config_level_grades.pb.h"
#include "config_game/config_narrative_stages_types.pb.h"
#include "config_game/config_order_types.pb.h"
#include "config_game/config_presets.pb.h"
#include "config_game/config_recipe_types.pb.h"
#include "config_game/config_shop.pb.h"
#include "config_game/config_simple_token_types.pb.h"
#include "config_game/config_task_template_types.pb.h"
#include "config_game/config_token_types.pb.h"

#include "core/Exceptions.h"
#include "core/logging/CapturingAppender.h"
#include "shell/config/AppConfigsCacher.h"
#include "shell/config/AppGameConfigs.h"
#include "tests/shell/support/ConfigPayloads.h"
#include "tests/shell/support/ShellTestRuntime.h"

namespace {

using CoreGame::AppGameConfigs;
using CoreGame::FreshConfigData;
using CoreGameImpl::GameConfigsAccessor;
namespace cg = config_game;

// The smallest payload that parses as a token config and can be told apart by its id, such as
// "gold" in the resources against "gems" in the persistent folder.
std::string TokensPayload(const std::string& id) {
  cg::ConfigTokenTypes tokens;
  tokens.add_tokentypes()->set_tokentypeid(id);
  return tokens.SerializeAsString();
}

// Builds the content of a cache file, a payload with its CRC around it. The CRC values in these
// tests are free choices: the same "gold" payload appears with 1234, 77 and 10, so a record isn't
// rejected because its CRC doesn't match the payload.
std::string RecordBytes(const std::string& payload, int32_t crc) {
  return ShellTest::Record(payload, crc).SerializeAsString();
}

class AppConfigsCacherTest : public ::testing::Test {
 protected:
  // transport 1 online, 0 offline.
  void Settings(int transport) {
    // Both settings files have to be written before Open(), since they decide which path info is
    // current. The transport number selects the entry in configsPathInfos with the same
    // transportType.
    rt.WriteResource("App/SingletonsData/AppSettings.json",
                     R"({"transportType": )" + std::to_string(transport) + "}");
    rt.WriteResource("App/SingletonsData/AppGameConfigs.json",
                     R"({"subPath": "Configs/Game", "configsPathInfos": [)"
                     R"({"configsPath": "offline", "transportType": 0},)"
                     R"({"configsPath": "online", "transportType": 1}]})");
  }
  // Opens the cache over a fresh accessor, as the config loading step does.
  AppGameConfigs& Open() {
    // The accessor comes first because its registered ids define the entries of the cache. A fresh
    // one also keeps configs from an earlier test out.
    GameConfigsAccessor::CreateInstance();
    return AppGameConfigs::Instance();
  }
  // Returns a reference into the cache, so the tests fetch the entry again after each update
  // instead of holding on to it.
  const client_configs_crc::ConfigCrcEntry& Entry(AppGameConfigs& cache, int id) {
    return cache.ConfigsCache().Find(id);
  }

  ShellTest::ShellTestRuntime rt;
  CoreGame::ScopedLogCapture log{"ConfigCacher"};
};

TEST_F(AppConfigsCacherTest, FirstOnlineStartTakesTheResourceCopiesQuietly) {
  Settings(1);
  rt.WriteResource("Configs/Game/3.bytes", RecordBytes(TokensPayload("gold"), 1234));
  // An empty payload with a negative CRC is still a real record. It is kept as -5, distinct from
  // the placeholder's -1. Resource copies have the ending .bytes, while persistent files are named
  // by the id alone.
  rt.WriteResource("Configs/Game/2.bytes", RecordBytes("", -5));
  AppGameConfigs& cache = Open();
  EXPECT_EQ(cache.CurrentConfigsPathInfo()->configsPath, "online");
  EXPECT_EQ(cache.PersistentPath(), rt.Persistent() / "Configs/Game");
  // One entry per registered id, in registration order.
  ASSERT_EQ(cache.ConfigsCache().size(), 23u);
  EXPECT_EQ(cache.ConfigsCache().KeyAt(0), 2);
  EXPECT_EQ(cache.ConfigsCache().KeyAt(1), 46);
  EXPECT_EQ(Entry(cache, 3).crc(), 1234);
  EXPECT_EQ(Entry(cache, 2).crc(), -5);
  // Id 25 has no copy anywhere, so it gets the placeholder, CRC -1 and no data. That is normal on
  // a first start and therefore isn't logged.
  EXPECT_EQ(Entry(cache, 25).crc(), -1);
  EXPECT_TRUE(Entry(cache, 25).config_data().empty());
  EXPECT_EQ(log.Count(), 0u);
}

TEST_F(AppConfigsCacherTest, ADamagedPersistentRecordFallsBackAndIsAskedForAgain) {
  Settings(1);
  rt.WriteResource("Configs/Game/3.bytes", RecordBytes(TokensPayload("gold"), 77));
  rt.WritePersistent("Configs/Game/3", "\x0a\xff garbage");
  // A record that reads, but whose payload is no token config.
  rt.WritePersistent("Configs/Game/16", RecordBytes("\x0a\x09xx", 99));
  AppGameConfigs& cache = Open();
  // Id 3 has a good resource copy to fall back on and takes its CRC 77. Id 16 has none, so it ends
  // as a placeholder, and both damaged files are reported.
  EXPECT_EQ(Entry(cache, 3).crc(), 77);
  EXPECT_EQ(Entry(cache, 16).crc(), -1);
  const auto events = log.Events();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].level, CoreGame::Level::ERROR);
  EXPECT_EQ(events[0].Msg(),
            "Was error when try load external cached config data for '3' in system "
            "'GameConfigsAccessor'.");
  EXPECT_TRUE(events[0].hasException);
  EXPECT_EQ(events[1].Msg(),
            "Was error when try load external cached config data for '16' in system "
            "'GameConfigsAccessor'.");
  // The file stays until a fresh payload replaces it.
  EXPECT_EQ(ShellTest::ShellTestRuntime::Read(rt.Persistent() / "Configs/Game/3"),
            "\x0a\xff garbage");
  // 4000000000 doesn't fit in a signed 32-bit number, so the stored field holds -294967296. The
  // cast back to unsigned below gives the original value, which shows that no bits are lost on the
  // way through the file.
  cache.UpdateConfigsData({FreshConfigData{3, 4000000000u, TokensPayload("gems")}});
  client_configs_crc::ConfigCrcEntry saved;
  ASSERT_TRUE(
      saved.ParseFromString(ShellTest::ShellTestRuntime::Read(rt.Persistent() / "Configs/Game/3")));
  EXPECT_EQ(static_cast<uint32_t>(saved.crc()), 4000000000u);
  EXPECT_EQ(saved.config_data(), TokensPayload("gems"));
  EXPECT_EQ(Entry(cache, 3).config_data(), TokensPayload("gems"));
}

TEST_F(AppConfigsCacherTest, ADamagedResourceCopyGivesAPlaceholder) {
  Settings(1);
  // Here the resource copy itself is damaged and nothing is left behind it. The message says
  // "local" where a damaged persistent file is called "external".
  rt.WriteResource("Configs/Game/3.bytes", RecordBytes("\x0a\x09xx", 5));
  AppGameConfigs& cache = Open();
  EXPECT_EQ(Entry(cache, 3).crc(), -1);
  ASSERT_EQ(log.Count(), 1u);
  EXPECT_EQ(log.Events()[0].Msg(),
            "Was error when try load local cached config data for '3' in system "
            "'GameConfigsAccessor'.");
}

TEST_F(AppConfigsCacherTest, APlaceholderLeftAfterTheUpdateStopsLoading) {
  Settings(1);
  AppGameConfigs& cache = Open();
  std::vector<FreshConfigData> fresh;
  // Every id but 25 gets an empty payload with CRC 1, so exactly one placeholder is left and the
  // message can only name that one.
  for (const auto& [id, entry] : cache.ConfigsCache())
    if (id != 25)
      fresh.push_back(FreshConfigData{static_cast<uint32_t>(id), 1, ""});
  try {
    cache.Init(fresh);
    FAIL();
  } catch (const CoreGame::NullReferenceException& e) {
    EXPECT_STREQ(e.what(),
                 "configsCache '25' after update from server still has null data! In system "
                 "'GameConfigsAccessor'.");
  }
  // The placeholder's CRC reads 4294967295 unsigned, so the back end sends it.
  EXPECT_EQ(static_cast<uint32_t>(Entry(cache, 25).crc()), 4294967295u);
  // One payload is enough now, because the entries updated before the exception was thrown are
  // kept. Id 25 was the last one without data.
  cache.Init({FreshConfigData{25, 8, ""}});
  EXPECT_EQ(Entry(cache, 25).crc(), 8);
}

TEST_F(AppConfigsCacherTest, OfflineIgnoresPersistentFiles) {
  Settings(0);
  rt.WriteResource("Configs/Game/3.bytes", RecordBytes(TokensPayload("gold"), 10));
  // The two copies differ in their CRC, 10 against 20, so the result shows which of them was read.
  // Offline, the persistent copy is passed over although it is valid.
  rt.WritePersistent("Configs/Game/3", RecordBytes(TokensPayload("gems"), 20));
  AppGameConfigs& cache = Open();
  EXPECT_EQ(cache.CurrentConfigsPathInfo()->configsPath, "offline");
  EXPECT_EQ(Entry(cache, 3).crc(), 10);
}

TEST_F(AppConfigsCacherTest, FreshPayloadsOfUnknownIdsAreKeptAndDamagedOnesRefused) {
  Settings(1);
  rt.WriteResource("Configs/Game/3.bytes", RecordBytes(TokensPayload("gold"), 10));
  AppGameConfigs& cache = Open();
  // Id 99 isn't registered, so its payload is stored without a parse check and goes to the end of
  // the cache. Id 3 is registered and its payload doesn't parse, so the update is refused.
  cache.UpdateConfigsData({FreshConfigData{99, 7, "opaque"}, FreshConfigData{3, 11, "\x0a\x09xx"}});
  EXPECT_EQ(Entry(cache, 99).config_data(), "opaque");
  EXPECT_EQ(cache.ConfigsCache().KeyAt(cache.ConfigsCache().size() - 1), 99);
  EXPECT_TRUE(std::filesystem::exists(rt.Persistent() / "Configs/Game/99"));
  // A refused payload changes nothing: the entry keeps CRC 10 from the resources, and no file is
  // written that would fail at the next start.
  EXPECT_EQ(Entry(cache, 3).crc(), 10);
  EXPECT_FALSE(std::filesystem::exists(rt.Persistent() / "Configs/Game/3"));
  EXPECT_EQ(log.Messages(),
            (std::vector<std::string>{"{msg=Fresh config data for '3' in system "
                                      "'GameConfigsAccessor' is damaged; it is not cached.}"}));
}

TEST_F(AppConfigsCacherTest, DiskErrorsAreLoggedAndTheRunUsesTheFreshData) {
  Settings(1);
  // A file where the cache folder should be.
  ShellTest::ShellTestRuntime::Write(rt.Persistent() / "Configs/Game", "in the way");
  AppGameConfigs& cache = Open();
  // Creating the folder fails and so does saving the file, which gives one message each, in that
  // order. The entry in memory is updated all the same, so this run works with CRC 12.
  cache.UpdateConfigsData({FreshConfigData{3, 12, TokensPayload("gold")}});
  EXPECT_EQ(Entry(cache, 3).crc(), 12);
  const auto messages = log.Messages();
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0],
            "{msg=Was error when try create directory for cached configs data in system "
            "'GameConfigsAccessor'.}");
  EXPECT_EQ(messages[1],
            "{msg=Was error when try save cached config data for config '3' in system "
            "'GameConfigsAccessor'.}");
}

}  // namespace
