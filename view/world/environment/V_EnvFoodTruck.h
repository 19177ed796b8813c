#pragma once
// V_EnvFoodTruck: the food truck of the level scene, a tap target that is
// not a placed object (it never moves and ranks last). It is ready to tap
// only while it has a driver who is; a tap raises the truck's click, plays
// "FoodTruck_Loading" on its clip player and hands the tap to the driver
// (so a courier driver's own behaviour applies). Called without a driver
// the tap still clicks and plays. The scene or a scripted step gives the
// truck its driver. Main thread only.
#include <cstdint>
#include <string_view>

#include "core/components/GameBehaviour.h"
#include "core/events/WeakEvent.h"
#include "core/events/WeakRef.h"
#include "engine/scene/Ref.h"
#include "view/world/environment/IV_EnvObject.h"
#include "view/world/ui/IUI_TapHandler.h"
#include "view/world/ui/UI_TapHandlerBase.h"

class V_Character;

class V_EnvFoodTruck : public CoreGame::GameBehaviour,
                       public IV_EnvObject,
                       public UI_TapHandlerBase {
 public:
  static constexpr std::string_view cLoadingAnimation = "FoodTruck_Loading";

  V_EnvFoodTruck();
  ~V_EnvFoodTruck() override;

  // IV_EnvObject
  bool CanMove() const override { return false; }
  eImportanceLevel ImportanceLevel() const override { return eImportanceLevel::Last; }
  int32_t GetTapPriority() const override { return 0; }
  IUI_TapHandler* TapHandler() override { return this; }

  // IUI_TapHandler
  bool IsReadyToTap() override;
  void OnTap() override;

  // The driver is the V_Character on the given object (none: no driver).
  void SetDriverCharacter(Engine::SceneObject* driverObject);
  V_Character* DriverCharacter() const;

  void Describe(Engine::FieldVisitor& v) override;

  // Scene value: the node of the truck's clip player.
  Engine::Ref<Engine::SceneObject> animations;

 private:
  CoreGame::WeakRef<V_Character> driverCharacter;
};
