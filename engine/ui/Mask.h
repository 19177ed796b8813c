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

// Whether an active-and-enabled mask on `object` clips its children.
bool ClipsChildren(const SceneObject& object);
// The clip that the masks above `object` put on it, through `camera` (null
// for the overlay UI).
ClipRect ClipAbove(const SceneObject& object, const Camera* camera);
// A rectangle is culled when no part of it lies inside the clip; a
// rectangle of size 0 counts by its position, and an empty clip culls all.
inline bool IsCulledBy(const ClipRect& bounds, const ClipRect& clip) {
  return clip.Empty() || bounds.x0 >= clip.x1 || bounds.x1 <= clip.x0 || bounds.y0 >= clip.y1 ||
         bounds.y1 <= clip.y0;
}

}  // namespace Engine
