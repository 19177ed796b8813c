/*
 * Passes a buy tap on to CreateRequest; false means that no request was made.
 */
#include "view/ui/shop/UI_ShopItem.h"

#include "model/commerce/M_AbstractOperationData.h"

namespace CoreGame {

bool UI_ShopItem::TryBuyObj(GameModels::M_AbstractOperationData* operationData) {
  if (!IsAvailable() || operationData == nullptr)
    return false;
  operationData->CreateRequest();
  return true;
}

}  // namespace CoreGame
