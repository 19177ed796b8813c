/*
 * Combines the groups on an object and its ancestors into one value for each setting. The three
 * Effective functions share one upward walk and differ in how they fold each group in, starting
 * from 1 or true, which is also the result when no group applies.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/scene/CachedCast.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"

namespace Engine {

void CanvasGroup::Describe(FieldVisitor& visitor) {
  visitor.Field("alpha", alpha_);
  visitor.Field("interactable", interactable_);
  visitor.Field("blocksRaycasts", blocksRaycasts_);
  visitor.Field("ignoreParentGroups", ignoreParentGroups_);
}

namespace {

template <class Fn>
void ForEachGroup(const SceneObject& object, Fn&& fn) {
  for (const SceneObject* o = &object; o != nullptr; o = o->Parent()) {
    bool stop = false;
    // Every object's first component is its transform, never a group.
    for (size_t i = 1; i < o->ComponentCount(); ++i) {
      const CanvasGroup* g = CachedCast<CanvasGroup>(o->ComponentAt(i));
      if (g == nullptr || !g->IsActiveAndEnabled())
        continue;
      fn(*g);
      // The flag is acted on only after the loop, so other groups on the same object still count
      // whatever their component order.
      stop = stop || g->IgnoreParentGroups();
    }
    if (stop)
      return;
  }
}

}  // namespace

float CanvasGroup::EffectiveAlpha(const SceneObject& object) {
  float alpha = 1.0f;
  // Alpha 0.5 inside alpha 0.5 gives 0.25.
  ForEachGroup(object, [&](const CanvasGroup& g) { alpha *= g.Alpha(); });
  return alpha;
}

bool CanvasGroup::EffectiveInteractable(const SceneObject& object) {
  bool on = true;
  ForEachGroup(object, [&](const CanvasGroup& g) { on = on && g.Interactable(); });
  return on;
}

bool CanvasGroup::EffectiveBlocksRaycasts(const SceneObject& object) {
  bool on = true;
  ForEachGroup(object, [&](const CanvasGroup& g) { on = on && g.BlocksRaycasts(); });
  return on;
}

}  // namespace Engine
