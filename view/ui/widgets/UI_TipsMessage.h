#pragma once
// UI_TipsMessage: the message panel of a tip: an optional object (small
// icon and name), a description and at most two buttons.
//
// - MountData_Impl: the description is the text of its id, formatted with
//   the inserted values as {0}, {1} ... when there are some; the object
//   shows only with an icon name (from the common icons); a null action
//   hides its button, otherwise the button shows with the action's label
//   or "m_common_ok" / "m_common_cancel".
// - Confirm / Cancel: close the tips widget first, then run the button's
//   callback; true when one ran.
// - Showing re-fits the description's size.
// Main thread only.
#include <string>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "view/ui/controls/UI_Button.h"
#include "view/ui/framework/UI_TextFitter.h"
#include "view/ui/framework/UI_Widget.h"
#include "view/ui/widgets/UI_TipAction.h"

namespace Client::View::UI::Widgets {

class UI_TipsMessage final : public CoreGame::UI_Widget {
 public:
  ~UI_TipsMessage() override;
  void Describe(Engine::FieldVisitor& visitor) override;

  void MountData_Impl(const std::string& objIconName,
                      const std::string& objTextName,
                      const std::string& descriptionTextId,
                      const std::vector<std::string>& textInsertedParams,
                      Tips::UI_TipAction::Ptr ok,
                      Tips::UI_TipAction::Ptr cancel);
  void MountData(const std::string& descriptionTextId, Tips::UI_TipAction::Ptr ok) {
    MountData_Impl({}, {}, descriptionTextId, {}, std::move(ok), nullptr);
  }
  void MountData(const std::string& descriptionTextId,
                 Tips::UI_TipAction::Ptr ok,
                 Tips::UI_TipAction::Ptr cancel) {
    MountData_Impl({}, {}, descriptionTextId, {}, std::move(ok), std::move(cancel));
  }
  void MountData(const std::string& objIconName,
                 const std::string& objTextName,
                 const std::string& descriptionTextId,
                 Tips::UI_TipAction::Ptr ok) {
    MountData_Impl(objIconName, objTextName, descriptionTextId, {}, std::move(ok), nullptr);
  }
  void MountData(const std::string& objIconName,
                 const std::string& objTextName,
                 const std::string& descriptionTextId,
                 Tips::UI_TipAction::Ptr ok,
                 Tips::UI_TipAction::Ptr cancel) {
    MountData_Impl(objIconName, objTextName, descriptionTextId, {}, std::move(ok),
                   std::move(cancel));
  }
  bool Confirm();
  bool Cancel();
  bool HasCancelAction() const { return cancelAction != nullptr; }

  Engine::Ref<CoreGame::UI_Button> okButton;
  Engine::Ref<CoreGame::UI_Button> cancelButton;
  Engine::Ref<Engine::TextLabel> descriptionLabel;
  Engine::Ref<Engine::SceneObject> objectView;
  Engine::Ref<Engine::Image> objIcon;
  Engine::Ref<Engine::TextLabel> objLabel;
  Engine::Ref<CoreGame::UI_TextFitter> descriptionFitter;

 protected:
  void InitialPrepare() override;
  void OnStartShowing(bool isInstant) override;

 private:
  Tips::UI_TipAction::Ptr okAction;
  Tips::UI_TipAction::Ptr cancelAction;
};

}  // namespace Client::View::UI::Widgets
