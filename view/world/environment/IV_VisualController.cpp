#include "view/world/environment/IV_VisualController.h"

#include "engine/scene/SceneObject.h"

IV_VisualController* IV_VisualController::Find(Engine::SceneObject* node) {
  return node == nullptr ? nullptr : node->GetComponent<IV_VisualController>();
}
