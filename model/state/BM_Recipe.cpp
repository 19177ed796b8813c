/*
 * Sorts a recipe's ingredient tokens into groups at construction, then answers whether the placed
 * appliances and the held spices cover them. The checks walk the sorted list and stop at the first
 * missing token, so the one reported is the lowest by id, not the first in the config. The public
 * getters copy that id, while IsAvailable only tests for null. Init must run before the result
 * token's model can be used.
 */
#include "model/state/BM_Recipe.h"

#include <algorithm>

#include "client_view_data/view_data_tokens.pb.h"
#include "config_game/config_env_objects.pb.h"
#include "config_game/config_recipe_types.pb.h"
#include "config_game/config_token_types.pb.h"

#include "core/Exceptions.h"
#include "model/inventory/BM_Inventory.h"
#include "model/state/BM_Root.h"
#include "model/state/GameModelsRoot.h"
#include "model/state/IV_EnvManager.h"
#include "model/state/ModelLookups.h"
#include "rules/HandlersUtils.h"
#include "shell/config/ClientConfigsAccessor.h"
#include "shell/config/GameConfigsAccessor.h"
#include "shell/localization/LocalizationManager.h"

namespace GameModels {

namespace {

using Handlers = CoreGameImpl::Requests::Handlers::HandlersUtils;

// An id without a token config belongs to no group, so the constructor files such an ingredient
// among the non-operation ones.
bool IsOfGroup(std::string_view tokenTypeId, config_game::TokenGroupID group) {
  const auto* token = CoreGameImpl::GameConfigsAccessor::Instance()->Tokens().TryFind(tokenTypeId);
  return token != nullptr && token->groupid() == group;
}

const config_game::TokenType& TokenOf(std::string_view tokenTypeId) {
  return CoreGameImpl::GameConfigsAccessor::Instance()->Tokens().Find(tokenTypeId);
}

}  // namespace

// The config is kept by pointer and must outlive the recipe.
BM_Recipe::BM_Recipe(uint32_t id, const config_game::RecipeType& config)
    : recipeTypeId(id),
      isOpened{false, this},
      staticData(&config),
      rewardList(Handlers::RecipeResult2Reward(config.resulttokentypeid())) {
  sortedIngridients.assign(config.tokentypeids().begin(), config.tokentypeids().end());
  std::sort(sortedIngridients.begin(), sortedIngridients.end());
  // Repeated ingredients are kept in these lists. With x as an operation token, b, x, a, a sorts
  // to a, a, b, x, and the list without operations becomes a, a, b.
  for (const std::string& ingredient : sortedIngridients) {
    if (IsSpecialIngridient(ingredient))
      sortedSpecialIngridients.push_back(ingredient);
    if (!IsOperationIngridient(ingredient))
      sortedIngridientsExceptOperation.push_back(ingredient);
  }
  isSpecial = !sortedSpecialIngridients.empty();
  // The sizes differ exactly when an operation token was left out, 4 against 3 in that example.
  isRequiredOperation = sortedIngridientsExceptOperation.size() != sortedIngridients.size();
  for (const std::string& ingredient : sortedIngridients) {
    const bool isOperation =
        std::find(sortedIngridientsExceptOperation.begin(), sortedIngridientsExceptOperation.end(),
                  ingredient) == sortedIngridientsExceptOperation.end();
    // Unlike the other lists, this one holds each token once: two x ingredients give a single
    // entry.
    if (isOperation &&
        std::find(sortedOperationIngridients.begin(), sortedOperationIngridients.end(),
                  ingredient) == sortedOperationIngridients.end())
      sortedOperationIngridients.push_back(ingredient);
  }
  resultTokenViewData = &CoreGameImpl::ClientConfigsAccessor::Instance()->TokensData().Find(
      config.resulttokentypeid());
}

BM_Recipe::~BM_Recipe() {
  KillLifeToken();
}

void BM_Recipe::Init() {
  // Held weakly, so the recipe does not keep the element alive.
  resultTokenModel =
      CoreGame::WeakRef<BM_ValuableElement>(&FindValuableElement(staticData->resulttokentypeid()));
}

bool BM_Recipe::Reset() {
  // Only the opened flag goes back; the ingredient lists and the result token's model stay as they
  // are.
  isOpened.SetValue(false);
  return true;
}

bool BM_Recipe::IsSpecialIngridient(std::string_view tokenTypeId) {
  return IsOfGroup(tokenTypeId, config_game::TokenGroupID_Spices);
}

bool BM_Recipe::IsOperationIngridient(std::string_view tokenTypeId) {
  return IsOfGroup(tokenTypeId, config_game::TokenGroupID_Operation);
}

std::string BM_Recipe::GetUiDishType() const {
  using Group = client_view_data::ViewData_Token;
  // The first recognised group decides and unknown ones are skipped. A token with no recognised
  // group, or with none at all, ends in the exception below.
  for (int group : resultTokenViewData->specificgroupstype()) {
    switch (group) {
      case Group::Prod_Pizza:
        return Kelvra::Game::LocalizationManager::GetText("order_dish_type_pizza");
      case Group::Prod_Drink:
        return Kelvra::Game::LocalizationManager::GetText("order_dish_type_drink");
      case Group::Prod_Snacks:
        return Kelvra::Game::LocalizationManager::GetText("order_dish_type_snacks");
      default:
        break;
    }
  }
  throw CoreGame::InvalidOperationException("Can not recognize dish type of " +
                                            staticData->resulttokentypeid());
}

std::optional<std::string> BM_Recipe::GetNotAvailableIngrididentId() const {
  // The pointer refers to a string inside this recipe's sorted list; returning a copy frees the
  // caller from the recipe's lifetime.
  if (const std::string* missing = FindNotAvailableIngridient())
    return *missing;
  return std::nullopt;
}

std::optional<std::string> BM_Recipe::GetNotAvailableSpiceId() const {
  if (const std::string* missing = FindNotAvailableSpice())
    return *missing;
  return std::nullopt;
}

const std::string* BM_Recipe::FindNotAvailableIngridient() const {
  // Asked at every order's refresh: one list of the placed appliances is
  // reused (main thread only).
  static std::vector<const config_game::EnvObjType*> appliances;
  // Cleared before the manager is asked, so nothing is left over from another recipe's call. With
  // no manager the list stays empty, and the first ingredient or operation token counts as
  // missing.
  appliances.clear();
  if (IV_EnvManager* manager = IV_EnvManager::Instance())
    manager->CollectProdConfigs(appliances);
  for (const std::string& ingredient : sortedIngridients) {
    // Tokens of other groups are passed over here; spices have their own check in
    // FindNotAvailableSpice.
    const auto group = TokenOf(ingredient).groupid();
    if (group != config_game::TokenGroupID_Ingredient &&
        group != config_game::TokenGroupID_Operation)
      continue;
    // Only presence counts, not quantity: one appliance storing the token satisfies a recipe that
    // lists it twice.
    const bool stored = std::any_of(appliances.begin(), appliances.end(), [&](const auto* config) {
      return config != nullptr && config->has_prod() &&
             config->prod().storedtokentypeid() == ingredient;
    });
    if (!stored)
      return &ingredient;
  }
  return nullptr;
}

const std::string* BM_Recipe::FindNotAvailableSpice() const {
  IV_EnvManager* manager = IV_EnvManager::Instance();
  const bool hasStorage = manager != nullptr && manager->HasSpiceStorage();
  for (const std::string& ingredient : sortedIngridients) {
    if (TokenOf(ingredient).groupid() != config_game::TokenGroupID_Spices)
      continue;
    // Without spice storage the first spice is missing whatever the boxes hold. A recipe with no
    // spices never gets here and returns null.
    if (!hasStorage)
      return &ingredient;
    auto& boxes = GameModelsRoot::BaseRoot().Inventory().SpicesBoxes();
    // One box with the token as its real stored one is enough, however often the recipe lists the
    // spice.
    const bool held = std::any_of(
        boxes.Elements().begin(), boxes.Elements().end(),
        [&](const auto& box) { return box->RealStoredTokenTypeID().Value() == ingredient; });
    if (!held)
      return &ingredient;
  }
  return nullptr;
}

bool BM_Recipe::IsAvailable() const {
  // The spice check runs only when no other ingredient is missing. Whether the recipe is opened
  // plays no part.
  return FindNotAvailableIngridient() == nullptr && FindNotAvailableSpice() == nullptr;
}

std::chrono::seconds BM_Recipe::CookingTime() const {
  return std::chrono::seconds(staticData->cookingtime());
}

bool BM_Recipe::HasCookingTime() const {
  return staticData->cookingtime() != 0;
}

bool BM_Recipe::IsDifficult() const {
  // The threshold itself counts as difficult.
  return staticData->cookingtime() >= cTimeThreshold_Difficult;
}

bool BM_Recipe::IsFast() const {
  // Inclusive as well; a time above this threshold but below the difficult one is neither fast nor
  // difficult.
  return staticData->cookingtime() <= cTimeThreshold_Fast;
}

}  // namespace GameModels
