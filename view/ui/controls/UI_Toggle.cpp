/*
 * Keeps an on/off flag and brings the sliding handle and the listed objects into line with it.
 * Preparation hooks the toolkit click, creates the click animation once and then resets the state
 * through EnableBtn. A click or OnTap flips the flag in OnClickImpl, which raises the events and
 * lets OnClicked redraw, either at once or when the animation ends, so the flag can be ahead of
 * the look.
 */
#include "view/ui/controls/UI_Toggle.h"

#include "core/events/WeakRef.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "shell/localization/LocalizationManager.h"
#include "view/ui/framework/UI_Style.h"
#include "view/ui/framework/UI_StylesStorage.h"
#include "view/world/services/IV_AudioManager.h"
#include "view/world/toolkit/VA_Anim.h"
#include "view/world/toolkit/VA_AnimData.h"

namespace CoreGame {

UI_Toggle::UI_Toggle() = default;

UI_Toggle::~UI_Toggle() {
  MarkDestroyed();
  DetachToolkitClick();
  if (clickAnim)
    clickAnim->Remove(false);
}

void UI_Toggle::Describe(Engine::FieldVisitor& visitor) {
  UI_Widget::Describe(visitor);
  visitor.Field("enableAtStart", enableAtStart);
  visitor.Field("button", button);
  visitor.Field("toggleHandler", toggleHandler);
  visitor.Field("toggleObjects", toggleObjects);
  visitor.Field("handlerOffset", handlerOffset);
  visitor.Field("label", label);
  visitor.Field("clickAudioType", clickAudioType);
}

void UI_Toggle::InitialPrepare() {
  UI_Widget::InitialPrepare();
  // Without the test for 0 a second preparation would add a second listener, and each click would
  // flip the flag twice and end where it began.
  if (Engine::Button* toolkit = button.Get(); toolkit != nullptr && toolkitClick == 0)
    toolkitClick = toolkit->OnClick().AddListener([self = WeakRef<UI_Toggle>(this)] {
      if (UI_Toggle* t = self.Target())
        t->OnClickImpl();
    });
  if (clickAnimData && !clickAnim)
    clickAnim = clickAnimData->CreateAnim(AnimTarget(), false);
  EnableBtn(enableAtStart, false);
}

void UI_Toggle::ClearBeforeDestroy() {
  UI_Widget::ClearBeforeDestroy();
  DetachToolkitClick();
}

void UI_Toggle::DetachToolkitClick() {
  if (Engine::Button* toolkit = button.Get())
    toolkit->OnClick().RemoveListener(toolkitClick);
  toolkitClick = 0;
}

void UI_Toggle::EnableBtn(bool enable, bool isToggled) {
  // Stored back into the setting, so a later preparation starts with the last enable state, though
  // with the toggle off.
  enableAtStart = enable;
  isEnabled.SetValue(enable);
  if (Engine::Button* toolkit = button.Get())
    toolkit->SetInteractable(enable);
  toggled = isToggled;
  UpdateBtn();
}

bool UI_Toggle::IsReadyToTap() {
  Engine::Button* toolkit = button.Get();
  return isEnabled.Value() && (toolkit == nullptr || toolkit->Interactable()) && IsActive().Value();
}

void UI_Toggle::OnClickImpl() {
  if (!isEnabled.Value())
    return;
  toggled = !toggled;
  if (clickAnim) {
    // Off, tapped on, tapped again while it plays: the flag is off again and the end reports
    // false. This return also skips the sound.
    if (clickAnim->IsPlaying())
      return;
    clickAnim->Play(WeakCallbacks(), {this, [this](VA_Anim&) {
                                        InvokeClickEvents();
                                        // While the click listeners are overridden the flag has
                                        // flipped but nothing here redraws; the look is left to
                                        // whoever overrides them.
                                        if (!IsClickStateOverridden())
                                          OnClicked();
                                      }});
  } else {
    InvokeClickEvents();
    if (!IsClickStateOverridden())
      OnClicked();
  }
  if (clickAudioType != eAudioEventType::Empty)
    if (IV_AudioManager* audio = IV_AudioManager::Instance())
      audio->PlayEvent(clickAudioType, nullptr);
}

void UI_Toggle::InvokeClickEvents() {
  clickEvent.Invoke(this);
  // The flag is read after the click listeners have run, so a listener that calls EnableBtn
  // changes what is reported here.
  toggleEvent.Invoke(this, toggled);
}

void UI_Toggle::UpdateBtn() {
  for (const auto& object : toggleObjects.items)
    if (Engine::SceneObject* o = object.Get())
      o->SetActive(toggled);
  if (Engine::RectTransform* handle = toggleHandler.Get()) {
    glm::vec2 position = handle->AnchoredPosition();
    // An offset of 23 puts the handle at x 23 when on and at -23 when off; y is kept.
    position.x = toggled ? handlerOffset : -handlerOffset;
    handle->SetAnchoredPosition(position);
  }
}

void UI_Toggle::MountViewData(const client_view_data::ViewData_Button& viewData) {
  if (!viewData.has_normalstate())
    return;
  const client_view_data::ViewData_ButtonState& normal = viewData.normalstate();
  if (!normal.stylename().empty()) {
    // Looked up for its error on an unknown name; a toggle has no look to style.
    UI_Style style = UI_StylesStorage::GetButtonsStyle(normal.stylename());
    SetStyle(&style);
  }
  ChangeLabelTextImpl(normal.textname());
}

void UI_Toggle::ChangeLabelTextImpl(const std::string& textKey) {
  if (Engine::TextLabel* l = label.Get())
    l->SetText(Kelvra::Game::LocalizationManager::GetText(textKey));
}

void UI_Toggle::EnableOverrideClickState() {
  // A second call must not withdraw again: it would replace the saved listeners with the
  // overriding ones.
  if (overriddenClickDelegates)
    return;
  overriddenClickDelegates = clickEvent.WithdrawCurrentDelegates();
}

void UI_Toggle::DisableOverrideClickState() {
  if (!overriddenClickDelegates)
    return;
  clickEvent.SetDelegates(*overriddenClickDelegates);
  overriddenClickDelegates.reset();
}

}  // namespace CoreGame
