#pragma once
// Reading token and simple-token presentation.
// Tokens:
// - FindTokenView requires the entry ("Element with {0} not found.");
//   TryFindTokenView gives nullptr for the readers that accept none.
// - DishKind: the first of Prod_Pizza, Prod_Drink, Prod_Snacks in list
//   order; DishTypeTextId refuses a token without one with "Can not
//   recognize dish type of " and the token id. Unknown kind numbers match
//   nothing.
// - HasGroupType: the kind anywhere in the list (a ticket among other kinds
//   is a ticket).
// - RequirePrefabs: the template paths of an entry; an entry without
//   PrefabsData is refused with a NullReferenceException naming the token.
// Simple tokens:
// - SimpleTokenView: the specific entry, else DefaultSimpleTokenData; with
//   neither, nullptr. SpecificSimpleTokenView: the specific entry only.
// - SimpleTokenIconName: names containing "bl_" give "_icon_beauty", names
//   containing "lvl_" give "xp_icon" (IconsData is not consulted); others
//   the view's small_icon (empty without a view).
// - SimpleTokenReason: for such a name whose rest after the marker is a
//   number n, "require_beautylvl" / "require_lvl" with n + 1; otherwise the
//   view's NotHaveReasonTextId.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client_view_data/view_data_simple_tokens.pb.h"
#include "client_view_data/view_data_tokens.pb.h"

namespace ViewRules {

using TokenGroupType = client_view_data::ViewData_Token::eSpecificGroupType;

const client_view_data::ViewData_Token& FindTokenView(
    const client_view_data::ViewDataTokensCollection& tokens,
    std::string_view tokenTypeId);
const client_view_data::ViewData_Token* TryFindTokenView(
    const client_view_data::ViewDataTokensCollection& tokens,
    std::string_view tokenTypeId);

bool HasGroupType(const client_view_data::ViewData_Token& token, TokenGroupType type);
std::optional<TokenGroupType> DishKind(const client_view_data::ViewData_Token& token);
std::string DishTypeTextId(const client_view_data::ViewData_Token& token,
                           std::string_view tokenTypeId);

const client_view_data::ViewData_PrefabsList& RequirePrefabs(
    const client_view_data::ViewData_Token& token,
    std::string_view tokenTypeId);

// Non-empty Prefab_UI paths, each once, in token id order: the templates
// put under pool control with one instance. Entries without PrefabsData
// have nothing to preload.
std::vector<std::string> TokenUiPrefabsToPreload(
    const client_view_data::ViewDataTokensCollection& tokens);

inline constexpr std::string_view DailyChestStarTokenId = "daily_chest_star";

const client_view_data::ViewData_SimpleToken* SimpleTokenView(
    const client_view_data::ViewDataSimpleTokensCollection& simpleTokens,
    std::string_view name);
const client_view_data::ViewData_SimpleToken* SpecificSimpleTokenView(
    const client_view_data::ViewDataSimpleTokensCollection& simpleTokens,
    std::string_view name);

std::string SimpleTokenIconName(std::string_view name,
                                const client_view_data::ViewData_SimpleToken* view);

struct SimpleTokenReasonText {
  std::string TextId;
  std::optional<uint64_t> Level;  // the {0} argument, when the text takes one
};
SimpleTokenReasonText SimpleTokenReason(std::string_view name,
                                        const client_view_data::ViewData_SimpleToken* view);

}  // namespace ViewRules
