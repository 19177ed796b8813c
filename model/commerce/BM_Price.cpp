/*
 * Builds and destroys the common price base here, where the icons message type is complete for its
 * unique_ptr.
 */
#include "model/commerce/BM_Price.h"

#include "client_view_data/view_data_icons.pb.h"

namespace GameModels {

BM_Price::BM_Price(std::string currency)
    : currencyTypeId(std::move(currency)),
      isReady{false, this},
      viewDataIcons(std::make_unique<client_view_data::ViewData_Icons>()) {}

BM_Price::~BM_Price() {
  KillLifeToken();
}

}  // namespace GameModels
