/*
 * Sets up a fixed look once in InitialPrepare and holds no task, so a tap only raises completion
 * for the owner to act on.
 */
#include "view/ui/hud/UI_InteractionElement_Quest.h"

#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "view/ui/controls/UI_CommonIconsStorage.h"

namespace CoreGame {

void UI_InteractionElement_Quest::InitialPrepare() {
  UI_InteractionElement::InitialPrepare();
  if (Engine::RectTransform* rect = GetSceneObject().GetRectTransform())
    rect->SetSizeDelta({cDefaultSize, cDefaultSize});
  SetBackgroundSprite(UI_CommonIconsStorage::GetCustomerOrderBackground());
  if (IconImage() != nullptr)
    SetIconSprite(UI_CommonIconsStorage::GetCustomerQuestIcon(), true);
}

bool UI_InteractionElement_Quest::IsReadyToInteract() {
  // IsOpen is asked before IsAttached on purpose of order: folding both into one condition would
  // skip the IsOpen call whenever the watch is unattached.
  const bool open = handWatch.IsOpen();
  return handWatch.IsAttached() && !open;
}

void UI_InteractionElement_Quest::StartInteract() {
  UI_InteractionElement::StartInteract();
  RaiseComplete();
}

}  // namespace CoreGame
