#pragma once
// The description text id of the unknown-recipe tip: the entry of
// UnknownRecipesTips under the recipe id in decimal digits, else (no entry,
// an empty TextName, or no tips table at all) "unknown_recipe_0_desc".
#include <cstdint>
#include <string>
#include <string_view>

#include "client_view_data/view_data_tips.pb.h"

namespace ViewRules {

inline constexpr std::string_view UnknownRecipeDefaultTextId = "unknown_recipe_0_desc";

std::string UnknownRecipeTipTextId(const client_view_data::ViewData_Tips* tips,
                                   uint32_t recipeTypeId);

}  // namespace ViewRules
