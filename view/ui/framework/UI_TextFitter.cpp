/*
 * Measures the label each frame while enabled and resizes the box when the text has changed
 * enough. CheckAndUpdateTextSize runs CheckAxis on each chosen axis and passes the combined size
 * to Resize, which sets it at once or starts a tween. lastWidth and lastHeight hold the last
 * accepted text sizes, without the extra.
 */
#include "view/ui/framework/UI_TextFitter.h"

#include <algorithm>
#include <cmath>

#include "core/events/WeakRef.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/ui/LayoutRebuilder.h"

namespace CoreGame {

UI_TextFitter::~UI_TextFitter() {
  MarkDestroyed();
  ClearTweens();
}

void UI_TextFitter::Describe(Engine::FieldVisitor& visitor) {
  UI_Behaviour::Describe(visitor);
  visitor.Field("rectTransform", rectTransform);
  visitor.Field("label", label);
  visitor.Field("isAutoStart", isAutoStart);
  visitor.Field("resizeX", resizeX);
  visitor.Field("minTextSizeX", minTextSizeX);
  visitor.Field("extraSizeX", extraSizeX);
  visitor.Field("resizeY", resizeY);
  visitor.Field("minTextSizeY", minTextSizeY);
  visitor.Field("extraSizeY", extraSizeY);
  visitor.Field("resizeDuration", resizeDuration);
}

void UI_TextFitter::OnConstructed() {
  UI_Behaviour::OnConstructed();
  isEnabled = isAutoStart;
}

void UI_TextFitter::OnUpdate() {
  UI_Behaviour::OnUpdate();
  if (isEnabled)
    CheckAndUpdateTextSize();
}

// With minimum 50, extra 10 and last 62, a text of 62.05 is ignored, while 70 sets last to 70 and
// size to 80. last moves only on acceptance, so small steps add up until they pass the threshold.
bool UI_TextFitter::CheckAxis(float textSize,
                              float minimum,
                              float extra,
                              float& last,
                              float& size) {
  const float m = std::max(minimum, textSize);
  if (std::fabs(m - last) <= cResizeDelta)
    return false;
  last = m;
  size = m + extra;
  return true;
}

void UI_TextFitter::CheckAndUpdateTextSize() {
  Engine::TextLabel* text = label.Get();
  Engine::RectTransform* box = rectTransform.Get();
  if (text == nullptr || box == nullptr)
    return;
  // Starts from the box's present size, so an axis that is off or unchanged passes through as it
  // is.
  glm::vec2 size = box->SizeDelta();
  const Engine::Rect bounds = text->TextBounds();
  bool changed = false;
  if (resizeX)
    changed |= CheckAxis(bounds.width, minTextSizeX, extraSizeX, lastWidth, size.x);
  if (resizeY)
    changed |= CheckAxis(bounds.height, minTextSizeY, extraSizeY, lastHeight, size.y);
  if (changed)
    Resize(size);
}

// Expects a live box, which CheckAndUpdateTextSize has checked. The old tween is cleared first, so
// two never drive the box together.
void UI_TextFitter::Resize(glm::vec2 size) {
  Engine::RectTransform* box = rectTransform.Get();
  Engine::LayoutRebuilder::MarkLayoutForRebuild(*box);
  if (Engine::TextLabel* text = label.Get())
    text->ForceMeshUpdate();
  ClearTweens();
  if (resizeDuration > 0.0f) {
    resizeTween = Engine::Tweens::SizeDelta(*box, size, resizeDuration);
    if (Engine::Tweens::Vec2Tween* t = resizeTween.Get()) {
      t->SetEase(Engine::Ease::OutBack);
      // Held weakly, since the tween may outlast the fitter.
      t->OnComplete([self = WeakRef<UI_TextFitter>(this)] {
        if (UI_TextFitter* f = self.Target())
          f->onResize.Invoke();
      });
    }
    return;
  }
  box->SetSizeDelta(size);
  onResize.Invoke();
}

// With minimum 40 and extra 10 the box becomes 50 and last 40, so only text beyond the minimum
// resizes it again.
void UI_TextFitter::Reset() {
  Engine::RectTransform* box = rectTransform.Get();
  if (box == nullptr)
    return;
  lastWidth = minTextSizeX;
  lastHeight = minTextSizeY;
  const glm::vec2 current = box->SizeDelta();
  box->SetSizeDelta({resizeX ? extraSizeX + minTextSizeX : current.x,
                     resizeY ? extraSizeY + minTextSizeY : current.y});
}

void UI_TextFitter::ClearTweens() {
  Engine::Tweens::Vec2Tween* t = resizeTween.Get();
  resizeTween.Reset();
  if (t != nullptr)
    t->Kill();
}

}  // namespace CoreGame
