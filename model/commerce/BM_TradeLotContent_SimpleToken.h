#pragma once
// BM_TradeLotContent_SimpleToken: a lot that gives simple tokens only; the
// first one's view data (when there is some) is the fallback for the name
// and the description.

#include "model/commerce/BM_TradeLotContent.h"

namespace client_view_data {
class ViewData_SimpleToken;
}  // namespace client_view_data
namespace config_game {
class LotType;
}  // namespace config_game

namespace GameModels {

class BM_TradeLotContent_SimpleToken final : public BM_TradeLotContent {
 public:
  explicit BM_TradeLotContent_SimpleToken(const config_game::LotType& lotStaticData);

  const client_view_data::ViewData_SimpleToken* SimpleTokenViewData() const {
    return simpleTokenViewData;
  }

  std::optional<std::string> GetUiLotSubjectName() const override;
  std::optional<std::string> GetUiLotSubjectDescription() const override;

 private:
  const client_view_data::ViewData_SimpleToken* simpleTokenViewData = nullptr;
};

}  // namespace GameModels
