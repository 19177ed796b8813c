#pragma once
// What the buy-area marker asks of the UI, until the UI layer builds these
// screens:
// - IUI_BuyAreaWidget_Frame: the widget frame of the BuyArea type (as the
//   UI manager seam returns it) mounts the area it sells before showing.
// Its notifications go through CoreGame::IUI_Notifications.
// Main thread only.
#include "view/world/ui/IUI_Manager.h"

namespace GameModels {
class BM_EnvArea;
}

class IUI_BuyAreaWidget_Frame : public CoreGame::IUI_ScreenWidget {
 public:
  virtual void MountData(GameModels::BM_EnvArea& area) = 0;
};
