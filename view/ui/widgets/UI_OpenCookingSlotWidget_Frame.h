#pragma once
// UI_OpenCookingSlotWidget_Frame: the frame of the slot popup (widget type
// OpenCookingSlot): keeps the station and mounts it into the content now
// when it is loaded, else when it loads. The station is held weakly: a
// station gone before the content loads mounts nothing. The caller shows
// the frame. Main thread only.
#include "core/events/WeakRef.h"
#include "model/state/environment/BM_EnvObject_Prod.h"
#include "view/ui/framework/UI_Specific.h"
#include "view/ui/hud/IUI_OpenCookingSlotWidget_Frame.h"
#include "view/ui/widgets/UI_OpenCookingSlotWidget.h"

namespace Client::View::UI::Widgets::Frames {

class UI_OpenCookingSlotWidget_Frame final
    : public CoreGame::UI_ScreenWidget_Specific<UI_OpenCookingSlotWidget>,
      public CoreGame::IUI_OpenCookingSlotWidget_Frame {
 public:
  ~UI_OpenCookingSlotWidget_Frame() override;

  void MountData(GameModels::BM_EnvObject_Prod& model) override;
  void UpdateLoadedContent();
  GameModels::BM_EnvObject_Prod* Model() const { return model.Target(); }

 protected:
  void OnSpecificContentLoaded(UI_OpenCookingSlotWidget* loaded) override;

 private:
  CoreGame::WeakRef<GameModels::BM_EnvObject_Prod> model;
};

}  // namespace Client::View::UI::Widgets::Frames
