#pragma once
// BM_TradeLotContent_Token: a lot that gives one token; the token's view data
// must exist and is the fallback for the lot's icon, name and description.

#include "model/commerce/BM_TradeLotContent.h"

namespace client_view_data {
class ViewData_Token;
}  // namespace client_view_data
namespace config_game {
class LotType;
}  // namespace config_game

namespace GameModels {

class BM_TradeLotContent_Token final : public BM_TradeLotContent {
 public:
  explicit BM_TradeLotContent_Token(const config_game::LotType& lotStaticData);

  const client_view_data::ViewData_Token& TargetTokenViewData() const {
    return *targetTokenViewData;
  }

  std::optional<std::string> GetUiLotSmallIconName() const override;
  std::optional<std::string> GetUiLotSubjectName() const override;
  std::optional<std::string> GetUiLotSubjectDescription() const override;

 private:
  const client_view_data::ViewData_Token* targetTokenViewData;
};

}  // namespace GameModels
