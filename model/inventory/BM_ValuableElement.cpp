/*
 * Holds one token type's amount and turns it into display text. The constructor gathers what
 * depends on the type id, namely its view data and the gem exchange that yields it; after that the
 * amount is what changes, through UpdateData and Reset. The GetUiCount overloads end in UiCount,
 * so signed and unsigned counts get the same text rule, and the symbol variant puts a prefix
 * before that text.
 */
#include "model/inventory/BM_ValuableElement.h"

#include "client_view_data/view_data_tokens.pb.h"
#include "config_game/config_exchange_types.pb.h"
#include "config_game/config_token_types.pb.h"
#include "pdata/tokens.pb.h"

#include "core/text/CompositeFormatter.h"
#include "shell/config/ClientConfigsAccessor.h"
#include "shell/config/GameConfigsAccessor.h"
#include "shell/localization/LocalizationManager.h"

namespace GameModels {

namespace {

// Counts of "gold" are hundredths; every text of a count follows one rule.
template <class T>
std::string UiCount(std::string_view tokenTypeId, T count, bool roundToInt) {
  if (tokenTypeId != BM_ValuableElement::cGoldTypeId)
    return CoreGame::TextValue(count).ToString();
  // Widened to 64 bits so int32_t and uint32_t counts share the same arithmetic.
  const int64_t value = static_cast<int64_t>(count);
  const int64_t whole = value / 100;
  const int64_t rest = value % 100;
  if (rest < 1)
    return CoreGame::TextValue(whole).ToString();
  if (roundToInt)
    return CoreGame::TextValue(whole + 1).ToString();
  // D2 pads the hundredths: 1205 splits into 12 and 5 and reads 12.05, not 12.5.
  return CoreGame::CompositeFormatter::Format("{0}.{1:D2}", {whole, rest});
}

}  // namespace

// The id is moved into valuableTypeId, which is declared before viewDataToken and so is ready when
// TryFind reads it; the parameter is spent by then. config is kept by address and must outlive the
// element.
BM_ValuableElement::BM_ValuableElement(std::string id, const config_game::TokenType& config)
    : valuableTypeId(std::move(id)),
      staticData(&config),
      amount{this},
      viewDataToken(
          CoreGameImpl::ClientConfigsAccessor::Instance()->TokensData().TryFind(valuableTypeId)) {
  for (const auto& [exchangeId, exchange] :
       CoreGameImpl::GameConfigsAccessor::Instance()->TokensExchangeTypes()) {
    if (exchange.resulttokentypeid() == valuableTypeId &&
        exchange.paytokentypeid() == cGemsTypeId) {
      toGemsExchangeTypeId = exchange.exchangetypeid();
      // The first match wins; without one the id stays 0.
      break;
    }
  }
}

BM_ValuableElement::~BM_ValuableElement() {
  KillLifeToken();
}

void BM_ValuableElement::UpdateData(const pdata::TokenEntry& entry) {
  amount.SetValue(static_cast<int32_t>(entry.count()));
}

bool BM_ValuableElement::Reset() {
  amount.SetValue(0);
  return true;
}

std::string BM_ValuableElement::GetUiCount(bool roundToInt) const {
  return GetUiCount(valuableTypeId, amount.Value(), roundToInt);
}

std::string BM_ValuableElement::GetUiCount(std::string_view tokenTypeId,
                                           int32_t count,
                                           bool roundToInt) {
  return UiCount(tokenTypeId, count, roundToInt);
}

std::string BM_ValuableElement::GetUiCount(std::string_view tokenTypeId,
                                           uint32_t count,
                                           bool roundToInt) {
  return UiCount(tokenTypeId, count, roundToInt);
}

std::string BM_ValuableElement::GetUiCountWithSymbol(bool roundToInt) const {
  if (viewDataToken != nullptr && !viewDataToken->textsymbol().empty()) {
    return CoreGame::CompositeFormatter::Format(
        "{0}{1}", {Kelvra::Game::LocalizationManager::GetSmile(viewDataToken->textsymbol(), false),
                   GetUiCount(roundToInt)});
  }
  return GetUiCount(roundToInt);
}

bool BM_ValuableElement::IsValidData(const pdata::TokenEntry& entry) {
  return entry.count() != 0;
}

}  // namespace GameModels
