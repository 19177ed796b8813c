#pragma once
// V_VisualSystemsManager: switches the drawing of the world off while a
// full-screen baked background covers it, and on again. Off, the rig's
// main camera object and the scene's shadows object are inactive, so the
// world drawer draws nothing. IsSceneRenderingActive is true from the start;
// its change event fires in the game cycle's flush. Main thread only.
#include "core/components/SceneComponentSingleton.h"
#include "core/properties/EventedProperty.h"
#include "engine/scene/Ref.h"

class V_VisualSystemsManager : public CoreGame::SceneComponentSingleton<V_VisualSystemsManager> {
 public:
  V_VisualSystemsManager();

  Engine::Ref<Engine::SceneObject> sceneShadows;

  void EnableSceneRendering(bool enable);
  CoreGame::IEventedProperty<V_VisualSystemsManager, bool>& IsSceneRenderingActive() {
    return isSceneRenderingActive;
  }

  // Editor fields: sceneShadows.
  void Describe(Engine::FieldVisitor& visitor) override;

 private:
  CoreGame::EventedProperty<V_VisualSystemsManager, bool> isSceneRenderingActive;
};
