#include "view/ui/shop/UI_IngredientLot.h"

#include "engine/ui/TextLabel.h"
#include "model/commerce/BM_TradeLotContent_EnvObject.h"
#include "view/ui/controls/UI_BuyStateButton.h"
#include "view/ui/controls/UI_PurchaseStateButton.h"
#include "view/ui/framework/UI_Style.h"
#include "view/ui/shop/UI_ShopItem_EnvObj.h"

namespace CoreGame {

void UI_IngredientLot::InitialPrepare() {
  UI_TradeLot_EnvObj::InitialPrepare();
  if (UI_PurchaseStateButton* button = BuyButton())
    button->AddListener_OnClick(static_cast<int>(eBuyButtonViewState::Custom), WeakCallbacks(),
                                {this, [this](UI_Button*) { TryPlaceObj(); }});
}

bool UI_IngredientLot::TryBuyObj(GameModels::M_AbstractOperationData* operationData) {
  (void)operationData;
  return TryPlaceObj();
}

void UI_IngredientLot::TryExchangeTokensForObj(WeakDelegateArgs0 exchangeDelegate) {
  (void)exchangeDelegate;
  TryPlaceObj();
}

bool UI_IngredientLot::TryPlaceObj() {
  if (ContentModel() == nullptr)
    return false;
  return ShopPlacing::OpenEditorForLot(*this, ContentModel()->EnvObjTypeID());
}

bool UI_IngredientLot::TryGetGridForPlace(const std::string& typeId, V_EnvGrid*& grid) {
  return ShopPlacing::TryGetGridForPlace(typeId, grid);
}

void UI_IngredientLot::SetStyle(UI_Style* style) {
  if (style == nullptr)
    return;
  if (Engine::TextLabel* beauty = BeautyReward(); beauty != nullptr && !IsSpecial())
    beauty->SetColor(style->TextColor());
}

}  // namespace CoreGame
