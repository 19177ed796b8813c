#pragma once
// UI_MessageBoxWidget: the content of the message box (widget type
// MessageBox): a header, a message and up to three answers (OK, Buy,
// Cancel) beside the close button.
//
// - MountData: drops the current answer callback uncalled (ClearModel, with
//   the Buy button's model and the Buy-label listener), keeps the new one,
//   shows the texts (already localised). An empty Cancel or OK label
//   disables that button; the Buy button shows only with both a price list
//   and an operation, and a Buy label stays on it through its view-state
//   changes.
// - OK and Buy (its Normal-state click) answer true; Cancel and close
//   answer false. Close hides the box, runs the callback once and forgets
//   it. In NotEnoughMoney the Buy button opens the exchange and the box
//   stays.
// - The back key is taken without an answer: the box waits for a button.
// Main thread only.
#include <optional>
#include <string>

#include "core/events/WeakCallbacksStorage.h"
#include "core/events/WeakDelegate.h"
#include "engine/scene/Ref.h"
#include "engine/ui/TextLabel.h"
#include "view/ui/controls/UI_Button.h"
#include "view/ui/controls/UI_BuyStateButton.h"
#include "view/ui/framework/UI_Widget_Content.h"

namespace Client::View::UI::Widgets {

class UI_MessageBoxWidget final : public CoreGame::UI_Widget_Content {
 public:
  ~UI_MessageBoxWidget() override;
  void Describe(Engine::FieldVisitor& visitor) override;

  void MountData(const std::string& messageLocalizedText,
                 const std::string& headerLocalizedText,
                 const std::string& okButtonLocalizedText,
                 const std::string& buyButtonLocalizedText,
                 const std::string& cancelButtonLocalizedText,
                 GameModels::BM_PriceList* priceList,
                 GameModels::M_AbstractOperationData* operationData,
                 std::optional<CoreGame::WeakDelegateArgs1<bool>> closeButtonCallback);
  void ClearModel();
  void Close(bool confirm);
  bool OnBackButton() override { return true; }
  bool HasCallback() const { return closeCallback.has_value(); }

  Engine::Ref<CoreGame::UI_Button> closeButton;
  Engine::Ref<CoreGame::UI_Button> cancelButton;
  Engine::Ref<CoreGame::UI_Button> okButton;
  Engine::Ref<CoreGame::UI_BuyStateButton> buyButton;
  Engine::Ref<Engine::TextLabel> descriptionText;
  Engine::Ref<Engine::TextLabel> headerText;

 protected:
  void InitialPrepare() override;
  void ClearBeforeDespawn() override;

 private:
  std::optional<CoreGame::WeakDelegateArgs1<bool>> closeCallback;
  CoreGame::WeakCallbacksStorage dynamicCallbacks;
};

}  // namespace Client::View::UI::Widgets
