/*
 * Copies a lot's config, looks up the client's view data for it once, and answers the shop card
 * from those two. The getters return nullopt when the view data is missing, which is what lets a
 * derived kind call the base getter first and put its own fallback behind it.
 */
#include "model/commerce/BM_TradeLotContent.h"

#include "client_view_data/view_data_trade_lots.pb.h"
#include "config_game/config_shop.pb.h"

#include "shell/config/ClientConfigsAccessor.h"

namespace GameModels {

BM_TradeLotContent::BM_TradeLotContent(const config_game::LotType& config)
    : lotStaticData(std::make_unique<const config_game::LotType>(config)),
      rewardList(config.reward()) {
  // The pointer stays null when there is no client accessor, so each reader tests it before use.
  if (const auto* client = CoreGameImpl::ClientConfigsAccessor::Instance())
    tradeLotViewData = client->TradeLotsData().TryFind(config.lottypeid());
}

BM_TradeLotContent::~BM_TradeLotContent() = default;

const config_game::Reward& BM_TradeLotContent::RawContent() const {
  return lotStaticData->reward();
}

int32_t BM_TradeLotContent::SortingOrder() const {
  return tradeLotViewData ? tradeLotViewData->sortingorder() : 0;
}

std::optional<std::string> BM_TradeLotContent::GetUiLotSmallIconName() const {
  // Without this second check, a lot that has no icons would hand out the message's default string
  // as if it were given.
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
  return {"UI_Shop_Lot_" + lotStaticData->lottypeid()};
}

}  // namespace GameModels
