// The order rows: the dish type with its time (fast ones coloured), the
// count and gold still to serve, the ribbon, and the availability: a
// topping before a spice, and a portion whose dishes all cook counts as
// available with the wait icon instead of count and gold.
#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "shell/localization/LocalizationManager.h"
#include "tests/view/ui/cooking/CookingFixture.h"
#include "view/ui/controls/UI_CommonIconsStorage.h"
#include "view/ui/cooking/UI_OrderSubTask.h"

namespace CookingTest {
namespace {

using CoreGame::UI_CommonIconsStorage;
using CoreGame::UI_OrderSubTask;
using Kelvra::Game::LocalizationManager;

class UI_OrderRowsTest : public CookingFixture {
 protected:
  UI_OrderRowsTest() {
    configs.AddRecipe(4, "espresso", {"dough"}).set_cookingtime(8);
    View("espresso").add_specificgroupstype(client_view_data::ViewData_Token::Prod_Drink);
    // Misses both a topping and a spice.
    configs.AddRecipe(5, "pizza_both", {"olive", "pepper"});
    View("pizza_both").add_specificgroupstype(client_view_data::ViewData_Token::Prod_Pizza);
  }
  // Row of the first portion of task `id`.
  UI_OrderSubTask& Row(uint32_t id) {
    auto& row = Instantiate<UI_OrderSubTask>("Prefabs/UI/Cooking/UI_OrderSubTask");
    row.MountData(*dynamic_cast<GameModels::BM_SubTask_OrderPortion*>(
        FindTask(id)->SubTasksProgress().Elements().front().get()));
    return row;
  }
  // `count` dishes of task `id`'s first portion cooking.
  void Cooking(uint32_t id, int count) {
    for (int i = 0; i < count; ++i) {
      pdata::CookingItem* item = doc.mutable_hand()->add_cookingitems();
      item->set_id(static_cast<uint32_t>(doc.hand().cookingitems_size()));
      item->mutable_base()->set_taskinvid(id);
      item->mutable_base()->set_ordersubtaskid(0);
      item->mutable_base()->set_grouptypeid("Visitors");
      item->mutable_base()->set_groupentrytypeid("Regular");
      item->set_recipetypeid(1);
      item->set_starttime(ModelTest::kNow - 10);
      item->set_finishtime(ModelTest::kNow + 50);
    }
  }
  static std::string Text(const Engine::Ref<Engine::TextLabel>& label) {
    return label.Get()->Text();
  }
};

TEST_F(UI_OrderRowsTest, DishTypeTimeCountGoldAndRibbon) {
  AddTask("Visitors", 5, {{"pizza", 2}})
      .mutable_subtasks(0)
      ->mutable_order()
      ->mutable_ordertasks(0)
      ->set_progressvalue(1);
  AddTask("Visitors", 6, {{"espresso", 1}});
  Start();
  const std::string pizza = LocalizationManager::GetText("order_dish_type_pizza");
  UI_OrderSubTask& half = Row(5);
  EXPECT_EQ(Text(half.dishType),
            pizza + " | " + LocalizationManager::GetTimeString(std::chrono::seconds(60)));
  EXPECT_EQ(Text(half.count), "x1");
  // Half served of 2 x 10 gold: 10 gold still to pay.
  EXPECT_EQ(Text(half.reward), LocalizationManager::GetSmile("coin", false) + "10");
  EXPECT_EQ(Text(half.description), "token_pizza_name");
  EXPECT_EQ(half.icon.Get()->SpriteName().Path(),
            UI_CommonIconsStorage::GetSprite("icon_pizza").Path());
  EXPECT_FALSE(half.typeRibbon.Get()->GetSceneObject().ActiveSelf());
  EXPECT_EQ(Text(half.typeLabel), "cooking_type_difficult");

  UI_OrderSubTask& fast = Row(6);
  const std::string time = LocalizationManager::GetTimeString(std::chrono::seconds(8));
  EXPECT_EQ(Text(fast.dishType), LocalizationManager::GetText("order_dish_type_drink") +
                                     " | <color=#E64D1A>" + time + "</color>");
}

TEST_F(UI_OrderRowsTest, APortionWithoutGoldShowsNoReward) {
  // No exchange turns this dish into gold.
  AddTask("Visitors", 5, {{"pizza_both", 1}});
  Start();
  EXPECT_EQ(Text(Row(5).reward), "");
}

TEST_F(UI_OrderRowsTest, ATaskWithBothMissingShowsTheToppingAndFixesWithItsTip) {
  AddTask("Visitors", 5, {{"pizza_both", 1}});
  Start();
  UI_OrderSubTask& row = Row(5);
  EXPECT_FALSE(row.IsAvailable());
  EXPECT_EQ(row.NotAvailableReasonText(), "c_order_screen_dont_have_topping");
  EXPECT_TRUE(row.attentionIcon.Get()->GetSceneObject().ActiveSelf());
  row.TryFix();
  EXPECT_EQ(journal, (Journal{"tip topping olive Cook"}));
}

TEST_F(UI_OrderRowsTest, DishesAllCookingCountAsAvailableAndShowTheWaitIcon) {
  struct Case {
    const char* label;
    uint32_t required;
    int cooking;
    bool waiting;
  };
  const Case cases[] = {
      {"one of two cooking", 2, 1, false},
      {"both cooking", 2, 2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    doc = {};
    AddTask("Visitors", 5, {{"pizza_olive", c.required}});
    Cooking(5, c.cooking);
    Start();
    UI_OrderSubTask& row = Row(5);
    EXPECT_EQ(row.IsAvailable(), c.waiting);
    EXPECT_EQ(row.statusIcon.Get()->GetSceneObject().ActiveSelf(), c.waiting);
    if (c.waiting) {
      EXPECT_EQ(row.statusIcon.Get()->SpriteName().Path(),
                UI_CommonIconsStorage::GetCustomerOrderIcon_Wait().Path());
      EXPECT_EQ(Text(row.count), "");
      EXPECT_EQ(Text(row.reward), "");
    } else {
      // Dishes cooking count as done in the remaining count.
      EXPECT_EQ(Text(row.count), "x1");
    }
    GameModels::GameModelsRoot::DestroyInstance();
  }
}

}  // namespace
}  // namespace CookingTest
