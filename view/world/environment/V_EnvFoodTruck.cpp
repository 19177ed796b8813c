/*
 * The truck holds its driver only weakly and asks it anew at each tap, both for readiness and for
 * what follows the truck's own click and clip.
 */
#include "view/world/environment/V_EnvFoodTruck.h"

#include <string>

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "view/world/environment/IV_VisualController.h"
#include "view/world/environment/V_Character.h"

V_EnvFoodTruck::V_EnvFoodTruck() = default;

V_EnvFoodTruck::~V_EnvFoodTruck() {
  KillLifeToken();
}

void V_EnvFoodTruck::Describe(Engine::FieldVisitor& v) {
  GameBehaviour::Describe(v);
  v.Field("animations", animations);
}

V_Character* V_EnvFoodTruck::DriverCharacter() const {
  return driverCharacter.Target();
}

// An object without a V_Character empties the seat just as a null object does.
void V_EnvFoodTruck::SetDriverCharacter(Engine::SceneObject* driverObject) {
  V_Character* driver =
      driverObject == nullptr ? nullptr : driverObject->GetComponent<V_Character>();
  driverCharacter = CoreGame::WeakRef<V_Character>(driver);
}

bool V_EnvFoodTruck::IsReadyToTap() {
  V_Character* driver = DriverCharacter();
  return driver != nullptr && driver->IsReadyToTap();
}

void V_EnvFoodTruck::OnTap() {
  clickEvent.Invoke(this);
  if (IV_VisualController* player = IV_VisualController::Find(animations.Get()))
    player->Play(std::string(cLoadingAnimation), false);
  // Looked up only after the click's listeners and the clip, so a driver that went meanwhile is
  // skipped.
  if (V_Character* driver = DriverCharacter())
    driver->OnTap();
}
