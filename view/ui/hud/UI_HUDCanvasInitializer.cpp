/*
 * Looks up the camera only in Awake, so a main camera that appears later is not picked up by this
 * component.
 */
#include "view/ui/hud/UI_HUDCanvasInitializer.h"

#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "view/ui/hud/HudCamera.h"

namespace CoreGame {

void UI_HUDCanvasInitializer::Awake() {
  Engine::Camera* camera = HudMainCamera();
  if (camera == nullptr)
    return;
  if (Engine::Canvas* canvas = GetSceneObject().GetComponentInParent<Engine::Canvas>())
    canvas->SetWorldCamera(camera);
}

}  // namespace CoreGame
