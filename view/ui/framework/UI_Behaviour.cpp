/*
 * Fades the graphics under a component in and out and tracks whether it counts as visible. Show
 * and Hide refill the graphics list, pass the target alpha to ChangeAlpha and then flip the flag;
 * a tween or a direct call writes the alpha through ApplyAlpha to that same list. ShowTemporary
 * adds a time stamp whose listener calls Hide.
 */
#include "view/ui/framework/UI_Behaviour.h"

#include <cmath>

#include "core/timing/TimeData.h"
#include "core/timing/TimeStamp.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Graphic.h"

namespace CoreGame {

UI_Behaviour::UI_Behaviour() = default;

UI_Behaviour::~UI_Behaviour() {
  // The fade's callbacks point at this component: end it without them.
  if (Engine::Tween* fade = alphaFade.Get())
    fade->Kill();
}

void UI_Behaviour::Describe(Engine::FieldVisitor& visitor) {
  GameBehaviour::Describe(visitor);
  visitor.Field("isVisible", isVisible);
}

Engine::RectTransform* UI_Behaviour::RectTransform() const {
  return GetSceneObject().GetRectTransform();
}

void UI_Behaviour::OnConstructed() {
  GameBehaviour::OnConstructed();
  if (!isVisible)
    Hide(true);
}

void UI_Behaviour::ClearBeforeDespawn() {
  GameBehaviour::ClearBeforeDespawn();
  if (autoHideStamp) {
    autoHideStamp->Dispose();
    autoHideStamp.reset();
  }
}

// CollectGraphics keeps only active, enabled graphics, so a Show or Hide made while the object was
// inactive can miss some. This pass applies the alpha again, and an invisible element fires
// hiddenEvent at each enable.
void UI_Behaviour::OnEnable() {
  if (!visible) {
    CollectGraphics(false);
    ChangeAlpha(0.0f, true, hiddenEvent);
  } else if (currentAlpha < 1.0f) {
    CollectGraphics(true);
    ChangeAlpha(1.0f, true, shownEvent);
  }
}

void UI_Behaviour::OnDisable() {
  CompleteFade();
}

bool UI_Behaviour::Show(bool isInstant) {
  if (autoHideStamp)
    autoHideStamp->Reset();
  if (visible)
    return false;
  CollectGraphics(true);
  const bool instant = isInstant || !GetSceneObject().ActiveInHierarchy();
  // An instant fade fires shownEvent inside this call, so its listeners still read IsVisible as
  // false; showEvent listeners read true.
  ChangeAlpha(1.0f, instant, shownEvent);
  visible = true;
  showEvent.Invoke();
  return true;
}

void UI_Behaviour::Hide(bool isInstant) {
  if (autoHideStamp)
    autoHideStamp->Reset();
  if (!visible)
    return;
  CollectGraphics(false);
  const bool instant = isInstant || !GetSceneObject().ActiveInHierarchy();
  ChangeAlpha(0.0f, instant, hiddenEvent);
  visible = false;
  hideEvent.Invoke();
}

void UI_Behaviour::ShowTemporary(float stayTime, bool isInstant) {
  Show(isInstant);
  // The old listener goes before a new one is added, so only the latest isInstant decides how the
  // element hides.
  if (autoHideStamp)
    autoHideListener.Dispose();
  else
    autoHideStamp = std::make_unique<TimeStamp>();
  autoHideListener = autoHideStamp->TimeComeEvent().AddListener(
      WeakCallbacks(), [this, isInstant](TimeStamp*) { Hide(isInstant); }, false);
  autoHideStamp->UpdateData(TimeData::ServerUnixTimeNowMs(), stayTime);
}

void UI_Behaviour::CollectGraphics(bool raycast) {
  graphics.clear();
  GetSceneObject().GetComponentsInChildren(graphics);
  std::erase_if(graphics, [](Engine::Graphic* g) { return !g->IsActiveAndEnabled(); });
  for (Engine::Graphic* g : graphics)
    g->SetRaycastTarget(raycast);
}

void UI_Behaviour::ApplyAlpha(float alpha) {
  currentAlpha = alpha;
  for (Engine::Graphic* g : graphics)
    if (g->IsAlive())
      g->SetRenderAlpha(alpha);
}

void UI_Behaviour::CompleteFade() {
  Engine::Tween* fade = alphaFade.Get();
  alphaFade.Reset();
  if (fade != nullptr)
    fade->Complete();
}

void UI_Behaviour::ChangeAlpha(float target, bool isInstant, WeakEventArgs0& completeEvent) {
  CompleteFade();
  if (isInstant) {
    ApplyAlpha(target);
    completeEvent.Invoke();
    return;
  }
  // Read after CompleteFade, so an interrupted fade counts from its end value. With CurrentAlpha
  // set to 0.5, hiding lasts 0.5 x 0.2 = 0.1 s.
  const float duration = std::abs(currentAlpha - target) * cFullFadeSeconds;
  auto tween = Engine::Tweens::To<float>(
      [this] { return currentAlpha; }, [this](const float& a) { ApplyAlpha(a); }, target, duration);
  // One value over one span: the tween alone, without a timeline around it.
  tween->OnComplete([this, &completeEvent] {
    // Cleared before the event, so a fade started by a listener keeps its own reference.
    alphaFade.Reset();
    completeEvent.Invoke();
  });
  alphaFade = tween;
}

}  // namespace CoreGame
