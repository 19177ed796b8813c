#pragma once
// What the buy-area marker asks of the UI, until the UI layer builds these
// screens:
// - IUI_BuyAreaWidget_Frame: the widget frame of the BuyArea type (as the
//   UI manager seam returns it) mounts the area it sells before showing.
// - IUI_Notifications: text notifications; installed statically (SetInstance
//   with itself while it lives, non-owning). Without one nothing is shown.
// Main thread only.
#include <cstdint>
#include <string>

#include "view/world/ui/IUI_Manager.h"

namespace GameModels {
class BM_EnvArea;
}

class IUI_BuyAreaWidget_Frame : public CoreGame::IUI_ScreenWidget {
 public:
  virtual void MountData(GameModels::BM_EnvArea& area) = 0;
};

class IUI_Notifications {
 public:
  virtual ~IUI_Notifications() = default;
  static IUI_Notifications* Instance() { return instance_; }
  static void SetInstance(IUI_Notifications* notifications) { instance_ = notifications; }

  // `style` 0 is the default look.
  virtual void ShowTextNotification(const std::string& text, int32_t style) = 0;

 private:
  static inline IUI_Notifications* instance_ = nullptr;
};
