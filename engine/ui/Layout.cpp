#include "engine/ui/Layout.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"

namespace Engine {

namespace {

// The winning value among the object's elements (see Layout.h), or
// `fallback` when none has an opinion.
template <class Get>
float Property(const RectTransform& rect, float fallback, Get get) {
  const SceneObject& o = rect.GetSceneObject();
  int bestPriority = 0;
  float best = fallback;
  bool found = false;
  for (size_t i = 0; i < o.ComponentCount(); ++i) {
    Component& c = o.ComponentAt(i);
    auto* e = dynamic_cast<const ILayoutElement*>(&c);
    if (e == nullptr || !c.IsActiveAndEnabled())
      continue;
    const float v = get(*e);
    if (v < 0.0f)
      continue;
    const int p = e->LayoutPriority();
    if (!found || p > bestPriority) {
      best = v;
      bestPriority = p;
      found = true;
    } else if (p == bestPriority) {
      best = std::max(best, v);
    }
  }
  return best;
}

}  // namespace

float LayoutUtility::GetMinSize(const RectTransform& rect, int axis) {
  return axis == 0 ? Property(rect, 0.0f, [](const ILayoutElement& e) { return e.MinWidth(); })
                   : Property(rect, 0.0f, [](const ILayoutElement& e) { return e.MinHeight(); });
}

float LayoutUtility::GetPreferredSize(const RectTransform& rect, int axis) {
  const float pref =
      axis == 0 ? Property(rect, 0.0f, [](const ILayoutElement& e) { return e.PreferredWidth(); })
                : Property(rect, 0.0f, [](const ILayoutElement& e) { return e.PreferredHeight(); });
  return std::max(GetMinSize(rect, axis), pref);
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, int axis) {
  return axis == 0
             ? Property(rect, 0.0f, [](const ILayoutElement& e) { return e.FlexibleWidth(); })
             : Property(rect, 0.0f, [](const ILayoutElement& e) { return e.FlexibleHeight(); });
}

bool LayoutUtility::IgnoresLayout(const RectTransform& rect) {
  const SceneObject& o = rect.GetSceneObject();
  for (size_t i = 0; i < o.ComponentCount(); ++i) {
    Component& c = o.ComponentAt(i);
    auto* ig = dynamic_cast<const ILayoutIgnorer*>(&c);
    if (ig != nullptr && c.IsActiveAndEnabled() && ig->IgnoreLayout())
      return true;
  }
  return false;
}

}  // namespace Engine
