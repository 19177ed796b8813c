#pragma once
// UI_RateRequestWidget: the content of the rate request (widget type
// RateRequest): 1 to 5 stars, OK and Cancel.
//
// - Prepared once per content: both buttons on, the texts
//   "rate_request_header" and "rate_request_message", a star's click in its
//   Normal or Custom state selects it, and the manager's default rating is
//   selected (stars up to the selection lit). A later showing keeps the
//   stars last chosen.
// - OK disables both buttons and sends the rating (selection + 1) through
//   the rate-request manager: its success answers true, its completion
//   enables the buttons again (a failed rating leaves the popup open).
// - Cancel answers false and counts one postponement.
// - The back key is taken without an answer.
// Main thread only.
#include <cstdint>
#include <optional>

#include "core/events/WeakDelegate.h"
#include "engine/scene/Ref.h"
#include "engine/ui/TextLabel.h"
#include "view/ui/controls/UI_Button.h"
#include "view/ui/controls/UI_StateButton.h"
#include "view/ui/framework/UI_Widget_Content.h"

namespace Client::View::UI::Widgets {

class UI_RateRequestWidget final : public CoreGame::UI_Widget_Content {
 public:
  ~UI_RateRequestWidget() override;
  void Describe(Engine::FieldVisitor& visitor) override;

  void MountData(std::optional<CoreGame::WeakDelegateArgs1<bool>> closeButtonCallback);
  void SetRatingIndex(int32_t index);
  void OnOkButton();
  void OnCancelButton();
  void Close(bool confirm);
  void ClearModel();
  bool OnBackButton() override { return true; }
  int32_t CurrentRatingIndex() const { return currentRatingIndex; }

  Engine::Ref<CoreGame::UI_Button> cancelButton;
  Engine::Ref<CoreGame::UI_Button> okButton;
  Engine::Ref<Engine::TextLabel> descriptionText;
  Engine::Ref<Engine::TextLabel> headerText;
  Engine::RefList<CoreGame::UI_StateButton> stars;

 protected:
  void InitialPrepare() override;
  void ClearBeforeDespawn() override;

 private:
  void EnableButtons(bool enable);

  std::optional<CoreGame::WeakDelegateArgs1<bool>> closeCallback;
  int32_t currentRatingIndex = 0;
};

}  // namespace Client::View::UI::Widgets
