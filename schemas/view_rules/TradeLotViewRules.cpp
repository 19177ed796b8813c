/*
 * Builds the icon, name and description of a trade lot from its own entry and fills the gaps from
 * what the lot contains. The reward's entry counts decide the content kind, and that kind decides
 * which content collection is consulted. A collection is demanded only at the moment it is needed,
 * so a caller may leave the others null.
 */
#include "schemas/view_rules/TradeLotViewRules.h"

#include "core/Exceptions.h"
#include "schemas/view_rules/TokenViewRules.h"

namespace ViewRules {
namespace {

template <class Map>
const typename Map::mapped_type& Require(const Map& map, const std::string& key) {
  auto it = map.find(key);
  if (it == map.end())
    throw CoreGame::NullReferenceException("Element with " + key + " not found.");
  return it->second;
}

// The name passed in goes into the exception, telling which collection the caller left out.
template <class T>
const T& RequireViews(const T* views, const char* what) {
  if (views == nullptr)
    throw CoreGame::ArgumentNullException(what);
  return *views;
}

// Writes only into an empty target, so a text set by the lot's entry is never replaced by the
// content's.
void Fill(std::string& into, const std::string& from) {
  if (into.empty())
    into = from;
}

}  // namespace

// Simple tokens are not counted in the first two tests: one token plus two simple tokens is still
// a Token lot. One token plus one chest fails all three tests and is Other.
TradeLotContentKind TradeLotContentKindOf(const config_game::Reward& r) {
  if (r.envobjects_size() == 1 && r.chests_size() == 0 && r.envareas_size() == 0 &&
      r.tokens_size() == 0) {
    return TradeLotContentKind::EnvObject;
  }
  if (r.tokens_size() == 1 && r.envobjects_size() == 0 && r.chests_size() == 0 &&
      r.envareas_size() == 0) {
    return TradeLotContentKind::Token;
  }
  if (r.envobjects_size() == 0 && r.chests_size() == 0 && r.envareas_size() == 0 &&
      r.tokens_size() == 0 && r.simpletokens_size() > 0) {
    return TradeLotContentKind::SimpleToken;
  }
  return TradeLotContentKind::Other;
}

const client_view_data::ViewData_TradeLot* TryFindTradeLotView(
    const client_view_data::ViewDataTradeLotsCollection& lots,
    std::string_view lotTypeId) {
  auto it = lots.tradelotsdata().find(std::string(lotTypeId));
  return it == lots.tradelotsdata().end() ? nullptr : &it->second;
}

TradeLotViewTexts ResolveTradeLotView(const client_view_data::ViewData_TradeLot* lot,
                                      const config_game::Reward& reward,
                                      const TradeLotContentViews& views) {
  TradeLotViewTexts t;
  if (lot != nullptr)
    t = {lot->iconsdata().small_icon(), lot->textname(), lot->textdescription()};
  // A complete entry returns before any content lookup, so missing content views cannot throw for
  // it.
  if (!t.Icon.empty() && !t.Name.empty() && !t.Description.empty())
    return t;
  switch (TradeLotContentKindOf(reward)) {
    case TradeLotContentKind::EnvObject: {
      // Index 0 is valid because this kind is given only when there is exactly one such entry; the
      // token branch relies on the same rule.
      const auto& o = Require(RequireViews(views.EnvObjects, "EnvObjects").envobjectsdata(),
                              reward.envobjects(0).envobjtypeid());
      Fill(t.Icon, o.iconsdata().small_icon());
      Fill(t.Name, o.textname());
      Fill(t.Description, o.textdescription());
      break;
    }
    case TradeLotContentKind::Token: {
      const auto& o =
          FindTokenView(RequireViews(views.Tokens, "Tokens"), reward.tokens(0).tokentypeid());
      Fill(t.Icon, o.iconsdata().small_icon());
      Fill(t.Name, o.textname());
      Fill(t.Description, o.textdescription());
      break;
    }
    case TradeLotContentKind::SimpleToken: {
      // Uses the specific lookup so that the shared default entry never supplies a lot's name.
      // Having no view is accepted here, unlike in the two branches above, and the icon is left as
      // the lot gave it.
      const auto* o = SpecificSimpleTokenView(RequireViews(views.SimpleTokens, "SimpleTokens"),
                                              reward.simpletokens(0).simpletokentypeid());
      if (o != nullptr) {
        Fill(t.Name, o->textname());
        Fill(t.Description, o->textdescription());
      }
      break;
    }
    case TradeLotContentKind::Other:
      break;
  }
  return t;
}

int32_t TradeLotSortingOrder(const client_view_data::ViewData_TradeLot* lot) {
  return lot != nullptr ? lot->sortingorder() : 0;
}

std::string SingleLotScreenHeader(const client_view_data::ViewData_TradeLot* lot) {
  if (lot != nullptr && !lot->textname().empty())
    return lot->textname();
  return std::string(SingleLotScreenHeaderDefault);
}

}  // namespace ViewRules
