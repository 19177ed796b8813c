#pragma once
// Trade-lot presentation with the content model's fallbacks.
// - TradeLotContentKindOf: an environment-object lot has exactly one
//   environment-object entry and no chest, area or token entry; a token lot
//   exactly one token entry and no environment-object, chest or area entry;
//   a simple-token lot none of those four kinds and at least one simple
//   token; anything else is Other.
// - ResolveTradeLotView: each of icon, name and description from the lot's
//   entry when not empty, else from its content: the environment object's or
//   the token's view (both required: "Element with {0} not found."), the
//   first simple token's specific view (name and description only, when it
//   has one), or nothing. Content views are looked up only when a fallback
//   is needed.
// - TradeLotSortingOrder: 0 for a lot without an entry.
// - SingleLotScreenHeader: TextName, else
//   "buy_single_lot_screen_header_default".
#include <cstdint>
#include <string>
#include <string_view>

#include "client_view_data/view_data_env_objects.pb.h"
#include "client_view_data/view_data_simple_tokens.pb.h"
#include "client_view_data/view_data_tokens.pb.h"
#include "client_view_data/view_data_trade_lots.pb.h"
#include "config_game/config_reward.pb.h"

namespace ViewRules {

enum class TradeLotContentKind { EnvObject, Token, SimpleToken, Other };

TradeLotContentKind TradeLotContentKindOf(const config_game::Reward& reward);

struct TradeLotViewTexts {
  std::string Icon;         // small_icon
  std::string Name;         // text id
  std::string Description;  // text id
};

struct TradeLotContentViews {
  const client_view_data::ViewDataEnvObjectsCollection* EnvObjects = nullptr;
  const client_view_data::ViewDataTokensCollection* Tokens = nullptr;
  const client_view_data::ViewDataSimpleTokensCollection* SimpleTokens = nullptr;
};

const client_view_data::ViewData_TradeLot* TryFindTradeLotView(
    const client_view_data::ViewDataTradeLotsCollection& lots,
    std::string_view lotTypeId);

TradeLotViewTexts ResolveTradeLotView(const client_view_data::ViewData_TradeLot* lot,
                                      const config_game::Reward& reward,
                                      const TradeLotContentViews& views);

int32_t TradeLotSortingOrder(const client_view_data::ViewData_TradeLot* lot);

inline constexpr std::string_view SingleLotScreenHeaderDefault =
    "buy_single_lot_screen_header_default";
std::string SingleLotScreenHeader(const client_view_data::ViewData_TradeLot* lot);

}  // namespace ViewRules
