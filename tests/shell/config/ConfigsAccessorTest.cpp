/*
 * Exercises the generic config accessor through a small subclass with three registrations. The
 * first tests cover which registrations may share an id and how binary payloads reach the bound
 * members through Init and LoadConfig. The fixture tests then turn JSON files, singly or as a
 * directory, into a binary payload with a checksum, using temporary files and a log capture
 * created anew for each test.
 */
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "config_game/config_boxes.pb.h"
#include "config_game/config_token_types.pb.h"

#include "core/Exceptions.h"
#include "core/helpers/CrcGenerateUtils.h"
#include "core/logging/CapturingAppender.h"
#include "shell/config/ConfigsAccessorRegistration.h"
#include "tests/shell/support/ConfigPayloads.h"

namespace {

namespace cg = config_game;
using CoreGameImpl::ConfigTable;

// The smallest accessor: one list, one whole-payload value, one value taken
// out of a payload.
class TestAccessor final : public CoreGameImpl::ConfigsAccessor<TestAccessor> {
 public:
  // Each registration ties an id and a name to a target member. Id 3 fills a table from a repeated
  // field, keyed by the given getter; id 29 points at the whole parsed message; id 30 points at
  // one submessage inside it.
  TestAccessor() {
    RegisterConfig(3, "tokens", &cg::ConfigTokenTypes::tokentypes, &cg::TokenType::tokentypeid,
                   tokens);
    RegisterSingleConfig(29, "boxes_whole", &TestAccessor::wholeBoxes);
    RegisterSingleConfig<cg::ConfigBoxes>(30, "boxes", &cg::ConfigBoxes::boxessettings,
                                          &TestAccessor::boxes);
  }
  void OnInit() override { ++onInitRuns; }

  // Registrations a test tries after construction.
  void AddToWholePayloadId() {
    // Id 29 is already bound to a whole payload, so adding a field target to it must be refused.
    RegisterSingleConfig<cg::ConfigBoxes>(29, "again", &cg::ConfigBoxes::boxessettings,
                                          &TestAccessor::boxes);
  }
  // A second whole-payload registration on one id is dropped without an exception, and the first
  // name, "boxes_whole", stays.
  void SecondWholePayload() { RegisterSingleConfig(29, "ignored", &TestAccessor::wholeBoxes); }
  // Id 3 was registered for ConfigTokenTypes, so a ConfigBoxes getter under that id is a message
  // type mismatch.
  void OtherContainerOnListId() {
    RegisterSingleConfig<cg::ConfigBoxes>(3, "tokens", &cg::ConfigBoxes::boxessettings,
                                          &TestAccessor::boxes);
  }

  ConfigTable<std::string, cg::TokenType> tokens;
  const cg::ConfigBoxes* wholeBoxes = nullptr;
  const cg::BoxesSettings* boxes = nullptr;
  int onInitRuns = 0;
};

TEST(ConfigsAccessor, RegistrationRules) {
  TestAccessor& accessor = TestAccessor::CreateInstance();
  EXPECT_THROW(accessor.AddToWholePayloadId(), CoreGame::NotImplementedException);
  accessor.SecondWholePayload();
  EXPECT_EQ(accessor.GetConfigDescriptor(29)->ConfigName(), "boxes_whole");
  EXPECT_THROW(accessor.OtherContainerOnListId(), CoreGame::InvalidCastException);
  // Still three: none of the refused or ignored attempts above left an entry behind.
  EXPECT_EQ(accessor.ConfigDescriptions().size(), 3u);
  EXPECT_EQ(accessor.GetConfigDescriptor(4), nullptr);
}

TEST(ConfigsAccessor, SinglesAreSetFromTheirPayloadsAndOnInitRunsOnce) {
  TestAccessor& accessor = TestAccessor::CreateInstance();
  cg::ConfigBoxes boxes;
  boxes.mutable_boxessettings()->set_maxspicesboxescount(6);
  // The same bytes go to both ids, so the whole message and the extracted submessage must each
  // report 6. Two payloads are loaded but OnInit runs once per Init, not once per payload.
  accessor.Init(ShellTest::CacheList{{29, ShellTest::Record(ShellTest::Bytes(boxes))},
                                     {30, ShellTest::Record(ShellTest::Bytes(boxes))}});
  ASSERT_NE(accessor.wholeBoxes, nullptr);
  EXPECT_EQ(accessor.wholeBoxes->boxessettings().maxspicesboxescount(), 6u);
  ASSERT_NE(accessor.boxes, nullptr);
  EXPECT_EQ(accessor.boxes->maxspicesboxescount(), 6u);
  EXPECT_EQ(accessor.onInitRuns, 1);
  // A whole-payload value that does not parse raises without a log.
  CoreGame::ScopedLogCapture log;
  // The bytes announce a length-delimited field 1 of 9 bytes and then end, so protobuf rejects
  // them as truncated.
  EXPECT_THROW(accessor.LoadConfig(29, "\x0a\x09"), CoreGame::Exception);
  EXPECT_EQ(log.Count(), 0u);
  // The failed load must leave the earlier message in place and still readable through the old
  // pointer.
  EXPECT_EQ(accessor.wholeBoxes->boxessettings().maxspicesboxescount(), 6u);
}

class ConfigJsonReadingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test name in the path keeps tests of one run apart. Removing the directory first clears
    // leftovers of an aborted run, which would otherwise be merged by the directory tests.
    dir = std::filesystem::temp_directory_path() /
          ("config_json_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
           "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "tokens");
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  void Write(const std::filesystem::path& path, const std::string& text) {
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before a test reads it back.
    std::ofstream(path, std::ios::binary) << text;
  }
  static int32_t Crc(const std::string& bytes) {
    return CoreGame::CrcGenerateUtils::Compute(
        std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
  }

  std::filesystem::path dir;
  TestAccessor& accessor = TestAccessor::CreateInstance();
  CoreGame::ScopedLogCapture log{"ConfigsAccessor"};
};

TEST_F(ConfigJsonReadingTest, FileGivesPayloadAndItsCrc) {
  Write(dir / "tokens.json",
        R"({"TokenTypes": [{"TokenTypeID": "gold"}, {"TokenTypeID": "gems"}]})");
  const auto stream = accessor.GetConfigDescriptor(3)->GetBinaryStreamFromFile(dir / "tokens.json");
  ASSERT_TRUE(stream);
  cg::ConfigTokenTypes parsed;
  ASSERT_TRUE(parsed.ParseFromString(stream->bytes));
  ASSERT_EQ(parsed.tokentypes_size(), 2);
  EXPECT_EQ(parsed.tokentypes(1).tokentypeid(), "gems");
  // The checksum covers the serialized protobuf bytes, not the JSON text, so whitespace changes in
  // the file do not affect it.
  EXPECT_EQ(stream->crc, Crc(stream->bytes));
  EXPECT_EQ(log.Count(), 0u);
}

TEST_F(ConfigJsonReadingTest, BrokenFileIsLoggedAndGivesNothing) {
  const auto path = dir / "broken.json";
  // Valid JSON, but a number where the message expects a list, so it is the conversion to the
  // message that fails.
  Write(path, R"({"TokenTypes": 5})");
  EXPECT_FALSE(accessor.GetConfigDescriptor(3)->GetBinaryStreamFromFile(path));
  // A missing file is treated like a broken one: an empty result and one log event, which makes
  // two events in total.
  EXPECT_FALSE(accessor.GetConfigDescriptor(3)->GetBinaryStreamFromFile(dir / "missing.json"));
  const auto events = log.Events();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].level, CoreGame::Level::FATAL);
  EXPECT_EQ(events[0].Msg(),
            "Error in reading config data for 'tokens' by path '" + path.string() + "'.");
  EXPECT_TRUE(events[0].hasException);
}

TEST_F(ConfigJsonReadingTest, DirectoryMergesFilesByNameAndSumsTheirCrcs) {
  // b.json is written before a.json, so the expected order "first", "second" must come from the
  // file names and not from creation order.
  Write(dir / "tokens" / "b.json", R"({"TokenTypes": [{"TokenTypeID": "second"}]})");
  Write(dir / "tokens" / "a.json", R"({"TokenTypes": [{"TokenTypeID": "first"}]})");
  Write(dir / "tokens" / "c.json", R"({"TokenTypes": [)");  // broken: logged, skipped
  // Files without the .json extension are passed over without a log; the single event expected
  // below belongs to c.json.
  Write(dir / "tokens" / "notes.txt", "not a config");
  const auto stream = accessor.GetConfigDescriptor(3)->GetBinaryStreamFromDirectory(dir / "tokens");
  ASSERT_TRUE(stream);
  cg::ConfigTokenTypes merged;
  ASSERT_TRUE(merged.ParseFromString(stream->bytes));
  ASSERT_EQ(merged.tokentypes_size(), 2);
  EXPECT_EQ(merged.tokentypes(0).tokentypeid(), "first");
  EXPECT_EQ(merged.tokentypes(1).tokentypeid(), "second");
  // The expected checksum is the sum over each good file's own serialized message, not a checksum
  // of the merged bytes. The additions are done unsigned because they may overflow: unsigned
  // arithmetic wraps modulo 2^32, while signed overflow is undefined.
  cg::ConfigTokenTypes a, b;
  a.add_tokentypes()->set_tokentypeid("first");
  b.add_tokentypes()->set_tokentypeid("second");
  EXPECT_EQ(static_cast<uint32_t>(stream->crc),
            static_cast<uint32_t>(Crc(a.SerializeAsString())) +
                static_cast<uint32_t>(Crc(b.SerializeAsString())));
  ASSERT_EQ(log.Count(), 1u);
  EXPECT_EQ(log.Events()[0].Msg(), "Error in reading config data for 'tokens' by path '" +
                                       (dir / "tokens" / "c.json").string() + "'.");
}

TEST_F(ConfigJsonReadingTest, MissingDirectoryIsNotImplementedAndEmptyGivesNothing) {
  try {
    accessor.GetConfigDescriptor(3)->GetBinaryStreamFromDirectory(dir / "none");
    FAIL();
  } catch (const CoreGame::NotImplementedException& e) {
    EXPECT_STREQ(e.what(), "Not found directory for config entry 'tokens'");
  }
  // SetUp created this directory without files: an existing but empty directory gives an empty
  // result, whereas a missing one throws.
  EXPECT_FALSE(accessor.GetConfigDescriptor(3)->GetBinaryStreamFromDirectory(dir / "tokens"));
}

}  // namespace
