/*
 * Joins the toolkit button, the click animation, the click latch and two click events into one
 * tappable widget. Toolkit clicks and OnTap both end in OnClickImpl, which raises the events
 * either at once or from the animation's end callback. InitialPrepare acquires the subscription
 * and the animation, and ClearBeforeDespawn gives them up, so the two must stay paired for a
 * pooled button. An override parks the listeners of both events in overriddenClickDelegates, whose
 * presence also silences OnClicked.
 */
#include "view/ui/controls/UI_Button.h"

#include "core/events/WeakRef.h"
#include "engine/scene/FieldVisitor.h"
#include "shell/localization/LocalizationManager.h"
#include "view/ui/framework/UI_Style.h"
#include "view/ui/framework/UI_StylesStorage.h"
#include "view/world/services/IV_AudioManager.h"
#include "view/world/toolkit/VA_Anim.h"
#include "view/world/toolkit/VA_AnimData.h"
#include "view/world/ui/IUI_Manager.h"

namespace CoreGame {

UI_Button::UI_Button() = default;

UI_Button::~UI_Button() {
  MarkDestroyed();
  DetachToolkitClick();
  if (clickAnim)
    clickAnim->Remove(false);
}

void UI_Button::Describe(Engine::FieldVisitor& visitor) {
  UI_Widget::Describe(visitor);
  visitor.Field("enableAtStart", enableAtStart);
  visitor.Field("button", button);
  visitor.Field("content", content);
  visitor.Field("frame", frame);
  visitor.Field("background", background);
  visitor.Field("label", label);
  visitor.Field("clickAudioType", clickAudioType);
  visitor.Field("isSignalClickEventType", isSignalClickEventType);
}

void UI_Button::OnConstructed() {
  UI_Widget::OnConstructed();
  // Signal mode is applied to the tap handler's event only; the world event is left as
  // constructed.
  clickEvent.SetSignalMode(isSignalClickEventType);
}

void UI_Button::InitialPrepare() {
  UI_Widget::InitialPrepare();
  // Attached from each preparation to the despawn (a pooled button comes
  // back through both).
  if (Engine::Button* toolkit = button.Get(); toolkit != nullptr && toolkitClick == 0)
    toolkitClick = toolkit->OnClick().AddListener([self = WeakRef<UI_Button>(this)] {
      // The listener holds the button weakly and does nothing once the target is gone.
      if (UI_Button* b = self.Target())
        b->OnClickImpl();
    });
  if (clickAnimData && !clickAnim)
    clickAnim = clickAnimData->CreateAnim(AnimTarget(), false);
  EnableBtn(enableAtStart);
}

void UI_Button::ClearBeforeDespawn() {
  UI_Widget::ClearBeforeDespawn();
  // Dropping the pointer as well makes the next InitialPrepare create a new animation, since it
  // does so only when none is held.
  if (clickAnim) {
    clickAnim->Remove(false);
    clickAnim.reset();
  }
  DetachToolkitClick();
  FreeLatchIfHeld();
}

void UI_Button::DetachToolkitClick() {
  // The handle is zeroed even when the toolkit button is gone; a leftover value would keep
  // InitialPrepare from subscribing again.
  if (Engine::Button* toolkit = button.Get())
    toolkit->OnClick().RemoveListener(toolkitClick);
  toolkitClick = 0;
}

void UI_Button::OnDisable() {
  UI_Widget::OnDisable();
  FreeLatchIfHeld();
}

void UI_Button::FreeLatchIfHeld() {
  // Passes the same id that OnClickImpl takes the latch with, and is called whether or not a click
  // is in progress.
  IUI_Manager::FreeClickedButton(GetGameCycleUniqueId());
}

void UI_Button::EnableBtn(bool enable) {
  enableAtStart = enable;
  isEnabled.SetValue(enable);
  if (Engine::Button* toolkit = button.Get())
    toolkit->SetInteractable(enable);
  // The hook runs last, so an override sees the property and the toolkit button already updated.
  UpdateBtn();
}

// A missing toolkit button counts as interactable. The latch is not consulted, so this can be true
// while OnClickImpl would still ignore the tap.
bool UI_Button::IsReadyToTap() {
  Engine::Button* toolkit = button.Get();
  return isEnabled.Value() && (toolkit == nullptr || toolkit->Interactable()) && IsActive().Value();
}

// Plays the animation alone, with no latch and no click events; a real click arriving while it
// runs is dropped by OnClickImpl.
void UI_Button::PlayTapEffects() {
  if (clickAnim && !clickAnim->IsPlaying())
    clickAnim->Play();
}

void UI_Button::OnClickImpl() {
  if (!isEnabled.Value() || IUI_Manager::IsAnyButtonClicked())
    return;
  if (clickAnim) {
    if (clickAnim->IsPlaying())
      return;
    const uint32_t id = GetGameCycleUniqueId();
    // The latch is taken before Play because the end callback frees it; taken afterwards, it would
    // stay held if the animation ended at once.
    IUI_Manager::SetClickedButton(id);
    clickAnim->Play(WeakCallbacks(), {this, [this, id](VA_Anim&) {
                                        // Freed before the events so that a listener can click
                                        // another button from its handler.
                                        IUI_Manager::FreeClickedButton(id);
                                        InvokeClickEvents();
                                        // Checked after the events, so a listener that turns the
                                        // override on during this click already suppresses
                                        // OnClicked.
                                        if (!IsClickStateOverridden())
                                          OnClicked();
                                      }});
  } else {
    InvokeClickEvents();
    if (!IsClickStateOverridden())
      OnClicked();
  }
  // Ignored taps have returned by now and stay silent; an animated click sounds here, at its start
  // rather than its end.
  if (clickAudioType != eAudioEventType::Empty)
    if (IV_AudioManager* audio = IV_AudioManager::Instance())
      audio->PlayEvent(clickAudioType, nullptr);
}

void UI_Button::InvokeClickEvents() {
  // An override returning false mutes both events, but OnClicked still runs.
  if (!ClickEventEnabled())
    return;
  clickEvent.Invoke(this);
  worldClickEvent.Invoke(this);
}

void UI_Button::MountViewData(const client_view_data::ViewData_Button& viewData) {
  if (!viewData.has_normalstate())
    return;
  const client_view_data::ViewData_ButtonState& normal = viewData.normalstate();
  // An empty style name keeps the current look, while the caption is replaced either way.
  if (!normal.stylename().empty()) {
    UI_Style style = UI_StylesStorage::GetButtonsStyle(normal.stylename());
    SetStyle(&style);
  }
  ChangeLabelTextImpl(normal.textname(), true);
}

void UI_Button::ChangeLabelTextImpl(const std::string& textKeyOrLocalizedText,
                                    bool useLocalization) {
  if (label.Get() == nullptr)
    return;
  SetLabelText(useLocalization ? Kelvra::Game::LocalizationManager::GetText(textKeyOrLocalizedText)
                               : textKeyOrLocalizedText);
}

void UI_Button::SetLabelText(const std::string& text) {
  if (Engine::TextLabel* l = label.Get())
    l->SetText(text);
}

void UI_Button::SetStyle(UI_Style* style) {
  UI_Widget::SetStyle(style);
  // The base class is still handed the null style; the colours already applied here stay.
  if (style == nullptr)
    return;
  if (Engine::Image* image = background.Get())
    image->SetColor(style->BackgroundColor());
  if (Engine::Image* image = content.Get()) {
    image->SetColor(style->ContentColor());
    image->SetMaterial(style->MainMaterial());
  }
  if (Engine::Image* image = frame.Get())
    image->SetColor(style->FrameColor());
  if (Engine::TextLabel* l = label.Get())
    l->SetColor(style->TextColor());
}

void UI_Button::EnableOverrideClickState() {
  // Suppose A listens, the override stores A, and T is then added. A second call without this
  // guard would store T over A, and A could not be restored.
  if (overriddenClickDelegates)
    return;
  overriddenClickDelegates = OverriddenDelegates{clickEvent.WithdrawCurrentDelegates(),
                                                 worldClickEvent.WithdrawCurrentDelegates()};
}

void UI_Button::DisableOverrideClickState() {
  if (!overriddenClickDelegates)
    return;
  // SetDelegates replaces the whole list, so T from such an override is gone and A listens again.
  clickEvent.SetDelegates(overriddenClickDelegates->tap);
  worldClickEvent.SetDelegates(overriddenClickDelegates->world);
  overriddenClickDelegates.reset();
}

}  // namespace CoreGame
