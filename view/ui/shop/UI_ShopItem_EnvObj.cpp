/*
 * Takes a tap on an object's lot to the environment editor, where the object is placed, and sends
 * no purchase from the shop itself. Buying, exchanging and tapping an owned object all end in
 * TryPlaceObj, which checks the purchase limit, then the seats, and then lets ShopPlacing find a
 * grid and show the editor. The limit and the inventory state are read at the tap, while the seat
 * check reads a flag that UpdatePlaceObjectButtonStatus keeps.
 */
#include "view/ui/shop/UI_ShopItem_EnvObj.h"

#include "config_game/config_env_objects.pb.h"

#include "model/commerce/BM_TradeLot.h"
#include "model/commerce/BM_TradeLotContent_EnvObject.h"
#include "model/state/BM_Root.h"
#include "model/state/GameModelsRoot.h"
#include "model/state/environment/BM_Environments.h"
#include "shell/config/GameConfigsAccessor.h"
#include "view/ui/controls/UI_BuyStateButton.h"
#include "view/ui/controls/UI_PurchaseStateButton.h"
#include "view/world/camera/CameraRig.h"
#include "view/world/environment/V_EnvManager.h"
#include "view/world/ui/IUI_EnvironmentEditorScreen.h"
#include "view/world/ui/IUI_Manager.h"
#include "view/world/ui/IUI_Notifications.h"

namespace CoreGame {

namespace ShopPlacing {

bool TryGetGridForPlace(const std::string& envObjTypeId, V_EnvGrid*& grid) {
  grid = nullptr;
  const config_game::EnvObjType& type =
      CoreGameImpl::GameConfigsAccessor::Instance()->EnvObjects().Find(envObjTypeId);
  if (!V_EnvManager::IsAlive() || !CameraRig::IsAlive())
    return false;
  const glm::vec3 pivot = CameraRig::Instance().CameraPivotPosition();
  V_EnvManager& env = V_EnvManager::Instance();
  grid = env.FindNearestGrid(type.grouptype(), pivot, true, nullptr);
  // The second search, with the flag off, runs only when the first finds nothing, so a grid from
  // the first search always wins.
  if (grid == nullptr)
    grid = env.FindNearestGrid(type.grouptype(), pivot, false, nullptr);
  return grid != nullptr;
}

bool OpenEditorForLot(UI_TradeLot& lot, const std::string& envObjTypeId) {
  V_EnvGrid* grid = nullptr;
  if (!TryGetGridForPlace(envObjTypeId, grid)) {
    if (IUI_TipsWidget* tips = UI_TradeLot::OpenTipsWidget())
      tips->ShowMessage_DontHaveSpaceForObject(envObjTypeId, "Cook");
    return false;
  }
  IUI_Manager* ui = IUI_Manager::Instance();
  if (ui == nullptr)
    return false;
  // The editor may become ready after the shop widget has gone, so the callback holds it weakly. A
  // widget that still lives can have lost its lot, hence the second check on the model.
  WeakRef<UI_TradeLot> widget(&lot);
  ui->ShowEnvironmentEditorScreen([widget](IUI_EnvironmentEditorScreen& editor) {
    UI_TradeLot* shown = widget.Target();
    GameModels::BM_TradeLot* model = shown != nullptr ? shown->CurrentModel() : nullptr;
    if (model == nullptr)
      return;
    // Whether the object lies in the inventory when the editor is ready.
    const UI_PurchaseStateButton* button = shown->BuyButton();
    const bool hasInInventory =
        button != nullptr && button->CurrentBuyState() == eBuyButtonViewState::Custom;
    editor.MountData(*model, hasInInventory);
  });
  // True means that the editor was asked for; the callback can still return without mounting the
  // lot.
  return true;
}

}  // namespace ShopPlacing

void UI_ShopItem_EnvObj::InitialPrepare() {
  UI_TradeLot_EnvObj::InitialPrepare();
  // In this state the tap goes straight to placing and needs no operation data.
  if (UI_PurchaseStateButton* button = BuyButton())
    button->AddListener_OnClick(static_cast<int>(eBuyButtonViewState::Custom), WeakCallbacks(),
                                {this, [this](UI_Button*) { TryPlaceObj(); }});
}

void UI_ShopItem_EnvObj::MountData(GameModels::BM_TradeLot& lotModel,
                                   const std::string& defaultStyleName,
                                   const std::string& lockedStyleName) {
  UI_TradeLot_EnvObj::MountData(lotModel, defaultStyleName, lockedStyleName);
  GameModels::BM_Environments* environments =
      GameModels::GameModelsRoot::BaseRoot().Environments().Value().get();
  if (environments == nullptr)
    return;
  // In the binding's storage: a remount replaces the two listeners.
  using Count = IEventedProperty<GameModels::BM_Environments, uint32_t>;
  environments->SeatPlacesCount().ChangeEvent().AddListener(
      ModelCallbacks(), {this, [this](Count*) { UpdatePlaceObjectButtonStatus(); }});
  environments->MaxSeatPlacesCount().ChangeEvent().AddListener(
      ModelCallbacks(), {this, [this](Count*) { UpdatePlaceObjectButtonStatus(); }});
}

void UI_ShopItem_EnvObj::UpdatePlaceObjectButtonStatus() {
  const config_game::EnvObjType* type = EnvObjTypeModel();
  // An object without decor data takes no part in the seat count, so the flag keeps its value.
  if (type == nullptr || !type->has_decor())
    return;
  GameModels::BM_Environments* environments =
      GameModels::GameModelsRoot::BaseRoot().Environments().Value().get();
  if (environments == nullptr)
    return;
  // One count is widened to 64 bits first so that the sum cannot wrap at 32. With 8 seats placed
  // and 4 in this object, 12 are wanted: a maximum of 12 allows it, 11 does not.
  const uint64_t wanted = static_cast<uint64_t>(environments->SeatPlacesCount().Value()) +
                          type->decor().seatplacescount();
  isEnoughSeatPlaces = environments->MaxSeatPlacesCount().Value() >= wanted;
}

bool UI_ShopItem_EnvObj::TryBuyObj(GameModels::M_AbstractOperationData* operationData) {
  (void)operationData;
  return TryPlaceObj();
}

void UI_ShopItem_EnvObj::TryExchangeTokensForObj(WeakDelegateArgs0 exchangeDelegate) {
  // A player short of money still reaches the editor; it sells there.
  (void)exchangeDelegate;
  TryPlaceObj();
}

bool UI_ShopItem_EnvObj::TryPlaceObj() {
  const UI_PurchaseStateButton* button = BuyButton();
  const bool inInventory =
      button != nullptr && button->CurrentBuyState() == eBuyButtonViewState::Custom;
  // The limit holds back new copies only; an object already in the inventory can be placed even
  // when the limit is reached. The seat check below applies to both.
  if (!inInventory && MaxLimitReached())
    return false;
  if (!isEnoughSeatPlaces) {
    if (IUI_TipsWidget* tips = OpenTipsWidget())
      tips->ShowMessage_GetSeatPlaces("Administrator");
    return false;
  }
  if (ContentModel() == nullptr)
    return false;
  return ShopPlacing::OpenEditorForLot(*this, ContentModel()->EnvObjTypeID());
}

}  // namespace CoreGame
