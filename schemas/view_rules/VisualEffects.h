#pragma once
// Reading the visual-effects catalogue ("view_data_visual_effects").
// - FindVisualEffect: the effect of an id; a missing id is the lookup's
//   NullReferenceException ("Element with <id> not found.").
// - Token rewards: every token of the spices group is looked up under the
//   one key "spice", any other under its token type id. A token without an
//   effect (or with an empty id) spawns nothing and logs nothing.
// - Use and skip-cooldown effects: a missing or empty id logs one error
//   naming the map and the object type and yields nullptr.
// - HandIngredientPrefab: `Hand` is required; without it a
//   NullReferenceException names the payload.
// - FindVisualEffectStaticData: a behaviour entry of the static data by
//   id, any map-like container; a missing id throws with the static data's
//   own text.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "client_visualEffect_data/view_data_visual_effects.pb.h"
#include "config_game/config_reward.pb.h"
#include "config_game/config_token_types.pb.h"

#include "core/Exceptions.h"
#include "core/logging/ILog.h"

namespace ViewRules {

inline constexpr std::string_view SpiceEffectKey = "spice";

const client_visualEffect_data::ViewData_VisualEffect& FindVisualEffect(
    const client_visualEffect_data::ViewDataVisualEffectsCollection& effects,
    std::string_view effectId);

// The key of a token in TokensVisualEffects.
std::string_view TokenEffectKey(const config_game::TokenType& token);

// The effect id for a token reward, or nullptr (silently) when none.
const std::string* TokenRewardEffectId(
    const client_visualEffect_data::ViewDataVisualEffectsCollection& effects,
    const config_game::TokenType& token);

const std::string* UseEnvObjEffectId(
    const client_visualEffect_data::ViewDataVisualEffectsCollection& effects,
    std::string_view envObjTypeId,
    CoreGame::ILog& log);
const std::string* SkipEnvObjCooldownEffectId(
    const client_visualEffect_data::ViewDataVisualEffectsCollection& effects,
    std::string_view envObjTypeId,
    CoreGame::ILog& log);

// One effect to spawn for a gained reward list: the effect id, labelled
// with the token's count (the caller adds the token's small icon).
struct TokenRewardEffect {
  std::string EffectId;
  std::string TokenTypeID;
  uint32_t Count = 0;
};

// The token effects of a reward, in the order of its token entries.
// `findToken` returns the token configuration of a type id, or nullptr for
// a type the configuration lacks (such a token spawns nothing).
template <typename FindToken>
std::vector<TokenRewardEffect> TokenRewardEffects(
    const client_visualEffect_data::ViewDataVisualEffectsCollection& effects,
    const config_game::Reward& reward,
    const FindToken& findToken) {
  std::vector<TokenRewardEffect> out;
  for (const auto& entry : reward.tokens()) {
    const config_game::TokenType* token = findToken(entry.tokentypeid());
    if (token == nullptr)
      continue;
    if (const std::string* id = TokenRewardEffectId(effects, *token)) {
      out.push_back(TokenRewardEffect{*id, entry.tokentypeid(), entry.count()});
    }
  }
  return out;
}

const std::string& HandIngredientPrefab(
    const client_visualEffect_data::ViewDataVisualEffectsCollection& effects);

std::string VisualEffectStaticDataNotFoundText(std::string_view staticDataId);

template <typename StaticDataMap>
const auto& FindVisualEffectStaticData(const StaticDataMap& staticData,
                                       const std::string& staticDataId) {
  auto it = staticData.find(staticDataId);
  if (it == staticData.end())
    throw CoreGame::Exception(VisualEffectStaticDataNotFoundText(staticDataId));
  return it->second;
}

}  // namespace ViewRules
