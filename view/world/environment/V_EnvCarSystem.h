#pragma once
// The street cars: V_EnvCar marks a car of the level scene; the scene's
// V_EnvCarSystem lists the cars related to the food truck. Neither moves
// anything. PrepareToFoodTrackMoving is an empty placeholder: it does
// nothing and never calls its callback (nothing calls it). Main thread only.
#include <functional>

#include "core/components/SceneComponentSingleton.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class V_EnvCar : public Engine::Component {};

class V_EnvCarSystem : public CoreGame::SceneComponentSingleton<V_EnvCarSystem> {
 public:
  void PrepareToFoodTrackMoving(const std::function<void()>& readyCallback) { (void)readyCallback; }
  void Describe(Engine::FieldVisitor& v) override;

  Engine::RefList<V_EnvCar> foodTruckRelatedCars;
};
