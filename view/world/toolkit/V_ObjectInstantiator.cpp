/*
 * Instantiates the template under the component's own object and holds the copy through a Ref,
 * whose state decides whether a read spawns again.
 */
#include "view/world/toolkit/V_ObjectInstantiator.h"

#include "engine/assets/Template.h"
#include "engine/scene/FieldVisitor.h"

namespace CoreGame {

void V_ObjectInstantiator::Describe(Engine::FieldVisitor& visitor) {
  Component::Describe(visitor);
  visitor.Field("templateRef", templateRef);
}

void V_ObjectInstantiator::SpawnObject() {
  if (const Engine::Template* t = templateRef.Get())
    holdedObject.Set(&t->Instantiate(&GetSceneObject()));
}

// A live copy outlasts a template change; the new template serves the next spawn.
Engine::SceneObject* V_ObjectInstantiator::HoldedObject() {
  if (!holdedObject)
    SpawnObject();
  return holdedObject.Get();
}

}  // namespace CoreGame
