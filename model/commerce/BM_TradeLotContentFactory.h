#pragma once
// BM_TradeLotContentFactory: picks the content kind of a config lot by what
// its reward gives (see BM_TradeLotContent).
#include <memory>

#include "model/commerce/BM_TradeLotContent.h"

namespace config_game {
class LotType;
}  // namespace config_game

namespace GameModels {

class BM_TradeLotContentFactory {
 public:
  BM_TradeLotContentFactory() = delete;

  static std::unique_ptr<BM_TradeLotContent> CreateTradeLotContent(const config_game::LotType& lot);
  static bool IsMixedContent(const config_game::LotType& lot);
};

}  // namespace GameModels
