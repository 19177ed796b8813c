#include "model/commerce/BM_Price.h"

namespace GameModels {

BM_Price::BM_Price(std::string currency) : currencyTypeId(std::move(currency)) {}

BM_Price::~BM_Price() {
  KillLifeToken();
}

}  // namespace GameModels
