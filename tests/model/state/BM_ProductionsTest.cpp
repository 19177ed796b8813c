/*
 * Checks the recipe models and the recipe book on five recipes built in the fixture's constructor.
 * The recipes differ so that each covers some edge: operations, a spice, no ingredients, or a
 * cooking time right at a limit. Availability is asked of a fake world in which a test places
 * ingredients, and opened recipes follow the list in the document. The last test reads the book's
 * tabs, whose rows are given as ranges of recipe ids.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/state/BM_Productions.h"
#include "model/state/BM_Recipe.h"
#include "model/state/BM_RecipesScreen.h"
#include "tests/model/support/ModelFixture.h"
#include "tests/model/support/ModelTestSupport.h"

namespace {

using GameModels::BM_Recipe;

class ProductionsTest : public ModelTest::ModelFixture {
 protected:
  ProductionsTest() {
    configs.AddToken("dough", config_game::TokenGroupID_Ingredient);
    configs.AddToken("cheese", config_game::TokenGroupID_Ingredient);
    configs.AddToken("bake", config_game::TokenGroupID_Operation);
    configs.AddToken("pepper", config_game::TokenGroupID_Spices);
    // One recipe per dish: the config refuses a second recipe of one result.
    Recipe(1, "pizza", {"dough", "bake", "cheese", "bake", "pepper"}, 180);
    // The times sit on both sides of the limits: pizza at 180 is difficult and bread at 179 is
    // not, bun at 10 is fast and cake at 11 is not.
    Recipe(2, "bread", {"dough"}, 179);
    Recipe(3, "bun", {"dough", "bake"}, 10);
    Recipe(4, "cake", {"dough"}, 11);
    // With no ingredients and a time of zero, tart still counts as fast but has no cooking time.
    Recipe(5, "tart", {}, 0);
    auto* tab = configs.recipesScreen.mutable_tabsdetails()->add_tabs();
    // A range names its first and last recipe id, both included: "1:2" holds two recipes and "3:3"
    // one. Each range gets a row of its own.
    for (const char* range : {"1:2", "3:3"})
      tab->add_tabsrow()->add_elementstypeids(range);
    auto* second = configs.recipesScreen.mutable_tabsdetails()->add_tabs();
    for (const char* range : {"4:5", "5:5", "2:2"})
      second->add_tabsrow()->add_elementstypeids(range);
    Load();
    CreateModel();
  }
  void Recipe(uint32_t id,
              const std::string& result,
              std::vector<std::string> ingredients,
              uint32_t cookingTime) {
    configs.AddRecipe(id, result, ingredients).set_cookingtime(cookingTime);
  }
  // TryFindRecipe returns null for an id without a recipe, and this dereferences the result, so
  // pass only ids 1 to 5.
  BM_Recipe& RecipeModel(uint32_t id) { return *Root().Productions().TryFindRecipe(id); }

  pdata::PDataGameBase doc;
};

TEST_F(ProductionsTest, IngredientListsAndTimes) {
  BM_Recipe& pizza = RecipeModel(1);
  // The full list is sorted by name and keeps both uses of bake, while the list of operations
  // names it once.
  EXPECT_EQ(pizza.SortedIngridients(),
            (std::vector<std::string>{"bake", "bake", "cheese", "dough", "pepper"}));
  EXPECT_EQ(pizza.SortedOperationIngridients(), std::vector<std::string>{"bake"});
  // Spices stay in this list; only the operations are taken out.
  EXPECT_EQ(pizza.SortedIngridientsExceptOperation(),
            (std::vector<std::string>{"cheese", "dough", "pepper"}));
  EXPECT_EQ(pizza.SortedSpecialIngridients(), std::vector<std::string>{"pepper"});
  EXPECT_TRUE(pizza.IsSpecial());
  EXPECT_TRUE(pizza.IsRequiredOperation());
  EXPECT_TRUE(pizza.IsDifficult());
  EXPECT_FALSE(RecipeModel(2).IsDifficult());
  EXPECT_TRUE(RecipeModel(3).IsFast());
  EXPECT_FALSE(RecipeModel(4).IsFast());
  EXPECT_TRUE(RecipeModel(5).IsFast());
  EXPECT_FALSE(RecipeModel(5).HasCookingTime());
  EXPECT_FALSE(RecipeModel(2).IsSpecial());
}

TEST_F(ProductionsTest, AvailabilityAsksTheWorldView) {
  ModelTest::FakeEnvManager world;
  BM_Recipe& pizza = RecipeModel(1);
  EXPECT_EQ(RecipeModel(2).GetNotAvailableSpiceId(), std::nullopt);  // no spices at all
  // Nothing is placed yet, so the first missing name in sorted order is returned.
  EXPECT_EQ(pizza.GetNotAvailableIngrididentId(), "bake");
  EXPECT_EQ(pizza.GetNotAvailableSpiceId(), "pepper");  // no spice storage placed
  for (const char* stored : {"bake", "cheese", "dough"})
    world.Place(stored);
  // Pepper is still missing, but spices are left to the separate spice check.
  EXPECT_EQ(pizza.GetNotAvailableIngrididentId(), std::nullopt);
  world.spiceStorage = true;
  EXPECT_EQ(pizza.GetNotAvailableSpiceId(), "pepper");  // no box holds it
  // All other ingredients are placed, so the pepper alone keeps pizza unavailable. Bread needs
  // only dough.
  EXPECT_FALSE(pizza.IsAvailable());
  EXPECT_TRUE(RecipeModel(2).IsAvailable());
}

TEST_F(ProductionsTest, OpenedRecipesFollowTheDocument) {
  // Id 99 has no configured recipe: the entry is ignored and no model is made for it.
  for (uint32_t id : {1u, 3u, 99u})
    doc.mutable_recipes()->add_list()->set_recipetypeid(id);
  ApplyAndFlush(doc);
  EXPECT_TRUE(RecipeModel(1).IsOpenedNow());
  EXPECT_FALSE(RecipeModel(2).IsOpenedNow());
  EXPECT_EQ(Root().Productions().TryFindRecipe(99), nullptr);
  // Drops the entry of recipe 1. The recipe closes, but its model comes from the config and stays.
  doc.mutable_recipes()->mutable_list()->DeleteSubrange(0, 1);
  ApplyAndFlush(doc);
  EXPECT_FALSE(RecipeModel(1).IsOpenedNow());
  EXPECT_NE(Root().Productions().TryFindRecipe(1), nullptr);
}

TEST_F(ProductionsTest, ARecipeIsFoundByItsDish) {
  EXPECT_EQ(Root().Productions().TryFindRecipeByResult("bread"), &RecipeModel(2));
  EXPECT_EQ(Root().Productions().TryFindRecipeByResult("bun"), &RecipeModel(3));
  EXPECT_EQ(Root().Productions().TryFindRecipeByResult("soup"), nullptr);
}

TEST_F(ProductionsTest, TheRecipeBookInTabsOfGroups) {
  const auto& screen = Root().RecipesScreen();
  EXPECT_EQ(screen.RecipesGroups().size(), 5u);
  ASSERT_EQ(screen.GroupsByRow().size(), 2u);
  // The flat list holds the groups of both tabs in order, and GroupsByRow splits them by tab: two,
  // then three.
  EXPECT_EQ(screen.GroupsByRow()[0].size(), 2u);
  EXPECT_EQ(screen.GroupsByRow()[1].size(), 3u);
  const auto& first = *screen.RecipesGroups()[0];
  EXPECT_EQ(first.LotEntries().size(), 2u);
  EXPECT_TRUE(first.ContainsEntry(2u));
  EXPECT_FALSE(first.ContainsEntry(3u));
  // Index 2 is "4:5", the first group of the second tab.
  EXPECT_EQ(screen.RecipesGroups()[2]->LotEntries().size(), 2u);
  EXPECT_EQ(screen.RecipesGroups()[3]->LotEntries().size(), 1u);
  // Recipe 2 is also in the first group: a recipe may appear in several groups.
  EXPECT_TRUE(screen.RecipesGroups()[4]->ContainsEntry(2u));
}

}  // namespace
