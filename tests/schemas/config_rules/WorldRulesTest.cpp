/*
 * Checks the ConfigRules functions that read the world configs: object types, areas and walls,
 * recipes, grades, game progress and graphics tiers. The tests build protobuf messages in memory,
 * pass them to a rule and compare the result or the exception type. The helpers Tiers, Recipe and
 * Grades keep that setup short, and Player supplies the tokens and simple tokens on which limits
 * and grades depend. Where an index or a book is built from a config, the config is filled first,
 * because a repeated id has to fail while the index is being built and not at a later lookup.
 */
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Exceptions.h"
#include "schemas/config_rules/WorldAreas.h"
#include "schemas/config_rules/WorldGrades.h"
#include "schemas/config_rules/WorldObjectTypes.h"
#include "schemas/config_rules/WorldProgress.h"
#include "schemas/config_rules/WorldRecipeBook.h"
#include "tests/support/FakePriceHolder.h"

namespace {

using namespace config_game;

using Player = TestSupport::FakePriceHolder;

// ---- object types ----------------------------------------------------------

TEST(WorldObjectTypes, RotationSwapsWidthAndDepthAtOddQuarterTurns) {
  // The size is deliberately not square, since a swap of equal sides would go unnoticed. Rotations
  // outside 0 to 3 count too: 5 is one full turn plus one quarter, and -1 is one quarter back, so
  // both give {3, 2}. In C++ -1 % 2 is -1, so an oddness test written as "% 2 == 1" would miss the
  // last case.
  EnvObjType type;
  type.set_sizex(2);
  type.set_sizey(3);
  const struct {
    int32_t rotation;
    ConfigRules::Footprint expected;
  } cases[] = {{0, {2, 3}}, {1, {3, 2}}, {2, {2, 3}}, {3, {3, 2}}, {5, {3, 2}}, {-1, {3, 2}}};
  for (const auto& c : cases)
    EXPECT_EQ(ConfigRules::FootprintOf(type, c.rotation), c.expected) << c.rotation;
  // The next rotation wraps after the fourth quarter turn, so 3 goes to 0 and not to 4.
  EXPECT_EQ(ConfigRules::NextRotation(3), 0);
  EXPECT_EQ(ConfigRules::NextRotation(1), 2);
}

TEST(WorldObjectTypes, GridGroupsFallIntoThreeClasses) {
  using ConfigRules::GridGroupClass;
  EXPECT_EQ(ConfigRules::GridGroupClassOf(EnvGridGroupType_GastroFloor), GridGroupClass::Floor);
  EXPECT_EQ(ConfigRules::GridGroupClassOf(EnvGridGroupType_Wall), GridGroupClass::Wall);
  EXPECT_EQ(ConfigRules::GridGroupClassOf(EnvGridGroupType_ToppingMedium), GridGroupClass::Slot);
  EXPECT_TRUE(ConfigRules::CanTurn(EnvGridGroupType_Floor));
  EXPECT_FALSE(ConfigRules::CanTurn(EnvGridGroupType_Wall));
  EXPECT_TRUE(ConfigRules::IsSlotGrid(EnvGridGroupType_Tables));
  // The cast produces a number outside the groups that have a class. Such a value must throw, not
  // fall into one of the three classes by default.
  EXPECT_THROW(ConfigRules::GridGroupClassOf(static_cast<EnvGridGroupType>(8)),
               CoreGame::ArgumentOutOfRangeException);
}

// Builds an object type with one maxcount tier per pair: the count it allows and the simple tokens
// it requires. An empty token list makes a tier that applies to every player.
EnvObjType Tiers(std::vector<std::pair<uint32_t, std::vector<std::string>>> tiers) {
  EnvObjType type;
  for (auto& [count, tokens] : tiers) {
    auto* tier = type.add_maxcount();
    tier->set_maxenvobjcount(count);
    for (auto& t : tokens)
      tier->add_requiredsimpletokens(t);
  }
  return type;
}

TEST(WorldObjectTypes, OwnershipLimitIsTheHighestAppliedTierInAnyOrder) {
  Player player;
  // The same two tiers are tried in both list orders, so a rule that takes the first or the last
  // applied tier would fail one of the passes.
  for (const auto& type : {Tiers({{5, {}}, {10, {"T"}}}), Tiers({{10, {"T"}}, {5, {}}})}) {
    player.simpleTokens.clear();
    EXPECT_EQ(ConfigRules::OwnershipLimit(type, player), 5);
    // The comparison is strict: a player who owns 5 with a limit of 5 may not add another.
    EXPECT_FALSE(ConfigRules::IsBelowOwnershipLimit(type, player, 5));
    // The reason names the simple token that holds back the higher tier. Once the player has it no
    // tier is left to unlock, and the result is empty.
    EXPECT_EQ(ConfigRules::OwnershipLimitReason(type, player), "T");
    player.simpleTokens.insert("T");
    EXPECT_EQ(ConfigRules::OwnershipLimit(type, player), 10);
    EXPECT_FALSE(ConfigRules::OwnershipLimitReason(type, player));
  }
  // With its only tier locked, the type has a limit of 0, so even a player who owns none is not
  // below it.
  const auto single = Tiers({{3, {"T"}}});
  player.simpleTokens.clear();
  EXPECT_EQ(ConfigRules::OwnershipLimit(single, player), 0);
  EXPECT_FALSE(ConfigRules::IsBelowOwnershipLimit(single, player, 0));
  EXPECT_EQ(ConfigRules::OwnershipLimitReason(single, player), "T");
  EXPECT_EQ(ConfigRules::OwnershipLimit(EnvObjType(), player), 0);
  // Limits are held to the signed 32-bit range.
  EXPECT_EQ(ConfigRules::OwnershipLimit(Tiers({{0xFFFFFFFFu, {}}}), player), INT32_MAX);
}

TEST(WorldObjectTypes, ProductionChargesCooldownsAndSlots) {
  // The charge count is still unset here and reads as 0, yet the rule reports 1, so an object
  // without the field can be used.
  EnvObjDetails_Prod prod;
  prod.set_cooldowntime(60);
  EXPECT_EQ(ConfigRules::ChargesOf(prod), 1u);
  EXPECT_EQ(ConfigRules::CooldownMs(prod), 60000);
  // The largest cooldown in seconds, multiplied by 1000, does not fit in 32 bits. The
  // multiplication must therefore be done in 64 bits, not widened afterwards.
  prod.set_cooldowntime(0xFFFFFFFFu);
  EXPECT_EQ(ConfigRules::CooldownMs(prod), 4294967295000ll);
  prod.set_chargescount(3);
  EXPECT_EQ(ConfigRules::ChargesOf(prod), 3u);

  // Prices are listed from the first slot above the default. With a default of 1, a player with 1
  // slot pays price 0 and one with 2 slots pays price 1, while 3 slots is already the maximum and
  // has no price.
  prod.set_defaultcookingslotcount(1);
  prod.set_maxcookingslotcount(3);
  prod.add_cookingslotprices()->add_tokens()->set_count(10);
  prod.add_cookingslotprices()->add_tokens()->set_count(20);
  // Addresses are compared, so the rule has to return a pointer into the config message itself and
  // not a copy of the price.
  EXPECT_EQ(ConfigRules::CookingSlotPrice(prod, 1), &prod.cookingslotprices(0));
  EXPECT_EQ(ConfigRules::CookingSlotPrice(prod, 2), &prod.cookingslotprices(1));
  EXPECT_EQ(ConfigRules::CookingSlotPrice(prod, 3), nullptr);
  EXPECT_EQ(ConfigRules::CookingSlotPrice(prod, 0), nullptr);  // below the default
  // Raising the maximum to 5 removes that limit as the cause of the null result. Three slots now
  // lead to price index 2, past the end of the two listed prices.
  prod.set_maxcookingslotcount(5);
  EXPECT_EQ(ConfigRules::CookingSlotPrice(prod, 3), nullptr);  // no price listed
}

// ---- areas and walls -------------------------------------------------------

TEST(WorldAreas, StructuresSortByOrdinalIdAndAreasGiveSeats) {
  // Ordinal order compares character codes: capitals come before lower case, and "W10" comes
  // before "W9" because '1' is less than '9'. The sort matters because a protobuf map has no
  // defined iteration order.
  ConfigEnvAreaTypes config;
  auto& structures = *config.mutable_envstructuretypes();
  structures["W9"].mutable_walldetails();
  structures["W10"].mutable_walldetails();
  structures["hall"].mutable_areadetails()->set_seatplacescount(8);
  structures["Bar"].mutable_areadetails()->set_seatplacescount(4);
  std::vector<std::string> ids;
  for (const auto& [id, structure] : ConfigRules::StructuresInOrdinalOrder(config))
    ids.push_back(*id);
  EXPECT_EQ(ids, (std::vector<std::string>{"Bar", "W10", "W9", "hall"}));

  // Only "hall" adds seats. "W9" is a wall without area details and "unknown" is not in the
  // config, and both are passed over without an error.
  const std::vector<std::string> open = {"hall", "W9", "unknown"};
  EXPECT_EQ(ConfigRules::SeatCapacity(config, open), 8u);
  EXPECT_EQ(ConfigRules::FindAreaDetails(config, "Bar").seatplacescount(), 4u);
  // Asking directly for area details is stricter than summing seats: "W9" exists, but as a wall,
  // and the lookup throws instead of returning empty details.
  EXPECT_THROW(ConfigRules::FindAreaDetails(config, "W9"), CoreGame::NullReferenceException);
  EXPECT_THROW(ConfigRules::FindGridType(config, "g"), CoreGame::NullReferenceException);

  using ConfigRules::WallState;
  // The first flag stands for the front side and the second for the rear. The two mixed cases
  // would catch swapped arguments.
  EXPECT_EQ(ConfigRules::WallStateOf(false, false), WallState::Closed);
  EXPECT_EQ(ConfigRules::WallStateOf(true, false), WallState::OpenFront);
  EXPECT_EQ(ConfigRules::WallStateOf(false, true), WallState::OpenRear);
  EXPECT_EQ(ConfigRules::WallStateOf(true, true), WallState::Passage);
}

// ---- recipes -------------------------------------------------------------------

RecipeType Recipe(uint32_t id,
                  const std::string& result,
                  std::vector<std::string> ingredients,
                  uint32_t cooking = 0,
                  uint32_t eat = 0) {
  // Ingredients are appended one by one, so repeated ids stay repeated and keep their order. Both
  // times are 0 unless a test passes them.
  RecipeType r;
  r.set_recipetypeid(id);
  r.set_resulttokentypeid(result);
  for (auto& i : ingredients)
    r.add_tokentypeids(i);
  r.set_cookingtime(cooking);
  r.set_eattime(eat);
  return r;
}

TEST(WorldRecipes, HandMatchesAsAMultiset) {
  const RecipeType r = Recipe(1, "soup", {"a", "a", "b"});
  using V = std::vector<std::string>;
  EXPECT_TRUE(ConfigRules::HandMatches(r, V{"b", "a", "a"}));
  // This hand has the right size and the same distinct ids as the recipe, but one "a" too few and
  // one "b" too many. Comparing sizes and sets would wrongly accept it.
  EXPECT_FALSE(ConfigRules::HandMatches(r, V{"a", "b", "b"}));
  EXPECT_FALSE(ConfigRules::HandMatches(r, V{"a", "a"}));
  EXPECT_FALSE(ConfigRules::HandMatches(r, V{"a", "a", "b", "c"}));
  // The single "a" in hand covers one of the two required, so the other "a" is still missing along
  // with "b". The surplus "c" does not affect the result.
  EXPECT_EQ(ConfigRules::MissingIngredients(r, V{"a", "c"}), (V{"a", "b"}));
}

TEST(WorldRecipes, FirstMatchingRecipeInListOrder) {
  // Both recipes match the same hand. Their ids run downwards, 7 then 3, so the tests can tell
  // list order from id order.
  ConfigRecipeTypes config;
  *config.add_recipetypes() = Recipe(7, "soup", {"a", "b"});
  *config.add_recipetypes() = Recipe(3, "stew", {"b", "a"});
  const ConfigRules::WorldRecipeBook book(config);
  const std::vector<std::string> hand = {"a", "b"};
  EXPECT_EQ(book.FirstMatchingRecipe(hand)->recipetypeid(), 7u);
  // With the first already opened, the next matching one.
  auto opened = [](const RecipeType& r) { return r.recipetypeid() == 7; };
  // The optional predicate marks recipes to skip. Skipping 7 moves the search on to 3, and
  // skipping everything gives a null pointer, not an exception.
  EXPECT_EQ(book.FirstMatchingRecipe(hand, opened)->recipetypeid(), 3u);
  auto all = [](const RecipeType&) { return true; };
  EXPECT_EQ(book.FirstMatchingRecipe(hand, all), nullptr);
  EXPECT_EQ(book.FindByResult("stew").recipetypeid(), 3u);
  EXPECT_EQ(book.TryFindById(4), nullptr);
}

TEST(WorldRecipes, RepeatedIdOrResultFailsTheLoad) {
  // The ids differ here, so only the shared result "soup" can cause the failure. The second config
  // reverses this, with a shared id and different results.
  ConfigRecipeTypes sameResult;
  *sameResult.add_recipetypes() = Recipe(1, "soup", {"a"});
  *sameResult.add_recipetypes() = Recipe(2, "soup", {"b"});
  EXPECT_THROW(ConfigRules::WorldRecipeBook{sameResult}, CoreGame::DuplicateKeyException);
  ConfigRecipeTypes sameId;
  *sameId.add_recipetypes() = Recipe(1, "soup", {"a"});
  *sameId.add_recipetypes() = Recipe(1, "stew", {"b"});
  // A try block is used instead of EXPECT_THROW because the message is checked as well: it must
  // end with the repeated id. FAIL is reached only if construction did not throw.
  try {
    ConfigRules::WorldRecipeBook book(sameId);
    FAIL();
  } catch (const CoreGame::DuplicateKeyException& e) {
    EXPECT_STREQ(e.what(), "An item with the same key has already been added. Key: 1");
  }
}

TEST(WorldRecipes, ClassesAndEatTimes) {
  // The cases sit on both sides of each boundary: a recipe is fast up to and including 10, and
  // difficult from 180 on. The range between is neither, and 0 counts as fast although it has no
  // cooking time.
  const struct {
    uint32_t cooking;
    bool has, fast, difficult;
  } cases[] = {{0, false, true, false},
               {10, true, true, false},
               {11, true, false, false},
               {179, true, false, false},
               {180, true, false, true}};
  for (const auto& c : cases) {
    const RecipeType r = Recipe(1, "x", {"a"}, c.cooking);
    EXPECT_EQ(ConfigRules::HasCookingTime(r), c.has) << c.cooking;
    EXPECT_EQ(ConfigRules::IsFast(r), c.fast) << c.cooking;
    EXPECT_EQ(ConfigRules::IsDifficult(r), c.difficult) << c.cooking;
  }

  // Recipes hold only token ids, so the group of a token comes from this callback. An id it does
  // not know gives an empty optional, which the rules must accept.
  const ConfigRules::TokenGroupOf groupOf =
      [](const std::string& id) -> std::optional<TokenGroupID> {
    if (id == "pepper")
      return TokenGroupID_Spices;
    if (id == "fry")
      return TokenGroupID_Operation;
    if (id == "egg")
      return TokenGroupID_Ingredient;
    return std::nullopt;
  };
  const RecipeType fried = Recipe(1, "omelette", {"egg", "fry", "pepper"});
  EXPECT_TRUE(ConfigRules::IsSpecial(fried, groupOf));
  EXPECT_TRUE(ConfigRules::RequiresOperation(fried, groupOf));
  EXPECT_FALSE(ConfigRules::IsSpecial(Recipe(2, "boiled", {"egg"}), groupOf));
  // The hand lacks "fry", so the full match fails. Once operation tokens are left out of the
  // recipe, "egg" and "pepper" remain, and the hand matches them in any order.
  const std::vector<std::string> ready = {"pepper", "egg"};
  EXPECT_FALSE(ConfigRules::HandMatches(fried, ready));
  EXPECT_TRUE(ConfigRules::HandMatchesWithoutOperations(fried, ready, groupOf));

  ConfigRecipeTypes config;
  *config.add_recipetypes() = Recipe(1, "soup", {"a"}, 0, 30);
  *config.add_recipetypes() = Recipe(2, "stew", {"b"}, 0, 45);
  const ConfigRules::WorldRecipeBook book(config);
  // One eat time per portion, whatever its required count.
  EXPECT_EQ(book.EatTimeOf(std::vector<std::string>{"soup", "stew"}), 75u);
  EXPECT_THROW(book.EatTimeOf(std::vector<std::string>{"cake"}), CoreGame::NullReferenceException);
}

// ---- grades ------------------------------------------------------------------

struct GradeConfigs {
  // The fields stand in the order in which the WorldGrades constructor takes them.
  ConfigLevelGradeTypes account;
  ConfigBeautyLevelGradeTypes beauty;
  ConfigFlowGradeTypes flow;
};

// Builds levels 0 to 4 for the three grade kinds. Level n needs n * 100 xp for the account and n *
// 10 beauty, and its flow grade needs the simple token "f" plus n. Flow level 0 requires nothing.
GradeConfigs Grades() {
  GradeConfigs g;
  for (uint32_t level = 0; level < 5; ++level) {
    auto& grade = (*g.account.mutable_levelgrades())[level];
    auto* xp = grade.mutable_requiredcondition()->add_tokens();
    xp->set_tokentypeid("xp");
    xp->set_count(level * 100);
    auto* beauty = g.beauty.add_beautylevelgrades();
    beauty->set_beautylevelgradeid(level);
    beauty->set_requiredbeauty(level * 10);
    auto* flow = g.flow.add_flowgrades();
    flow->set_flowgradetypeid(level);
    if (level > 0)
      flow->add_requiredsimpletokens("f" + std::to_string(level));
  }
  return g;
}

TEST(WorldGrades, AccountLevelRisesSeveralStepsWhileConditionsHold) {
  const auto configs = Grades();
  const ConfigRules::WorldGrades grades(configs.account, configs.beauty, configs.flow);
  Player player;
  // With 350 xp the conditions for 100, 200 and 300 hold and the one for 400 does not, so a single
  // call climbs from 0 to 3.
  player.tokens["xp"] = 350;
  EXPECT_EQ(grades.AccountLevelAfter(0, player), 3u);
  EXPECT_EQ(grades.AccountLevelAfter(4, player), 4u);  // never falls, no grade 5
  player.tokens["xp"] = 10000;
  EXPECT_EQ(grades.AccountLevelAfter(0, player), 4u);
  EXPECT_TRUE(grades.HasNextAccountLevel(3));
  EXPECT_FALSE(grades.HasNextAccountLevel(4));
}

TEST(WorldGrades, AccountConditionReadsTokensAndItsSimpleTokenRule) {
  Player player;
  // An entry with no condition message at all is not met, while one with an empty condition is.
  // Calling mutable_requiredcondition() is enough to make the message present, so the difference
  // rests on presence and not on content.
  LevelGradeEntry absent;
  EXPECT_FALSE(ConfigRules::IsAccountConditionMet(absent, player));
  LevelGradeEntry free;
  free.mutable_requiredcondition();
  EXPECT_TRUE(ConfigRules::IsAccountConditionMet(free, player));
  LevelGradeEntry gated;
  auto* xp = gated.mutable_requiredcondition()->add_tokens();
  xp->set_tokentypeid("xp");
  xp->set_count(5);
  // The listed simple token switches the price on. Without "s" the 5 xp are not asked for; with
  // "s" the player needs them, and having exactly 5 is enough.
  gated.mutable_requiredcondition()->add_ispricenonzerorequredsimpletokens("s");
  EXPECT_TRUE(ConfigRules::IsAccountConditionMet(gated, player));  // "s" not set: met
  player.simpleTokens.insert("s");
  EXPECT_FALSE(ConfigRules::IsAccountConditionMet(gated, player));
  player.tokens["xp"] = 5;
  EXPECT_TRUE(ConfigRules::IsAccountConditionMet(gated, player));
}

TEST(WorldGrades, BeautyAndFlowLevels) {
  const auto configs = Grades();
  const ConfigRules::WorldGrades grades(configs.account, configs.beauty, configs.flow);
  // The beauty thresholds are 0, 10, 20, 30 and 40, so 25 reaches level 2.
  EXPECT_EQ(grades.BeautyLevelAfter(0, 25), 2u);
  EXPECT_EQ(grades.BeautyLevelAfter(3, 5), 3u);  // beauty fell: the level stays
  EXPECT_EQ(grades.FindBeautyGrade(2).requiredbeauty(), 20u);

  Player player;
  player.simpleTokens = {"f1", "f3"};
  // Grade 2 is not reached, grade 3 is: the level becomes 3.
  EXPECT_EQ(grades.FlowLevelAfter(0, player), 3u);
  EXPECT_EQ(grades.FlowLevelAfter(4, player), 4u);
  // Losing the simple tokens does not lower the level: the player stays at 1 although "f1" is no
  // longer held.
  player.simpleTokens.clear();
  EXPECT_EQ(grades.FlowLevelAfter(1, player), 1u);
  EXPECT_THROW(grades.FindFlowGrade(9), CoreGame::NullReferenceException);
}

TEST(WorldGrades, RepeatedBeautyOrFlowIdFailsTheLoad) {
  auto configs = Grades();
  // Grades() already contains id 2. Beauty and flow grades are repeated fields, so nothing in
  // protobuf prevents a duplicate; account grades are a map, where each key occurs once.
  configs.beauty.add_beautylevelgrades()->set_beautylevelgradeid(2);
  EXPECT_THROW(ConfigRules::WorldGrades(configs.account, configs.beauty, configs.flow),
               CoreGame::DuplicateKeyException);
  configs = Grades();
  // Id 0 is a real grade id, so repeating it must fail like any other, even though 0 is also the
  // field's default.
  configs.flow.add_flowgrades()->set_flowgradetypeid(0);
  EXPECT_THROW(ConfigRules::WorldGrades(configs.account, configs.beauty, configs.flow),
               CoreGame::DuplicateKeyException);
}

// ---- game progress, presets, tiers ------------------------------------------------

TEST(WorldProgress, StageStatesFallBackToTheCustomState) {
  ConfigGameProgressTypes progress;
  (*progress.mutable_lineargameprogressstates())[1].set_flowgradetypeid(2);
  (*progress.mutable_specificgameprogressstates())["custom"].set_flowgradetypeid(7);
  ConfigGameProgressByNarrativeStageTypes byStage;
  (*byStage.mutable_gameprogressbynarrativestages())["intro"] = 1;
  (*byStage.mutable_gameprogressbynarrativestages())["lost"] = 9;

  EXPECT_EQ(ConfigRules::StateForNarrativeStage(progress, byStage, "intro")->flowgradetypeid(), 2u);
  // "lost" is mapped to linear state 9, which does not exist. The plain lookup returns null for
  // this, and the variant with a custom name falls back to state "custom".
  EXPECT_EQ(ConfigRules::StateForNarrativeStage(progress, byStage, "lost"), nullptr);
  EXPECT_EQ(ConfigRules::StateForNarrativeStageOrCustom(progress, byStage, "lost", "custom")
                .flowgradetypeid(),
            7u);
  for (const char* custom : {"", "missing"}) {
    // The stage "none" is not mapped and the custom name leads to no state either. With nothing
    // left to fall back to, the call must throw this exact message.
    try {
      ConfigRules::StateForNarrativeStageOrCustom(progress, byStage, "none", custom);
      FAIL();
    } catch (const CoreGame::NullReferenceException& e) {
      EXPECT_STREQ(e.what(), "Specific game progress not found!");
    }
  }
  EXPECT_THROW(ConfigRules::SpecificState(progress, ConfigRules::kCompletedGameStateName),
               CoreGame::NullReferenceException);
}

TEST(WorldProgress, RepeatedPresetIdFailsTheLoad) {
  ConfigPresetTypes presets;
  presets.add_presettypes()->set_presettypeid("p");
  presets.add_presettypes()->set_presettypeid("p");
  EXPECT_THROW(ConfigRules::MakePresetIndex(presets), CoreGame::DuplicateKeyException);
  // What the accessor logs before raising the error.
  EXPECT_EQ(ConfigRules::ConfigParsingErrorText("presets"),
            "Error in parsing binary stream data for config 'presets'.");
}

TEST(WorldProgress, FirstTierListingTheExactModelWins) {
  ConfigGraphicTiers tiers;
  auto* low = tiers.add_graphictiers();
  low->set_tierid(0);
  low->add_devicemodels("Phone X");
  auto* high = tiers.add_graphictiers();
  high->set_tierid(2);
  high->add_devicemodels("Phone X");
  high->add_devicemodels("Tab 9");
  // The result is the tier id and not the position in the list: "Tab 9" is in the second tier but
  // gives 2. "Phone X" is in both tiers, and the earlier one wins.
  EXPECT_EQ(ConfigRules::GraphicTierFor(tiers, "Phone X"), 0u);
  EXPECT_EQ(ConfigRules::GraphicTierFor(tiers, "Tab 9"), 2u);
  // Names must be equal character for character, so a change of case or a trailing space prevents
  // a match.
  EXPECT_FALSE(ConfigRules::GraphicTierFor(tiers, "phone x"));
  EXPECT_FALSE(ConfigRules::GraphicTierFor(tiers, "Tab 9 "));
  EXPECT_FALSE(ConfigRules::GraphicTierFor(ConfigGraphicTiers(), "Tab 9"));
}

TEST(WorldObjectTypes, PlacedObjectsSumBeautySeatsAndTags) {
  ConfigEnvObjectTypes config;
  auto* table = config.add_envobjecttypes();
  table->set_envobjtypeid("table");
  table->mutable_decor()->set_seatplacescount(4);
  table->mutable_decor()->set_beauty(3);
  table->add_tags("furn_vip_place");
  auto* stove = config.add_envobjecttypes();
  stove->set_envobjtypeid("stove");
  stove->mutable_prod();
  stove->add_tags("kitchen");
  const auto index = ConfigRules::MakeEnvObjTypeIndex(config);
  // "table" is placed twice and counts twice: 2 * 3 beauty and 2 * 4 seats. "stove" has production
  // details and no decor, so it adds neither, and the unknown id is skipped.
  const std::vector<std::string> placed = {"table", "stove", "table", "unknown"};
  EXPECT_EQ(ConfigRules::PlacedBeauty(index, placed), 6u);
  EXPECT_EQ(ConfigRules::PlacedSeats(index, placed), 8u);
  EXPECT_EQ(ConfigRules::PlacedWithTag(index, placed, "furn_vip_place"), 2u);
  EXPECT_EQ(ConfigRules::PlacedWithTag(index, placed, "kitchen"), 1u);
  // The second "table" is added after the sums have been checked, because building the index over
  // it throws.
  config.add_envobjecttypes()->set_envobjtypeid("table");
  EXPECT_THROW(ConfigRules::MakeEnvObjTypeIndex(config), CoreGame::DuplicateKeyException);
}

TEST(WorldProgress, QualityPresetFallsBackToTheSavedIndex) {
  ConfigGraphicTiers tiers;
  auto* tier = tiers.add_graphictiers();
  tier->set_tierid(2);
  tier->add_devicemodels("Tab 9");
  // A listed device uses its tier id, 2, even though a different index was saved. The saved index
  // counts only when no tier lists the device, and with neither the result is 0.
  EXPECT_EQ(ConfigRules::QualityPresetIndex(tiers, "Tab 9", 1), 2u);
  EXPECT_EQ(ConfigRules::QualityPresetIndex(tiers, "Phone", 1), 1u);
  EXPECT_EQ(ConfigRules::QualityPresetIndex(ConfigGraphicTiers(), "Tab 9", std::nullopt), 0u);
}

}  // namespace
