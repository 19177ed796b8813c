/*
 * Chooses the content class by counting the reward's entries, with the mixed test ahead of the
 * single-item tests so that those only see rewards with at most one counted item.
 */
#include "model/commerce/BM_TradeLotContentFactory.h"

#include "config_game/config_shop.pb.h"

#include "model/commerce/BM_TradeLotContent_EnvObject.h"
#include "model/commerce/BM_TradeLotContent_SimpleToken.h"
#include "model/commerce/BM_TradeLotContent_Token.h"

namespace GameModels {

// One object and one token sum to 2, so the lot is mixed; one object and three simple tokens sum
// to 1, so it is an object lot.
bool BM_TradeLotContentFactory::IsMixedContent(const config_game::LotType& lot) {
  const auto& reward = lot.reward();
  return reward.envobjects_size() + reward.chests_size() + reward.envareas_size() +
             reward.tokens_size() >
         1;
}

std::unique_ptr<BM_TradeLotContent> BM_TradeLotContentFactory::CreateTradeLotContent(
    const config_game::LotType& lot) {
  if (!lot.has_reward())
    return std::make_unique<BM_TradeLotContent_Empty>(lot);
  if (IsMixedContent(lot))
    return std::make_unique<BM_TradeLotContent_Mixed>(lot);
  const auto& reward = lot.reward();
  if (reward.envobjects_size() == 1)
    return std::make_unique<BM_TradeLotContent_EnvObject>(lot);
  if (reward.tokens_size() == 1)
    return std::make_unique<BM_TradeLotContent_Token>(lot);
  if (reward.simpletokens_size() >= 1)
    return std::make_unique<BM_TradeLotContent_SimpleToken>(lot);
  // A lone chest or area without simple tokens ends here too.
  return std::make_unique<BM_TradeLotContent_Empty>(lot);
}

}  // namespace GameModels
