#pragma once
// UI_RateRequestWidget_Frame: the frame of the rate request (widget type
// RateRequest): keeps the answer callback and writes it into the content
// now when it is loaded, else when it loads. The caller shows the frame.
// Main thread only.
#include <optional>

#include "view/ui/framework/UI_Specific.h"
#include "view/ui/shell/IUI_RateRequestWidget_Frame.h"
#include "view/ui/widgets/UI_RateRequestWidget.h"

namespace Client::View::UI::Widgets::Frames {

class UI_RateRequestWidget_Frame final
    : public CoreGame::UI_ScreenWidget_Specific<UI_RateRequestWidget>,
      public CoreGame::IUI_RateRequestWidget_Frame {
 public:
  ~UI_RateRequestWidget_Frame() override;

  void MountData(CoreGame::WeakDelegateArgs1<bool> closeButtonCallback) override {
    MountDataImpl(std::move(closeButtonCallback));
  }
  void MountDataImpl(std::optional<CoreGame::WeakDelegateArgs1<bool>> closeButtonCallback);
  void UpdateLoadedContent();

  std::optional<CoreGame::WeakDelegateArgs1<bool>> CloseButtonCallback;

 protected:
  void OnSpecificContentLoaded(UI_RateRequestWidget* loaded) override;
};

}  // namespace Client::View::UI::Widgets::Frames
