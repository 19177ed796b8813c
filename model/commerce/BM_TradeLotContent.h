#pragma once
// BM_TradeLotContent: what a lot is about, classified by what its reward
// gives, for the shop cards: icon, name, description, sorting order and the
// game tags tutorials use to find its card. The lot's own view data comes
// first; the rewarded object's or token's view data is the fallback of the
// kinds that have one (when the lot's text is empty or absent).
//
// Kinds (BM_TradeLotContentFactory): Mixed (more than one item among
// EnvObjects, Chests, EnvAreas and Tokens; simple tokens do not count),
// EnvObject (one object), Token (one token), SimpleToken (simple tokens
// only), Empty (no reward, or nothing of the above).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/commerce/BM_RewardList.h"

namespace client_view_data {
class ViewData_TradeLot;
}  // namespace client_view_data
namespace config_game {
class LotType;
class Reward;
}  // namespace config_game

namespace GameModels {

class BM_TradeLotContent {
 public:
  explicit BM_TradeLotContent(const config_game::LotType& lotStaticData);
  virtual ~BM_TradeLotContent();

  const config_game::LotType& LotStaticData() const { return *lotStaticData; }
  const config_game::Reward& RawContent() const;
  const client_view_data::ViewData_TradeLot* TradeLotViewData() const { return tradeLotViewData; }
  const BM_RewardList& RewardList() const { return rewardList; }
  int32_t SortingOrder() const;

  virtual std::optional<std::string> GetUiLotSmallIconName() const;
  virtual std::optional<std::string> GetUiLotSubjectName() const;
  virtual std::optional<std::string> GetUiLotSubjectDescription() const;
  virtual std::vector<std::string> GetLotGameTags() const;

 protected:
  // A text counts as given when present and not empty.
  static bool IsSet(const std::optional<std::string>& text) { return text && !text->empty(); }

 private:
  std::unique_ptr<const config_game::LotType> lotStaticData;
  const client_view_data::ViewData_TradeLot* tradeLotViewData = nullptr;
  BM_RewardList rewardList;
};

class BM_TradeLotContent_Mixed final : public BM_TradeLotContent {
 public:
  using BM_TradeLotContent::BM_TradeLotContent;
};

class BM_TradeLotContent_Empty final : public BM_TradeLotContent {
 public:
  using BM_TradeLotContent::BM_TradeLotContent;
};

}  // namespace GameModels
