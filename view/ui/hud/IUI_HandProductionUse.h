#pragma once
// IUI_HandProductionUse: what the appliance HUD asks of the cook's hand
// widget (the frame of widget type Hand): put the hand's dish into an
// appliance. The hand checks that its content fits, that a slot is free
// and (checkCooldown) that no cooldown runs, shows its own toasts when
// isShowErrorMessage, sends the use request and calls `done` with the
// request's success. The hand widget implements it beside its frame
// interface. Main thread only.
#include <functional>

#include "view/world/ui/IUI_Manager.h"

namespace GameModels {
class BM_EnvObject_Prod;
}

namespace CoreGame {

class IUI_HandProductionUse {
 public:
  virtual ~IUI_HandProductionUse() = default;
  virtual void TryUseProduction(GameModels::BM_EnvObject_Prod& prod,
                                bool checkCooldown,
                                bool isShowErrorMessage,
                                std::function<void(bool)> done) = 0;

  // The hand of the installed UI manager, or null.
  static IUI_HandProductionUse* FromUiManager() {
    IUI_Manager* ui = IUI_Manager::Instance();
    if (ui == nullptr)
      return nullptr;
    return dynamic_cast<IUI_HandProductionUse*>(ui->GetWidgetFrame(eWidgetType::Hand));
  }
};

}  // namespace CoreGame
