/*
 * Looks up the clip player on a node and, on request, adds one by its registered name when the
 * lookup finds none.
 */
#include "view/world/environment/IV_VisualController.h"

#include "engine/scene/SceneObject.h"

IV_VisualController* IV_VisualController::Find(Engine::SceneObject* node) {
  return node == nullptr ? nullptr : node->GetComponent<IV_VisualController>();
}

IV_VisualController* IV_VisualController::FindOrAdd(Engine::SceneObject& node) {
  if (IV_VisualController* found = Find(&node))
    return found;
  // AddComponent works by name, so the result is cast to the interface; a null stays null.
  return dynamic_cast<IV_VisualController*>(node.AddComponent("V_VisualController"));
}
