/*
 * Reads tokens and simple tokens from the loaded view collections and derives ids, icons and texts
 * from them. Lookups come in a strict form that throws and a lenient form that gives nullptr, with
 * the strict one built on the lenient one. Returned references and pointers point into the
 * collection passed in, so they last only as long as its entries do. Simple-token icons and
 * reasons come first from markers inside the name, and from the view only when no marker decides.
 */
#include "schemas/view_rules/TokenViewRules.h"

#include <algorithm>
#include <map>

#include "core/Exceptions.h"

namespace ViewRules {
namespace {

using client_view_data::ViewData_Token;

constexpr std::string_view kBeautyMarker = "bl_";
constexpr std::string_view kLevelMarker = "lvl_";

// Digits only, at most what fits in 32 bits.
std::optional<uint64_t> ParseLevel(std::string_view text) {
  // 4294967295 has ten digits, so longer text is refused, even when zero-padded. Ten digits cannot
  // overflow the 64-bit sum, which lets the range test wait until after the loop.
  if (text.empty() || text.size() > 10)
    return std::nullopt;
  uint64_t n = 0;
  for (char c : text) {
    if (c < '0' || c > '9')
      return std::nullopt;
    n = n * 10 + static_cast<uint64_t>(c - '0');
  }
  if (n > UINT32_MAX)
    return std::nullopt;
  return n;
}

}  // namespace

const ViewData_Token& FindTokenView(const client_view_data::ViewDataTokensCollection& tokens,
                                    std::string_view tokenTypeId) {
  const ViewData_Token* t = TryFindTokenView(tokens, tokenTypeId);
  if (t == nullptr)
    throw CoreGame::NullReferenceException("Element with " + std::string(tokenTypeId) +
                                           " not found.");
  return *t;
}

const ViewData_Token* TryFindTokenView(const client_view_data::ViewDataTokensCollection& tokens,
                                       std::string_view tokenTypeId) {
  auto it = tokens.tokensdata().find(std::string(tokenTypeId));
  return it == tokens.tokensdata().end() ? nullptr : &it->second;
}

bool HasGroupType(const ViewData_Token& token, TokenGroupType type) {
  for (int t : token.specificgroupstype()) {
    if (t == type)
      return true;
  }
  return false;
}

// List order decides, not the order of the comparisons: a list holding Prod_Drink and then
// Prod_Pizza gives Prod_Drink.
std::optional<TokenGroupType> DishKind(const ViewData_Token& token) {
  for (int t : token.specificgroupstype()) {
    if (t == ViewData_Token::Prod_Pizza || t == ViewData_Token::Prod_Drink ||
        t == ViewData_Token::Prod_Snacks) {
      return static_cast<TokenGroupType>(t);
    }
  }
  return std::nullopt;
}

std::string DishTypeTextId(const ViewData_Token& token, std::string_view tokenTypeId) {
  // A token without a dish kind becomes None here and so lands in the default branch, which
  // throws.
  switch (DishKind(token).value_or(ViewData_Token::None)) {
    case ViewData_Token::Prod_Pizza:
      return "order_dish_type_pizza";
    case ViewData_Token::Prod_Drink:
      return "order_dish_type_drink";
    case ViewData_Token::Prod_Snacks:
      return "order_dish_type_snacks";
    default:
      throw CoreGame::Exception("Can not recognize dish type of " + std::string(tokenTypeId));
  }
}

const client_view_data::ViewData_PrefabsList& RequirePrefabs(const ViewData_Token& token,
                                                             std::string_view tokenTypeId) {
  // Tested explicitly because protobuf returns a default instance for an unset message, which
  // would read as empty paths instead of an error.
  if (!token.has_prefabsdata()) {
    throw CoreGame::NullReferenceException("View of token '" + std::string(tokenTypeId) +
                                           "' has no PrefabsData.");
  }
  return token.prefabsdata();
}

std::vector<std::string> TokenUiPrefabsToPreload(
    const client_view_data::ViewDataTokensCollection& tokens) {
  // Protobuf map iteration order is unspecified, so the entries are sorted by id first to give the
  // same result on each run. The stored pointers refer to strings in the collection, which must
  // not change meanwhile.
  std::map<std::string, const std::string*> byId;
  for (const auto& [id, token] : tokens.tokensdata()) {
    if (token.has_prefabsdata() && !token.prefabsdata().prefab_ui().empty())
      byId[id] = &token.prefabsdata().prefab_ui();
  }
  std::vector<std::string> paths;
  for (const auto& [id, path] : byId) {
    // Keeps the first use of a path: ids a, b and c with paths x, y and x give x, y.
    if (std::find(paths.begin(), paths.end(), *path) == paths.end())
      paths.push_back(*path);
  }
  return paths;
}

const client_view_data::ViewData_SimpleToken* SpecificSimpleTokenView(
    const client_view_data::ViewDataSimpleTokensCollection& simpleTokens,
    std::string_view name) {
  auto it = simpleTokens.specificsimpletokensdata().find(std::string(name));
  return it == simpleTokens.specificsimpletokensdata().end() ? nullptr : &it->second;
}

const client_view_data::ViewData_SimpleToken* SimpleTokenView(
    const client_view_data::ViewDataSimpleTokensCollection& simpleTokens,
    std::string_view name) {
  // The default entry stands in only when the name has no entry of its own; a specific entry with
  // empty fields is still returned as it is.
  if (const auto* specific = SpecificSimpleTokenView(simpleTokens, name))
    return specific;
  return simpleTokens.has_defaultsimpletokendata() ? &simpleTokens.defaultsimpletokendata()
                                                   : nullptr;
}

std::string SimpleTokenIconName(std::string_view name,
                                const client_view_data::ViewData_SimpleToken* view) {
  // The marker may stand anywhere in the name, and the beauty marker wins when both occur. Unlike
  // SimpleTokenReason, no number is needed after it.
  if (name.find(kBeautyMarker) != std::string_view::npos)
    return "_icon_beauty";
  if (name.find(kLevelMarker) != std::string_view::npos)
    return "xp_icon";
  return view != nullptr ? view->iconsdata().small_icon() : std::string();
}

// The level is the number in the name plus one: "bl_4" gives "require_beautylvl" with 5, and
// "lvl_9" gives "require_lvl" with 10. The sum is 64-bit, so the largest accepted number,
// 4294967295, does not wrap to zero.
SimpleTokenReasonText SimpleTokenReason(std::string_view name,
                                        const client_view_data::ViewData_SimpleToken* view) {
  const auto levelText = [&](std::string_view marker,
                             std::string_view textId) -> std::optional<SimpleTokenReasonText> {
    const auto at = name.find(marker);
    if (at == std::string_view::npos)
      return std::nullopt;
    // The whole rest after the first marker must be digits. "lvl_3x" yields nothing here, so the
    // caller goes on to its next choice.
    if (auto n = ParseLevel(name.substr(at + marker.size())))
      return SimpleTokenReasonText{std::string(textId), *n + 1};
    return std::nullopt;
  };
  if (auto r = levelText(kBeautyMarker, "require_beautylvl"))
    return *r;
  if (auto r = levelText(kLevelMarker, "require_lvl"))
    return *r;
  return {view != nullptr ? view->nothavereasontextid() : std::string(), std::nullopt};
}

}  // namespace ViewRules
