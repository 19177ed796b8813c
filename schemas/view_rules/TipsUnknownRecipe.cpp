/*
 * Looks up a tip's text id by recipe id, using the map's string keys, and falls back to one
 * default so the result is never empty.
 */
#include "schemas/view_rules/TipsUnknownRecipe.h"

namespace ViewRules {

std::string UnknownRecipeTipTextId(const client_view_data::ViewData_Tips* tips,
                                   uint32_t recipeTypeId) {
  if (tips != nullptr) {
    auto it = tips->unknownrecipestips().find(std::to_string(recipeTypeId));
    if (it != tips->unknownrecipestips().end() && !it->second.textname().empty())
      return it->second.textname();
  }
  return std::string(UnknownRecipeDefaultTextId);
}

}  // namespace ViewRules
