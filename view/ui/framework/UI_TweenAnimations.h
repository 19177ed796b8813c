#pragma once
// The concrete UI tween animations. Each Reset puts its start state back;
// the tween moves to the end state over the duration:
// - UI_FadeImageAnim, UI_FadeTextAnim: the colour's alpha (red, green and
//   blue kept) from startValue to endValue;
// - UI_FillImageAnim: the fill amount of the image on its own object;
// - UI_GroupAlphaAnim: a canvas group's alpha;
// - UI_ScaleAnim: from the scale at construction to `scale`, or back;
// - UI_MoveFromScreenAnim: in from a point of the screen (fractions of its
//   size, through the UI manager's screen-to-UI conversion) to the place at
//   construction, or back; both taken once, at construction.
// A missing target plays nothing but still completes. Main thread only.
#include <glm/glm.hpp>

#include "engine/scene/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "view/ui/framework/UI_TweenAnimation.h"

namespace CoreGame {

class UI_FadeImageAnim : public UI_TweenAnimation {
 public:
  ~UI_FadeImageAnim() override { MarkDestroyed(); }
  void Describe(Engine::FieldVisitor& visitor) override;
  void Reset() override;
  Engine::Ref<Engine::Image> image;
  float startValue = 0.0f;
  float endValue = 1.0f;

 protected:
  Engine::TweenRef<Engine::Tween> CreateTween() override;
};

class UI_FadeTextAnim : public UI_TweenAnimation {
 public:
  ~UI_FadeTextAnim() override { MarkDestroyed(); }
  void Describe(Engine::FieldVisitor& visitor) override;
  void Reset() override;
  Engine::Ref<Engine::TextLabel> label;
  float startValue = 0.0f;
  float endValue = 1.0f;

 protected:
  Engine::TweenRef<Engine::Tween> CreateTween() override;
};

class UI_FillImageAnim : public UI_TweenAnimation {
 public:
  ~UI_FillImageAnim() override { MarkDestroyed(); }
  void Describe(Engine::FieldVisitor& visitor) override;
  void Reset() override;
  float startValue = 0.0f;
  float endValue = 0.0f;

 protected:
  void OnConstructed() override;
  Engine::TweenRef<Engine::Tween> CreateTween() override;

 private:
  Engine::Ref<Engine::Image> image;
};

class UI_GroupAlphaAnim : public UI_TweenAnimation {
 public:
  ~UI_GroupAlphaAnim() override { MarkDestroyed(); }
  void Describe(Engine::FieldVisitor& visitor) override;
  void Reset() override;
  Engine::Ref<Engine::CanvasGroup> group;
  float startValue = 0.0f;
  float endValue = 1.0f;

 protected:
  Engine::TweenRef<Engine::Tween> CreateTween() override;
};

class UI_ScaleAnim : public UI_TweenAnimation {
 public:
  ~UI_ScaleAnim() override { MarkDestroyed(); }
  void Describe(Engine::FieldVisitor& visitor) override;
  void Reset() override;
  glm::vec3 scale{0.0f};
  bool backward = false;

 protected:
  void OnConstructed() override;
  Engine::TweenRef<Engine::Tween> CreateTween() override;

 private:
  glm::vec3 startScale{1.0f};
};

class UI_MoveFromScreenAnim : public UI_TweenAnimation {
 public:
  ~UI_MoveFromScreenAnim() override { MarkDestroyed(); }
  void Describe(Engine::FieldVisitor& visitor) override;
  void Reset() override;
  glm::vec2 screenAnchorPos{0.0f};
  bool backward = false;

 protected:
  void OnConstructed() override;
  Engine::TweenRef<Engine::Tween> CreateTween() override;

 private:
  glm::vec3 startPos{0.0f};
  glm::vec3 screenPos{0.0f};
};

}  // namespace CoreGame
