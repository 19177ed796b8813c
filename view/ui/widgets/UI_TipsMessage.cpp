/*
 * Fills a tip's message panel with localized text, an optional object and up to two button
 * actions, then routes button taps to those actions. The tap listeners added in InitialPrepare
 * call Confirm and Cancel, which read okAction and cancelAction at tap time, so a new mount only
 * swaps these two and never touches the listeners. Scene parts are null-checked on use, so a panel
 * lacking one still mounts the rest.
 */
#include "view/ui/widgets/UI_TipsMessage.h"

#include "core/text/CompositeFormatter.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "shell/localization/LocalizationManager.h"
#include "view/ui/controls/UI_CommonIconsStorage.h"
#include "view/world/ui/IUI_Manager.h"

namespace Client::View::UI::Widgets {

namespace {

using Kelvra::Game::LocalizationManager;

void MountButton(CoreGame::UI_Button* button,
                 const Tips::UI_TipAction* action,
                 const char* defaultLabel) {
  if (button == nullptr)
    return;
  if (action == nullptr) {
    button->DisableWidget();
    return;
  }
  // The same buttons serve one tip after another, so this undoes the DisableWidget of an earlier
  // tip that had no such action.
  button->EnableWidget();
  button->ChangeLabelText(action->BtnTextKey.empty() ? std::string(defaultLabel)
                                                     : action->BtnTextKey);
}

// Closing comes before the callback, so a callback that shows something new is not hidden again by
// this close. With no manager or no tips frame the callback still runs. True says only that the
// action carried a callback.
bool Run(const Tips::UI_TipAction::Ptr& action) {
  if (CoreGame::IUI_Manager* ui = CoreGame::IUI_Manager::Instance())
    if (CoreGame::IUI_ScreenWidget* tips = ui->GetWidgetFrame(CoreGame::eWidgetType::Tips))
      tips->ShowWidget(false);
  if (action == nullptr || !action->Callback)
    return false;
  action->Callback->TryInvoke();
  return true;
}

}  // namespace

UI_TipsMessage::~UI_TipsMessage() {
  MarkDestroyed();
}

// okAction and cancelAction are left out: they are state of the current tip, set by
// MountData_Impl.
void UI_TipsMessage::Describe(Engine::FieldVisitor& visitor) {
  CoreGame::UI_Widget::Describe(visitor);
  visitor.Field("okButton", okButton);
  visitor.Field("cancelButton", cancelButton);
  visitor.Field("descriptionLabel", descriptionLabel);
  visitor.Field("objectView", objectView);
  visitor.Field("objIcon", objIcon);
  visitor.Field("objLabel", objLabel);
  visitor.Field("descriptionFitter", descriptionFitter);
}

void UI_TipsMessage::InitialPrepare() {
  CoreGame::UI_Widget::InitialPrepare();
  if (CoreGame::UI_Button* ok = okButton.Get())
    static_cast<::IUI_TapHandler&>(*ok).ClickEvent().AddListener(
        WeakCallbacks(), {this, [this](::IUI_TapHandler*) { Confirm(); }});
  if (CoreGame::UI_Button* cancel = cancelButton.Get())
    static_cast<::IUI_TapHandler&>(*cancel).ClickEvent().AddListener(
        WeakCallbacks(), {this, [this](::IUI_TapHandler*) { Cancel(); }});
}

void UI_TipsMessage::OnStartShowing(bool isInstant) {
  CoreGame::UI_Widget::OnStartShowing(isInstant);
  if (CoreGame::UI_TextFitter* fitter = descriptionFitter.Get())
    fitter->CheckAndUpdateTextSize();
}

void UI_TipsMessage::MountData_Impl(const std::string& objIconName,
                                    const std::string& objTextName,
                                    const std::string& descriptionTextId,
                                    const std::vector<std::string>& textInsertedParams,
                                    Tips::UI_TipAction::Ptr ok,
                                    Tips::UI_TipAction::Ptr cancel) {
  std::string description = LocalizationManager::GetText(descriptionTextId);
  // Without parameters the text skips the formatter, so braces in it stay literal. With {"5"},
  // "Level {0}" becomes "Level 5".
  if (!textInsertedParams.empty()) {
    std::vector<CoreGame::TextValue> args(textInsertedParams.begin(), textInsertedParams.end());
    description = CoreGame::CompositeFormatter::Format(description,
                                                       std::span<const CoreGame::TextValue>(args));
  }
  if (Engine::TextLabel* label = descriptionLabel.Get())
    label->SetText(description);
  const bool withObject = !objIconName.empty();
  if (withObject) {
    if (Engine::Image* icon = objIcon.Get())
      icon->SetSpriteName(CoreGame::UI_CommonIconsStorage::GetSprite(objIconName).Path());
    if (Engine::TextLabel* label = objLabel.Get())
      label->SetText(LocalizationManager::GetText(objTextName));
  }
  // Set both ways, so a tip without an object hides the icon and name left from the tip before it.
  if (Engine::SceneObject* view = objectView.Get())
    view->SetActive(withObject);
  // The actions move into the members first, because the MountButton calls below read the members;
  // the moved-from parameters are null by then.
  okAction = std::move(ok);
  cancelAction = std::move(cancel);
  MountButton(okButton.Get(), okAction.get(), "m_common_ok");
  MountButton(cancelButton.Get(), cancelAction.get(), "m_common_cancel");
}

bool UI_TipsMessage::Confirm() {
  return Run(okAction);
}

bool UI_TipsMessage::Cancel() {
  return Run(cancelAction);
}

}  // namespace Client::View::UI::Widgets
