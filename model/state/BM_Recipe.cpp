#include "model/state/BM_Recipe.h"

#include <algorithm>

#include "shell/config/GameConfigsAccessor.h"

namespace GameModels {

BM_Recipe::BM_Recipe(uint32_t recipeTypeId, const config_game::RecipeType& staticData)
    : recipeTypeIdValue(recipeTypeId), staticDataValue(&staticData) {
  sortedIngridients.assign(staticData.tokentypeids().begin(), staticData.tokentypeids().end());
  std::sort(sortedIngridients.begin(), sortedIngridients.end());
  for (const std::string& id : sortedIngridients) {
    if (!IsOperationIngridient(id))
      sortedIngridientsExceptOperation.push_back(id);
  }
}

bool BM_Recipe::IsOperationIngridient(std::string_view tokenTypeId) {
  const auto* token = CoreGameImpl::GameConfigsAccessor::Instance()->Tokens().TryFind(tokenTypeId);
  return token != nullptr && token->groupid() == config_game::TokenGroupID_Operation;
}

}  // namespace GameModels
