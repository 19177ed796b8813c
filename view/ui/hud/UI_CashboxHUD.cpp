/*
 * Draws a revenue bar that eases towards the value fed in, and runs the sign, blocker and bubble
 * around it. SetProgress stores the target in passiveSilverRevenue, while
 * tempPassiveRevenueProgress is the value drawn; OnUpdate moves the second along the tween and
 * paints it while the sign is on. The sign's active flag doubles as state: it decides whether a
 * new value is tweened or taken over directly, and it changes when showing or hiding completes.
 */
#include "view/ui/hud/UI_CashboxHUD.h"

#include <algorithm>

#include "engine/platform/Clock.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "view/world/services/IV_AudioManager.h"

namespace CoreGame {

UI_CashboxHUD::~UI_CashboxHUD() {
  KillLifeToken();
}

void UI_CashboxHUD::Describe(Engine::FieldVisitor& visitor) {
  UI_Widget::Describe(visitor);
  visitor.Field("progressBar", progressBar);
  visitor.Field("passiveRevenueSign", passiveRevenueSign);
  visitor.Field("misclickHandlerObject", misclickHandlerObject);
  visitor.Field("passiveRevenueCountText", passiveRevenueCountText);
  visitor.Field("messageWidget", messageWidget);
  visitor.Field("canvasGroupControl", canvasGroupControl);
  visitor.Field("clickAudioType", clickAudioType);
  visitor.Field("misclickHandlerShowTime", misclickHandlerShowTime);
}

void UI_CashboxHUD::InitialPrepare() {
  UI_Widget::InitialPrepare();
  if (Engine::SceneObject* sign = passiveRevenueSign.Get())
    sign->SetActive(false);
  if (Engine::SceneObject* blocker = misclickHandlerObject.Get())
    blocker->SetActive(false);
  if (UI_MessageElement* message = messageWidget.Get())
    message->Hide(true);
  // The handler captures this and stays attached until ClearBeforeDespawn detaches it. It looks
  // the group up on each change, so a missing group is simply skipped.
  enableRule.Attach([this](bool enabled) {
    UI_CanvasGroupControl* group = canvasGroupControl.Get();
    if (group == nullptr)
      return;
    if (enabled)
      group->Enable();
    else
      group->Disable();
  });
}

bool UI_CashboxHUD::IsActiveProgress() const {
  const Engine::SceneObject* sign = passiveRevenueSign.Get();
  return sign != nullptr && sign->ActiveSelf();
}

bool UI_CashboxHUD::IsActiveTimer() const {
  const UI_MessageElement* message = messageWidget.Get();
  return message != nullptr && message->IsActive();
}

void UI_CashboxHUD::SetProgress(float progress) {
  passiveSilverRevenue = progress;
  // Only the number changes here; the bar itself is painted by OnCompleteShowing or by an update
  // with the sign on.
  if (!IsActiveProgress()) {
    tempPassiveRevenueProgress = progress;
    return;
  }
  // A running tween keeps its target. If 0.8 arrives during a tween to 0.5, it is only stored, the
  // bar stops at 0.5, and the next call starts from there.
  if (tweenRunning)
    return;
  tweenRunning = true;
  tweenFrom = tempPassiveRevenueProgress;
  tweenTo = passiveSilverRevenue;
  tweenStart = Engine::Time::TimeSinceStart();
}

void UI_CashboxHUD::DrawProgress() {
  if (Engine::Image* bar = progressBar.Get())
    bar->SetFillAmount(tempPassiveRevenueProgress);
}

void UI_CashboxHUD::OnUpdate() {
  UI_Widget::OnUpdate();
  const double now = Engine::Time::TimeSinceStart();
  // A negative misclickUntil means that no blocker is waiting to be switched off.
  if (misclickUntil >= 0.0 && now >= misclickUntil) {
    misclickUntil = -1.0;
    if (Engine::SceneObject* blocker = misclickHandlerObject.Get())
      blocker->SetActive(false);
  }
  if (tweenRunning) {
    // From 0.2 to 0.6, 0.05 s after the start, t is 0.25 and the drawn value 0.3. The cap at 1
    // makes a late frame end on the target and not beyond it.
    const float t = std::min(1.0f, static_cast<float>(now - tweenStart) / cProgressTweenTime);
    tempPassiveRevenueProgress = tweenFrom + (tweenTo - tweenFrom) * t;
    if (t >= 1.0f)
      tweenRunning = false;
  }
  if (IsActiveProgress())
    DrawProgress();
}

void UI_CashboxHUD::OnCompleteShowing() {
  UI_Widget::OnCompleteShowing();
  // Takes the stored value without a tween, so the bar does not start from an old level.
  tempPassiveRevenueProgress = passiveSilverRevenue;
  DrawProgress();
  if (passiveSilverRevenue > 0.0f || IsActiveProgress()) {
    if (Engine::SceneObject* sign = passiveRevenueSign.Get())
      sign->SetActive(passiveSilverRevenue > 0.0f);
    OnUpdate();
  }
  if (UI_MessageElement* message = messageWidget.Get())
    message->Hide(false);
  // A deadline may still be pending in misclickUntil; when it passes, it just switches off an
  // object that is already inactive.
  if (Engine::SceneObject* blocker = misclickHandlerObject.Get())
    blocker->SetActive(false);
}

void UI_CashboxHUD::OnCompleteHiding() {
  UI_Widget::OnCompleteHiding();
  if (Engine::SceneObject* sign = passiveRevenueSign.Get())
    sign->SetActive(false);
  // The drawn value stays where the tween left it until the next completed showing replaces it.
  tweenRunning = false;
}

void UI_CashboxHUD::SetActiveMisclickHandler() {
  Engine::SceneObject* blocker = misclickHandlerObject.Get();
  if (blocker == nullptr)
    return;
  blocker->SetActive(true);
  // A repeated call moves the deadline: with a show time of 1 s, calls at 10.0 and 10.6 switch the
  // blocker off at 11.6, in OnUpdate.
  misclickUntil = Engine::Time::TimeSinceStart() + static_cast<double>(misclickHandlerShowTime);
}

void UI_CashboxHUD::SetPassiveRevenueNumber(const std::string& countString) {
  if (Engine::TextLabel* label = passiveRevenueCountText.Get())
    label->SetText(countString);
}

void UI_CashboxHUD::OnTap() {
  // Empty means a silent tap; the click event is raised either way.
  if (clickAudioType != eAudioEventType::Empty)
    if (IV_AudioManager* audio = IV_AudioManager::Instance())
      audio->PlayEvent(clickAudioType, nullptr);
  clickEvent.Invoke(this);
}

void UI_CashboxHUD::ClearBeforeDespawn() {
  UI_Widget::ClearBeforeDespawn();
  enableRule.Detach();
}

}  // namespace CoreGame
