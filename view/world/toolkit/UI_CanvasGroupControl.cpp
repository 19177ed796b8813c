/*
 * Drives a canvas group's alpha and touch flags from two switches, hidden and disabled, and three
 * alphas: the wanted one (_alpha), the one shown now (currentAlpha) and the one aimed at
 * (targetAlpha). A state change flips its switch, rewrites the group's flags through
 * InteractableStatusUpdate, then lets UpdateViewState choose a target for ChangeAlphaImpl. That
 * either applies the target at once or sets a speed, and OnFrameUpdate then moves the alpha until
 * it arrives and switches the frame updates off again.
 */
#include "view/world/toolkit/UI_CanvasGroupControl.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "engine/platform/Clock.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"

namespace CoreGame {

namespace {

// The engine's approximate float comparison.
bool Approximately(float a, float b) {
  // The tolerance is relative, about 1e-6 for values near 1; the tiny floor lets 0 and 0 compare
  // as equal, since a strict less-than against 0 would fail.
  return std::abs(b - a) <
         std::max(1e-6f * std::max(std::abs(a), std::abs(b)), FLT_TRUE_MIN * 8.0f);
}

}  // namespace

void UI_CanvasGroupControl::Describe(Engine::FieldVisitor& visitor) {
  Component::Describe(visitor);
  visitor.Field("canvasGroup", canvasGroup);
  visitor.Field("appearTime", appearTime);
  visitor.Field("disappearTime", disappearTime);
  visitor.Field("disableTime", disableTime);
  visitor.Field("enableTime", enableTime);
  visitor.Field("disabledAlpha", disabledAlpha);
}

void UI_CanvasGroupControl::Awake() {
  InitCanvasStartState();
  // A fade target set before Awake, for example by an early Hide, must survive, so the group's
  // alpha is taken only when no target was recorded.
  if (!isAlphaStateWasChanged) {
    const float alpha = canvasGroup ? canvasGroup->Alpha() : 1.0f;
    _alpha = currentAlpha = targetAlpha = alpha;
  }
}

void UI_CanvasGroupControl::OnEnable() {
  // A fade cut short by deactivation goes on from where it stood.
  if (fadeRunning)
    SetReceivesFrameUpdate(true);
}

// Runs from Awake and before each write of the flags, whichever is first. Reading the group after
// Hide had written false to it would lose the flags to restore on Show.
void UI_CanvasGroupControl::InitCanvasStartState() {
  if (isCanvasStateWasChanged || !canvasGroup)
    return;
  isInteractable = canvasGroup->Interactable();
  isBlockRaycast = canvasGroup->BlocksRaycasts();
  isCanvasStateWasChanged = true;
}

void UI_CanvasGroupControl::InteractableStatusUpdate() {
  InitCanvasStartState();
  Engine::CanvasGroup* group = canvasGroup.Get();
  if (group == nullptr)
    return;
  // The wanted flags stay untouched in their fields while the group is inert, so leaving both
  // states brings them back.
  const bool inert = isHide || isDisable;
  group->SetInteractable(!inert && isInteractable);
  group->SetBlocksRaycasts(!inert && isBlockRaycast);
}

void UI_CanvasGroupControl::UpdateViewState(float returnAlphaTime) {
  if (isHide)
    ChangeAlphaImpl(0.0f, disappearTime);
  else if (isDisable)
    ChangeAlphaImpl(disabledAlpha, disableTime);
  else
    ChangeAlphaImpl(_alpha, returnAlphaTime);
}

void UI_CanvasGroupControl::Show() {
  if (!isHide)
    return;
  // The switch must change before the two calls below, which read it. If the control is still
  // disabled, the target is disabledAlpha over disableTime and appearTime goes unused.
  isHide = false;
  InteractableStatusUpdate();
  UpdateViewState(appearTime);
}

void UI_CanvasGroupControl::Hide(bool isInstant) {
  if (isHide)
    return;
  isHide = true;
  InteractableStatusUpdate();
  if (!isInstant) {
    // The 0 is never used as a duration: isHide is set, so the first branch is taken with
    // disappearTime. Disable passes 0 for the same reason.
    UpdateViewState(0.0f);
    return;
  }
  StopFade();
  currentAlpha = targetAlpha = 0.0f;
  SetGroupAlpha(0.0f);
}

void UI_CanvasGroupControl::Enable() {
  if (!isDisable)
    return;
  isDisable = false;
  InteractableStatusUpdate();
  UpdateViewState(enableTime);
}

void UI_CanvasGroupControl::Disable() {
  if (isDisable)
    return;
  isDisable = true;
  InteractableStatusUpdate();
  UpdateViewState(0.0f);
}

void UI_CanvasGroupControl::ChangeAlpha(float target, float changeTime) {
  if (changeTime <= 0.0f || isHide) {
    SetAlpha(target);
    return;
  }
  _alpha = target;
  ChangeAlphaImpl(target, changeTime);
}

void UI_CanvasGroupControl::SetAlpha(float alpha) {
  // A running fade needs no stop here: with current and target equal, the next frame update counts
  // as arrived and ends it.
  _alpha = currentAlpha = targetAlpha = alpha;
  SetGroupAlpha(alpha);
}

void UI_CanvasGroupControl::SetIsInteractable(bool on) {
  isInteractable = on;
  InteractableStatusUpdate();
}

void UI_CanvasGroupControl::SetIsBlockRaycast(bool on) {
  isBlockRaycast = on;
  InteractableStatusUpdate();
}

void UI_CanvasGroupControl::SetGroupAlpha(float alpha) {
  if (Engine::CanvasGroup* group = canvasGroup.Get())
    group->SetAlpha(alpha);
}

void UI_CanvasGroupControl::ChangeAlphaImpl(float target, float time) {
  // Compares with the target, not the current alpha. Repeating a request in mid-fade would
  // otherwise recompute the speed from the shorter distance left and stretch the fade.
  if (Approximately(target, targetAlpha))
    return;
  targetAlpha = target;
  isAlphaStateWasChanged = true;
  if (!GetSceneObject().ActiveInHierarchy()) {
    currentAlpha = target;
    SetGroupAlpha(target);
    return;
  }
  if (target == currentAlpha)
    return;
  // The speed comes from the distance left, so each fade takes the full time: from 1 to 0.1 in 1 s
  // is 0.9 per second, while turning back from 0.4 to 1 in 1 s is 0.6. A fade already running just
  // picks up the new speed and target.
  alphaChangeSpeed = std::abs(target - currentAlpha) / time;
  if (!fadeRunning)
    StartFade();
}

void UI_CanvasGroupControl::StartFade() {
  fadeRunning = true;
  SetReceivesFrameUpdate(true);
}

void UI_CanvasGroupControl::StopFade() {
  fadeRunning = false;
  SetReceivesFrameUpdate(false);
}

void UI_CanvasGroupControl::OnFrameUpdate() {
  if (!fadeRunning)
    return;
  const float step = alphaChangeSpeed * Engine::Time::DeltaTime();
  const float next = currentAlpha < targetAlpha ? currentAlpha + step : currentAlpha - step;
  // Overshoot counts as arrival: going from 0.15 to 0.1 with a step of 0.09 gives 0.06, which is
  // past the target, so exactly 0.1 is set below.
  const bool reached = currentAlpha < targetAlpha ? next >= targetAlpha : next <= targetAlpha;
  if (!reached) {
    currentAlpha = next;
    SetGroupAlpha(next);
    return;
  }
  currentAlpha = targetAlpha;
  SetGroupAlpha(targetAlpha);
  StopFade();
}

}  // namespace CoreGame
