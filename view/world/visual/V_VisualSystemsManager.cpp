/*
 * Switches the main camera's object and the shadows object together, then publishes the new state
 * through the evented property.
 */
#include "view/world/visual/V_VisualSystemsManager.h"

#include "core/view/CameraManager.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"

V_VisualSystemsManager::V_VisualSystemsManager() : isSceneRenderingActive(true, this) {}

void V_VisualSystemsManager::Describe(Engine::FieldVisitor& visitor) {
  SceneComponentSingleton::Describe(visitor);
  visitor.Field("sceneShadows", sceneShadows);
}

void V_VisualSystemsManager::EnableSceneRendering(bool enable) {
  CoreGame::CameraManager::Instance().MainCamera().GetSceneObject().SetActive(enable);
  // The shadows reference may be null, and then just the camera and the property change.
  if (Engine::SceneObject* shadows = sceneShadows.Get();
      shadows != nullptr && shadows->ActiveSelf() != enable)
    shadows->SetActive(enable);
  isSceneRenderingActive.SetValue(enable);
}
