/*
 * Shows a message with one action and makes sure that a press acts on the box that was on screen
 * when it happened. Both buttons lead to Close, which runs the stored callback and then hides the
 * box if asked to. Show replaces texts, flag and callback together and counts itself, and Close
 * compares that count to notice a box reopened from inside the callback.
 */
#include "view/ui/widgets/UI_LoadingMessageBoxWidget.h"

#include <utility>

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "view/ui/controls/UI_Button.h"
#include "view/ui/framework/UiHelpers.h"

namespace Client::View::UI::Widgets::MessageBox {

namespace {

using CoreGame::UiHelpers::SetText;

}  // namespace

UI_LoadingMessageBoxWidget::~UI_LoadingMessageBoxWidget() {
  MarkDestroyed();
}

void UI_LoadingMessageBoxWidget::Describe(Engine::FieldVisitor& visitor) {
  Engine::Component::Describe(visitor);
  visitor.Field("closeButton", closeButton);
  visitor.Field("okButton", okButton);
  visitor.Field("okButtonText", okButtonText);
  visitor.Field("descriptionText", descriptionText);
  visitor.Field("headerText", headerText);
}

void UI_LoadingMessageBoxWidget::Awake() {
  BindButtons();
}

// Runs from Awake and from every Show, and the flag keeps a button from getting two listeners and
// so closing twice per press. One button present is enough to bind; the missing one is skipped.
void UI_LoadingMessageBoxWidget::BindButtons() {
  // A template binds the references after creation: bound at the first
  // Show then.
  if (buttonsBound || (closeButton.Get() == nullptr && okButton.Get() == nullptr))
    return;
  buttonsBound = true;
  for (CoreGame::UI_Button* button : {closeButton.Get(), okButton.Get()}) {
    if (button == nullptr)
      continue;
    static_cast<::IUI_TapHandler&>(*button).ClickEvent().AddListener(
        buttonCallbacks, [this](::IUI_TapHandler*) { Close(); });
  }
}

void UI_LoadingMessageBoxWidget::OnDestroy() {
  Clear();
  buttonCallbacks.Dispose();
}

bool UI_LoadingMessageBoxWidget::IsShown() const {
  return GetSceneObject().ActiveSelf();
}

void UI_LoadingMessageBoxWidget::Clear() {
  dynamicCallbacks.Clear();
  closeCallback.reset();
}

void UI_LoadingMessageBoxWidget::Show(const std::string& headerLocalizedText,
                                      const std::string& messageLocalizedText,
                                      const std::string& okButtonLocalizedText,
                                      bool hideOnActionValue,
                                      CoreGame::WeakDelegateArgs0 actionCallback) {
  // The old callback goes before the new one is stored, so nothing from the previous message can
  // run for this one.
  BindButtons();
  Clear();
  // Identifies this showing for Close.
  ++shows;
  GetSceneObject().SetActive(true);
  closeCallback = std::move(actionCallback);
  hideOnAction = hideOnActionValue;
  SetText(headerText, headerLocalizedText);
  SetText(descriptionText, messageLocalizedText);
  SetText(okButtonText, okButtonLocalizedText);
}

void UI_LoadingMessageBoxWidget::Close() {
  // A copy: the callback may show the box again, which replaces it; a box
  // shown from inside the callback is not the one pressed and stays.
  const uint64_t pressed = shows;
  // Copied along with the count because a Show inside the callback overwrites hideOnAction. For
  // example, a press at count 3 whose callback shows the box again finds 4 afterwards and leaves
  // the new box open.
  const bool hide = hideOnAction;
  if (std::optional<CoreGame::WeakDelegateArgs0> callback = closeCallback)
    callback->TryInvoke();
  if (hide && shows == pressed)
    Hide();
}

// Dropping the callback here means a later Close has nothing to run until Show stores another.
void UI_LoadingMessageBoxWidget::Hide() {
  GetSceneObject().SetActive(false);
  Clear();
}

}  // namespace Client::View::UI::Widgets::MessageBox
