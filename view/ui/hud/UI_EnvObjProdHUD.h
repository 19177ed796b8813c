#pragma once
// UI_EnvObjProdHUD: the HUD an appliance's view loads over itself. It holds
// the appliance's cooking HUD and decides what a tap on the appliance does.
//
// - Construction: the cooking HUD is disabled and hidden until mounted; a
//   paid cooldown skip that succeeds puts the hand's dish in at once (no
//   toasts, no cooldown check).
// - MountData: binds the appliance; a newly opened slot takes the hand's
//   dish at once (no toasts); the cooking HUD's fallback uses the appliance.
// - OnTap, first match: cooking HUD disabled: use; hand closed and cooking
//   HUD hidden: show it; its skip button shown: tap it; its add-slot button
//   shown: "notif_msg_oven_extra_slot_is_not_active" while the free-slots
//   widget is blocked, else tap it; otherwise use.
// - Using goes through the hand widget (IUI_HandProductionUse); its answer
//   raises UseObjResponseEvent. No hand: nothing happens.
// It is the appliance view's IUI_EnvObjProdHUD; IsBlocked is the widget's
// blocked flag. Main thread only.
#include <string_view>

#include "core/events/WeakEvent.h"
#include "engine/scene/Ref.h"
#include "view/ui/framework/UI_Widget.h"
#include "view/ui/hud/EnvProdCookingHud.h"
#include "view/world/ui/IUI_EnvObjProdHUD.h"

namespace CoreGame {

class UI_EnvObjProdHUD : public UI_Widget, public IUI_EnvObjProdHUD {
 public:
  static constexpr std::string_view cExtraSlotBlockedText =
      "notif_msg_oven_extra_slot_is_not_active";

  void Describe(Engine::FieldVisitor& visitor) override;

  // IUI_EnvObjProdHUD
  void MountData(GameModels::BM_EnvObject_Prod& model) override { MountModel(model); }
  bool IsBlocked() const override;
  void OnTap() override;
  void ShowCookingItems(const CookingItemMatch& match) override;
  IWeakEventArgs1<bool>& UseObjResponseEvent() override { return onUseObjResponse; }
  IWeakEventArgs1<bool>& SkipCooldownResponseEvent() override;

  void MountModel(GameModels::BM_EnvObject_Prod& model);
  void TryUseProduction(bool isShowErrorMessage, bool checkCooldown);
  GameModels::BM_EnvObject_Prod* CurrentModel() const { return currentModel.Target(); }
  EnvProdCookingHud* CookingHud() const { return envProdCookingHud.Get(); }

  Engine::Ref<EnvProdCookingHud> envProdCookingHud;

 protected:
  void OnConstructed() override;

 private:
  WeakRef<GameModels::BM_EnvObject_Prod> currentModel;
  WeakEventArgs1<bool> onUseObjResponse;
  WeakEventArgs1<bool> noSkipResponse;
};

}  // namespace CoreGame
