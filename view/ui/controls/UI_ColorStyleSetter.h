#pragma once
// UI_ColorStyleSetter: paints a main and a dark image with the colours of
// the colour style of its type (UI_ColorStylesStorage), checked once per
// frame. A type the storage lacks resets the setter to NotSpecified with one
// warning ("Wrong setting UI_ColorStylesStorage, storage haven't <type>");
// it tries again only when its type is changed. Main thread only.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "view/world/toolkit/UI_ColorStylesStorage.h"

namespace CoreGame {

class UI_ColorStyleSetter : public Engine::Component {
 public:
  UI_ColorStyleSetter() { SetReceivesFrameUpdate(true); }
  ~UI_ColorStyleSetter() override { MarkDestroyed(); }
  void Describe(Engine::FieldVisitor& visitor) override;

  void SetColorStyle(eColorStyleType type);
  eColorStyleType CurrentColorStyleType() const { return currentColorStyleType; }

  eColorStyleType colorStyleType = eColorStyleType::NotSpecified;
  Engine::Ref<Engine::Image> mainImage;
  Engine::Ref<Engine::Image> darkImage;

 protected:
  void OnFrameUpdate() override;

 private:
  eColorStyleType currentColorStyleType = eColorStyleType::NotSpecified;
};

}  // namespace CoreGame
