/*
 * Checks the lookups that turn ids into visual effects, and what each does when the id is absent
 * or empty. The fixture fills one effects collection and a small token table, and the tests call
 * the free functions of ViewRules on them directly. Two failure styles are pinned down: required
 * entries throw with a fixed text, while the use and skip lookups return null and write an error
 * to the log. A captured log in the fixture lets a test prove both the exact message and the
 * absence of messages.
 */
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "core/logging/CapturingAppender.h"
#include "core/logging/LogLibRepository.h"
#include "core/logging/LogManager.h"
#include "schemas/view_rules/VisualEffects.h"

namespace {

using client_visualEffect_data::ViewDataVisualEffectsCollection;

// Resets the logging configuration on both sides of a test, so settings from an earlier test don't
// leak in and this test's capture doesn't leak out.
struct FreshLog {
  FreshLog() { CoreGame::LogLibRepository::Instance().ResetConfiguration(); }
  ~FreshLog() { CoreGame::LogLibRepository::Instance().ResetConfiguration(); }
};

class VisualEffects : public ::testing::Test {
 protected:
  VisualEffects() {
    // The data mixes filled and empty ids on purpose: "gems" and the skip entry of "oven" exist
    // but hold "", which the tests expect to behave like a missing entry.
    auto& fx = (*effects.mutable_visualeffects())["OrderCompleted"];
    fx.set_staticdataid("fly_up");
    fx.set_prefabpath("Prefabs/Effects/order_completed");
    (*effects.mutable_tokensvisualeffects())["spice"] = "fx_spice";
    (*effects.mutable_tokensvisualeffects())["coins"] = "fx_coins";
    (*effects.mutable_tokensvisualeffects())["gems"] = "";
    (*effects.mutable_useenvobjeffects())["oven"] = "fx_use";
    (*effects.mutable_skipenvobjcooldowneffects())["oven"] = "";
    // The group decides the lookup key: both spices share the "spice" entry, whereas a currency is
    // looked up by its own id.
    tokens["pepper"] = Token("pepper", config_game::TokenGroupID_Spices);
    tokens["salt"] = Token("salt", config_game::TokenGroupID_Spices);
    tokens["coins"] = Token("coins", config_game::TokenGroupID_Currency);
    tokens["gems"] = Token("gems", config_game::TokenGroupID_Currency);
    tokens["flour"] = Token("flour", config_game::TokenGroupID_Ingredient);
  }

  static config_game::TokenType Token(const std::string& id, config_game::TokenGroupID group) {
    config_game::TokenType t;
    t.set_tokentypeid(id);
    t.set_groupid(group);
    return t;
  }

  // The pointer refers into the fixture's map, so it stays valid only while that element does. An
  // unknown id gives null, which the reward test uses for "unknown".
  const config_game::TokenType* FindToken(const std::string& id) const {
    auto it = tokens.find(id);
    return it == tokens.end() ? nullptr : &it->second;
  }

  // Declaration order matters here. The reset runs before the capture is attached and, since
  // members are destroyed in reverse, the second reset comes after the capture is gone.
  FreshLog fresh;
  CoreGame::ScopedLogCapture capture;
  std::unique_ptr<CoreGame::ILog> log = CoreGame::LogManager::GetLogger("VisualSystem");
  ViewDataVisualEffectsCollection effects;
  std::map<std::string, config_game::TokenType> tokens;
};

TEST_F(VisualEffects, LookupById) {
  EXPECT_EQ(ViewRules::FindVisualEffect(effects, "OrderCompleted").prefabpath(),
            "Prefabs/Effects/order_completed");
  try {
    ViewRules::FindVisualEffect(effects, "Puff");
    // FAIL() returns from the test body, so a call that doesn't throw can't slip past the message
    // check.
    FAIL();
  } catch (const CoreGame::NullReferenceException& e) {
    EXPECT_STREQ(e.what(), "Element with Puff not found.");
  }
}

// Two spices and a currency: two effects under "spice", one under the
// currency's id, each with its own count; tokens without an effect are
// silent.
TEST_F(VisualEffects, TokenRewardsUseTheSpiceKey) {
  config_game::Reward reward;
  auto add = [&](const std::string& id, uint32_t count) {
    auto* e = reward.add_tokens();
    e->set_tokentypeid(id);
    e->set_count(count);
  };
  // The currency sits between the two spices, so the expected result also shows that input order
  // is kept and that equal effect ids aren't merged into one count.
  add("pepper", 3);
  add("coins", 50);
  add("salt", 1);
  add("gems", 2);     // empty effect id
  add("flour", 4);    // no entry
  add("unknown", 1);  // not in the token configuration
  const auto spawned = ViewRules::TokenRewardEffects(
      effects, reward, [&](const std::string& id) { return FindToken(id); });
  ASSERT_EQ(spawned.size(), 3u);
  EXPECT_EQ(spawned[0].EffectId, "fx_spice");
  EXPECT_EQ(spawned[0].TokenTypeID, "pepper");
  EXPECT_EQ(spawned[0].Count, 3u);
  EXPECT_EQ(spawned[1].EffectId, "fx_coins");
  EXPECT_EQ(spawned[1].Count, 50u);
  EXPECT_EQ(spawned[2].EffectId, "fx_spice");
  EXPECT_EQ(spawned[2].TokenTypeID, "salt");
  EXPECT_EQ(capture.Count(), 0u);
}

TEST_F(VisualEffects, UseAndSkipEffectsLogMissingIds) {
  const std::string* use = ViewRules::UseEnvObjEffectId(effects, "oven", *log);
  ASSERT_NE(use, nullptr);
  EXPECT_EQ(*use, "fx_use");
  EXPECT_EQ(capture.Count(), 0u);

  // The entry for "oven" exists with an empty id, and "fridge" has no entry. Both end as null plus
  // one error, with only the collection name and the id differing in the text.
  EXPECT_EQ(ViewRules::SkipEnvObjCooldownEffectId(effects, "oven", *log), nullptr);
  EXPECT_EQ(ViewRules::UseEnvObjEffectId(effects, "fridge", *log), nullptr);
  const auto events = capture.Events();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].level, CoreGame::Level::ERROR);
  EXPECT_EQ(
      events[0].Msg(),
      "Not valid effect Id! 'SkipEnvObjCooldownEffects' doesn't have an effect with Id 'oven'. "
      "Pls, check 'ClientConfigs/view_data_visual_effects.json';");
  EXPECT_EQ(events[1].Msg(),
            "Not valid effect Id! 'UseEnvObjEffects' doesn't have an effect with Id 'fridge'. "
            "Pls, check 'ClientConfigs/view_data_visual_effects.json';");
}

TEST_F(VisualEffects, HandIsRequired) {
  // The fixture leaves the hand message unset, which has to throw; setting the prefab on the same
  // collection is then enough for the call to succeed.
  EXPECT_THROW(ViewRules::HandIngredientPrefab(effects), CoreGame::NullReferenceException);
  effects.mutable_hand()->set_ingredientprefab("UI/hand_item");
  EXPECT_EQ(ViewRules::HandIngredientPrefab(effects), "UI/hand_item");
}

TEST_F(VisualEffects, MissingStaticDataHasItsOwnText) {
  // Plain ints stand for the static data, as the lookup only needs a map keyed by string.
  const std::map<std::string, int> staticData = {{"fly_up", 7}};
  EXPECT_EQ(ViewRules::FindVisualEffectStaticData(staticData, "fly_up"), 7);
  try {
    ViewRules::FindVisualEffectStaticData(staticData, "bezier");
    FAIL();
  } catch (const CoreGame::Exception& e) {
    EXPECT_STREQ(e.what(), "Static data for visual effect: 'bezier' isn't found! ");
  }
}

}  // namespace
