// The tab strip on the sample tab template: rows and their front position,
// activation by click and by id, and the strip's size.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "client_view_data/view_data_recipes_screen.pb.h"
#include "client_view_data/view_data_ui_settings.pb.h"

#include "core/components/BaseUtils.h"
#include "engine/scene/SceneManager.h"
#include "model/state/BM_RecipesScreen.h"
#include "tests/core/support/CoreTestRuntime.h"
#include "tests/support/SourceFiles.h"
#include "tests/view/ui/support/UiTestLobby.h"
#include "view/ui/UiComponents.h"
#include "view/ui/controls/UI_Tabs.h"
#include "view/ui/shell/UI_Manager.h"

namespace CoreGame {
namespace {

// A group with just a tag and a text name made from it, "a1" giving "tab_a1". It claims to contain
// no entry.
class FakeGroup final : public GameModels::IBM_UiGroup {
 public:
  explicit FakeGroup(const std::string& tag) {
    view.set_gametag(tag);
    view.set_textname("tab_" + tag);
  }
  const client_view_data::ViewData_UiGroup& ViewData() const override { return view; }
  bool ContainsEntry(std::string_view) const override { return false; }
  bool ContainsEntry(uint32_t) const override { return false; }
  client_view_data::ViewData_UiGroup view;
};

constexpr const char* kTabPath = "Prefabs/UI/Buttons/UI_Tab";

class UI_TabsTest : public testing::Test {
 protected:
  void SetUp() override {
    // Registered before MountData builds tabs from the template, where TabOf looks for the UI_Tab
    // component.
    RegisterUiComponents();
    BaseUtils::TryInitialize(
        rt.Runtime().Scenes().ActiveScene().CreateObject("ui").AddComponent<UI_Manager>());
    auto& object = rt.Scenes().ActiveScene().CreateObject("tabs", Engine::TransformKind::Rect);
    auto made = std::make_unique<UI_Tabs>();
    // With these sizes the row in place n has its top at -10 - n * (80 + 5).
    made->startOffset = -10.0f;
    made->rowHeight = 80.0f;
    made->rowSpacing = 5.0f;
    tabs = &static_cast<UI_Tabs&>(object.AttachComponent(std::move(made)));
    BaseUtils::TryInitialize(*tabs);
    for (const char* tag : {"a1", "a2", "b1", "c1", "c2"})
      groups.push_back(std::make_unique<FakeGroup>(tag));
  }

  // The rows hold plain pointers; groups owns the fakes and must stay unchanged while they are
  // mounted.
  UI_Tabs::Rows ThreeRows() const {
    return {
        {groups[0].get(), groups[1].get()}, {groups[2].get()}, {groups[3].get(), groups[4].get()}};
  }
  // The row number is the input order, not the place on screen, so a test can follow one row as it
  // moves.
  float Top(size_t row) const { return tabs->TabRows()[row]->OffsetMax().y; }
  UI_Tab* TabOf(size_t row, size_t index) const {
    return tabs->TabRows()[row]->GetSceneObject().Child(index).GetComponent<UI_Tab>();
  }

  CoreGameTest::CoreTestRuntime rt{TestSupport::ContentResources()};
  UiTest::UiTestLobby lobby;
  UI_Tabs* tabs = nullptr;
  std::vector<std::unique_ptr<FakeGroup>> groups;
};

TEST_F(UI_TabsTest, TheDefaultTabsRowComesToTheFrontAndAClickMovesItsRowThere) {
  // The tab "a2" sits in row 0, which therefore goes to the front, the lowest place. The result is
  // as if rows 0 and 2 had traded places.
  tabs->MountData(kTabPath, "a2", ThreeRows());
  ASSERT_EQ(tabs->TabRows().size(), 3u);
  // Row tops from the top: -10, -95, -180; the front (bottom) one is -180.
  EXPECT_EQ(Top(0), -180.0f);
  EXPECT_EQ(Top(1), -95.0f);
  EXPECT_EQ(Top(2), -10.0f);
  // The size is negative, as the strip grows downwards: -10 - 240 - 10 = -260.
  EXPECT_EQ(tabs->Size(), -10.0f - 3 * 80.0f - 2 * 5.0f);
  ASSERT_NE(tabs->ActiveTab().Value(), nullptr);
  EXPECT_EQ(tabs->ActiveTab().Value()->ViewData()->gametag(), "a2");
  // The tab keeps its input row, 2, although that row now stands in the topmost place.
  EXPECT_EQ(TabOf(2, 1)->TabsRowIndex(), 2);

  UI_Tab* middle = TabOf(1, 0);
  // Row 1 trades places with row 0, the front row until now, and row 2 stays where it is.
  middle->tabButton.Get()->OnClick().Invoke();
  EXPECT_EQ(tabs->ActiveTab().Value(), middle);
  EXPECT_EQ(Top(1), -180.0f);
  EXPECT_EQ(Top(0), -95.0f);
  EXPECT_EQ(Top(2), -10.0f);
  EXPECT_EQ(tabs->TabRows()[1]->GetSceneObject().GetSiblingIndex(), 2u) << "front drawn last";

  middle->tabButton.Get()->OnClick().Invoke();  // already active: no row moves
  EXPECT_EQ(Top(1), -180.0f);
  EXPECT_EQ(Top(0), -95.0f);
}

TEST_F(UI_TabsTest, ActivationByIdAndAStripWithoutItsDefault) {
  // No group has this tag, so no tab becomes active and no row is brought forward.
  tabs->MountData(kTabPath, "none", ThreeRows());
  EXPECT_EQ(tabs->ActiveTab().Value(), nullptr);
  EXPECT_EQ(Top(0), -10.0f) << "input order kept";
  EXPECT_EQ(Top(2), -180.0f);
  // An unknown id is refused and changes nothing.
  EXPECT_FALSE(tabs->SetActiveTab("zz"));
  EXPECT_EQ(tabs->ActiveTab().Value(), nullptr);
  // Row 0 goes from -10 to -180 and row 2 takes its old place, the same exchange as for a click.
  EXPECT_TRUE(tabs->SetActiveTab("a1"));
  EXPECT_EQ(Top(0), -180.0f);
  EXPECT_EQ(Top(2), -10.0f);
  // Again the input index: the active row is 0 even while it stands in the third place.
  EXPECT_EQ(tabs->ActiveTabsRowIndex(), 0);
}

}  // namespace
}  // namespace CoreGame
