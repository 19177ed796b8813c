/*
 * Looks up effect ids and effect records in the visual-effects protobuf collection by exact string
 * key. The token, use and skip-cooldown lookups share NonEmptyValue, which turns an absent key and
 * an empty value into the same nullptr; the latter two go through ObjectEffectId, which adds the
 * error log. Ids and records come back as pointers or references into the collection, so they hold
 * only while it lives unmodified.
 */
#include "schemas/view_rules/VisualEffects.h"

namespace ViewRules {

namespace {

using Collection = client_visualEffect_data::ViewDataVisualEffectsCollection;
using IdMap = google::protobuf::Map<std::string, std::string>;

const std::string* NonEmptyValue(const IdMap& map, std::string_view key) {
  auto it = map.find(std::string(key));
  // A protobuf string is never null, so an entry without an id arrives as "" and must be tested
  // apart from a missing key.
  if (it == map.end() || it->second.empty())
    return nullptr;
  return &it->second;
}

// mapName only feeds the message, so callers must keep it in step with the map they pass.
const std::string* ObjectEffectId(const IdMap& map,
                                  std::string_view mapName,
                                  std::string_view envObjTypeId,
                                  CoreGame::ILog& log) {
  const std::string* id = NonEmptyValue(map, envObjTypeId);
  if (id == nullptr) {
    std::string text = "Not valid effect Id! '";
    text.append(mapName).append("' doesn't have an effect with Id '").append(envObjTypeId);
    text.append("'. Pls, check 'ClientConfigs/view_data_visual_effects.json';");
    log.Error(text);
  }
  return id;
}

}  // namespace

const client_visualEffect_data::ViewData_VisualEffect& FindVisualEffect(const Collection& effects,
                                                                        std::string_view effectId) {
  auto it = effects.visualeffects().find(std::string(effectId));
  if (it == effects.visualeffects().end()) {
    throw CoreGame::NullReferenceException("Element with " + std::string(effectId) + " not found.");
  }
  return it->second;
}

// The view points at the constant or into the token's own string, so it must not outlive the
// token.
std::string_view TokenEffectKey(const config_game::TokenType& token) {
  if (token.groupid() == config_game::TokenGroupID_Spices)
    return SpiceEffectKey;
  return token.tokentypeid();
}

const std::string* TokenRewardEffectId(const Collection& effects,
                                       const config_game::TokenType& token) {
  return NonEmptyValue(effects.tokensvisualeffects(), TokenEffectKey(token));
}

const std::string* UseEnvObjEffectId(const Collection& effects,
                                     std::string_view envObjTypeId,
                                     CoreGame::ILog& log) {
  return ObjectEffectId(effects.useenvobjeffects(), "UseEnvObjEffects", envObjTypeId, log);
}

const std::string* SkipEnvObjCooldownEffectId(const Collection& effects,
                                              std::string_view envObjTypeId,
                                              CoreGame::ILog& log) {
  return ObjectEffectId(effects.skipenvobjcooldowneffects(), "SkipEnvObjCooldownEffects",
                        envObjTypeId, log);
}

const std::string& HandIngredientPrefab(const Collection& effects) {
  // An unset message field reads as its default instance, so without this check a missing Hand
  // would pass for an empty prefab name. A Hand that is present with an empty name still returns
  // "".
  if (!effects.has_hand()) {
    throw CoreGame::NullReferenceException("View data 'view_data_visual_effects' has no Hand.");
  }
  return effects.hand().ingredientprefab();
}

std::string VisualEffectStaticDataNotFoundText(std::string_view staticDataId) {
  std::string text = "Static data for visual effect: '";
  text.append(staticDataId).append("' isn't found! ");
  return text;
}

}  // namespace ViewRules
