// The shared icons by purpose and the screen-relative grid.
#include <optional>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "core/Exceptions.h"
#include "engine/scene/SceneManager.h"
#include "tests/core/support/CoreTestRuntime.h"
#include "tests/view/ui/support/ScopedAssetField.h"
#include "view/ui/controls/UI_CommonIconsStorage.h"
#include "view/ui/shell/UI_RelativeGridLayoutGroup.h"

namespace CoreGame {
namespace {

TEST(UI_CommonIconsStorageTest, GettersFetchTheirNamesAndTwoPurposesShareASprite) {
  CoreGameTest::CoreTestRuntime rt;
  const size_t contentEntries = UI_CommonIconsStorage::Instance().spritesData.size();
  std::vector<SpriteStorageDataEntry> sprites;
  // One entry is made for each getter, so a name shared by two getters appears twice in the list.
  for (const auto& [getter, name] : UI_CommonIconsStorage::GetterNames())
    sprites.push_back({std::string(name), Engine::AssetRef("Sprites/" + std::string(name))});
  // The optional lets the test end the replacement early with reset() and then check that the
  // former entries are back.
  std::optional<UiTest::ScopedAssetField<UI_CommonIconsStorage, decltype(sprites)>> icons;
  icons.emplace(&UI_CommonIconsStorage::spritesData, std::move(sprites));
  EXPECT_EQ(UI_CommonIconsStorage::GetSprite_SubTaskAction_Go().Path(), "Sprites/go_icon");
  EXPECT_EQ(UI_CommonIconsStorage::GetCustomerPortrait_Default().Path(), "Sprites/customer");
  // Compares addresses, not paths: both getters must return the very same object.
  EXPECT_EQ(&UI_CommonIconsStorage::GetCustomerOrderBackground_Idler(),
            &UI_CommonIconsStorage::GetCustomerOrderBackground_Season());
  EXPECT_EQ(&UI_CommonIconsStorage::GetCustomerQuestIcon(),
            &UI_CommonIconsStorage::GetCustomerOrderIcon_Narrative());
  std::set<std::string_view> getters;
  for (const auto& entry : UI_CommonIconsStorage::GetterNames())
    getters.insert(entry.first);
  // The set drops repeated getter names, so this counts distinct getters. Adding or removing one
  // means changing this number.
  EXPECT_EQ(getters.size(), 57u);
  icons.reset();
  EXPECT_EQ(UI_CommonIconsStorage::Instance().spritesData.size(), contentEntries);
}

TEST(UI_RelativeGridLayoutGroupTest, CellsAndGapsAreFractionsOfTheScreen) {
  CoreGameTest::CoreTestRuntime rt;
  auto& object = rt.Scenes().ActiveScene().CreateObject("grid", Engine::TransformKind::Rect);
  auto& grid = object.AddComponent<Engine::GridLayoutGroup>();
  grid.SetConstraint(Engine::GridLayoutGroup::Constraint::FixedColumnCount);
  auto& relative = object.AddComponent<UI_RelativeGridLayoutGroup>();
  relative.gridLayoutGroup = &grid;
  relative.relativeCellSize = {0.25f, 0.1f};
  relative.relativeSpacing = {0.02f, 0.01f};
  // Horizontal values scale with the width and vertical ones with the height: 0.25 * 1080 = 270
  // and 0.1 * 1920 = 192 for the cell, 0.02 * 1080 = 21.6 and 0.01 * 1920 = 19.2 for the gaps.
  relative.ReSize(1080.0f, 1920.0f);
  EXPECT_FLOAT_EQ(grid.CellSize().x, 270.0f);
  EXPECT_FLOAT_EQ(grid.CellSize().y, 192.0f);
  EXPECT_FLOAT_EQ(grid.Spacing().x, 21.6f);
  EXPECT_FLOAT_EQ(grid.Spacing().y, 19.2f);

  grid.SetConstraint(Engine::GridLayoutGroup::Constraint::Flexible);
  EXPECT_THROW(relative.ReSize(10.0f, 10.0f), Exception);
  // A 10 by 10 screen would give a width of 2.5, so the old 270 shows that the constraint is
  // refused before the cell size is written.
  EXPECT_FLOAT_EQ(grid.CellSize().x, 270.0f);
}

}  // namespace
}  // namespace CoreGame
