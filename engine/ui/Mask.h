#pragma once
// Masks clip what lies below them to their rectangle, for drawing and for
// the event system's ray casts alike. Mask clips to its own rectangle (and
// draws its own graphic only when showMaskGraphic); RectMask2D clips to its
// rectangle and draws nothing of its own. A scroll view's viewport carries
// one of them.
#include "engine/scene/Component.h"

namespace Engine {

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

}  // namespace Engine
