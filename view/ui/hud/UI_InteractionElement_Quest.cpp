#include "view/ui/hud/UI_InteractionElement_Quest.h"

#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "view/ui/controls/UI_CommonIconsStorage.h"
#include "view/world/ui/IUI_HandWidget.h"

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
  const IUI_HandWidget* hand = IUI_HandWidget::FromUiManager();
  return hand != nullptr && !hand->IsWidgetActive();
}

void UI_InteractionElement_Quest::StartInteract() {
  UI_InteractionElement::StartInteract();
  RaiseComplete();
}

}  // namespace CoreGame
