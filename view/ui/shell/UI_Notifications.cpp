/*
 * Fills reused message widgets with data, shows and hides them, and steers an edge arrow toward a
 * world target. The manager at the end forwards each request to the matching widget, skipping it
 * when the reference is empty; the widget takes its content first and is shown afterwards. Toasts
 * and icon messages describe their motion as tween sequences, the timed tip runs its own single
 * tween, and the pointer is recomputed on each update. The pointer's weak target and the manager's
 * deadline belong together: they are set in one call and cleared in one call, so a stale deadline
 * cannot turn down a later request.
 */
#include "view/ui/shell/UI_Notifications.h"

#include <algorithm>
#include <cmath>

#include "core/timing/TimeData.h"
#include "core/view/CameraManager.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Mathf.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransformUtility.h"
#include "model/commerce/BM_RewardList.h"
#include "shell/localization/LocalizationManager.h"
#include "view/ui/controls/UI_Button.h"
#include "view/ui/controls/UI_CommonIconsStorage.h"
#include "view/ui/controls/UI_RewardWidget.h"
#include "view/ui/framework/UI_Style.h"
#include "view/ui/framework/UI_StylesStorage.h"
#include "view/ui/shell/UI_Manager.h"

namespace CoreGame {

using Kelvra::Game::LocalizationManager;

// Returns views of string literals, so the result stays valid for the whole run. The default case
// leaves the switch and shares the last return, which also catches a value outside the
// enumeration.
std::string_view NotificationStyleName(eNotificationStyleType type) {
  switch (type) {
    case eNotificationStyleType::Notification_Positive:
      return "Notification_Positive";
    case eNotificationStyleType::Notification_Negative:
      return "Notification_Negative";
    case eNotificationStyleType::Notification_Default:
      break;
  }
  return "Notification_Default";
}

// ---- toast -----------------------------------------------------------------

UI_TextNotification::~UI_TextNotification() {
  MarkDestroyed();
}

void UI_TextNotification::Describe(Engine::FieldVisitor& visitor) {
  UI_NotificationWidget::Describe(visitor);
  visitor.Field("background", background);
  visitor.Field("description", description);
  visitor.Field("scaleDuration", scaleDuration);
  visitor.Field("flyHeight", flyHeight);
  visitor.Field("flyDuration", flyDuration);
  visitor.Field("backgroundExtraSize", backgroundExtraSize);
}

// Records the resting position once, before the first flight moves the widget. flyHeight is read
// only here, so changing it later does not move the end of the flight. With a resting y of 100 and
// the default height of 150, the toast flies to y 250.
void UI_TextNotification::OnConstructed() {
  UI_NotificationWidget::OnConstructed();
  defaultLocalPosition = GetTransform().LocalPosition();
  flyYPos = defaultLocalPosition.y + flyHeight;
}

void UI_TextNotification::MountModel(const std::string& localizedText) {
  // The text is set before measuring, because the preferred size depends on it. A text of 200 by
  // 40 with the default extra size of (10, -10) gives a background of 210 by 30. The extra height
  // is negative, so the background comes out lower than the label's preferred height.
  if (Engine::TextLabel* d = description.Get()) {
    d->SetText(localizedText);
    if (Engine::Image* bg = background.Get())
      if (Engine::RectTransform* rect = bg->GetSceneObject().GetRectTransform())
        rect->SetSizeDelta(glm::vec2(d->PreferredWidth(), d->PreferredHeight()) +
                           backgroundExtraSize);
  }
  // A toast still up starts again from the beginning with the new text.
  ShowWidget(false);
  ShowWidget(true);
}

void UI_TextNotification::SetStyle(UI_Style* style) {
  UI_NotificationWidget::SetStyle(style);
  // A null style still reaches the base class but leaves the colours of the previous style in
  // place.
  if (style == nullptr)
    return;
  if (Engine::TextLabel* d = description.Get())
    d->SetColor(style->TextColor());
  if (Engine::Image* bg = background.Get())
    bg->SetColor(style->BackgroundColor());
}

// Grows the toast in place, then lifts it: with the defaults 0.15 s of scaling and 2 s of flight,
// 2.15 s in all. The length comes from scaleDuration and flyDuration, not from showTime.
Engine::TweenRef<Engine::Sequence> UI_TextNotification::CreateTween_ShowImpl() {
  Engine::Transform& t = GetTransform();
  // The widget is reused, so everything the last run changed is put back first: the flight left it
  // raised, and the hide faded its group to alpha 0. Without this the next toast would start too
  // high or be invisible.
  t.SetLocalPosition(defaultLocalPosition);
  t.SetLocalScale(glm::vec3(0.0f));
  if (auto* group = GetSceneObject().GetComponent<Engine::CanvasGroup>())
    group->SetAlpha(1.0f);
  auto seq = Engine::Tweens::NewSequence();
  seq->Append(*Engine::Tweens::Scale(t, glm::vec3(1.0f), scaleDuration));
  glm::vec3 flyTo = defaultLocalPosition;
  flyTo.y = flyYPos;
  seq->Append(*Engine::Tweens::LocalMove(t, flyTo, flyDuration));
  return seq;
}

Engine::TweenRef<Engine::Sequence> UI_TextNotification::CreateTween_HideImpl() {
  // A hide may cut the show short while the toast is still growing; full scale makes it fade at
  // its proper size.
  GetTransform().SetLocalScale(glm::vec3(1.0f));
  auto seq = Engine::Tweens::NewSequence();
  // With no CanvasGroup there is nothing to fade, so an empty interval of the same length keeps
  // the hide lasting hideTime either way.
  if (auto* group = GetSceneObject().GetComponent<Engine::CanvasGroup>())
    seq->Append(*Engine::Tweens::Fade(*group, 0.0f, hideTime));
  else
    seq->AppendInterval(hideTime);
  return seq;
}

// ---- text tip --------------------------------------------------------------

UI_TextTipNotification::~UI_TextTipNotification() {
  MarkDestroyed();
}

void UI_TextTipNotification::Describe(Engine::FieldVisitor& visitor) {
  UI_NotificationWidget::Describe(visitor);
  visitor.Field("container", container);
  visitor.Field("message", message);
  visitor.Field("closeButton", closeButton);
}

// The close button is wired once here rather than in MountData, since the same widget is mounted
// again and again and would otherwise collect a listener per message.
void UI_TextTipNotification::InitialPrepare() {
  UI_NotificationWidget::InitialPrepare();
  if (UI_Button* b = closeButton.Get())
    b->TapClickEvent().AddListener(WeakCallbacks(),
                                   {this, [this](IUI_TapHandler*) { ShowWidget(false); }});
}

void UI_TextTipNotification::MountData(const std::string& localizedText,
                                       const glm::vec3& position,
                                       bool flipX,
                                       bool flipY) {
  if (Engine::TextLabel* m = message.Get())
    m->SetText(localizedText);
  GetTransform().SetPosition(position);
  ApplyFlip({flipX ? -1.0f : 1.0f, flipY ? -1.0f : 1.0f});
  ShowWidget(true);
}

// Keeps whatever position the tip already has. The flip is reset explicitly, because an earlier
// call on this reused widget may have left the bubble mirrored.
void UI_TextTipNotification::MountData(const std::string& localizedText) {
  if (Engine::TextLabel* m = message.Get())
    m->SetText(localizedText);
  ApplyFlip({1.0f, 1.0f});
  ShowWidget(true);
}

// Sets absolute scales instead of multiplying the current ones, so repeated calls do not add up:
// flipping X twice in a row still gives (-1, 1, 1) on both objects.
void UI_TextTipNotification::ApplyFlip(glm::vec2 flip) {
  // Mirrored twice, the text reads normally inside the mirrored bubble.
  const glm::vec3 scale{flip.x, flip.y, 1.0f};
  if (Engine::Transform* c = container.Get())
    c->SetLocalScale(scale);
  if (Engine::TextLabel* m = message.Get())
    m->GetTransform().SetLocalScale(scale);
}

// ---- reward tip ------------------------------------------------------------

UI_RewardTipNotification::~UI_RewardTipNotification() {
  MarkDestroyed();
}

void UI_RewardTipNotification::Describe(Engine::FieldVisitor& visitor) {
  UI_NotificationWidget::Describe(visitor);
  visitor.Field("titleText", titleText);
  visitor.Field("rewardWidget", rewardWidget);
}

// Takes a localization key and looks the text up itself, unlike the text tip, whose callers pass
// text that is already localized.
void UI_RewardTipNotification::MountData(const std::string& textKey,
                                         const GameModels::BM_RewardList& rewards,
                                         const glm::vec3& position) {
  if (Engine::TextLabel* t = titleText.Get())
    t->SetText(LocalizationManager::GetText(textKey));
  if (UI_RewardWidget* r = rewardWidget.Get())
    r->MountModel(rewards);
  GetTransform().SetPosition(position);
  ShowWidget(true);
}

// ---- icon message ----------------------------------------------------------

UI_IconMessageNotification::~UI_IconMessageNotification() {
  MarkDestroyed();
}

void UI_IconMessageNotification::Describe(Engine::FieldVisitor& visitor) {
  UI_NotificationWidget::Describe(visitor);
  visitor.Field("background", background);
  visitor.Field("icon", icon);
  visitor.Field("headerBackground", headerBackground);
  visitor.Field("description", description);
  visitor.Field("headerLabel", headerLabel);
  visitor.Field("clickBtn", clickBtn);
  visitor.Field("headerExtraSize", headerExtraSize);
}

void UI_IconMessageNotification::InitialPrepare() {
  UI_NotificationWidget::InitialPrepare();
  // The listener holds only a weak reference, so a click arriving after the widget is gone does
  // nothing. It reads clickCallback at the moment of the click, which lets this one listener serve
  // every later MountData.
  if (Engine::Button* b = clickBtn.Get())
    b->OnClick().AddListener([self = WeakRef<UI_IconMessageNotification>(this)] {
      if (UI_IconMessageNotification* m = self.Target())
        if (m->clickCallback.IsAlive())
          m->clickCallback.Invoke();
    });
}

void UI_IconMessageNotification::ClearBeforeDespawn() {
  UI_NotificationWidget::ClearBeforeDespawn();
  // Drops the receiver of the old message, so a widget taken into use again cannot report a tap to
  // it before new data is mounted.
  clickCallback = WeakDelegateArgs0();
}

// Only fills in the content; unlike the tips' MountData it does not show the widget, which is left
// to the caller. Both text arguments are localization keys.
void UI_IconMessageNotification::MountData(float messageLifetime,
                                           const std::string& textKey,
                                           const std::string& iconName,
                                           const std::string& headerTextKey,
                                           bool /*isNarrative*/,
                                           WeakDelegateArgs0 callback) {
  // The lifetime goes into the stayTime of this instance, replacing whatever value it had before.
  stayTime = messageLifetime;
  if (Engine::Image* i = icon.Get())
    i->SetSpriteName(UI_CommonIconsStorage::GetSprite(iconName).Path());
  if (Engine::TextLabel* d = description.Get())
    d->SetText(LocalizationManager::GetText(textKey));
  // The header strip is fitted to its text in width only and keeps its height. The text is set
  // first so that the measured width is the new one: a header 120 wide with the default extra of
  // 40 gives 160.
  if (Engine::TextLabel* h = headerLabel.Get()) {
    h->SetText(LocalizationManager::GetText(headerTextKey));
    if (Engine::Image* hb = headerBackground.Get())
      if (Engine::RectTransform* rect = hb->GetSceneObject().GetRectTransform())
        rect->SetSizeDelta({headerExtraSize + h->PreferredWidth(), rect->SizeDelta().y});
  }
  clickCallback = std::move(callback);
}

Engine::TweenRef<Engine::Sequence> UI_IconMessageNotification::CreateTween_ShowImpl() {
  Engine::Transform& t = GetTransform();
  t.SetLocalScale(glm::vec3(0.0f));
  auto seq = Engine::Tweens::NewSequence();
  // Appended steps run one after the other and share showTime equally: with 1 s, half a second up
  // to 1.1 and half a second back to 1.
  seq->Append(*Engine::Tweens::Scale(t, glm::vec3(1.1f), showTime * 0.5f));
  seq->Append(*Engine::Tweens::Scale(t, glm::vec3(1.0f), showTime * 0.5f));
  return seq;
}

Engine::TweenRef<Engine::Sequence> UI_IconMessageNotification::CreateTween_HideImpl() {
  Engine::Transform& t = GetTransform();
  t.SetLocalScale(glm::vec3(1.0f));
  const float quarter = hideTime * 0.25f;
  auto seq = Engine::Tweens::NewSequence();
  // The fades are joined to this scale step, so they run alongside it and do not lengthen the
  // sequence: a hideTime of 1 s gives 0.25 s in all. Each fade is added only if its element is
  // present.
  seq->Append(*Engine::Tweens::Scale(t, glm::vec3(0.0f), quarter));
  if (Engine::Image* b = background.Get())
    seq->Join(*Engine::Tweens::Fade(*b, 0.0f, quarter));
  if (Engine::Image* i = icon.Get())
    seq->Join(*Engine::Tweens::Fade(*i, 0.0f, quarter));
  if (Engine::TextLabel* d = description.Get())
    seq->Join(*Engine::Tweens::Fade(*d, 0.0f, quarter));
  return seq;
}

// ---- timed tip -------------------------------------------------------------

UI_TipNotification::~UI_TipNotification() {
  MarkDestroyed();
  // Killed without completing, so that tearing the tip down does not finish the animation and set
  // off a further show or hide step.
  ClearTween(false);
}

void UI_TipNotification::Describe(Engine::FieldVisitor& visitor) {
  UI_Widget::Describe(visitor);
  visitor.Field("stayTime", stayTime);
  visitor.Field("showTime", showTime);
  visitor.Field("hideTime", hideTime);
}

// Stops the running tween, if there is one. With withComplete true it is brought to its end first;
// with false it stops where it is.
void UI_TipNotification::ClearTween(bool withComplete) {
  Engine::Tween* running = tween.Get();
  // The member is emptied before Kill, because completing a tween can run its OnComplete callback,
  // and that callback may start a hide which stores a new tween here. Resetting afterwards would
  // drop the new one.
  tween.Reset();
  if (running != nullptr)
    running->Kill(withComplete);
}

void UI_TipNotification::ClearBeforeDespawn() {
  UI_Widget::ClearBeforeDespawn();
  ClearTween(false);
}

void UI_TipNotification::MountPosition(const glm::vec3& position) {
  ClearTween(true);
  GetTransform().SetPosition(position);
}

// Ends the same way on both paths: scale 1, OnCompleteShowing, then the automatic hide if stayTime
// is above 0. The animated path starts from the current scale, so a tip that is partly visible
// grows on from there.
void UI_TipNotification::OnStartShowing(bool isInstant) {
  if (isInstant) {
    ClearTween(false);
    GetTransform().SetLocalScale(glm::vec3(1.0f));
    OnCompleteShowing();
    if (IsAutoHide())
      ShowElement(false);
    return;
  }
  ClearTween(true);
  auto scale = Engine::Tweens::Scale(GetTransform(), glm::vec3(1.0f), showTime);
  scale->OnComplete([self = WeakRef<UI_TipNotification>(this)] {
    if (UI_TipNotification* tip = self.Target()) {
      // This tween is finished, so its reference is released before the calls below; otherwise the
      // hide they may start would find it and try to kill it.
      tip->tween.Reset();
      tip->OnCompleteShowing();
      if (tip->IsAutoHide())
        tip->ShowElement(false);
    }
  });
  tween = scale;
}

// The instant path skips both the stay and the scaling. The animated path reports OnCompleteHiding
// only once the tip has shrunk to nothing.
void UI_TipNotification::OnStartHiding(bool isInstant) {
  if (isInstant) {
    ClearTween(false);
    GetTransform().SetLocalScale(glm::vec3(0.0f));
    OnCompleteHiding();
    return;
  }
  ClearTween(true);
  auto scale = Engine::Tweens::Scale(GetTransform(), glm::vec3(0.0f), hideTime);
  // The stay is simply the delay of the hide tween; no separate timer exists. With the defaults, a
  // tip hidden automatically is gone 1.5 + 1 = 2.5 s after it finished growing.
  scale->SetDelay(stayTime);
  scale->OnComplete([self = WeakRef<UI_TipNotification>(this)] {
    if (UI_TipNotification* tip = self.Target()) {
      tip->tween.Reset();
      tip->OnCompleteHiding();
    }
  });
  tween = scale;
}

// ---- pointer ---------------------------------------------------------------

UI_PointerNotification::~UI_PointerNotification() {
  MarkDestroyed();
}

void UI_PointerNotification::Describe(Engine::FieldVisitor& visitor) {
  UI_Widget::Describe(visitor);
  visitor.Field("icon", icon);
  visitor.Field("clickButton", clickButton);
  visitor.Field("view", view);
  visitor.Field("positionDampTime", positionDampTime);
  visitor.Field("rotationDampTime", rotationDampTime);
  visitor.Field("bottomOffsetWithHand", bottomOffsetWithHand);
  visitor.Field("bottomOffsetWithoutHand", bottomOffsetWithoutHand);
}

void UI_PointerNotification::InitialPrepare() {
  UI_Widget::InitialPrepare();
  if (Engine::Button* b = clickButton.Get())
    b->OnClick().AddListener([self = WeakRef<UI_PointerNotification>(this)] {
      if (UI_PointerNotification* p = self.Target())
        p->OnClicked();
    });
}

// Keeps weak references to the target and both cameras, so none is kept alive by the pointer and
// each is looked up again on every use. Must run before the widget is shown, because showing
// places the arrow from this data at once.
void UI_PointerNotification::MountData(const Engine::AssetRef& iconSprite,
                                       Engine::Transform& newTarget,
                                       Engine::Camera* uiCam,
                                       Engine::Camera* navigationCam) {
  target = WeakRef<Engine::Transform>(&newTarget);
  // A weak reference reads as null both when never set and when its object has been destroyed.
  // This flag tells the two apart for HasLostTarget.
  hadTarget = true;
  uiCamera = WeakRef<Engine::Camera>(uiCam);
  navigationCamera = WeakRef<Engine::Camera>(navigationCam);
  if (Engine::Image* i = icon.Get())
    i->SetSpriteName(iconSprite.Path());
}

// Clears the flag along with the reference; clearing the reference alone would make the pointer
// look as if its target had been destroyed.
void UI_PointerNotification::ForgetTarget() {
  target = WeakRef<Engine::Transform>();
  hadTarget = false;
}

// Moves the bottom edge of the parent rectangle, the same one UpdatePointer clamps the arrow to.
// With the defaults the edge sits at 350 while the hand is shown and at 290 otherwise; the left
// offset is kept.
void UI_PointerNotification::CorrectParent(bool handShowed) {
  Engine::Transform* parent = GetTransform().Parent();
  auto* rect = parent != nullptr ? dynamic_cast<Engine::RectTransform*>(parent) : nullptr;
  if (rect == nullptr)
    return;
  const glm::vec2 min = rect->OffsetMin();
  rect->SetOffsetMin({min.x, handShowed ? bottomOffsetWithHand : bottomOffsetWithoutHand});
}

void UI_PointerNotification::OnStartShowing(bool isInstant) {
  UI_Widget::OnStartShowing(isInstant);
  // Placed without smoothing, so the arrow appears in its right spot instead of gliding in from
  // where the last target left it.
  UpdatePointer(true);
}

void UI_PointerNotification::OnUpdate() {
  UI_Widget::OnUpdate();
  UpdatePointer(false);
}

// Projects the target to the screen, converts that point to the parent's local space, clamps it to
// the parent's rectangle and turns the arrow along the line from the local origin to it. With
// isInstant the arrow jumps there; otherwise position and direction are smoothed over the frame
// time. If the target, the navigation camera or a rectangular parent is absent, nothing changes,
// not even the visibility.
void UI_PointerNotification::UpdatePointer(bool isInstant) {
  Engine::Transform* t = target.Target();
  Engine::Camera* nav = navigationCamera.Target();
  Engine::Camera* ui = uiCamera.Target();
  Engine::Transform* parent = GetTransform().Parent();
  auto* area = parent != nullptr ? dynamic_cast<Engine::RectTransform*>(parent) : nullptr;
  // No UI camera is the overlay UI, where screen points are the canvas's own.
  if (t == nullptr || nav == nullptr || area == nullptr)
    return;
  const glm::vec3 screen = nav->WorldToScreenPoint(t->Position());
  glm::vec2 local{0.0f};
  Engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*area, {screen.x, screen.y}, ui,
                                                                   local);
  const Engine::Rect r = area->GetRect();
  // Off the screen, not merely outside the arrow's inset area: a target near
  // the edge is in sight, and the arrow would cover what a player taps there.
  const bool offScreen = screen.x < 0.0f || screen.y < 0.0f || screen.z < 0.0f ||
                         screen.x > static_cast<float>(Engine::Screen::Width()) ||
                         screen.y > static_cast<float>(Engine::Screen::Height());
  // Only the inner view is switched. The pointer widget itself stays shown while the target is in
  // sight, so its updates go on and can bring the arrow back once the target leaves the screen.
  if (UI_Widget* v = view.Get())
    v->ShowWidget(offScreen);
  // Clamps in the parent's local space. In a rectangle from -400 to 400 across, a target at local
  // x 900 puts the arrow at 400, while one at 150 stays at 150.
  const glm::vec2 clamped{std::clamp(local.x, r.x, r.x + r.width),
                          std::clamp(local.y, r.y, r.y + r.height)};
  Engine::Transform& own = GetTransform();
  const float dt = isInstant ? 0.0f : Engine::Time::DeltaTime();
  glm::vec3 pos = own.LocalPosition();
  if (isInstant) {
    pos = {clamped.x, clamped.y, 0.0f};
    // Speed left over from the previous target would otherwise push the arrow off its new place on
    // the next smoothed update.
    positionVelocity = glm::vec2(0.0f);
  } else {
    pos.x = Engine::Mathf::SmoothDamp(pos.x, clamped.x, positionVelocity.x, positionDampTime, dt);
    pos.y = Engine::Mathf::SmoothDamp(pos.y, clamped.y, positionVelocity.y, positionDampTime, dt);
    pos.z = 0.0f;
  }
  own.SetLocalPosition(pos);
  const float length = std::sqrt(clamped.x * clamped.x + clamped.y * clamped.y);
  // A point exactly at the local origin has no direction; the rotation is then left as it was,
  // which also avoids dividing by zero.
  if (length > 0.0f) {
    const glm::vec2 wanted = clamped / length;
    const float angle = own.LocalEulerAngles().z * 3.14159265f / 180.0f;
    // The arrow's up axis for a turn of z around the screen normal: 0 degrees gives (0, 1) and 90
    // degrees gives (-1, 0).
    glm::vec2 up{-std::sin(angle), std::cos(angle)};
    if (isInstant) {
      up = wanted;
      directionVelocity = glm::vec2(0.0f);
    } else {
      // The direction vector is smoothed rather than the angle, because an angle jumps at the
      // wrap: going from 350 to 10 degrees would swing back through 180 instead of crossing 0.
      up.x = Engine::Mathf::SmoothDamp(up.x, wanted.x, directionVelocity.x, rotationDampTime, dt);
      up.y = Engine::Mathf::SmoothDamp(up.y, wanted.y, directionVelocity.y, rotationDampTime, dt);
    }
    // The inverse of the formula above: up (1, 0) gives -90 degrees, an arrow pointing right.
    // Smoothing can leave the vector shorter than one, which does no harm, since atan2 depends
    // only on the ratio of its arguments.
    const float z = std::atan2(-up.x, up.y) * 180.0f / 3.14159265f;
    own.SetLocalEulerAngles({0.0f, 0.0f, z});
  }
  // The icon stays upright inside the turning arrow.
  if (Engine::Image* i = icon.Get())
    i->GetTransform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

// Turns the camera toward the target on a tap. The tap is ignored if the target is gone or the
// camera currently has no movable steering.
void UI_PointerNotification::OnClicked() {
  Engine::Transform* t = target.Target();
  if (t == nullptr || !CameraManager::IsAlive() || !CameraManager::Instance().HasMovableSteering())
    return;
  CameraManager::Instance().MovableSteering().SmoothLookAt(*t, {});
}

// ---- manager ---------------------------------------------------------------

UI_Notifications::UI_Notifications() = default;

UI_Notifications::~UI_Notifications() {
  MarkDestroyed();
}

void UI_Notifications::Describe(Engine::FieldVisitor& visitor) {
  UI_Behaviour::Describe(visitor);
  visitor.Field("textNotification", textNotification);
  visitor.Field("textTipNotification", textTipNotification);
  visitor.Field("rewardTipNotification", rewardTipNotification);
  visitor.Field("beautyLevelNotification", beautyLevelNotification);
  visitor.Field("pointerNotification", pointerNotification);
  visitor.Field("anchor", anchor);
  visitor.Field("maxCount", maxCount);
  visitor.Field("lifetime", lifetime);
  visitor.Field("moveSpeed", moveSpeed);
  visitor.Field("spacing", spacing);
}

void UI_Notifications::InitialPrepare() {
  UI_Behaviour::InitialPrepare();
  if (UI_TextNotification* w = textNotification.Get())
    w->EnableWidget();
  if (UI_TextTipNotification* w = textTipNotification.Get())
    w->EnableWidget();
  if (UI_RewardTipNotification* w = rewardTipNotification.Get())
    w->EnableWidget();
  if (UI_NotificationWidget* w = beautyLevelNotification.Get())
    w->EnableWidget();
  if (UI_PointerNotification* w = pointerNotification.Get())
    w->EnableWidget();
  // The listener below reports changes only, so the inset for a hidden hand is set here as the
  // starting state. It must come before the early return, which would otherwise leave the parent
  // with whatever offset it had.
  CorrectPointerParent(false);
  if (!UI_Manager::IsAlive())
    return;
  auto* hand =
      dynamic_cast<UI_BaseWidget*>(UI_Manager::Instance().GetWidgetFrame(eWidgetType::Hand));
  if (hand != nullptr)
    hand->IsActive().ChangeEvent().AddListener(
        WeakCallbacks(),
        {this, [this](UI_BaseWidget::IFlag* f) { CorrectPointerParent(f->Value()); }});
}

void UI_Notifications::CorrectPointerParent(bool handShowed) {
  if (UI_PointerNotification* p = pointerNotification.Get())
    p->CorrectParent(handShowed);
}

void UI_Notifications::ShowTextNotification(const std::string& localizedText,
                                            eNotificationStyleType styleType) {
  UI_TextNotification* toast = textNotification.Get();
  if (toast == nullptr)
    return;
  // The style is applied before the text, because MountModel also starts the toast, which should
  // already have its colours when it appears.
  UI_Style style = UI_StylesStorage::GetStyle(NotificationStyleName(styleType));
  toast->SetStyle(&style);
  toast->MountModel(localizedText);
}

void UI_Notifications::ShowTextTipNotification(const std::string& localizedText,
                                               const glm::vec3& position,
                                               bool flipX,
                                               bool flipY) {
  if (UI_TextTipNotification* tip = textTipNotification.Get()) {
    tip->MountData(localizedText, position, flipX, flipY);
    tip->ShowWidget(true);
  }
}

void UI_Notifications::ShowRewardTipNotification(const std::string& textKey,
                                                 const GameModels::BM_RewardList& rewards,
                                                 const glm::vec3& position) {
  if (UI_RewardTipNotification* tip = rewardTipNotification.Get()) {
    tip->MountData(textKey, rewards, position);
    tip->ShowWidget(true);
  }
}

// Counts down from the kept deadline: with a deadline at 10000 and server time 4000 it returns
// 6000, and 0 once the deadline has passed. The upper limit is one below cNoFinishTime, so a held
// deadline can never read as none held.
uint32_t UI_Notifications::PointerFinishTime() const {
  if (!pointerDeadlineMs)
    return cNoFinishTime;
  const int64_t left = std::max<int64_t>(0, *pointerDeadlineMs - TimeData::ServerUnixTimeNowMs());
  return static_cast<uint32_t>(std::min<int64_t>(left, cNoFinishTime - 1));
}

// Frees the pointer once its target has been destroyed. Runs on each update and also before a new
// request is weighed.
void UI_Notifications::ReleaseLostPointerTarget() {
  UI_PointerNotification* pointer = pointerNotification.Get();
  if (pointer == nullptr || !pointer->HasLostTarget())
    return;
  pointer->ForgetTarget();
  pointerDeadlineMs.reset();
  if (pointer->IsActiveSelf().Value())
    pointer->ShowWidget(false);
}

void UI_Notifications::OnUpdate() {
  UI_Behaviour::OnUpdate();
  ReleaseLostPointerTarget();
}

// Decides whether a request may take over the single pointer. A target held with a deadline yields
// only to a strictly shorter time; one held without a deadline yields to any other target. If
// 10000 ms were given 4000 ms ago, 6000 remain: a request with 8000 is turned down and one with
// 5000 is taken.
void UI_Notifications::ShowPointerNotification(const Engine::AssetRef& iconSprite,
                                               Engine::Transform& target,
                                               uint32_t finishTime) {
  UI_PointerNotification* pointer = pointerNotification.Get();
  if (pointer == nullptr)
    return;
  // A target may have been destroyed since the last update; without this its leftover deadline
  // could turn down the new request.
  ReleaseLostPointerTarget();
  // Asking again for the target already shown changes nothing: its icon and its deadline stay as
  // first given, even if finishTime differs.
  if (pointer->IsActiveSelf().Value() && pointer->Target() == &target)
    return;
  // Both remaining times as of now: the held one has run down since it came.
  if (pointerDeadlineMs && finishTime >= PointerFinishTime())
    return;
  // cNoFinishTime is a marker, not a duration, so it is kept as an empty deadline. As the largest
  // value of its type it also loses the comparison above against any held deadline.
  if (finishTime == cNoFinishTime)
    pointerDeadlineMs.reset();
  else
    pointerDeadlineMs = TimeData::ServerUnixTimeNowMs() + static_cast<int64_t>(finishTime);
  // Without a camera manager both stay null. The pointer is still mounted, but UpdatePointer
  // leaves it alone for want of a navigation camera.
  Engine::Camera* ui = nullptr;
  Engine::Camera* nav = nullptr;
  if (CameraManager::IsAlive()) {
    ui = CameraManager::Instance().UiCamera();
    nav = &CameraManager::Instance().MainCamera();
  }
  pointer->MountData(iconSprite, target, ui, nav);
  pointer->ShowWidget(true);
}

// Acts only for the target currently held, so a caller whose request was turned down or replaced
// cannot take away the pointer of another. The deadline is cleared with the target, which lets the
// next request in whatever its time.
void UI_Notifications::HidePointerNotification(const Engine::Transform& target) {
  UI_PointerNotification* pointer = pointerNotification.Get();
  if (pointer == nullptr || pointer->Target() != &target)
    return;
  if (pointer->IsActiveSelf().Value())
    pointer->ShowWidget(false);
  pointer->ForgetTarget();
  pointerDeadlineMs.reset();
}

}  // namespace CoreGame
