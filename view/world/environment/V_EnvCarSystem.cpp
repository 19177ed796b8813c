/*
 * Describes the car list after the singleton base's own fields.
 */
#include "view/world/environment/V_EnvCarSystem.h"

#include "engine/scene/FieldVisitor.h"

void V_EnvCarSystem::Describe(Engine::FieldVisitor& v) {
  SceneComponentSingleton::Describe(v);
  v.Field("foodTruckRelatedCars", foodTruckRelatedCars);
}
