#include "engine/animation/Animator.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/navigation/Seeker.h"
#include "engine/physics/Collider.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/CanvasGroup.h"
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
  add("CanvasGroup", typeid(CanvasGroup), FactoryOf<CanvasGroup>());
  add("TextLabel", typeid(TextLabel), FactoryOf<TextLabel>());
  add("Animator", typeid(Animator), FactoryOf<Animator>());
  add("Seeker", typeid(Seeker), FactoryOf<Seeker>());
}

}  // namespace Engine
