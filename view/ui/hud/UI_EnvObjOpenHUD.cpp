/*
 * Ties a world object's purchase button to its trade lot, holding the object itself only through a
 * weak reference.
 */
#include "view/ui/hud/UI_EnvObjOpenHUD.h"

#include "engine/scene/FieldVisitor.h"
#include "model/commerce/BM_TradeLot.h"
#include "model/state/environment/BM_EnvObject.h"

namespace CoreGame {

void UI_EnvObjOpenHUD::Describe(Engine::FieldVisitor& visitor) {
  UI_Behaviour::Describe(visitor);
  visitor.Field("purchaseBtn", purchaseBtn);
}

void UI_EnvObjOpenHUD::MountData(GameModels::BM_EnvObject& object) {
  model = WeakRef<GameModels::BM_EnvObject>(&object);
  UI_PurchaseStateButton* button = purchaseBtn.Get();
  const auto& lot = object.TradeLotWithRequiredSimpleTokens();
  // The model is already stored here, so Model() answers even when there is no button or lot.
  if (button != nullptr && lot != nullptr)
    button->MountModel(*lot, std::nullopt, std::nullopt);
}

}  // namespace CoreGame
