/*
 * Applies a measured min or preferred size to the object's own rectangle, one axis at a time.
 * Setting changes step the layout input count, and the fitter's setters also ask for a rebuild,
 * which needs a rect transform on the object.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/LayoutRebuilder.h"

namespace Engine {

void ContentSizeFitter::Describe(FieldVisitor& visitor) {
  LayoutInputs::Changed();  // a visitor may write the settings
  visitor.Field("horizontalFit", fit_[0]);
  visitor.Field("verticalFit", fit_[1]);
}

void ContentSizeFitter::OnEnable() {
  if (RectTransform* r = GetSceneObject().GetRectTransform())
    LayoutRebuilder::MarkLayoutForRebuild(*r);
}

void ContentSizeFitter::SetHorizontalFit(FitMode m) {
  LayoutInputs::Changed();
  fit_[0] = m;
  // Called for its rebuild request, the same one made on enabling.
  OnEnable();
}

void ContentSizeFitter::SetVerticalFit(FitMode m) {
  LayoutInputs::Changed();
  fit_[1] = m;
  OnEnable();
}

void ContentSizeFitter::Fit(int axis) {
  RectTransform* r = GetSceneObject().GetRectTransform();
  if (r == nullptr || fit_[axis] == FitMode::Unconstrained)
    return;
  // Only MinSize is tested, so any value other than the first two fits the preferred size.
  const float size = fit_[axis] == FitMode::MinSize ? LayoutUtility::GetMinSize(*r, axis)
                                                    : LayoutUtility::GetPreferredSize(*r, axis);
  r->SetSizeWithCurrentAnchors(
      axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
}

void LayoutElement::Describe(FieldVisitor& visitor) {
  LayoutInputs::Changed();  // a visitor may write the settings
  visitor.Field("ignoreLayout", ignoreLayout_);
  // In each pair x is the width and y the height; both start at -1, which is no opinion.
  visitor.Field("minSize", min_);
  visitor.Field("preferredSize", preferred_);
  visitor.Field("flexibleSize", flexible_);
  visitor.Field("layoutPriority", priority_);
}

}  // namespace Engine
