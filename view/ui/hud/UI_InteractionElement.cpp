/*
 * Makes a bubble tappable, with a click latch shared through IUI_Manager so that one animated tap
 * runs at a time. OnTap sets the latch and plays the animation, and OnClickAnimationEnd frees it
 * and reports the click. Pointer clicks take a shorter path straight to StartInteract.
 */
#include "view/ui/hud/UI_InteractionElement.h"

#include "core/helpers/EventTriggerExtension.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/EventTrigger.h"
#include "view/world/services/IV_AudioManager.h"
#include "view/world/toolkit/UI_CanvasGroupControl.h"
#include "view/world/toolkit/VA_Anim.h"
#include "view/world/toolkit/VA_AnimData.h"
#include "view/world/toolkit/VA_AnimStorage.h"
#include "view/world/ui/IUI_Manager.h"

namespace CoreGame {

namespace {

void PlayAudio(eAudioEventType type) {
  if (type == eAudioEventType::Empty)
    return;
  if (IV_AudioManager* audio = IV_AudioManager::Instance())
    audio->PlayEvent(type, nullptr);
}

}  // namespace

UI_InteractionElement::UI_InteractionElement() = default;

UI_InteractionElement::~UI_InteractionElement() {
  if (clickAnim)
    clickAnim->Remove(false);
}

void UI_InteractionElement::Describe(Engine::FieldVisitor& visitor) {
  UI_InfoElement::Describe(visitor);
  visitor.Field("clickAudioType", clickAudioType);
}

void UI_InteractionElement::OnConstructed() {
  UI_InfoElement::OnConstructed();
  // The base part above runs at every construction, the rest once. A second pass would add another
  // click listener, and one pointer click would then call StartInteract twice.
  if (constructedOnce)
    return;
  constructedOnce = true;
  Engine::SceneObject& self = GetSceneObject();
  canvasGroupControl = self.GetComponentInChildren<UI_CanvasGroupControl>(true);
  if (Engine::EventTrigger* trigger = self.GetComponentInChildren<Engine::EventTrigger>(true)) {
    eventTrigger = trigger;
    // The listener sits on the trigger, so it holds the element weakly and does nothing once the
    // element is gone.
    EventTriggerExtension::AddPointerClickListener(
        *trigger, [alive = WeakRef<UI_InteractionElement>(this)](Engine::PointerEventData&) {
          if (UI_InteractionElement* element = alive.Target()) {
            PlayAudio(eAudioEventType::ButtonClick);
            element->StartInteract();
          }
        });
  }
  if (Engine::SceneObject* target = FindPart(cAnimTargetPart))
    if (auto data = VA_AnimStorage::LoadAnimData(std::string(cClickAnimName)))
      clickAnim = data->CreateAnim(*target, false);
}

// Replaces the clip-based Show without calling it, so showAnimation is not played and the result
// is true even when already visible.
bool UI_InteractionElement::Show(bool isInstant) {
  (void)isInstant;
  if (UI_CanvasGroupControl* group = canvasGroupControl.Get())
    group->Show();
  return true;
}

void UI_InteractionElement::Hide(bool isInstant) {
  (void)isInstant;
  if (UI_CanvasGroupControl* group = canvasGroupControl.Get())
    group->Hide(false);
}

void UI_InteractionElement::Enable() {
  if (UI_CanvasGroupControl* group = canvasGroupControl.Get())
    group->Enable();
}

void UI_InteractionElement::Disable() {
  if (UI_CanvasGroupControl* group = canvasGroupControl.Get())
    group->Disable();
}

void UI_InteractionElement::StartInteract() {
  PlayAudio(clickAudioType);
}

void UI_InteractionElement::OnTap() {
  if (IUI_Manager::IsAnyButtonClicked())
    return;
  if (!clickAnim) {
    StartInteract();
    clickEvent.Invoke(this);
    return;
  }
  // The id is captured by value, so the end callback frees exactly the id that was latched here.
  const uint32_t id = GetGameCycleUniqueId();
  IUI_Manager::SetClickedButton(id);
  clickAnim->Play(WeakCallbacks(), {this, [this, id](VA_Anim&) { OnClickAnimationEnd(id); }});
}

void UI_InteractionElement::OnClickAnimationEnd(uint32_t id) {
  // Freed before the handlers run, so a handler that taps another element is not turned away by
  // this element's own latch.
  IUI_Manager::FreeClickedButton(id);
  StartInteract();
  clickEvent.Invoke(this);
}

// Passing the element's own id keeps a latch held by another element in place.
void UI_InteractionElement::FreeLatchIfHeld() {
  IUI_Manager::FreeClickedButton(GetGameCycleUniqueId());
}

void UI_InteractionElement::OnDisable() {
  UI_InfoElement::OnDisable();
  // Disabling may cut the click animation short; a latch left behind would make OnTap return early
  // on other elements too.
  FreeLatchIfHeld();
}

void UI_InteractionElement::ClearBeforeDespawn() {
  UI_InfoElement::ClearBeforeDespawn();
  FreeLatchIfHeld();
}

}  // namespace CoreGame
