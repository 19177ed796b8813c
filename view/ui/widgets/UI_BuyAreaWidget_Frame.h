#pragma once
// UI_BuyAreaWidget_Frame: the frame of the area purchase popup (widget type
// BuyArea). MountData keeps the area and mounts it on the content now when
// it is loaded, else when it loads; the caller (the buy-area marker) shows
// the frame. Main thread only.
#include "core/events/WeakRef.h"
#include "view/ui/framework/UI_Specific.h"
#include "view/ui/widgets/UI_BuyAreaWidget.h"
#include "view/world/ui/IUI_BuyAreaWidget.h"

namespace Client::View::UI::Widgets::Frames {

class UI_BuyAreaWidget_Frame final : public CoreGame::UI_ScreenWidget_Specific<UI_BuyAreaWidget>,
                                     public IUI_BuyAreaWidget_Frame {
 public:
  ~UI_BuyAreaWidget_Frame() override;

  void MountData(GameModels::BM_EnvArea& model) override;
  void ShowWidget(bool show) override {
    CoreGame::UI_ScreenWidget_Specific<UI_BuyAreaWidget>::ShowWidget(show);
  }
  GameModels::BM_EnvArea* Model() const { return model.Target(); }

 protected:
  void OnSpecificContentLoaded(UI_BuyAreaWidget* loaded) override;

 private:
  CoreGame::WeakRef<GameModels::BM_EnvArea> model;
};

}  // namespace Client::View::UI::Widgets::Frames
