// The level-up popups on the shipped templates and configs: which levels
// queue a popup, what each card shows, how many skips finish a popup, what
// stays pending when a popup is closed early, and the reward that flies at
// every hiding.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "client_view_data/view_data_beaty_grades.pb.h"
#include "client_view_data/view_data_level_grades.pb.h"
#include "pdata/pdata_game_base.pb.h"

#include "core/app/AppState.h"
#include "core/components/BaseUtils.h"
#include "engine/assets/Template.h"
#include "tests/view/ui/widgets/PopupFixture.h"
#include "view/ui/widgets/UI_Congratulations.h"
#include "view/ui/widgets/UI_LvlUpWidgets.h"
#include "view/world/WorldViewComponents.h"
#include "view/world/visual/SD_VisualEffectsData.h"
#include "view/world/visual/V_VisualEffect.h"
#include "view/world/visual/V_VisualSystem.h"

namespace PopupTest {
namespace {

using CoreGame::eWidgetType;
using CoreGame::UI_BeautyLvlUpWidget;
using CoreGame::UI_BeautyLvlUpWidget_Frame;
using CoreGame::UI_FlowLvlUpWidget;
using CoreGame::UI_FlowLvlUpWidget_Frame;
using CoreGame::UI_LvlUpWidget;
using CoreGame::UI_LvlUpWidget_Frame;

// Raises levels in a document, applies it and walks the resulting popups card by card, reading
// each frame's queue of pending levels and its current content. The constructor adds just the
// rewards, unlocks and effects that the expected cards need, and has to do so before Load and
// CreateModel. A test normally sets its starting levels, calls MainPartLoaded and only then raises
// a level, because a rise is queued only after that point. Popups are replaced as the queue
// advances, so the content is fetched anew for each level.
class UI_LvlUpWidgetsTest : public PopupFixture {
 protected:
  UI_LvlUpWidgetsTest() {
    // Level 2 unlocks two decorations; beauty level 2 raises the tips and
    // opens a territory.
    client_view_data::ViewData_LevelGrade levels;
    // Indexing the map creates the entry for level 2; level 1 gets none and so has no decoration
    // card.
    auto& unlocked = (*levels.mutable_levels())[2];
    unlocked.add_unlockeddecorationobject("flower_vase");
    unlocked.add_unlockeddecorationobject("fest_banner");
    configs.levelGradesView = levels;
    client_view_data::ViewData_BeautyGrade beauty;
    (*beauty.mutable_beautygrades())[2].set_isunlocknewterritory(true);
    configs.beautyGradesView = beauty;
    for (const char* id : {"flower_vase", "fest_banner"})
      configs.envObjectsView.emplace_back(id, client_view_data::ViewData_EnvObject());
    for (auto& grade : configs.beautyGrades)
      if (grade.beautylevelgradeid() == 2)
        grade.set_tips(25);
    // Level 1 rewards a gem, whose flight aims at the "gems" target.
    for (auto& [level, grade] : configs.accountGrades)
      if (level == 1) {
        auto* gem = grade.mutable_reward()->add_tokens();
        gem->set_tokentypeid("gems");
        gem->set_count(1);
      }
    // Adds the view entry only when the configs lack one, so "gems" is not listed twice.
    if (std::none_of(configs.tokensView.begin(), configs.tokensView.end(),
                     [](const auto& v) { return v.first == "gems"; }))
      configs.tokensView.emplace_back("gems", client_view_data::ViewData_Token());
    // Starts an empty effects config and links three names: the token "gems" to the effect
    // "gems_to_hud", and that effect to the target "gems". A flight needs a target of that name in
    // the scene.
    auto& effects = configs.visualEffects.emplace();
    (*effects.mutable_tokensvisualeffects())["gems"] = "gems_to_hud";
    auto& gemsFlight = (*effects.mutable_visualeffects())["gems_to_hud"];
    gemsFlight.set_staticdataid("token_to_hud");
    gemsFlight.set_prefabpath("Prefabs/Effects/HudFly");
    gemsFlight.set_targetid("gems");
    Load();
    CreateModel();
    extraFrames = {
        {eWidgetType::LvlUp, "Prefabs/UI/ScreenWidgets/UI_ScreenWidget_LvlUp"},
        {eWidgetType::BeautyLvlUp, "Prefabs/UI/ScreenWidgets/UI_ScreenWidget_BeautyLvlUp"},
        {eWidgetType::FlowLvlUp, "Prefabs/UI/ScreenWidgets/UI_ScreenWidget_FlowLvlUp"},
    };
  }

  // The app state's end of the main part: the frames follow the model.
  void MainPartLoaded() {
    CoreGame::AppState::StateCompleteLoadingEvent().Invoke(nullptr);
    Frame();
  }

  // The rewarded levels move with the reached ones for account and beauty, while for the flow only
  // the rewarded level is set, and the flow popup follows that. The document is kept, but each
  // call writes all three, so an omitted flow level goes back to 0.
  void SetLevels(uint32_t account, uint32_t beauty, uint32_t flowLevel = 0) {
    doc.mutable_stats()->set_accountlevel(account);
    doc.mutable_stats()->set_rewardedaccountlevel(account);
    doc.mutable_stats()->set_beautylevel(beauty);
    doc.mutable_stats()->set_rewardedbeautylevel(beauty);
    doc.mutable_stats()->set_rewardedflowlevel(flowLevel);
    ApplyAndFlush(doc);
    // Empties the queue of outgoing requests, so none is left over from this change for later
    // steps.
    while (PopRequest() != nullptr) {
    }
    Frame();
  }

  UI_LvlUpWidget_Frame& Account() { return WidgetFrame<UI_LvlUpWidget_Frame>(eWidgetType::LvlUp); }
  UI_BeautyLvlUpWidget_Frame& Beauty() {
    return WidgetFrame<UI_BeautyLvlUpWidget_Frame>(eWidgetType::BeautyLvlUp);
  }
  UI_FlowLvlUpWidget_Frame& Flow() {
    return WidgetFrame<UI_FlowLvlUpWidget_Frame>(eWidgetType::FlowLvlUp);
  }

  // A missing widget counts as inactive, so tests can pass a reference that may not be set.
  static bool Active(CoreGame::UI_Widget* widget) {
    return widget != nullptr && widget->IsActive().Value();
  }
  static std::string Text(const Engine::Ref<Engine::TextLabel>& label) {
    return label.Get() != nullptr ? label.Get()->Text() : "<no label>";
  }
  // Serves all three popup types, which share the skipButton name. The frame after the tap may
  // already have moved on to the next level, so the popup passed in is not necessarily the current
  // one afterwards.
  template <class TContent>
  void Skip(TContent& content) {
    content.skipButton.Get()->OnTap();
    Frame();
  }

  pdata::PDataGameBase doc;
};

TEST_F(UI_LvlUpWidgetsTest, AnAccountRiseOfTwoLevelsShowsTwoPopupsInTurnAndTheFirstUnlocksDecor) {
  BuildUi();
  // Gives the baseline: the later step from 0 to 2 is what counts as a rise of two levels.
  SetLevels(0, 0);
  MainPartLoaded();
  SetLevels(2, 0);
  EXPECT_EQ(Account().Queue(), (std::vector<uint32_t>{1, 2}));

  UI_LvlUpWidget* first = Account().Content().Value();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->ShownLevel(), 1u);
  // The card shows the level plus one, so level 1 reads "2" and level 2 reads "3".
  EXPECT_EQ(Text(first->congratulationWindow.Get()->valueLabel), "2");
  EXPECT_FALSE(Active(first->unlockedEnvObjWindow.Get()));
  Skip(*first);  // level 1 unlocks nothing: one skip finishes it
  EXPECT_EQ(Account().Queue(), (std::vector<uint32_t>{2}));

  UI_LvlUpWidget* second = Account().Content().Value();
  ASSERT_NE(second, nullptr) << "the next level's popup follows";
  EXPECT_EQ(second->ShownLevel(), 2u);
  EXPECT_EQ(Text(second->congratulationWindow.Get()->valueLabel), "3");
  // This skip only turns to the next card; the level stays pending until the last card is skipped.
  Skip(*second);  // level 2 unlocks two decorations in five slots
  CoreGame::UI_Congratulations_NewAvailable_EnvObjects* decor = second->unlockedEnvObjWindow.Get();
  ASSERT_TRUE(Active(decor));
  EXPECT_FALSE(Active(second->congratulationWindow.Get()));
  // Five slots for two decorations: items 0 and 1 are filled, item 2 is switched off, and nothing
  // is left over for the others label.
  ASSERT_EQ(decor->unlockedObjectsView.items.size(), 5u);
  EXPECT_EQ(decor->unlockedObjectsView.items[1].Get()->EnvObjTypeId(), "fest_banner");
  EXPECT_TRUE(decor->unlockedObjectsView.items[1].Get()->GetSceneObject().ActiveSelf());
  EXPECT_FALSE(decor->unlockedObjectsView.items[2].Get()->GetSceneObject().ActiveSelf());
  EXPECT_EQ(Text(decor->othersLabel), "");
  Skip(*second);
  EXPECT_TRUE(Account().Queue().empty());
  EXPECT_FALSE(Active(&Account()));
}

TEST_F(UI_LvlUpWidgetsTest, LevelsReachedBeforeTheMainPartLoadedQueueNothing) {
  BuildUi();
  SetLevels(1, 1);
  EXPECT_TRUE(Account().Queue().empty());
  EXPECT_TRUE(Beauty().Queue().empty());
  // Completing the load must not catch up on these levels either; they become the starting point.
  MainPartLoaded();
  EXPECT_TRUE(Account().Queue().empty());
  EXPECT_FALSE(Active(&Account()));
}

TEST_F(UI_LvlUpWidgetsTest, APopupClosedBeforeItsLastCardKeepsItsLevelForTheNextShowing) {
  BuildUi();
  SetLevels(0, 0);
  MainPartLoaded();
  SetLevels(1, 0);
  ASSERT_TRUE(Active(&Account()));
  Account().ShowWidget(false);  // closed by other means, not by the skip
  Frame();
  // A level leaves the queue by its last card, not by the popup's hiding.
  EXPECT_EQ(Account().Queue(), (std::vector<uint32_t>{1}));
  Account().ShowWidget(true);
  Frame();
  UI_LvlUpWidget* again = Account().Content().Value();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->ShownLevel(), 1u);
  // The return value says that the key was handled; with a single card, that one press also
  // finishes the level.
  EXPECT_TRUE(again->OnBackButton());  // the back key acts as the skip
  Frame();
  EXPECT_TRUE(Account().Queue().empty());
}

TEST_F(UI_LvlUpWidgetsTest, EveryHidingFliesTheLevelsRewardAgain) {
  BuildUi();
  SD_VisualEffectsData::CreateInstance();
  // Has to precede the instantiation below, which creates V_VisualSystem from its type name.
  CoreGame::RegisterWorldViewComponents();
  // The target's name has to match the effect's target id in the configs, or the flight has
  // nowhere to go.
  auto source = Engine::Template::Parse("Scenes/Fx", std::string_view(R"({"name": "VisualSystem",
    "components": [{"type": "V_VisualSystem", "fields": {"targets": [{"Name": "gems"}]}}]})"));
  auto& effects = *CoreGame::BaseUtils::InstantiateWithInitialize(source->Root(), nullptr)
                       .GetComponent<V_VisualSystem>();
  // Counts only flights still under way: a completed effect may remain in the list and must not be
  // counted.
  const auto flyingGems = [&effects] {
    size_t flying = 0;
    for (const auto& effect : effects.VisualEffects())
      if (!effect->IsCompleted() && effect->Target() != nullptr && effect->Target()->Name == "gems")
        ++flying;
    return flying;
  };
  SetLevels(0, 0);
  MainPartLoaded();
  SetLevels(1, 0);
  ASSERT_TRUE(Active(&Account()));
  // Showing the popup flies nothing; the reward goes out on hiding.
  EXPECT_EQ(flyingGems(), 0u);

  Account().ShowWidget(false);  // closed before its last card
  // One frame only, to catch the flight in the air; the longer Frame after it lets it land.
  Frame(1);
  EXPECT_EQ(flyingGems(), 1u);
  Frame();
  EXPECT_EQ(flyingGems(), 0u) << "the first flight has landed";
  Account().ShowWidget(true);
  Frame();
  UI_LvlUpWidget* again = Account().Content().Value();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->ShownLevel(), 1u);
  // Taps directly instead of calling Skip, whose full Frame would let the flight land before it
  // could be counted.
  again->skipButton.Get()->OnTap();
  Frame(1);
  EXPECT_EQ(flyingGems(), 1u) << "the second hiding flies the reward again";
  Frame();
  EXPECT_TRUE(Account().Queue().empty());
}

TEST_F(UI_LvlUpWidgetsTest, ABeautyJumpIsOnePopupThroughLevelTipsAndTerritory) {
  BuildUi();
  SetLevels(0, 0);
  MainPartLoaded();
  SetLevels(0, 2);
  // A jump from 0 to 2 queues only the level reached, unlike the account, which would queue 1 and
  // 2.
  EXPECT_EQ(Beauty().Queue(), (std::vector<uint32_t>{2}));
  UI_BeautyLvlUpWidget* popup = Beauty().Content().Value();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(Text(popup->congratulationsWindow.Get()->valueLabel), "3");
  // Three skips lead through the cards: level, then tips, then territory, the last of which
  // empties the queue and closes the popup.
  Skip(*popup);
  ASSERT_TRUE(Active(popup->tipsWindow.Get()));
  EXPECT_NE(Text(popup->tipsWindow.Get()->valuesLabel), "");
  Skip(*popup);
  EXPECT_FALSE(Active(popup->tipsWindow.Get()));
  EXPECT_TRUE(Active(popup->territoryWindow.Get()));
  Skip(*popup);
  EXPECT_TRUE(Beauty().Queue().empty());
  EXPECT_FALSE(Active(&Beauty()));
}

TEST_F(UI_LvlUpWidgetsTest, AFlowRiseQueuesItsPopupOnlyOnceLoadingCompleted) {
  BuildUi();
  // The rise from 0 to 1 here comes before loading has completed and must leave no trace.
  SetLevels(0, 0, 0);
  SetLevels(0, 0, 1);
  EXPECT_TRUE(Flow().Queue().empty());
  EXPECT_FALSE(Active(&Flow()));
  // Back to 0 before the load completes, so that the next step to 1 is a rise again.
  SetLevels(0, 0, 0);
  MainPartLoaded();
  EXPECT_TRUE(Flow().Queue().empty());

  SetLevels(0, 0, 1);
  EXPECT_EQ(Flow().Queue(), (std::vector<uint32_t>{1}));
  UI_FlowLvlUpWidget* popup = Flow().Content().Value();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->ShownLevel(), 1u);
  EXPECT_EQ(Text(popup->congratulationsWindow.Get()->valueLabel), "2");
  Skip(*popup);
  EXPECT_TRUE(Flow().Queue().empty());
  EXPECT_FALSE(Active(&Flow()));
}

TEST_F(UI_LvlUpWidgetsTest, TheFlowPopupShownWithNothingPendingClosesAtOnce) {
  BuildUi();
  SetLevels(0, 0, 0);
  MainPartLoaded();
  EXPECT_TRUE(Flow().Queue().empty());
  // With an empty queue there is no level to show, so the frame has to close itself instead of
  // staying up without content.
  Flow().ShowWidget(true);  // as a cutscene shows it, with nothing pending
  Frame();
  EXPECT_FALSE(Active(&Flow()));
  EXPECT_TRUE(Flow().IsContentCorrectedShown());
}

TEST(UI_CongratulationsTest, TheOthersLabelCountsWhatDidNotFit) {
  struct Case {
    size_t count, slots;
    bool empty;
  };
  // 7 in 5 slots leaves two over and needs a text; 5 in 5 fits exactly and, like 0 in 0, must give
  // an empty one. Only emptiness is checked, not the wording.
  for (const Case& c : {Case{7, 5, false}, Case{3, 5, true}, Case{5, 5, true}, Case{0, 0, true}}) {
    EXPECT_EQ(CoreGame::OthersLabelText(c.count, c.slots).empty(), c.empty)
        << c.count << " in " << c.slots;
  }
}

}  // namespace
}  // namespace PopupTest
