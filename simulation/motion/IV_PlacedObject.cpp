/*
 * Finds the placed-object interface behind a generic component by run-time cast.
 */
#include "simulation/motion/IV_PlacedObject.h"

#include "engine/scene/Component.h"

IV_PlacedObject* IV_PlacedObject::From(Engine::Component* component) {
  return dynamic_cast<IV_PlacedObject*>(component);
}
