// The shipped templates of the welcome, missions, narrative-wait, event
// details, food truck and recipe screens, each frame and content read
// through the real registry and instantiated over a small model: every part
// the code names is bound.
#include <string>

#include <gtest/gtest.h>

#include "tests/view/ui/cooking/CookingFixture.h"
#include "view/ui/cooking/UI_RecipeLot.h"
#include "view/ui/cooking/UI_RecipesScreen.h"
#include "view/ui/cooking/UI_RecipesScreen_Frame.h"
#include "view/ui/events/UI_EventDetailsScreen.h"
#include "view/ui/events/UI_EventDetailsScreen_Frame.h"
#include "view/ui/tasks/UI_FoodTruckScreen.h"
#include "view/ui/tasks/UI_FoodTruckScreen_Frame.h"
#include "view/ui/tasks/UI_LocalMissionsScreen.h"
#include "view/ui/tasks/UI_LocalMissionsScreen_Frame.h"
#include "view/ui/tasks/UI_NarrativeWaitTaskDetailsScreen.h"
#include "view/ui/tasks/UI_NarrativeWaitTaskDetailsScreen_Frame.h"
#include "view/ui/tasks/UI_WelcomeScreen.h"
#include "view/ui/tasks/UI_WelcomeScreen_Frame.h"

namespace {

using namespace CoreGame;

// Builds the shipped screen templates and looks at them from two sides: a frame must carry the
// path of its content, and a content must have its parts bound. The constructor fills the shared
// configs, then each test calls Start() before it instantiates anything, so the screens see the
// finished config. The frame test compares path strings and does not load what they name; the
// content test loads the same six paths, and together they cover the way from frame to bound part.
class TaskScreenTemplatesTest : public CookingTest::CookingFixture {
 protected:
  TaskScreenTemplatesTest() {
    configs.AddTaskGroup("PassiveRevenue", {"CashRegister"});
    configs.AddTaskGroup("FoodTruck");
    // One tab row is enough here: its game tag is also set as the default tab below, so the
    // recipes screen has a tab to open at once. The two strings must stay equal.
    auto* row = configs.recipesScreen.mutable_tabsdetails()->add_tabs()->add_tabsrow();
    row->set_gametag("pizza");
    row->add_elementstypeids("1:2");
    configs.recipesScreen.mutable_tabsdetails()->set_defaulttab("pizza");
    auto* global = configs.prefabs->mutable_prefabs_global();
    // The recipes screen's content test expects a tab and two lots, so the paths of both templates
    // have to be in the config before Start().
    global->set_prefab_recipes_lot("Prefabs/UI/Cooking/UI_RecipeLot");
    global->set_prefab_ui_tab("Prefabs/UI/Buttons/UI_Tab");
  }

  // Frame cannot be deduced from the arguments, so callers spell it out. "Welcome" as the screen
  // loads "Prefabs/UI/Screens/UI_Screen_Welcome", and the content is compared with its full path.
  template <class Frame>
  void FrameNamesItsContent(const std::string& screen, const std::string& content) {
    // The calls share one EXPECT line, so the trace tells which screen failed.
    SCOPED_TRACE(screen);
    auto& frame = Instantiate<Frame>("Prefabs/UI/Screens/UI_Screen_" + screen);
    EXPECT_EQ(frame.contentPrefabPath, "Prefabs/UI/Screens/Content/" + content);
  }
};

// Frame and content names are passed separately because one does not follow from the other: the
// frame "LocalMission" names the content "UI_LocalMissionsScreen".
TEST_F(TaskScreenTemplatesTest, EveryFrameNamesItsContent) {
  Start();
  FrameNamesItsContent<UI_WelcomeScreen_Frame>("Welcome", "UI_WelcomeScreen");
  FrameNamesItsContent<UI_LocalMissionsScreen_Frame>("LocalMission", "UI_LocalMissionsScreen");
  FrameNamesItsContent<UI_NarrativeWaitTaskDetailsScreen_Frame>(
      "NarrativeWaitTaskDetails", "UI_NarrativeWaitTaskDetailsScreen");
  FrameNamesItsContent<UI_EventDetailsScreen_Frame>("EventDetails", "UI_EventDetailsScreen");
  FrameNamesItsContent<UI_FoodTruckScreen_Frame>("FoodTruck", "UI_FoodTruckScreen");
  FrameNamesItsContent<UI_RecipesScreen_Frame>("Recipes", "UI_RecipesScreen");
}

// ASSERT guards what later lines dereference or index, EXPECT the remaining parts, so one run can
// report several unbound parts.
TEST_F(TaskScreenTemplatesTest, EveryContentBindsItsParts) {
  Start();
  auto& welcome = Instantiate<UI_WelcomeScreen>("Prefabs/UI/Screens/Content/UI_WelcomeScreen");
  for (const auto* label :
       {&welcome.revenueDescription, &welcome.seatPlacesDescription, &welcome.timerLabel})
    EXPECT_NE(label->Get(), nullptr);
  EXPECT_NE(welcome.hintPopup.Get(), nullptr);
  EXPECT_NE(welcome.skipBtn.Get(), nullptr);
  EXPECT_NE(welcome.hintBtn.Get(), nullptr);

  auto& missions =
      Instantiate<UI_LocalMissionsScreen>("Prefabs/UI/Screens/Content/UI_LocalMissionsScreen");
  // The count is checked first because the loop would pass without a single check on an empty
  // list.
  ASSERT_EQ(missions.MissionsPoints().size(), 3u);
  for (const auto& point : missions.MissionsPoints()) {
    ASSERT_NE(point.Get(), nullptr);
    EXPECT_FALSE(point.Get()->PointTypeId().empty());
    EXPECT_NE(point.Get()->lifetimeLabel.Get(), nullptr);
    EXPECT_NE(point.Get()->spawnNextView.Get(), nullptr);
    EXPECT_NE(point.Get()->rewards.Get(), nullptr);
  }
  // The order counts as well as the number: index 0 must be the Order state and index 1 the
  // Delivery state. The size check keeps both indexes in range.
  ASSERT_EQ(missions.states.items.size(), 2u);
  EXPECT_EQ(missions.states[0]->StateType(), eTaskViewState::Order);
  EXPECT_EQ(missions.states[1]->StateType(), eTaskViewState::Delivery);

  auto& wait = Instantiate<UI_NarrativeWaitTaskDetailsScreen>(
      "Prefabs/UI/Screens/Content/UI_NarrativeWaitTaskDetailsScreen");
  EXPECT_NE(wait.closeButton.Get(), nullptr);
  EXPECT_NE(wait.skipButton.Get(), nullptr);
  EXPECT_NE(wait.timeText.Get(), nullptr);
  EXPECT_NE(wait.headerRibbonLabel.Get(), nullptr);

  auto& event =
      Instantiate<UI_EventDetailsScreen>("Prefabs/UI/Screens/Content/UI_EventDetailsScreen");
  for (const auto* button :
       {&event.closeBtn, &event.ordersBtn, &event.recipesBtn, &event.missionsBtn})
    EXPECT_NE(button->Get(), nullptr);
  ASSERT_NE(event.stagesInfo.Get(), nullptr);
  // Four rewards go with three separations, one for each gap between neighbours, so a change to
  // one count calls for a change to the other.
  EXPECT_EQ(event.stagesInfo.Get()->rewards.items.size(), 4u);
  EXPECT_EQ(event.stagesInfo.Get()->separations.items.size(), 3u);
  EXPECT_NE(event.dateFrom.Get(), nullptr);
  EXPECT_NE(event.dateTo.Get(), nullptr);

  auto& truck = Instantiate<UI_FoodTruckScreen>("Prefabs/UI/Screens/Content/UI_FoodTruckScreen");
  // The expected size comes from the screen's own constant, so raising the constant without adding
  // widgets to the template fails here. The spice icons below follow the same rule.
  ASSERT_EQ(truck.orderWidgets.items.size(),
            static_cast<size_t>(UI_FoodTruckScreen::cMaxOrdersCount));
  for (const auto& order : truck.orderWidgets.items) {
    ASSERT_NE(order.Get(), nullptr);
    EXPECT_EQ(order.Get()->spiceIcons.items.size(),
              static_cast<size_t>(UI_FoodTruckOrderWidget::cMaxSpicesCount));
    EXPECT_NE(order.Get()->actionButton.Get(), nullptr);
  }
  ASSERT_NE(truck.rewardWidget.Get(), nullptr);
  EXPECT_NE(truck.rewardWidget.Get()->skeletonGraphic.Get(), nullptr);

  auto& recipes = Instantiate<UI_RecipesScreen>("Prefabs/UI/Screens/Content/UI_RecipesScreen");
  ASSERT_NE(recipes.tabs.Get(), nullptr);
  ASSERT_NE(recipes.recipeDetails.Get(), nullptr);
  EXPECT_EQ(recipes.recipeDetails.Get()->ingredients.items.size(), 4u);
  ASSERT_NE(recipes.unkownRecipeWindow.Get(), nullptr);
  // Loaded in the call (no state is loaded): the tab, then one tile per
  // recipe of the group.
  ASSERT_NE(recipes.tabs.Get()->ActiveTab().Value(), nullptr);
  ASSERT_EQ(recipes.Lots().size(), 2u);
  for (const UI_RecipeLot* lot : recipes.Lots()) {
    EXPECT_NE(lot->recipeName.Get(), nullptr);
    EXPECT_NE(lot->dishIcon.Get(), nullptr);
    EXPECT_NE(lot->actionBtn.Get(), nullptr);
  }
}

}  // namespace
