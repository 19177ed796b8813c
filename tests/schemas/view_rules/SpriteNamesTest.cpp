/*
 * Checks how sprites are found by name and which icon names count as visible. A storage holds name
 * and sprite pairs with an optional default, and an int stands in for the sprite type. On a miss
 * the default decides the outcome: with one, the miss is logged as an error and the default is
 * returned; without one, the same text is thrown.
 */
#include <string>

#include <gtest/gtest.h>

#include "core/logging/CapturingAppender.h"
#include "core/logging/LogLibRepository.h"
#include "core/logging/LogManager.h"
#include "schemas/view_rules/SpriteNames.h"

namespace {

using Storage = ViewRules::SpriteNameStorage<int>;

// Resets the shared log repository on entry and again on exit. The destructor also runs when an
// ASSERT leaves the test early, so no log setup leaks into later tests.
struct FreshLog {
  FreshLog() { CoreGame::LogLibRepository::Instance().ResetConfiguration(); }
  ~FreshLog() { CoreGame::LogLibRepository::Instance().ResetConfiguration(); }
};

TEST(SpriteNames, ExactNameOrDefaultWithAnError) {
  FreshLog fresh;
  // Created after the reset and destroyed before the closing one, since locals are destroyed in
  // reverse order.
  CoreGame::ScopedLogCapture capture;
  auto log = CoreGame::LogManager::GetLogger("UI_CommonIconsStorage");
  const Storage storage({{"coin", 1}, {"Coin", 2}, {"coin", 3}}, -1);
  EXPECT_EQ(storage.GetSprite("coin", *log), 1);  // first match
  EXPECT_EQ(storage.GetSprite("Coin", *log), 2);  // case matters
  // Successful lookups must log nothing, so the two events read below belong to the two misses.
  EXPECT_EQ(capture.Count(), 0u);
  EXPECT_EQ(storage.GetSprite("COIN", *log), -1);
  EXPECT_EQ(storage.GetSprite("", *log), -1);
  const auto events = capture.Events();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].level, CoreGame::Level::ERROR);
  EXPECT_EQ(events[0].Msg(), "Not found sprite with name: 'COIN'");
  EXPECT_EQ(events[1].Msg(), "Not found sprite with name: ''");
}

TEST(SpriteNames, NoDefaultThrowsTheSameText) {
  FreshLog fresh;
  auto log = CoreGame::LogManager::GetLogger("UI_OriginalIconsStorage");
  const Storage storage({{"chest", 1}}, std::nullopt);
  try {
    storage.GetSprite("gift", *log);
    FAIL();
  } catch (const CoreGame::NullReferenceException& e) {
    EXPECT_STREQ(e.what(), "Not found sprite with name: 'gift'");
  }
}

// An absent pair or an empty name shows nothing (or keeps what is shown).
TEST(SpriteNames, VisibleNames) {
  EXPECT_EQ(ViewRules::VisibleSmallIcon(nullptr), nullptr);
  EXPECT_EQ(ViewRules::VisibleOriginalImage(nullptr), nullptr);
  client_view_data::ViewData_Icons icons;
  icons.set_original_image("lot_bg");
  EXPECT_EQ(ViewRules::VisibleSmallIcon(&icons), nullptr);
  // An ASSERT is needed here because the next line dereferences the pointer.
  ASSERT_NE(ViewRules::VisibleOriginalImage(&icons), nullptr);
  EXPECT_EQ(*ViewRules::VisibleOriginalImage(&icons), "lot_bg");
}

}  // namespace
