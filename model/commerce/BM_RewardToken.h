#pragma once
// BM_RewardToken: an amount of one token. Its counts read like the wallet's
// ("gold" in hundredths); "gold" is shown in the silver count colour, "gems"
// in the gold one, every other token in white. The token's view data must
// exist.
#include <memory>

#include "model/commerce/BM_Reward.h"

namespace client_view_data {
class ViewData_Icons;
class ViewData_Token;
}  // namespace client_view_data
namespace config_game {
class TokenRewardEntry;
}  // namespace config_game

namespace GameModels {

class BM_RewardToken final : public BM_Reward {
 public:
  static constexpr Color32 cTokenSilverCountColor{173, 121, 40, 255};
  static constexpr Color32 cTokenGoldCountColor{89, 153, 43, 255};
  static constexpr Color32 cTokenDefaultCountColor{255, 255, 255, 255};

  explicit BM_RewardToken(const config_game::TokenRewardEntry& staticData);
  // An entry of the token with counts 0.
  explicit BM_RewardToken(const std::string& tokenTypeId);
  ~BM_RewardToken() override;

  const config_game::TokenRewardEntry& StaticData() const { return *staticData; }
  const client_view_data::ViewData_Token& TokenData() const { return *tokenData; }

  const client_view_data::ViewData_Icons& IconsData() const override;
  const std::string& TextName() const override;
  const std::string& TextDescription() const override;
  std::shared_ptr<BM_Reward> GetCopy() const override;
  std::string GetUiCount() const override;
  std::string GetUiMaxCount() const override;
  Color32 GetUiCountColor() const override;

  // The count text of Count x percent, rounded to the nearest integer
  // (halves to even).
  std::string GetUiPercentCount(float percent) const;

 private:
  std::unique_ptr<const config_game::TokenRewardEntry> staticData;
  const client_view_data::ViewData_Token* tokenData;
};

}  // namespace GameModels
