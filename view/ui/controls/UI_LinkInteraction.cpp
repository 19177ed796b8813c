/*
 * Turns a click into a link id by asking the label which link lies under the pointer, using the
 * camera of the root canvas.
 */
#include "view/ui/controls/UI_LinkInteraction.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"

namespace CoreGame {

void UI_LinkInteraction::Awake() {
  text = GetSceneObject().GetComponent<Engine::TextLabel>();
}

Engine::Camera* UI_LinkInteraction::FindCamera() const {
  const Engine::SceneObject* from = &GetSceneObject();
  // Climbs through nested canvases, since the root one supplies the camera; an overlay canvas met
  // on the way ends the search with null.
  while (from != nullptr) {
    const Engine::Canvas* canvas = from->GetComponentInParent<Engine::Canvas>(true);
    if (canvas == nullptr)
      return nullptr;
    if (canvas->GetRenderMode() == Engine::RenderMode::ScreenSpaceOverlay)
      return nullptr;
    if (canvas->IsRootCanvas())
      return canvas->WorldCamera();
    from = canvas->GetSceneObject().Parent();
  }
  return nullptr;
}

void UI_LinkInteraction::OnPointerClick(Engine::PointerEventData& data) {
  if (text == nullptr)
    return;
  const int index = text->FindIntersectingLink(data.position, FindCamera());
  // A negative index means no link was hit.
  if (index < 0)
    return;
  interactionEvent.Invoke(text->LinkId(index));
}

}  // namespace CoreGame
