#include "engine/effects/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"

namespace Engine {

namespace {

template <class T>
ComponentRegistry::Factory FactoryOf() {
  return [] { return std::make_unique<T>(); };
}

}  // namespace

void ComponentRegistry::AddBuiltIns(const AddFn& add) {
  add("ParticleSystem", typeid(ParticleSystem), FactoryOf<ParticleSystem>());
  add("BoxCollider", typeid(BoxCollider), FactoryOf<BoxCollider>());
  add("SphereCollider", typeid(SphereCollider), FactoryOf<SphereCollider>());
  add("Canvas", typeid(Canvas), FactoryOf<Canvas>());
  add("CanvasScaler", typeid(CanvasScaler), FactoryOf<CanvasScaler>());
  add("CanvasGroup", typeid(CanvasGroup), FactoryOf<CanvasGroup>());
  add("TextLabel", typeid(TextLabel), FactoryOf<TextLabel>());
  add("Image", typeid(Image), FactoryOf<Image>());
  add("RawImage", typeid(RawImage), FactoryOf<RawImage>());
}

}  // namespace Engine
