#pragma once
// ContentSizeFitter sizes its own rectangle to its layout properties (the
// min or preferred size of the components on its object, a layout group's
// or a text's) along each fitted axis, keeping the anchors.
// LayoutElement overrides the layout properties of its object (a negative
// value: no opinion) and can take the object out of its parent's layout.
#include <cstdint>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/ui/Layout.h"

namespace Engine {

class ContentSizeFitter : public Component, public ILayoutSelfController {
 public:
  enum class FitMode : int32_t { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };

  FitMode HorizontalFit() const { return fit_[0]; }
  void SetHorizontalFit(FitMode m);
  FitMode VerticalFit() const { return fit_[1]; }
  void SetVerticalFit(FitMode m);

  void SetLayoutHorizontal() override { Fit(0); }
  void SetLayoutVertical() override { Fit(1); }

  // horizontalFit, verticalFit
  void Describe(FieldVisitor& visitor) override;

 protected:
  void OnEnable() override;

 private:
  void Fit(int axis);
  FitMode fit_[2] = {FitMode::Unconstrained, FitMode::Unconstrained};
};

class LayoutElement : public Component, public ILayoutElement, public ILayoutIgnorer {
 public:
  bool IgnoreLayout() const override { return ignoreLayout_; }
  void SetIgnoreLayout(bool on) {
    ignoreLayout_ = on;
    LayoutInputs::Changed();
  }
  float MinWidth() const override { return min_.x; }
  float MinHeight() const override { return min_.y; }
  float PreferredWidth() const override { return preferred_.x; }
  float PreferredHeight() const override { return preferred_.y; }
  float FlexibleWidth() const override { return flexible_.x; }
  float FlexibleHeight() const override { return flexible_.y; }
  int LayoutPriority() const override { return priority_; }
  void SetMinSize(glm::vec2 v) {
    min_ = v;
    LayoutInputs::Changed();
  }
  void SetPreferredSize(glm::vec2 v) {
    preferred_ = v;
    LayoutInputs::Changed();
  }
  void SetFlexibleSize(glm::vec2 v) {
    flexible_ = v;
    LayoutInputs::Changed();
  }

  // ignoreLayout, minSize, preferredSize, flexibleSize, layoutPriority
  void Describe(FieldVisitor& visitor) override;

 private:
  bool ignoreLayout_ = false;
  glm::vec2 min_{-1.0f}, preferred_{-1.0f}, flexible_{-1.0f};
  int32_t priority_ = 1;
};

}  // namespace Engine
