#include "model/commerce/BM_TradeLotContent.h"

#include "shell/config/ClientConfigsAccessor.h"

namespace GameModels {

BM_TradeLotContent::BM_TradeLotContent(const config_game::LotType& config)
    : lotStaticData(config), rewardList(config.reward()) {
  if (const auto* client = CoreGameImpl::ClientConfigsAccessor::Instance())
    tradeLotViewData = client->TradeLotsData().TryFind(config.lottypeid());
}

std::optional<std::string> BM_TradeLotContent::GetUiLotSmallIconName() const {
  if (tradeLotViewData == nullptr || !tradeLotViewData->has_iconsdata())
    return std::nullopt;
  return tradeLotViewData->iconsdata().small_icon();
}

std::optional<std::string> BM_TradeLotContent::GetUiLotSubjectName() const {
  if (tradeLotViewData == nullptr)
    return std::nullopt;
  return tradeLotViewData->textname();
}

std::optional<std::string> BM_TradeLotContent::GetUiLotSubjectDescription() const {
  if (tradeLotViewData == nullptr)
    return std::nullopt;
  return tradeLotViewData->textdescription();
}

std::vector<std::string> BM_TradeLotContent::GetLotGameTags() const {
  return {"UI_Shop_Lot_" + lotStaticData.lottypeid()};
}

}  // namespace GameModels
