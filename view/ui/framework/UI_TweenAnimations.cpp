/*
 * Supplies the start state and the tween for each kind of animation. Fades, fill and group alpha
 * go through FloatTween with a getter and a setter, while scale and move use the transform
 * shortcuts. CreateTween passes an end value but no start value, so an animation begins at its
 * authored start only if Reset ran before play.
 */
#include "view/ui/framework/UI_TweenAnimations.h"

#include "core/events/WeakRef.h"
#include "engine/platform/Screen.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenShortcuts.h"
#include "view/world/ui/IUI_Manager.h"

namespace CoreGame {

namespace {

// A float tween through accessors of a component that may go first.
template <class T>
Engine::TweenRef<Engine::Tween> FloatTween(const Engine::Ref<T>& ref,
                                           float (*get)(const T&),
                                           void (*set)(T&, float),
                                           float end,
                                           float duration) {
  // The lambdas outlive this call, so they hold their own copy of the ref and resolve it on each
  // use instead of keeping a raw pointer.
  Engine::Ref<T> target = ref;
  return Engine::Tweens::To<float>(
      [target, get] {
        T* t = target.Get();
        // A target that is gone reads as 0 and is not written, so the tween still runs its full
        // duration and reaches its completion.
        return t != nullptr ? get(*t) : 0.0f;
      },
      [target, set](const float& v) {
        if (T* t = target.Get())
          set(*t, v);
      },
      end, duration);
}

float GraphicAlpha(const Engine::Image& g) {
  return g.Color().a;
}
void SetGraphicAlpha(Engine::Image& g, float a) {
  glm::vec4 c = g.Color();
  c.a = a;
  g.SetColor(c);
}
float LabelAlpha(const Engine::TextLabel& g) {
  return g.Color().a;
}
void SetLabelAlpha(Engine::TextLabel& g, float a) {
  glm::vec4 c = g.Color();
  c.a = a;
  g.SetColor(c);
}

}  // namespace

// ---- fade image ----

void UI_FadeImageAnim::Describe(Engine::FieldVisitor& visitor) {
  UI_TweenAnimation::Describe(visitor);
  visitor.Field("image", image);
  visitor.Field("startValue", startValue);
  visitor.Field("endValue", endValue);
}

void UI_FadeImageAnim::Reset() {
  if (Engine::Image* i = image.Get())
    SetGraphicAlpha(*i, startValue);
}

// With startValue 0 and endValue 1, Reset puts the alpha at 0 and the tween raises it to 1. Played
// again without Reset, it starts at 1 and shows no change.
Engine::TweenRef<Engine::Tween> UI_FadeImageAnim::CreateTween() {
  return FloatTween<Engine::Image>(image, &GraphicAlpha, &SetGraphicAlpha, endValue, duration);
}

// ---- fade text ----

void UI_FadeTextAnim::Describe(Engine::FieldVisitor& visitor) {
  UI_TweenAnimation::Describe(visitor);
  visitor.Field("label", label);
  visitor.Field("startValue", startValue);
  visitor.Field("endValue", endValue);
}

void UI_FadeTextAnim::Reset() {
  if (Engine::TextLabel* l = label.Get())
    SetLabelAlpha(*l, startValue);
}

Engine::TweenRef<Engine::Tween> UI_FadeTextAnim::CreateTween() {
  return FloatTween<Engine::TextLabel>(label, &LabelAlpha, &SetLabelAlpha, endValue, duration);
}

// ---- fill ----

void UI_FillImageAnim::Describe(Engine::FieldVisitor& visitor) {
  UI_TweenAnimation::Describe(visitor);
  visitor.Field("startValue", startValue);
  visitor.Field("endValue", endValue);
}

// The image is not a described field; it is looked up once, so an Image added to the object later
// is not picked up.
void UI_FillImageAnim::OnConstructed() {
  UI_TweenAnimation::OnConstructed();
  image.Set(GetSceneObject().GetComponent<Engine::Image>());
}

void UI_FillImageAnim::Reset() {
  if (Engine::Image* i = image.Get())
    i->SetFillAmount(startValue);
}

Engine::TweenRef<Engine::Tween> UI_FillImageAnim::CreateTween() {
  // T is spelled out because it cannot be deduced from a lambda; once it is fixed, the captureless
  // lambdas convert to the function pointers FloatTween takes.
  return FloatTween<Engine::Image>(
      image, [](const Engine::Image& i) { return i.FillAmount(); },
      [](Engine::Image& i, float v) { i.SetFillAmount(v); }, endValue, duration);
}

// ---- canvas group ----

void UI_GroupAlphaAnim::Describe(Engine::FieldVisitor& visitor) {
  UI_TweenAnimation::Describe(visitor);
  visitor.Field("group", group);
  visitor.Field("startValue", startValue);
  visitor.Field("endValue", endValue);
}

void UI_GroupAlphaAnim::Reset() {
  if (Engine::CanvasGroup* g = group.Get())
    g->SetAlpha(startValue);
}

Engine::TweenRef<Engine::Tween> UI_GroupAlphaAnim::CreateTween() {
  return FloatTween<Engine::CanvasGroup>(
      group, [](const Engine::CanvasGroup& g) { return g.Alpha(); },
      [](Engine::CanvasGroup& g, float v) { g.SetAlpha(v); }, endValue, duration);
}

// ---- scale ----

void UI_ScaleAnim::Describe(Engine::FieldVisitor& visitor) {
  UI_TweenAnimation::Describe(visitor);
  visitor.Field("scale", scale);
  visitor.Field("backward", backward);
}

// Taken once, before any play changes the scale, so repeated plays return to the same value.
void UI_ScaleAnim::OnConstructed() {
  UI_TweenAnimation::OnConstructed();
  startScale = GetTransform().LocalScale();
}

// Must mirror CreateTween: the value set here is the end that the tween does not move to. With
// startScale 1 and scale 0, forward resets to 1 and shrinks to 0, and backward resets to 0 and
// grows to 1.
void UI_ScaleAnim::Reset() {
  GetTransform().SetLocalScale(backward ? scale : startScale);
}

Engine::TweenRef<Engine::Tween> UI_ScaleAnim::CreateTween() {
  return Engine::Tweens::Scale(GetTransform(), backward ? startScale : scale, duration);
}

// ---- move from the screen ----

void UI_MoveFromScreenAnim::Describe(Engine::FieldVisitor& visitor) {
  UI_TweenAnimation::Describe(visitor);
  visitor.Field("screenAnchorPos", screenAnchorPos);
  visitor.Field("backward", backward);
}

void UI_MoveFromScreenAnim::OnConstructed() {
  UI_TweenAnimation::OnConstructed();
  startPos = GetTransform().Position();
  // Fractions become pixels without clamping, so values outside 0 to 1 give a point off the
  // screen: (0.5, 1.5) on a 1920 by 1080 screen is (960, 1620).
  const glm::vec3 screenPoint{screenAnchorPos.x * static_cast<float>(Engine::Screen::Width()),
                              screenAnchorPos.y * static_cast<float>(Engine::Screen::Height()),
                              0.0f};
  IUI_Manager* ui = IUI_Manager::Instance();
  // Without a UI manager the pixel point is used unconverted.
  screenPos = ui != nullptr ? ui->ScreenToUIPosition(screenPoint) : screenPoint;
  // Keeps the object's own depth, so the move changes only x and y.
  screenPos.z = startPos.z;
}

// Forward starts at the screen point and backward at the place taken at construction; CreateTween
// picks the opposite one as its end.
void UI_MoveFromScreenAnim::Reset() {
  GetTransform().SetPosition(backward ? startPos : screenPos);
}

Engine::TweenRef<Engine::Tween> UI_MoveFromScreenAnim::CreateTween() {
  return Engine::Tweens::Move(GetTransform(), backward ? screenPos : startPos, duration);
}

}  // namespace CoreGame
