/*
 * Collects the graphics under a screen point by a pre-order walk from each root canvas, then sorts
 * them topmost first. Walk carries the point, the camera and a running depth through the
 * recursion, while the sorting order is passed by value, so an override reaches only its own
 * subtree. The field descriptions of the two mask types live here as well.
 */
#include "engine/ui/GraphicRaycaster.h"

#include <algorithm>

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransformUtility.h"

namespace Engine {

void Mask::Describe(FieldVisitor& visitor) {
  visitor.Field("showMaskGraphic", showMaskGraphic_);
}

void SpriteMask::Describe(FieldVisitor& visitor) {
  visitor.Field("frontSortingOrder", frontSortingOrder_);
  visitor.Field("backSortingOrder", backSortingOrder_);
}

namespace {

struct Walk {
  glm::vec2 screen;
  const Camera* camera;
  int overlay;  // 1 for overlay canvases: they rank above the others
  std::vector<RaycastResult>* out;
  int depth = 0;
};

// Starts at the object itself, so one that clips its children is also tested against its own
// rectangle. Sprite masks are asked of each ancestor, with the sorting order the graphic draws at.
bool InsideMasks(const SceneObject& o, int sortingOrder, const Walk& w) {
  for (const SceneObject* p = &o; p != nullptr; p = p->Parent()) {
    if (ClipsChildren(*p) && !RectTransformUtility::RectangleContainsScreenPoint(
                                 *p->GetRectTransform(), w.screen, w.camera))
      return false;
    if (p->Parent() != nullptr &&
        SpriteMasksExclude(*p->Parent(), sortingOrder, w.screen, w.camera))
      return false;
  }
  return true;
}

void Visit(SceneObject& o, int sortingOrder, Walk& w) {
  if (!o.IsAlive() || !o.ActiveInHierarchy())
    return;
  const RectTransform* rect = o.GetRectTransform();
  // A pass of its own before the graphics: a canvas may come later in the component list than a
  // graphic its override applies to.
  for (size_t i = 0; i < o.ComponentCount(); ++i) {
    Component& c = o.ComponentAt(i);
    if (auto* canvas = dynamic_cast<Canvas*>(&c);
        canvas && canvas->IsActiveAndEnabled() && canvas->OverrideSorting())
      sortingOrder = canvas->OwnSortingOrder();
  }
  for (size_t i = 0; i < o.ComponentCount(); ++i) {
    auto* g = dynamic_cast<Graphic*>(&o.ComponentAt(i));
    if (g == nullptr)
      continue;
    // Taken before the tests, so a graphic that is skipped still uses up a number and depths
    // follow the walk whatever is hit.
    const int depth = w.depth++;
    if (!g->IsActiveAndEnabled() || !g->RaycastTarget() || rect == nullptr)
      continue;
    if (!RectTransformUtility::RectangleContainsScreenPoint(*rect, w.screen, w.camera))
      continue;
    if (!CanvasGroup::EffectiveBlocksRaycasts(o) || !InsideMasks(o, sortingOrder, w) ||
        !g->IsRaycastLocationValid(w.screen, w.camera))
      continue;
    RaycastResult r;
    r.gameObject = &o;
    r.graphic = g;
    r.sortingOrder = sortingOrder;
    // Bit 30 holds the overlay flag, the lower bits the walk number: the sixth graphic, on an
    // overlay canvas, gets 5 + 1073741824. This holds while fewer than 2^30 graphics are walked.
    r.depth = depth + (w.overlay << 30);
    r.screenPosition = w.screen;
    r.eventCamera = w.camera;
    w.out->push_back(r);
  }
  for (size_t i = 0; i < o.ChildCount(); ++i)
    Visit(o.Child(i), sortingOrder, w);
}

}  // namespace

void GraphicRaycaster::RaycastAll(const std::vector<Canvas*>& canvases,
                                  glm::vec2 screen,
                                  std::vector<RaycastResult>& out) {
  out.clear();
  int depth = 0;  // running over all canvases, so every key is unique
  for (Canvas* canvas : canvases) {
    // A nested canvas is reached through its root's walk; starting from it too would list its
    // graphics twice.
    if (!canvas->IsAlive() || !canvas->IsActiveAndEnabled() || !canvas->IsRootCanvas())
      continue;
    Walk w{screen, canvas->EventCamera(),
           canvas->GetRenderMode() == RenderMode::ScreenSpaceOverlay ? 1 : 0, &out, depth};
    Visit(canvas->GetSceneObject(), canvas->OwnSortingOrder(), w);
    depth = w.depth;
  }
  std::sort(out.begin(), out.end(), [](const RaycastResult& a, const RaycastResult& b) {
    // The flag is compared before the order, so an overlay hit at order 0 comes ahead of a camera
    // hit at order 10.
    const int ao = a.depth >> 30, bo = b.depth >> 30;
    if (ao != bo)
      return ao > bo;
    if (a.sortingOrder != b.sortingOrder)
      return a.sortingOrder > b.sortingOrder;
    return a.depth > b.depth;
  });
}

void GraphicRaycaster::RaycastAll(glm::vec2 screen, std::vector<RaycastResult>& out) {
  out.clear();
  if (CanvasUpdateRegistry* registry = CanvasUpdateRegistry::Current())
    RaycastAll(registry->Canvases(), screen, out);
}

}  // namespace Engine
