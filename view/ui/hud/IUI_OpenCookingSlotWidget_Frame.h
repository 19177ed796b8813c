#pragma once
// IUI_OpenCookingSlotWidget_Frame: the frame of the OpenCookingSlot popup
// as the appliance's cooking HUD opens it: MountData gives it the appliance
// whose slot is offered; the HUD mounts it before ShowWidget(true). The
// popup's frame implements it beside IUI_ScreenWidget. Main thread only.

namespace GameModels {
class BM_EnvObject_Prod;
}

namespace CoreGame {

class IUI_OpenCookingSlotWidget_Frame {
 public:
  virtual ~IUI_OpenCookingSlotWidget_Frame() = default;
  virtual void MountData(GameModels::BM_EnvObject_Prod& model) = 0;
};

}  // namespace CoreGame
