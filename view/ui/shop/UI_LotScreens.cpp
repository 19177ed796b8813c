/*
 * Each of the three methods asks the UI manager to show one screen and passes a callback that
 * casts that screen to the type it needs and hands over the lot or its id. A missing manager, a
 * screen of another type or a refused showing ends in the same error line. The methods return
 * nothing, so a caller is not told of a failure.
 */
#include "view/ui/shop/UI_LotScreens.h"

#include "core/logging/LogManager.h"
#include "model/commerce/BM_TradeLot.h"
#include "model/commerce/BM_TradeLots.h"
#include "model/state/BM_Root.h"
#include "model/state/GameModelsRoot.h"
#include "view/ui/shell/IUI_BankScreen_Frame.h"
#include "view/ui/shell/IUI_ShopScreen_Frame.h"
#include "view/ui/shop/UI_BuySingleLotScreen.h"
#include "view/world/ui/IUI_Manager.h"

namespace CoreGame {

namespace {

ILog& LotScreensLog() {
  static const auto log = LogManager::GetLogger("UI_LotScreens");
  return *log;
}

void Refused(const char* screen, const std::string& lotTypeId) {
  LotScreensLog().Error(std::string("The ") + screen + " screen cannot open for lot " + lotTypeId +
                        ".");
}

}  // namespace

// The && chain stops at its first false operand, so an id absent from the trade lots is refused
// before the bank is asked to show.
void UI_LotScreens::OpenBankPackage(const std::string& lotTypeId) {
  IUI_Manager* ui = IUI_Manager::Instance();
  const auto& lots = GameModels::GameModelsRoot::BaseRoot().TradeLots().Lots();
  // The scroll is a command the bank keeps and applies once its groups are
  // filled, so it is given before the screen shows.
  const bool opened = ui != nullptr && lots.contains(lotTypeId) &&
                      ui->ShowScreenMountedImpl(eScreenType::Bank, [&](IUI_Screen& screen) {
                        auto* bank = dynamic_cast<IUI_BankScreen_Frame*>(&screen);
                        // A pointer dynamic_cast gives null for a screen of another type, and the
                        // callback reports that as false.
                        if (bank == nullptr)
                          return false;
                        bank->ScrollToPackageLotTypeId(lotTypeId);
                        return true;
                      });
  if (!opened)
    Refused("bank", lotTypeId);
}

void UI_LotScreens::OpenShopElement(const std::string& lotTypeId) {
  IUI_Manager* ui = IUI_Manager::Instance();
  const bool opened =
      ui != nullptr && ui->ShowScreenMountedImpl(eScreenType::Shop, [&](IUI_Screen& screen) {
        auto* shop = dynamic_cast<IUI_ShopScreen_Frame*>(&screen);
        if (shop == nullptr)
          return false;
        shop->ShowElement(lotTypeId, {}, false, false);
        return true;
      });
  if (!opened)
    Refused("shop", lotTypeId);
}

// The lot is captured by reference, so it must stay alive until the callback has mounted it.
void UI_LotScreens::OpenSingleLot(GameModels::BM_TradeLot& lot) {
  IUI_Manager* ui = IUI_Manager::Instance();
  const bool opened =
      ui != nullptr &&
      ui->ShowScreenMountedImpl(eScreenType::BuySingleLotScreen, [&lot](IUI_Screen& screen) {
        auto* frame = dynamic_cast<UI_BuySingleLotScreen_Frame*>(&screen);
        if (frame == nullptr)
          return false;
        frame->MountModel(lot);
        return true;
      });
  if (!opened)
    Refused("single-lot", lot.LotTypeId());
}

}  // namespace CoreGame
