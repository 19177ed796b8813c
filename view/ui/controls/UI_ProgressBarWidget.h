#pragma once
// UI_ProgressBarWidget: a horizontal or vertical bar whose fill is sized by
// rectangle offsets inside the background (less the padding): _minSize long
// at progress 0, the full inner length at 1; horizontal bars grow from the
// left, vertical ones from the bottom. With a mask the mask uncovers a fill
// of full inner size. SetValue clamps to 0..1 and either jumps or glides
// over _duration (pausing the glide before). Without background or fill
// nothing is laid out. Main thread only.
#include <glm/glm.hpp>

#include "engine/scene/RectTransform.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"
#include "view/ui/framework/UI_Widget.h"

namespace CoreGame {

class UI_ProgressBarWidget : public UI_Widget {
 public:
  ~UI_ProgressBarWidget() override;
  void Describe(Engine::FieldVisitor& visitor) override;

  void SetValue(float newValue, bool instant);
  void StopAnimation();
  void Refresh();
  float Progress() const { return _progress; }

  Engine::Ref<Engine::RectTransform> _bg;
  Engine::Ref<Engine::RectTransform> _fill;
  Engine::Ref<Engine::RectTransform> mask;
  glm::vec2 _padding{0.0f};
  bool _isVertical = false;
  float _progress = 0.0f;
  float _minSize = 0.0f;
  float _duration = 0.5f;

 protected:
  void OnStartShowing(bool isInstant) override;

 private:
  Engine::TweenRef<Engine::Tween> _tweenerCore;
};

}  // namespace CoreGame
