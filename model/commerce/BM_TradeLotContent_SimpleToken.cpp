/*
 * Adds a fallback for the name and the description from the view data of the reward's first simple
 * token. The lookup happens once in the constructor and may find nothing, in which case the
 * getters end in nullopt. The icon has no such fallback and comes from the lot alone.
 */
#include "model/commerce/BM_TradeLotContent_SimpleToken.h"

#include "client_view_data/view_data_simple_tokens.pb.h"
#include "config_game/config_shop.pb.h"

#include "shell/config/ClientConfigsAccessor.h"

namespace GameModels {

BM_TradeLotContent_SimpleToken::BM_TradeLotContent_SimpleToken(const config_game::LotType& config)
    : BM_TradeLotContent(config) {
  const auto* client = CoreGameImpl::ClientConfigsAccessor::Instance();
  if (client == nullptr || client->SimpleTokensData() == nullptr)
    return;
  const auto& specific = client->SimpleTokensData()->specificsimpletokensdata();
  // Entry 0 must exist; the factory creates this kind only with at least one simple token.
  auto it = specific.find(config.reward().simpletokens(0).simpletokentypeid());
  // Stores the address of the map's entry, so the client's data has to outlive this object.
  if (it != specific.end())
    simpleTokenViewData = &it->second;
}

std::optional<std::string> BM_TradeLotContent_SimpleToken::GetUiLotSubjectName() const {
  auto base = BM_TradeLotContent::GetUiLotSubjectName();
  if (IsSet(base))
    return base;
  if (simpleTokenViewData == nullptr)
    return std::nullopt;
  return simpleTokenViewData->textname();
}

std::optional<std::string> BM_TradeLotContent_SimpleToken::GetUiLotSubjectDescription() const {
  auto base = BM_TradeLotContent::GetUiLotSubjectDescription();
  if (IsSet(base))
    return base;
  if (simpleTokenViewData == nullptr)
    return std::nullopt;
  return simpleTokenViewData->textdescription();
}

}  // namespace GameModels
