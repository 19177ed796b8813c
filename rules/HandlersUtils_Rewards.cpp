/*
 * Turns reward messages into changes of the player data, and builds, scales and adds up such
 * messages. AddReward is the centre: level-ups, purchases, chests and TryAddReward all pay through
 * it, and it closes with the level, event stage and energy updates. It raises levels but leaves
 * their rewards to the RewardedLvlUp methods. The helpers that multiply, accumulate or build
 * rewards touch no player data, so their results take effect only when passed to AddReward.
 */
#include <cmath>
#include <limits>
#include <string>

#include "config_game/config_chest_types.pb.h"
#include "config_game/config_exchange_types.pb.h"
#include "config_game/config_reward.pb.h"
#include "config_game/config_simple_token_types.pb.h"
#include "config_game/config_token_types.pb.h"
#include "pdata/pdata_game_base.pb.h"
#include "pdata/task_system.pb.h"
#include "tavrel/tavrel.pb.h"

#include "core/Exceptions.h"
#include "rules/HandlersUtils.h"
#include "rules/RulesSupport.h"
#include "rules/values/RewardRules.h"
#include "schemas/value_rules/RewardListJson.h"

namespace CoreGameImpl::Requests::Handlers {
namespace {

// A single-precision product as the rules store it: truncated toward zero,
// 0 below zero (and for NaN), held at the uint32 range above it.
uint32_t TruncatedCount(float product) {
  // The limits are tested first because casting a float outside the uint32_t range is undefined.
  // Within it, 7.9 becomes 7.
  if (!(product > 0.0f))
    return 0;
  if (product >= 4294967296.0f)
    return std::numeric_limits<uint32_t>::max();
  return static_cast<uint32_t>(product);
}

// Nearest integer, halves to the even neighbour (the default rounding mode).
uint32_t RoundedCount(float value) {
  const float rounded = std::nearbyint(value);
  return TruncatedCount(rounded);
}

pdata::ChestEntry* FindChest(pdata::Chests& chests, uint32_t chestTypeId) {
  for (auto& entry : *chests.mutable_chests()) {
    if (entry.chesttypeid() == chestTypeId)
      return &entry;
  }
  return nullptr;
}

config_game::TokenRewardEntry& TokenEntryFor(config_game::Reward& reward,
                                             const std::string& tokenTypeId) {
  for (auto& entry : *reward.mutable_tokens()) {
    if (entry.tokentypeid() == tokenTypeId)
      return entry;
  }
  config_game::TokenRewardEntry* entry = reward.add_tokens();
  entry->set_tokentypeid(tokenTypeId);
  return *entry;
}

}  // namespace

void HandlersUtils::AddReward(pdata::PDataGameBase& basePdata,
                              const config_game::Reward* reward,
                              const CoreGame::LESpendEarnDetails* earnDetails,
                              bool isInitial) {
  basePdata.mutable_inventory();
  if (reward != nullptr) {
    for (const auto& object : reward->envobjects())
      AddEnvObjToInventory(basePdata, object.envobjtypeid(), object.count());
    for (const auto& area : reward->envareas()) {
      if (!area.envareatypeid().empty())
        OpenEnvironmentArea(basePdata, area.envareatypeid(), "");
    }
    // Only a reward that contains recipes needs the Recipes message, which must exist already and
    // is not created here. Chests follow the same rule below.
    if (reward->recipes_size() > 0 && !basePdata.has_recipes()) {
      throw CoreGame::NullReferenceException(
          "A recipe reward needs the player data's Recipes, which it has not.");
    }
    for (const auto& recipe : reward->recipes()) {
      pdata::RecipeEntry* entry = basePdata.mutable_recipes()->add_list();
      entry->set_recipetypeid(recipe.recipetypeid());
      entry->set_count(1);
    }
    for (const auto& token : reward->tokens()) {
      // A zero count is skipped, so it neither reaches the balance nor reports subtask progress.
      if (token.count() == 0)
        continue;
      AddTokenValue(basePdata, token.tokentypeid(), token.count(), earnDetails);
      UpdateSubTaskProgress(basePdata, pdata::SubTaskTypeGetResources, token.tokentypeid(),
                            token.count(), false);
    }
    AddRewardSimpleTokens(basePdata, reward->simpletokens(), isInitial);
    if (reward->chests_size() > 0 && !basePdata.has_chests()) {
      throw CoreGame::NullReferenceException(
          "A chest reward needs the player data's Chests, which it has not.");
    }
    for (const auto& chest : reward->chests()) {
      pdata::Chests& chests = *basePdata.mutable_chests();
      pdata::ChestEntry* entry = FindChest(chests, chest.chesttypeid());
      if (entry == nullptr) {
        // Contents are drawn once, when a type's entry is made.
        const std::string contents =
            ValueRules::RewardListToJson(GenerateChestReward(chest.chesttypeid()));
        // The entry is added only after its contents have been drawn, so an exception while
        // drawing leaves no half-filled chest behind.
        entry = chests.add_chests();
        entry->set_chesttypeid(chest.chesttypeid());
        entry->set_rewards(contents);
      }
      entry->set_count(entry->count() + chest.count());
    }
  }
  // Runs once every part of the reward is in, because the level checks read what the player holds.
  // An initial reward skips it, and ApplyGameProgress runs the account and flow updates itself
  // after setting the preset flow level.
  if (!isInitial) {
    UpdateAccountLevel(basePdata);
    UpdateFlowLevel(basePdata);
    UpdateEventStage(basePdata);
  }
  // Comes last, so it sees the updated levels, and runs for null and initial rewards too.
  RefreshEnergy(basePdata, true);
}

bool HandlersUtils::TryAddReward(const tavrel::AddRewardRequest& request,
                                 pdata::PDataGameBase& basePdata) {
  const GameConfigsAccessor& configs = RulesSupport::Configs();
  // The request is first copied into a separate reward and every id is checked on the way, so one
  // unknown id refuses the whole request before the player data changes.
  config_game::Reward reward;
  for (const auto& token : request.tokens()) {
    if (!configs.Tokens().Contains(token.tokentypeid())) {
      RulesSupport::Log().Error("Error trying to add reward; token with id: " +
                                token.tokentypeid() + " not found in game configs");
      return false;
    }
    config_game::TokenRewardEntry* entry = reward.add_tokens();
    entry->set_tokentypeid(token.tokentypeid());
    entry->set_count(token.count());
  }
  for (const std::string& id : request.simpletokens()) {
    if (!configs.SimpleTokens().Contains(id)) {
      RulesSupport::Log().Error("Error trying to add reward; simple token with id: " + id +
                                " not found in game configs");
      return false;
    }
    reward.add_simpletokens()->set_simpletokentypeid(id);
  }
  for (const auto& chest : request.chests()) {
    if (!configs.ChestTypes().Contains(chest.chesttypeid())) {
      RulesSupport::Log().Error("Error trying to add reward; chest with id: " +
                                std::to_string(chest.chesttypeid()) + " not found in game configs");
      return false;
    }
    config_game::ChestRewardEntry* entry = reward.add_chests();
    entry->set_chesttypeid(chest.chesttypeid());
    entry->set_count(chest.count());
  }
  AddReward(basePdata, &reward, nullptr, false);
  return true;
}

config_game::Reward HandlersUtils::MultiplyReward(const config_game::Reward& reward,
                                                  float multiplier) {
  // Works on a copy and scales only the counts of chests, tokens and environment objects; maxcount
  // and the other parts stay as they were. Products are truncated: 5 times 1.5 is 7.5 and gives 7,
  // while 1 times 0.5 leaves an entry with count 0, which AddReward skips if it is a token.
  config_game::Reward result = reward;
  for (auto& entry : *result.mutable_chests())
    entry.set_count(TruncatedCount(static_cast<float>(entry.count()) * multiplier));
  for (auto& entry : *result.mutable_tokens())
    entry.set_count(TruncatedCount(static_cast<float>(entry.count()) * multiplier));
  for (auto& entry : *result.mutable_envobjects())
    entry.set_count(TruncatedCount(static_cast<float>(entry.count()) * multiplier));
  return result;
}

void HandlersUtils::AccumulateReward(config_game::Reward& totalReward,
                                     const config_game::Reward& reward) {
  // Only tokens are merged, one entry per type; chests, recipes and the other parts of the added
  // reward are not carried over. Gold 10 plus gold 5 gives 15, and maxcount is summed the same
  // way.
  for (const auto& entry : reward.tokens()) {
    config_game::TokenRewardEntry& sum = TokenEntryFor(totalReward, entry.tokentypeid());
    sum.set_count(sum.count() + entry.count());
    sum.set_maxcount(sum.maxcount() + entry.maxcount());
  }
}

bool HandlersUtils::IsRewardEmpty(const config_game::Reward* r) {
  return ValueRules::IsRewardEmpty(r);
}

const config_game::Reward& HandlersUtils::ExtractReward(const config_game::Reward& reward) {
  // Gives back the argument itself and not a copy, so the result lives only as long as the
  // caller's reward.
  return reward;
}

config_game::Reward HandlersUtils::RecipeResult2Reward(std::string_view recipeResultTypeId) {
  config_game::Reward reward;
  // The first exchange type that is paid with this token decides. If there is none, the reward
  // comes back empty.
  for (const auto& [id, exchange] : RulesSupport::Configs().TokensExchangeTypes()) {
    if (exchange.paytokentypeid() != recipeResultTypeId)
      continue;
    config_game::TokenRewardEntry* entry = reward.add_tokens();
    entry->set_tokentypeid(exchange.resulttokentypeid());
    entry->set_count(exchange.resulttokencount());
    break;
  }
  return reward;
}

config_game::Reward HandlersUtils::Tokens2Reward(std::span<const std::string> tokenTypeIds) {
  uint64_t gold = 0;
  uint64_t xp = 0;
  const auto& tokens = RulesSupport::Configs().Tokens();
  for (const std::string& id : tokenTypeIds) {
    const uint32_t balance = tokens.Find(id).balancevalue();
    // Each token is rounded before it is added: at a rate of 0.5, two tokens of balance 3 give 2 +
    // 2 = 4, while rounding their total would give 3. The sums are 64-bit so that they do not wrap
    // before Saturated narrows them.
    gold += BalanceToSilver(balance);
    xp += BalanceToXp(balance);
  }
  config_game::Reward reward;
  config_game::TokenRewardEntry* goldEntry = reward.add_tokens();
  goldEntry->set_tokentypeid(std::string(cGoldTokenTypeId));
  goldEntry->set_count(RulesSupport::Saturated(gold));
  // The gold entry is present even at 0, but the xp entry appears only when there is some.
  if (xp != 0) {
    config_game::TokenRewardEntry* xpEntry = reward.add_tokens();
    xpEntry->set_tokentypeid(std::string(cXpTokenTypeId));
    xpEntry->set_count(RulesSupport::Saturated(xp));
  }
  return reward;
}

uint32_t HandlersUtils::BalanceToSilver(uint32_t balanceValue) {
  // Exact halves go to the even number: at a rate of 0.25, a balance of 10 makes 2.5 and gives 2.
  return RoundedCount(RulesSupport::GlobalSettings().gamerewards().silverbalancevalue() *
                      static_cast<float>(balanceValue));
}

uint32_t HandlersUtils::BalanceToXp(uint32_t balanceValue) {
  return RoundedCount(RulesSupport::GlobalSettings().gamerewards().xpbalancevalue() *
                      static_cast<float>(balanceValue));
}

}  // namespace CoreGameImpl::Requests::Handlers
