#pragma once
// UI_IngredientLot: a lean placing lot: a tap on its buy button opens the
// environment editor when a grid for the object exists (no limit and no
// seat check), else the no-space tip. Restyling touches its beauty text only
// (the rest keeps the template's look). Main thread only.
#include <string>

#include "view/ui/shop/UI_TradeLot_EnvObj.h"

class V_EnvGrid;

namespace CoreGame {

class UI_IngredientLot : public UI_TradeLot_EnvObj {
 public:
  ~UI_IngredientLot() override { MarkDestroyed(); }

  bool TryBuyObj(GameModels::M_AbstractOperationData* operationData) override;
  void TryExchangeTokensForObj(WeakDelegateArgs0 exchangeDelegate) override;
  bool TryPlaceObj();
  bool TryGetGridForPlace(const std::string& typeId, V_EnvGrid*& grid);
  void SetStyle(UI_Style* style) override;

 protected:
  void InitialPrepare() override;
};

}  // namespace CoreGame
