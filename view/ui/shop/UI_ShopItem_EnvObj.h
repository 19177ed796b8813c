#pragma once
// UI_ShopItem_EnvObj: the widget of every lot of the shop tabs. A tap on its
// buy button never buys at once (neither in its normal state nor when the
// wallet is short): it checks the limit, the restaurant's seats and a grid
// for the object near the camera, then opens the environment editor screen
// mounted with the lot, where the purchase or placing request is made. In
// the custom state (the object lies in the inventory) the tap places it from
// the inventory, even at the limit. Refusals are tips (seats, no space);
// none changes any state.
//
// The seat listeners belong to the binding: mounting again replaces them.
// Main thread only.
#include <string>

#include "view/ui/shop/UI_TradeLot_EnvObj.h"

class V_EnvGrid;

namespace CoreGame {

namespace ShopPlacing {
// Whether a grid for the object type exists near the camera pivot (facing
// the camera first, then any). A type missing from the configs throws.
bool TryGetGridForPlace(const std::string& envObjTypeId, V_EnvGrid*& grid);
// Opens the editor screen; once ready it is mounted with the lot. The
// callback lives in `storage`. False (and the no-space tip) without a grid.
bool OpenEditorForLot(UI_TradeLot& lot, const std::string& envObjTypeId);
}  // namespace ShopPlacing

class UI_ShopItem_EnvObj : public UI_TradeLot_EnvObj {
 public:
  ~UI_ShopItem_EnvObj() override { MarkDestroyed(); }

  void MountData(GameModels::BM_TradeLot& lotModel,
                 const std::string& defaultStyleName,
                 const std::string& lockedStyleName) override;
  bool TryBuyObj(GameModels::M_AbstractOperationData* operationData) override;
  void TryExchangeTokensForObj(WeakDelegateArgs0 exchangeDelegate) override;
  virtual bool TryPlaceObj();
  bool TryGetGridForPlace(const std::string& typeId, V_EnvGrid*& grid) {
    return ShopPlacing::TryGetGridForPlace(typeId, grid);
  }
  void UpdatePlaceObjectButtonStatus();
  bool IsEnoughSeatPlaces() const { return isEnoughSeatPlaces; }

 protected:
  void InitialPrepare() override;

 private:
  bool isEnoughSeatPlaces = true;
};

}  // namespace CoreGame
