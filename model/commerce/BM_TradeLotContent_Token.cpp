/*
 * Backs the lot's icon, name and description with those of the token it gives. The token's view
 * data is resolved in the constructor, so the getters only choose between two texts.
 */
#include "model/commerce/BM_TradeLotContent_Token.h"

#include "client_view_data/view_data_tokens.pb.h"
#include "config_game/config_shop.pb.h"

#include "shell/config/ClientConfigsAccessor.h"

namespace GameModels {

// Needs a client accessor and a token at entry 0, as neither is tested here; the factory ensures
// the token.
BM_TradeLotContent_Token::BM_TradeLotContent_Token(const config_game::LotType& config)
    : BM_TradeLotContent(config),
      targetTokenViewData(&CoreGameImpl::ClientConfigsAccessor::Instance()->TokensData().Find(
          config.reward().tokens(0).tokentypeid())) {}

std::optional<std::string> BM_TradeLotContent_Token::GetUiLotSmallIconName() const {
  auto base = BM_TradeLotContent::GetUiLotSmallIconName();
  // Never nullopt, unlike the base getter: when the token's text is empty too, the caller receives
  // an empty string.
  return IsSet(base) ? base
                     : std::optional<std::string>(targetTokenViewData->iconsdata().small_icon());
}

std::optional<std::string> BM_TradeLotContent_Token::GetUiLotSubjectName() const {
  auto base = BM_TradeLotContent::GetUiLotSubjectName();
  return IsSet(base) ? base : std::optional<std::string>(targetTokenViewData->textname());
}

std::optional<std::string> BM_TradeLotContent_Token::GetUiLotSubjectDescription() const {
  auto base = BM_TradeLotContent::GetUiLotSubjectDescription();
  return IsSet(base) ? base : std::optional<std::string>(targetTokenViewData->textdescription());
}

}  // namespace GameModels
