#pragma once
// UI_MessageBoxWidget_Frame: the frame of the message box (widget type
// MessageBox). Each mount keeps all eight values (an answer box clears the
// Buy label, the price list and the operation; a purchase box clears the OK
// label) and hands them to the content now when it is loaded, else when it
// loads. The caller shows the frame. A desync reload destroys the price
// list and the operation a purchase box holds: at the desync the box drops
// them and goes down unanswered (its caller's model goes with them); an
// answer box stays. Main thread only.
#include <optional>
#include <string>

#include "view/ui/framework/UI_ModelWidget.h"
#include "view/ui/framework/UI_Specific.h"
#include "view/ui/shell/IUI_MessageBoxWidget_Frame.h"
#include "view/ui/widgets/UI_MessageBoxWidget.h"

namespace Client::View::UI::Widgets::Frames {

class UI_MessageBoxWidget_Frame final
    : public CoreGame::UI_ScreenWidget_Specific<UI_MessageBoxWidget>,
      public CoreGame::IUI_MessageBoxWidget_Frame {
 public:
  ~UI_MessageBoxWidget_Frame() override;

  void MountData(const std::string& messageLocalizedText,
                 const std::string& headerLocalizedText,
                 const std::string& okButtonLocalizedText,
                 const std::string& cancelButtonLocalizedText,
                 CoreGame::WeakDelegateArgs1<bool> closeButtonCallback) override;
  void MountData(const std::string& messageLocalizedText,
                 const std::string& headerLocalizedText,
                 const std::string& buyButtonLocalizedText,
                 const std::string& cancelButtonLocalizedText,
                 GameModels::BM_PriceList* priceList,
                 GameModels::M_AbstractOperationData* operationData,
                 CoreGame::WeakDelegateArgs1<bool> closeButtonCallback) override;
  void MountDataImpl(std::string messageLocalizedText,
                     std::string headerLocalizedText,
                     std::string okButtonLocalizedText,
                     std::string buyButtonLocalizedText,
                     std::string cancelButtonLocalizedText,
                     GameModels::BM_PriceList* priceList,
                     GameModels::M_AbstractOperationData* operationData,
                     std::optional<CoreGame::WeakDelegateArgs1<bool>> closeButtonCallback);
  void UpdateLoadedContent();

  std::string MessageLocalizedText;
  std::string HeaderLocalizedText;
  std::string OkButtonLocalizedText;
  std::string BuyButtonLocalizedText;
  std::string CancelButtonLocalizedText;
  GameModels::BM_PriceList* PriceList = nullptr;
  GameModels::M_AbstractOperationData* OperationData = nullptr;
  std::optional<CoreGame::WeakDelegateArgs1<bool>> CloseButtonCallback;

 protected:
  void InitialPrepare() override;
  void OnSpecificContentLoaded(UI_MessageBoxWidget* loaded) override;

 private:
  void DropPurchase();

  // Only for its release: a box mounts nothing of a new model.
  CoreGame::UI_ModelMount modelMount;
};

}  // namespace Client::View::UI::Widgets::Frames
