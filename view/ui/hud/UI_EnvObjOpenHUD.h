#pragma once
// UI_EnvObjOpenHUD: over a locked object, the purchase button of the trade
// lot that unlocks it. The button owns the price, the money check and the
// request; an object without such a lot leaves the button unbound.
// Main thread only.
#include "core/events/WeakRef.h"
#include "engine/scene/Ref.h"
#include "view/ui/controls/UI_PurchaseStateButton.h"
#include "view/ui/framework/UI_Behaviour.h"
#include "view/world/ui/IUI_EnvObjOpenHUD.h"

namespace CoreGame {

class UI_EnvObjOpenHUD : public UI_Behaviour, public IUI_EnvObjOpenHUD {
 public:
  void Describe(Engine::FieldVisitor& visitor) override;

  // IUI_EnvObjOpenHUD
  void MountData(GameModels::BM_EnvObject& model) override;

  GameModels::BM_EnvObject* Model() const { return model.Target(); }

  Engine::Ref<UI_PurchaseStateButton> purchaseBtn;

 private:
  WeakRef<GameModels::BM_EnvObject> model;
};

}  // namespace CoreGame
