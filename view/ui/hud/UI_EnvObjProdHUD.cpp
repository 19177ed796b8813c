/*
 * Routes taps and cooking events of one appliance into TryUseProduction, whose two flags say
 * whether errors are shown and whether the cooldown counts. OnConstructed wires the skip response
 * once, MountModel wires the slot count and the cooking HUD's fallback, and OnTap chooses between
 * the cooking HUD's buttons and direct use. The hand's answer comes back through onUseObjResponse.
 */
#include "view/ui/hud/UI_EnvObjProdHUD.h"

#include <string>

#include "engine/scene/FieldVisitor.h"
#include "shell/localization/LocalizationManager.h"
#include "view/ui/hud/IUI_HandProductionUse.h"
#include "view/world/ui/IUI_Manager.h"
#include "view/world/ui/IUI_Notifications.h"

namespace CoreGame {

void UI_EnvObjProdHUD::Describe(Engine::FieldVisitor& visitor) {
  UI_Widget::Describe(visitor);
  visitor.Field("envProdCookingHud", envProdCookingHud);
}

void UI_EnvObjProdHUD::OnConstructed() {
  UI_Widget::OnConstructed();
  EnvProdCookingHud* cooking = envProdCookingHud.Get();
  if (cooking == nullptr)
    return;
  cooking->DisableWidget();
  cooking->ShowWidget(false);
  cooking->OnSkipCooldownResponse().AddListener(WeakCallbacks(), {this, [this](bool success) {
                                                                    // The cooldown was just skipped, so it is not
                                                                    // checked again; a failed skip leaves the dish in
                                                                    // the hand.
                                                                    if (success)
                                                                      TryUseProduction(false,
                                                                                       false);
                                                                  }});
}

bool UI_EnvObjProdHUD::IsBlocked() const {
  // The qualified name selects the widget's flag property; the plain name would find this bool
  // method instead.
  return const_cast<UI_EnvObjProdHUD*>(this)->UI_Widget::IsBlocked().Value();
}

IWeakEventArgs1<bool>& UI_EnvObjProdHUD::SkipCooldownResponseEvent() {
  EnvProdCookingHud* cooking = envProdCookingHud.Get();
  // The method returns a reference, so without a cooking HUD callers get a private event that this
  // class never raises and can still subscribe.
  return cooking != nullptr ? cooking->OnSkipCooldownResponse() : noSkipResponse;
}

void UI_EnvObjProdHUD::MountModel(GameModels::BM_EnvObject_Prod& model) {
  currentModel = WeakRef<GameModels::BM_EnvObject_Prod>(&model);
  model.MaxCookingCount().InstantChangeEvent().AddListener(
      WeakCallbacks(), {this, [this](auto*) { TryUseProduction(false, true); }}, false);
  if (EnvProdCookingHud* cooking = envProdCookingHud.Get())
    cooking->MountModel(model, WeakDelegateArgs0(WeakCallbacks(),
                                                 {this, [this] { TryUseProduction(true, true); }}));
}

void UI_EnvObjProdHUD::TryUseProduction(bool isShowErrorMessage, bool checkCooldown) {
  GameModels::BM_EnvObject_Prod* model = currentModel.Target();
  IUI_HandProductionUse* hand = IUI_HandProductionUse::FromUiManager();
  if (model == nullptr || hand == nullptr)
    return;
  // The callback holds a weak reference instead of this, so an answer that arrives after the HUD
  // is gone is dropped.
  hand->TryUseProduction(*model, checkCooldown, isShowErrorMessage,
                         [self = WeakRef<UI_EnvObjProdHUD>(this)](bool success) {
                           if (UI_EnvObjProdHUD* hud = self.Target())
                             hud->onUseObjResponse.Invoke(success);
                         });
}

// With the hand closed, a first tap only reveals the cooking HUD; the next one finds it shown and
// tries skip, then add-slot, then use. With the hand open and the cooking HUD hidden, both checks
// fail and the dish is used at once. No UI manager counts as a closed hand.
void UI_EnvObjProdHUD::OnTap() {
  EnvProdCookingHud* cooking = envProdCookingHud.Get();
  if (cooking == nullptr || !cooking->IsWidgetEnabled().Value()) {
    TryUseProduction(true, true);
    return;
  }
  IUI_Manager* ui = IUI_Manager::Instance();
  const bool handActive = ui != nullptr && ui->IsHandOpen();
  const bool shown = cooking->IsActive().Value();
  if (!handActive && !shown) {
    cooking->ShowWidget(true);
    return;
  }
  if (shown) {
    // Skip is tested before add-slot, so it takes the tap when both are available. A button that
    // is visible but inactive is passed over.
    if (UI_BuyStateButton* skip = cooking->SkipCooldownButton();
        skip != nullptr && skip->IsVisible() && skip->IsActive().Value()) {
      skip->OnTap();
      return;
    }
    if (UI_Button* add = cooking->AddSlotsButton();
        add != nullptr && add->IsVisible() && add->IsActive().Value()) {
      UI_Widget* freeSlots = cooking->FreeSlotsWidget();
      if (freeSlots != nullptr && freeSlots->IsBlocked().Value()) {
        if (IUI_Notifications* notes = IUI_Notifications::Instance())
          notes->ShowTextNotification(
              Kelvra::Game::LocalizationManager::GetText(std::string(cExtraSlotBlockedText)),
              eNotificationStyleType::Notification_Default);
        // The toast is the whole result of this tap; falling through would also try to use the
        // appliance.
        return;
      }
      add->OnTap();
      return;
    }
  }
  TryUseProduction(true, true);
}

void UI_EnvObjProdHUD::ShowCookingItems(const CookingItemMatch& match) {
  if (EnvProdCookingHud* cooking = envProdCookingHud.Get())
    cooking->ShowCookingItems(match);
}

}  // namespace CoreGame
