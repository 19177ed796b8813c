#pragma once
// Masks clip what lies below them to their rectangle, for drawing and for
// the event system's ray casts alike. Mask clips to its own rectangle (and
// draws its own graphic only when showMaskGraphic); RectMask2D clips to its
// rectangle and draws nothing of its own. A scroll view's viewport carries
// one of them.
//
// A mask clips its object's children, not the object's own graphics. The
// clip of an object is the intersection of the screen rectangles of every
// active-and-enabled mask on its ancestors (unbounded without one); a
// graphic whose screen rectangle lies wholly outside it is culled
// (Graphic::IsCulled), and the drawer skips it. Main thread only.
//
// SpriteMask stands where a renderer-level sprite mask would: a rectangle
// mask with a sorting range, placed beside what it masks. It clips the
// graphics below its parent object (its siblings' subtrees and its own)
// whose canvas sorting order lies in (backSortingOrder, frontSortingOrder],
// so a visual built of nested override-sorting canvases masks some layers
// and not others; raising the canvases past the range frees them of the
// mask, and deactivating the mask's object ends it. The drawer, the cull
// test and the ray cast honour it as they honour RectMask2D.
#include <cstdint>

#include <glm/glm.hpp>

#include "engine/render/IRenderer.h"
#include "engine/scene/Component.h"

namespace Engine {

class Camera;
class SceneObject;

class Mask : public Component {
 public:
  bool ShowMaskGraphic() const { return showMaskGraphic_; }
  void SetShowMaskGraphic(bool on) { showMaskGraphic_ = on; }

  // showMaskGraphic
  void Describe(FieldVisitor& visitor) override;

 private:
  bool showMaskGraphic_ = true;
};

class RectMask2D : public Component {};

class SpriteMask : public Component {
 public:
  int FrontSortingOrder() const { return frontSortingOrder_; }
  void SetFrontSortingOrder(int order) { frontSortingOrder_ = order; }
  int BackSortingOrder() const { return backSortingOrder_; }
  void SetBackSortingOrder(int order) { backSortingOrder_ = order; }
  // Whether a graphic drawn at `sortingOrder` lies in the masked range.
  bool Masks(int sortingOrder) const {
    return sortingOrder > backSortingOrder_ && sortingOrder <= frontSortingOrder_;
  }

  // frontSortingOrder, backSortingOrder
  void Describe(FieldVisitor& visitor) override;

 private:
  int32_t frontSortingOrder_ = 0;
  int32_t backSortingOrder_ = -1;
};

// Whether an active-and-enabled mask on `object` clips its children.
bool ClipsChildren(const SceneObject& object);
// The active-and-enabled sprite mask on `object` (with a rectangle) that
// masks graphics drawn at `sortingOrder`, or null.
const SpriteMask* SpriteMaskFor(const SceneObject& object, int sortingOrder);
// Whether a sprite mask among `parent`'s children masks `sortingOrder` and
// leaves `screen` outside its rectangle.
bool SpriteMasksExclude(const SceneObject& parent,
                        int sortingOrder,
                        glm::vec2 screen,
                        const Camera* camera);
// The clip that the masks above `object` put on it, through `camera` (null
// for the overlay UI).
ClipRect ClipAbove(const SceneObject& object, const Camera* camera);
// The same, with the sprite masks above `object` that mask `sortingOrder`.
ClipRect ClipAbove(const SceneObject& object, const Camera* camera, int sortingOrder);
// A rectangle is culled when no part of it lies inside the clip; a
// rectangle of size 0 counts by its position, and an empty clip culls all.
inline bool IsCulledBy(const ClipRect& bounds, const ClipRect& clip) {
  return clip.Empty() || bounds.x0 >= clip.x1 || bounds.x1 <= clip.x0 || bounds.y0 >= clip.y1 ||
         bounds.y1 <= clip.y0;
}

}  // namespace Engine
