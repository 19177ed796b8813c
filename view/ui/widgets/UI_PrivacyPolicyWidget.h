#pragma once
// UI_PrivacyPolicyWidget: the data-agreement dialog the PrivacyPolicy
// loading step shows through the UI manager while the profile lacks the
// agreement.
//
// - Show(callback): keeps the callback; the title is "c_privacy_policy_widget_title",
//   the description "c_privacy_policy_widget_desc" with the text of
//   "c_privacy_policy_widget_link" as {0}, the button "c_privacy_policy_widget_ok_btn";
//   then the dialog shows, fading in as it comes (a desync hid it at alpha 0).
// - The OK button closes it with true (Close): the dialog goes, the callback
//   runs once and is dropped. A desync hides it through the UI manager
//   without the callback.
// - A tapped link of the description is opened in the browser only when it
//   is an https page on a host of the settings screen's pages; any other is
//   logged and dropped (the text is downloaded).
// Main thread only.
#include <optional>

#include "core/events/WeakDelegate.h"
#include "engine/scene/Ref.h"
#include "engine/ui/TextLabel.h"
#include "view/ui/controls/UI_Button.h"
#include "view/ui/controls/UI_LinkInteraction.h"
#include "view/ui/framework/UI_Widget.h"
#include "view/ui/shell/IUI_PrivacyPolicyWidget.h"

namespace Client::View::UI::Widgets {

class UI_PrivacyPolicyWidget final : public CoreGame::UI_Widget,
                                     public CoreGame::IUI_PrivacyPolicyWidget {
 public:
  ~UI_PrivacyPolicyWidget() override;
  void Describe(Engine::FieldVisitor& visitor) override;

  using CoreGame::UI_Widget::Show;
  void Show(CoreGame::WeakDelegateArgs1<bool> closeCallback) override;
  void Close(bool confirm);
  bool HasCallback() const { return closeCallback.has_value(); }

  Engine::Ref<CoreGame::UI_LinkInteraction> linkInteraction;
  Engine::Ref<CoreGame::UI_Button> okButton;
  Engine::Ref<Engine::TextLabel> titleText;
  Engine::Ref<Engine::TextLabel> descriptionText;

 protected:
  void InitialPrepare() override;
  void ClearBeforeDespawn() override;
  void OnStartShowing(bool isInstant) override;

 private:
  std::optional<CoreGame::WeakDelegateArgs1<bool>> closeCallback;
};

}  // namespace Client::View::UI::Widgets
