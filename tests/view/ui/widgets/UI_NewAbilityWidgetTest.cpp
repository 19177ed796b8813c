// The new-ability popup on its shipped templates: an object placed after
// loading queues its ability at once when its required tokens are set (or
// it needs none), later when they become set, and never without an
// ability; objects placed before loading queue only on their tokens.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/app/AppState.h"
#include "tests/view/ui/widgets/PopupFixture.h"
#include "view/ui/widgets/UI_NewAbilityWidget.h"

namespace PopupTest {
namespace {

using CoreGame::eWidgetType;
using CoreGame::UI_NewAbilityWidget;
using CoreGame::UI_NewAbilityWidget_Frame;

// Number of the "ice_key" token. The configs refer to the token by name, the saved state by this
// number.
constexpr int32_t kIceKey = 5;

class UI_NewAbilityWidgetTest : public PopupFixture {
 protected:
  // The three objects cover the combinations: the ice machine has an ability and a required token,
  // the juicer an ability and no token, the plant neither. The popup's frame is listed in
  // extraFrames here, before Loaded builds the UI.
  UI_NewAbilityWidgetTest() {
    configs.AddSimpleToken("ice_key", kIceKey);
    configs.AddEnvObject("ice_machine").mutable_decor();
    configs.envObjects.back().add_requiredsimpletokens("ice_key");
    configs.AddEnvObject("juicer").mutable_decor();
    configs.AddEnvObject("plant").mutable_decor();
    for (auto& [id, view] : configs.envObjectsView) {
      if (id == "ice_machine")
        view.set_abilityid("ability_ice");
      if (id == "juicer")
        view.set_abilityid("ability_juice");
    }
    client_view_data::ViewData_Abilities abilities;
    for (const char* id : {"ability_ice", "ability_juice"}) {
      auto& info = (*abilities.mutable_abilities())[id];
      info.set_textname(std::string(id) + "_name");
      info.set_textdescription(std::string(id) + "_desc");
      info.set_icon("icon_coin");
    }
    configs.abilitiesView = abilities;
    configs.grids.emplace_back("floor", config_game::EnvGridType());
    Load();
    CreateModel();
    auto* grid = doc.mutable_environments()->add_grids();
    grid->set_gridinvid(1);
    grid->set_gridtypeid("floor");
    extraFrames = {
        {eWidgetType::NewAbility, "Prefabs/UI/ScreenWidgets/UI_ScreenWidget_NewAbility"}};
  }

  // Changes the document alone. The model learns of the object at the next Loaded or Update, so
  // several Place calls can arrive as one update.
  void Place(uint32_t id, const std::string& type) {
    auto* object = doc.mutable_environments()->add_placedobjects();
    object->set_envobjinvid(id);
    object->set_envobjtypeid(type);
    object->set_parentgridinvid(1);
  }
  // The order matters: the state is applied and the UI built before loading is declared complete,
  // so whatever was placed earlier counts as already there.
  void Loaded() {
    ApplyAndFlush(doc);
    BuildUi();
    CoreGame::AppState::StateCompleteLoadingEvent().Invoke(nullptr);
    Frame();
  }
  void Update() {
    ApplyAndFlush(doc);
    Frame();
  }
  UI_NewAbilityWidget_Frame& Popup() {
    return WidgetFrame<UI_NewAbilityWidget_Frame>(eWidgetType::NewAbility);
  }
  std::string ShownName() {
    UI_NewAbilityWidget* content = Popup().Content().Value();
    if (content == nullptr || !content->IsActive().Value())
      return "<none>";
    return content->newAbilityWindow.Get()->nameLabel.Get()->Text();
  }
  void Skip() {
    Popup().Content().Value()->skipButton.Get()->OnTap();
    Frame();
  }

  // Grows through the test: each update applies the whole document again, with the earlier objects
  // still in it.
  pdata::PDataGameBase doc;
};

TEST_F(UI_NewAbilityWidgetTest, APlacedObjectQueuesItsAbilityOnlyWhenItHasOneAndItsTokensAreSet) {
  Loaded();
  Place(10, "juicer");
  Place(11, "plant");
  Place(12, "ice_machine");
  Update();
  // Of the three objects arriving together just the juicer qualifies: the plant has no ability and
  // the ice machine still lacks its token.
  EXPECT_EQ(Popup().Queue(), (std::vector<std::string>{"ability_juice"}));
  EXPECT_EQ(ShownName(), "ability_juice_name");
  Skip();
  EXPECT_TRUE(Popup().Queue().empty());
  EXPECT_FALSE(Popup().IsActive().Value());

  // No object is added here. The token alone makes the waiting ice machine queue, and the juicer,
  // already shown and skipped, must not come back.
  ModelTest::SetSimpleTokens(doc, {kIceKey});
  Update();
  EXPECT_EQ(Popup().Queue(), (std::vector<std::string>{"ability_ice"}));
  EXPECT_EQ(ShownName(), "ability_ice_name");
}

TEST_F(UI_NewAbilityWidgetTest, AnObjectPlacedBeforeLoadingQueuesOnlyWhenItsTokensBecomeSet) {
  Place(10, "juicer");
  Place(12, "ice_machine");
  Loaded();
  EXPECT_TRUE(Popup().Queue().empty()) << "what was placed while loading shows nothing";
  ModelTest::SetSimpleTokens(doc, {kIceKey});
  Update();
  // The juicer stays out for good: it was there before loading ended and has no token whose
  // arrival could queue it.
  EXPECT_EQ(Popup().Queue(), (std::vector<std::string>{"ability_ice"}));
}

}  // namespace
}  // namespace PopupTest
