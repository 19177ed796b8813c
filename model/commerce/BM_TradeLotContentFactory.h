#pragma once
// BM_TradeLotContentFactory: picks the content kind of a config lot by what
// its reward gives (see BM_TradeLotContent).
#include <memory>

#include "config_game/config_shop.pb.h"

#include "model/commerce/BM_TradeLotContent.h"

namespace GameModels {

class BM_TradeLotContentFactory {
 public:
  BM_TradeLotContentFactory() = delete;

  static std::unique_ptr<BM_TradeLotContent> CreateTradeLotContent(const config_game::LotType& lot);
  static bool IsMixedContent(const config_game::LotType& lot);
};

}  // namespace GameModels
