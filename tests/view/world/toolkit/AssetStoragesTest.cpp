// Sprite storages and the colour-style table, as settings assets read from
// the resources.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <unistd.h>

#include "core/Exceptions.h"
#include "core/app/SingletonRun.h"
#include "core/logging/CapturingAppender.h"
#include "engine/runtime/Runtime.h"
#include "view/world/toolkit/UI_ColorStylesStorage.h"
#include "view/world/toolkit/V_SpriteStorage.h"

namespace TestStorages {

// Passes itself as the template argument, so Instance and GetSprite are reached through this type.
// Its name without the namespace is both the asset's file name and the log source the tests read.
class TestIconsStorage final : public CoreGame::V_SpriteStorage<TestIconsStorage> {
 public:
  // This body runs before the base's members are destroyed, so the life token ends while the
  // storage is still whole.
  ~TestIconsStorage() override { KillLifeToken(); }
};

}  // namespace TestStorages

namespace {

namespace fs = std::filesystem;
using CoreGame::eColorStyleType;
using TestStorages::TestIconsStorage;

// Each test writes its JSON with Asset, then calls Start, then asks the storages.
class AssetStoragesTest : public ::testing::Test {
 protected:
  AssetStoragesTest() {
    // The process id and the test name keep test processes running at the same time out of each
    // other's directories.
    root = fs::temp_directory_path() /
           ("asset_storages_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(root / "App" / "SingletonsData");
    CoreGame::SingletonRun::StartNewRun();
  }
  // The runtime goes first, while the clock it points to, the log capture and the content
  // directory still exist; the files are removed last.
  ~AssetStoragesTest() override {
    runtime.reset();
    CoreGame::SingletonRun::StartNewRun();
    fs::remove_all(root);
  }
  void Asset(const std::string& type, const std::string& json) {
    // The temporary stream closes at the end of the statement, so the JSON is fully on disk before
    // Start. The stream creates no directories, hence the constructor's create_directories.
    std::ofstream(root / "App" / "SingletonsData" / (type + ".json")) << json;
  }
  void Start() {
    runtime = std::make_unique<Engine::Runtime>(Engine::Runtime::Options{&clock, root, 0.1f});
  }

  fs::path root;
  Engine::ManualClock clock;
  std::unique_ptr<Engine::Runtime> runtime;
  CoreGame::ScopedLogCapture capture;
};

TEST_F(AssetStoragesTest, FirstEntryOfAnExactNameWins) {
  // "coin" is listed twice with different paths, so the answer tells which entry won:
  // Sprites/Coin, not Sprites/Coin2.
  Asset("TestIconsStorage", R"({"defaultSprite": "Sprites/Default", "spritesPath": "Icons",
      "spritesData": [{"Name": "coin", "SpritePtr": "Sprites/Coin"},
                      {"Name": "coin", "SpritePtr": "Sprites/Coin2"},
                      {"Name": "Gem", "SpritePtr": "Sprites/Gem"}]})");
  Start();
  EXPECT_EQ(TestIconsStorage::GetSprite("coin").Path(), "Sprites/Coin");
  EXPECT_EQ(TestIconsStorage::GetSprite("Gem").Path(), "Sprites/Gem");
  EXPECT_TRUE(capture.EventsOf("TestIconsStorage").empty());
  // Another letter case is another name: the default, with an error line.
  EXPECT_EQ(TestIconsStorage::GetSprite("gem").Path(), "Sprites/Default");
  // The log was empty after the two hits, so the single event belongs to the "gem" miss.
  const auto log = capture.EventsOf("TestIconsStorage");
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].level, CoreGame::Level::ERROR);
  EXPECT_EQ(log[0].message, "{msg=Not found sprite with name: 'gem'}");
  EXPECT_EQ(TestIconsStorage::Instance().spritesPath, "Icons");
}

TEST_F(AssetStoragesTest, EmptyStorageWithADefaultAnswersItForEveryName) {
  Asset("TestIconsStorage", R"({"defaultSprite": "Sprites/Default"})");
  Start();
  EXPECT_EQ(TestIconsStorage::GetSprite("a").Path(), "Sprites/Default");
  EXPECT_EQ(TestIconsStorage::GetSprite("").Path(), "Sprites/Default");
  // One event per lookup: falling back to the default is logged even when the storage has no
  // entries, and for the empty name too.
  EXPECT_EQ(capture.EventsOf("TestIconsStorage").size(), 2u);
}

TEST_F(AssetStoragesTest, NoDefaultIsANullReference) {
  Start();  // no asset: an empty storage
  try {
    TestIconsStorage::GetSprite("coin");
    FAIL() << "expected a null-reference error";
  } catch (const CoreGame::NullReferenceException& e) {
    // The same text as the logged miss, here carried by the exception because there is no default
    // to return.
    EXPECT_STREQ(e.what(), "Not found sprite with name: 'coin'");
  }
}

TEST_F(AssetStoragesTest, EditedEntriesAreSeenAfterValidation) {
  Start();
  TestIconsStorage& storage = TestIconsStorage::Instance();
  storage.defaultSprite = Engine::AssetRef("Sprites/D");
  // This miss comes before the edit, so the later hit shows that an entry added after a lookup is
  // found once validation has run.
  EXPECT_EQ(storage._GetSprite("x").Path(), "Sprites/D");
  storage.spritesData.push_back({"x", Engine::AssetRef("Sprites/X")});
  storage.RunEditorValidation();
  EXPECT_EQ(storage._GetSprite("x").Path(), "Sprites/X");
}

TEST_F(AssetStoragesTest, ColourStylesFirstOfAType) {
  // Type 1 is read as GreenLight and 9 as GrayDark. The second entry of type 1 is all ones, so
  // getting 0.1, 0.2, 0.3 back proves the first was chosen.
  Asset("UI_ColorStylesStorage", R"({"colorStyles": [
      {"colorStyleType": 1, "backgroundMainColor": [0.1, 0.2, 0.3, 1], "backgroundDarkColor": [0, 0, 0, 1]},
      {"colorStyleType": 1, "backgroundMainColor": [1, 1, 1, 1]},
      {"colorStyleType": 9, "backgroundMainColor": [0.5, 0.5, 0.5, 0.5]}]})");
  Start();
  const auto& storage = CoreGame::UI_ColorStylesStorage::Instance();
  ASSERT_EQ(storage.ColorStyles().size(), 3u);
  const CoreGame::UI_ColorStyle* green = storage.FindFirst(eColorStyleType::GreenLight);
  ASSERT_NE(green, nullptr);
  EXPECT_EQ(green->BackgroundMainColor(), glm::vec4(0.1f, 0.2f, 0.3f, 1.0f));
  EXPECT_EQ(green->BackgroundDarkColor(), glm::vec4(0, 0, 0, 1));
  EXPECT_EQ(storage.FindFirst(eColorStyleType::GrayDark)->BackgroundMainColor().a, 0.5f);
  // A type with no entry gives null, with no default style in its place, so callers must check the
  // result.
  EXPECT_EQ(storage.FindFirst(eColorStyleType::PinkDark), nullptr);
  EXPECT_TRUE(CoreGame::ColorStyleTypeExtension::IsNotSpecified(eColorStyleType::NotSpecified));
  EXPECT_FALSE(CoreGame::ColorStyleTypeExtension::IsNotSpecified(eColorStyleType::BrownDark));
}

}  // namespace
