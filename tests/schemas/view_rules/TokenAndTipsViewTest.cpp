/*
 * Checks small lookup rules for recipe tips, tokens, simple tokens and language names. Most of
 * them pair a search by id with a fallback, and the tests pin down which fallback applies: a
 * default text, a default record, null, the bare code or an exception. Some simple token ids also
 * carry a level in their text, which changes both the reason and the icon shown.
 */
#include <string>

#include <gtest/gtest.h>

#include "core/Exceptions.h"
#include "schemas/view_rules/LanguageViewNames.h"
#include "schemas/view_rules/TipsUnknownRecipe.h"
#include "schemas/view_rules/TokenViewRules.h"

namespace {

using namespace ViewRules;
using client_view_data::ViewData_Token;

TEST(TipsUnknownRecipeTest, DecimalKeyElseTheDefaultText) {
  client_view_data::ViewData_Tips tips;
  (*tips.mutable_unknownrecipestips())["12"].set_textname("tip_12");
  (*tips.mutable_unknownrecipestips())["012"].set_textname("tip_012");
  (*tips.mutable_unknownrecipestips())["+7"].set_textname("tip_7");
  (*tips.mutable_unknownrecipestips())["5"];
  // The id is turned into plain decimal text and compared with the keys as strings. So 12 finds
  // "12" and not "012", and 7 does not find "+7".
  EXPECT_EQ(UnknownRecipeTipTextId(&tips, 12), "tip_12");
  EXPECT_EQ(UnknownRecipeTipTextId(&tips, 7), "unknown_recipe_0_desc");
  // An entry exists for 5, but its text name is empty, which counts the same as having no entry.
  EXPECT_EQ(UnknownRecipeTipTextId(&tips, 5), "unknown_recipe_0_desc");
  const client_view_data::ViewData_Tips empty;
  EXPECT_EQ(UnknownRecipeTipTextId(&empty, 12), "unknown_recipe_0_desc");
  EXPECT_EQ(UnknownRecipeTipTextId(nullptr, 12), "unknown_recipe_0_desc");
}

// Keeps the kinds in the given order, which matters because the first match decides the dish kind.
ViewData_Token TokenOf(std::initializer_list<ViewData_Token::eSpecificGroupType> kinds) {
  ViewData_Token t;
  for (auto k : kinds)
    t.add_specificgroupstype(k);
  return t;
}

TEST(TokenViewRulesTest, DishKindIsTheFirstProductKind) {
  // Food comes first but is not a product kind, so it is passed over, and Prod_Drink wins by
  // standing before Prod_Pizza.
  EXPECT_EQ(DishKind(TokenOf(
                {ViewData_Token::Food, ViewData_Token::Prod_Drink, ViewData_Token::Prod_Pizza})),
            ViewData_Token::Prod_Drink);
  EXPECT_EQ(DishTypeTextId(TokenOf({ViewData_Token::Prod_Pizza}), "p"), "order_dish_type_pizza");
  EXPECT_EQ(DishTypeTextId(TokenOf({ViewData_Token::Prod_Snacks}), "s"), "order_dish_type_snacks");
  EXPECT_FALSE(DishKind(TokenOf({ViewData_Token::Food})).has_value());
  try {
    // Drink is a different kind from Prod_Drink and names no dish type. The id passed alongside
    // serves the error message.
    DishTypeTextId(TokenOf({ViewData_Token::Drink}), "cola");
    FAIL();
  } catch (const CoreGame::Exception& e) {
    EXPECT_STREQ(e.what(), "Can not recognize dish type of cola");
  }
  EXPECT_TRUE(HasGroupType(TokenOf({ViewData_Token::Ingr_Spice, ViewData_Token::Ticket}),
                           ViewData_Token::Ticket));
}

TEST(TokenViewRulesTest, RequiredAndOptionalLookups) {
  client_view_data::ViewDataTokensCollection tokens;
  (*tokens.mutable_tokensdata())["gold"].set_textname("gold_name");
  EXPECT_EQ(FindTokenView(tokens, "gold").textname(), "gold_name");
  // The Try variant reports a missing token as null, while FindTokenView throws and names the id.
  EXPECT_EQ(TryFindTokenView(tokens, "gems"), nullptr);
  try {
    FindTokenView(tokens, "gems");
    FAIL();
  } catch (const CoreGame::NullReferenceException& e) {
    EXPECT_STREQ(e.what(), "Element with gems not found.");
  }
  EXPECT_THROW(RequirePrefabs(tokens.tokensdata().at("gold"), "gold"),
               CoreGame::NullReferenceException);

  (*tokens.mutable_tokensdata())["salt"].mutable_prefabsdata()->set_prefab_ui("ui/salt");
  (*tokens.mutable_tokensdata())["pepper"].mutable_prefabsdata()->set_prefab_ui("ui/spice");
  (*tokens.mutable_tokensdata())["basil"].mutable_prefabsdata()->set_prefab_ui("ui/spice");
  (*tokens.mutable_tokensdata())["oil"].mutable_prefabsdata()->set_prefab_scene("scene/oil");
  // "pepper" and "basil" share a prefab, which is listed once, and "oil" has no UI prefab and is
  // left out. The expected order agrees with walking the token ids sorted: basil, pepper, salt.
  EXPECT_EQ(TokenUiPrefabsToPreload(tokens), (std::vector<std::string>{"ui/spice", "ui/salt"}));
}

TEST(TokenViewRulesTest, SimpleTokensFallBackOnTheDefaultAndReadLevelNames) {
  client_view_data::ViewDataSimpleTokensCollection st;
  st.mutable_defaultsimpletokendata()->set_nothavereasontextid("default_reason");
  st.mutable_defaultsimpletokendata()->mutable_iconsdata()->set_small_icon("default_icon");
  auto& own = (*st.mutable_specificsimpletokensdata())["vip"];
  own.set_nothavereasontextid("vip_reason");

  // The addresses match, so the lookup returns the entry inside the collection and not a copy.
  EXPECT_EQ(SimpleTokenView(st, "vip"), &own);
  const auto* other = SimpleTokenView(st, "other");
  ASSERT_EQ(other, &st.defaultsimpletokendata());
  // The specific lookup stops at the token's own entry and does not fall back on the default.
  EXPECT_EQ(SpecificSimpleTokenView(st, "other"), nullptr);
  EXPECT_EQ(SimpleTokenReason("other", other).TextId, "default_reason");
  EXPECT_EQ(SimpleTokenIconName("other", other), "default_icon");

  const auto beauty = SimpleTokenReason("bl_4", other);
  EXPECT_EQ(beauty.TextId, "require_beautylvl");
  // The level shown is one above the number in the id: "bl_4" gives 5 and "lvl_9" gives 10. A
  // recognised level id also overrides the view's reason and works when the view is null.
  EXPECT_EQ(beauty.Level, 5u);
  EXPECT_EQ(SimpleTokenIconName("bl_4", other), "_icon_beauty");
  const auto account = SimpleTokenReason("lvl_9", nullptr);
  EXPECT_EQ(account.TextId, "require_lvl");
  EXPECT_EQ(account.Level, 10u);
  // The prefix alone decides the icon, but the reason needs a readable number, so "lvl_x" gets the
  // level icon together with the default reason.
  EXPECT_EQ(SimpleTokenIconName("lvl_x", other), "xp_icon");
  EXPECT_EQ(SimpleTokenReason("lvl_x", other).TextId, "default_reason");
  // The number is too large for a 32-bit level, so no level is reported instead of a wrapped
  // value.
  EXPECT_FALSE(SimpleTokenReason("bl_99999999999", other).Level.has_value());

  const client_view_data::ViewDataSimpleTokensCollection none;
  // With no default record set there is nothing to fall back on, so the result is null, and a null
  // view gives an empty reason.
  EXPECT_EQ(SimpleTokenView(none, "x"), nullptr);
  EXPECT_EQ(SimpleTokenReason("x", nullptr).TextId, "");
}

TEST(LanguageViewNamesTest, CodesWithoutEntryShowBare) {
  client_view_data::ViewData_Languages languages;
  (*languages.mutable_languagesdata())["en"].set_languagenamekey("lang_en");
  (*languages.mutable_languagesdata())["tech"].set_languagenamekey("lang_tech");
  const std::vector<std::string> supported = {"en", "de"};
  EXPECT_EQ(LanguageChooserCodes(supported, false), supported);
  // The flag appends "tech" after the supported codes and leaves their order alone.
  EXPECT_EQ(LanguageChooserCodes(supported, true), (std::vector<std::string>{"en", "de", "tech"}));
  EXPECT_EQ(LanguageLabel(languages, "en").Value, "lang_en");
  EXPECT_TRUE(LanguageLabel(languages, "en").IsTextId);
  EXPECT_EQ(LanguageLabel(languages, "de").Value, "de");
  // A bare code is display text, not a text id, so it must be shown as it is.
  EXPECT_FALSE(LanguageLabel(languages, "de").IsTextId);
  EXPECT_EQ(LanguageLabel(languages, "tech").Value, "lang_tech");
}

}  // namespace
