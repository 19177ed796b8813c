/*
 * Checks how cached records are encoded, named and kept on disk. Unsigned checksums go into a
 * signed field without losing bits, and records are written as bare protobuf bytes. The file tests
 * work in a directory of their own and check that reading tells a missing file from a corrupt one
 * and that a rewrite leaves nothing of the old content.
 */
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <unistd.h>

#include "core/Exceptions.h"
#include "schemas/value_rules/CacheRecords.h"

namespace {

namespace fs = std::filesystem;
using namespace ValueRules;

class CacheFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name keep tests that run at the same time apart. The directory is
    // cleared but not created, so a write into it has to create the missing parents.
    dir_ = fs::temp_directory_path() /
           ("cache_records_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

TEST(CacheRecords, CrcIsStoredBitForBit) {
  EXPECT_EQ(StoredCrc(4294967295u), kPlaceholderCrc);
  EXPECT_TRUE(IsPlaceholder(MakeConfigCrcEntry(4294967295u, "x")));  // indistinguishable, as stored
  // 2147483648 is the lowest int32 once stored. It is spelled as -2147483647 - 1 because the
  // literal 2147483648 does not fit an int before the minus is applied.
  EXPECT_EQ(StoredCrc(2147483648u), -2147483647 - 1);
  EXPECT_EQ(CrcFromStored(StoredCrc(2147483648u)), 2147483648u);
  EXPECT_EQ(CrcFromStored(ConfigPlaceholder().crc()), 4294967295u);
  EXPECT_FALSE(IsPlaceholder(MakeConfigCrcEntry(17, "")));
}

TEST(CacheRecords, NegativeCrcIsATenByteVarint) {
  // Protobuf extends a negative int32 to 64 bits, so -1 takes nine FF bytes and a final 01 after
  // the tag. The empty data field writes nothing.
  EXPECT_EQ(ConfigPlaceholder().SerializeAsString(),
            std::string("\x08\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\x01", 11));
  EXPECT_EQ(MakeLocalizationCacheEntry(1, "key,en\n").SerializeAsString(),
            std::string("\x08\x01\x12\x07key,en\n", 11));
}

TEST(CacheRecords, FileNamesAndLanguageCodes) {
  EXPECT_EQ(ConfigCacheFileName(46), "46");
  EXPECT_EQ(LocalizationLocaleKey("en"), "Client:en");
  EXPECT_EQ(LocalizationCacheFilePath("pt-BR"), "Localizations/General/pt-BR.bytes");
  EXPECT_EQ(LocalizationResourcePath("zh_Hans"), "Localizations/General/zh_Hans");
  // The code becomes part of a file path, so separators, dots and line breaks must be refused, as
  // must codes that are too short or too long.
  for (const char* bad :
       {"", "e", "../en", "en/../../x", "en.bytes", "/etc", "en\n", "toolongcode"}) {
    EXPECT_THROW(LocalizationCacheFilePath(bad), CoreGame::ArgumentException) << bad;
  }
}

TEST_F(CacheFiles, RecordRoundTripsThroughItsFile) {
  const fs::path path = dir_ / "GameConfigs" / ConfigCacheFileName(2);
  // 3000000000 is above the int32 maximum and is stored as -1294967296, so the round trip also
  // covers the sign change.
  const auto entry = MakeConfigCrcEntry(3000000000u, std::string("\x32\x02\x10\x05", 4));
  WriteRecordFile(path, entry);
  std::ifstream raw(path, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(raw)), std::istreambuf_iterator<char>());
  EXPECT_EQ(bytes, entry.SerializeAsString());  // unframed

  client_configs_crc::ConfigCrcEntry back;
  ASSERT_TRUE(ReadRecordFile(path, back).ok());
  EXPECT_EQ(CrcFromStored(back.crc()), 3000000000u);
  EXPECT_EQ(back.config_data(), entry.config_data());
  EXPECT_FALSE(fs::exists(path.string() + ".tmp"));
}

TEST_F(CacheFiles, MissingAndCorruptFilesAreReportedAndKept) {
  client_configs_crc::ConfigCrcEntry target = MakeConfigCrcEntry(5, "keep");
  EXPECT_EQ(ReadRecordFile(dir_ / "7", target).status, RecordReadStatus::Missing);

  fs::create_directories(dir_);
  // The bytes announce a field of nine bytes but only five follow, so parsing fails at the end of
  // the file.
  const fs::path corrupt = dir_ / "7";
  { std::ofstream(corrupt, std::ios::binary) << std::string("\x12\x09short", 7); }
  const auto result = ReadRecordFile(corrupt, target);
  EXPECT_EQ(result.status, RecordReadStatus::Corrupt);
  EXPECT_NE(result.error.find("client_configs_crc.ConfigCrcEntry"), std::string::npos);
  EXPECT_TRUE(fs::exists(corrupt));
  // A failed read must not clear or partly fill the caller's record.
  EXPECT_EQ(target.config_data(), "keep");
}

TEST_F(CacheFiles, RewriteReplacesTheWholeFile) {
  const fs::path path = dir_ / "3";
  WriteRecordFile(path, MakeConfigCrcEntry(1, std::string(100, 'x')));
  // The second record is much shorter than the first; writing over the old file without truncating
  // it would leave some of the 100 bytes behind.
  WriteRecordFile(path, MakeConfigCrcEntry(2, ""));
  client_configs_crc::ConfigCrcEntry back;
  ASSERT_TRUE(ReadRecordFile(path, back).ok());
  EXPECT_EQ(back.crc(), 2);
  EXPECT_TRUE(back.config_data().empty());
}

}  // namespace
