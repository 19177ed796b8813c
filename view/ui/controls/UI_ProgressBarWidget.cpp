#include "view/ui/controls/UI_ProgressBarWidget.h"

#include <algorithm>

#include "core/events/WeakRef.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/tween/TweenShortcuts.h"

namespace CoreGame {

UI_ProgressBarWidget::~UI_ProgressBarWidget() {
  MarkDestroyed();
  if (Engine::Tween* t = _tweenerCore.Get())
    t->Kill();
}

void UI_ProgressBarWidget::Describe(Engine::FieldVisitor& visitor) {
  UI_Widget::Describe(visitor);
  visitor.Field("_bg", _bg);
  visitor.Field("_fill", _fill);
  visitor.Field("mask", mask);
  visitor.Field("_padding", _padding);
  visitor.Field("_isVertical", _isVertical);
  visitor.Field("_progress", _progress);
  visitor.Field("_minSize", _minSize);
  visitor.Field("_duration", _duration);
}

void UI_ProgressBarWidget::Refresh() {
  Engine::RectTransform* bg = _bg.Get();
  Engine::RectTransform* fill = _fill.Get();
  if (bg == nullptr || fill == nullptr)
    return;
  fill->SetAnchorMin({0.0f, 0.0f});
  fill->SetAnchorMax({1.0f, 1.0f});
  fill->SetOffsetMin(_padding);
  _minSize = std::max(_minSize, 0.0f);
  const glm::vec2 size = bg->GetRect().Size();
  const float width = std::max(0.0f, size.x - 2.0f * _padding.x - (_isVertical ? 0.0f : _minSize));
  const float height = std::max(0.0f, size.y - 2.0f * _padding.y - (_isVertical ? _minSize : 0.0f));
  const glm::vec2 offsetMax =
      _isVertical ? glm::vec2(-_padding.x, -_padding.y - height * (1.0f - _progress))
                  : glm::vec2(-_padding.x - width * (1.0f - _progress), -_padding.y);
  if (Engine::RectTransform* m = mask.Get()) {
    m->SetOffsetMax(offsetMax);
    fill->SetOffsetMax(-offsetMax);
  } else {
    fill->SetOffsetMax(offsetMax);
  }
}

void UI_ProgressBarWidget::StopAnimation() {
  if (Engine::Tween* t = _tweenerCore.Get())
    t->Pause();
}

void UI_ProgressBarWidget::SetValue(float newValue, bool instant) {
  const float value = std::clamp(newValue, 0.0f, 1.0f);
  StopAnimation();
  if (instant) {
    _progress = value;
    Refresh();
    return;
  }
  const WeakRef<UI_ProgressBarWidget> self(this);
  _tweenerCore = Engine::Tweens::To<float>(
      [self] {
        const UI_ProgressBarWidget* bar = self.Target();
        return bar != nullptr ? bar->_progress : 0.0f;
      },
      [self](const float& v) {
        if (UI_ProgressBarWidget* bar = self.Target()) {
          bar->_progress = v;
          bar->Refresh();
        }
      },
      value, _duration);
}

void UI_ProgressBarWidget::OnStartShowing(bool isInstant) {
  UI_Widget::OnStartShowing(isInstant);
  Engine::Tween* t = _tweenerCore.Get();
  if (t == nullptr || !t->IsPlaying())
    Refresh();
}

}  // namespace CoreGame
