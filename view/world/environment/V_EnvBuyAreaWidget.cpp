/*
 * Ties one scene marker to the model area named by areaTypeId and turns taps into a notice or the
 * buy widget. Mounting looks the area up and lets its lot's availability drive the two state
 * objects. Tapping reads the area again through the weak areaModel and checks the lot's current
 * value instead of what is on screen. The lot subscription is stored with modelFollower, so it
 * ends with the model it belongs to.
 */
#include "view/world/environment/V_EnvBuyAreaWidget.h"

#include "core/Exceptions.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "model/commerce/BM_TradeLot.h"
#include "model/inventory/BM_SimpleToken.h"
#include "model/state/BM_Root.h"
#include "model/state/GameModelsRoot.h"
#include "model/state/environment/BM_EnvArea.h"
#include "model/state/environment/BM_Environments.h"
#include "shell/localization/LocalizationManager.h"
#include "view/world/ui/IUI_BuyAreaWidget.h"
#include "view/world/ui/IUI_Manager.h"
#include "view/world/ui/IUI_Notifications.h"

V_EnvBuyAreaWidget::V_EnvBuyAreaWidget() = default;

// The life token is ended in this body, before modelFollower and areaModel are destroyed.
V_EnvBuyAreaWidget::~V_EnvBuyAreaWidget() {
  KillLifeToken();
}

void V_EnvBuyAreaWidget::Describe(Engine::FieldVisitor& v) {
  GameBehaviour::Describe(v);
  v.Field("areaTypeId", areaTypeId);
  v.Field("lockedStateObject", lockedStateObject);
  v.Field("unlockedStateObject", unlockedStateObject);
}

void V_EnvBuyAreaWidget::InitialPrepare() {
  GameBehaviour::InitialPrepare();
  // The level's scene outlives a reload: each new model's area is mounted.
  modelFollower.Follow([this] { MountArea(); }, [this] { areaModel = nullptr; });
  // A missing area throws out of the mount above, so these lines are not reached and tagRegistered
  // stays false; despawning then does not unregister a tag that was never added.
  RegisterDynamicGameTag({Tag()});
  tagRegistered = true;
}

void V_EnvBuyAreaWidget::MountArea() {
  const auto& areas = GameModels::GameModelsRoot::BaseRoot().EnvironmentsModel().Areas().Elements();
  auto found = areas.find(areaTypeId);
  if (found == areas.end() || found->second == nullptr)
    throw CoreGame::NullReferenceException("Element with " + areaTypeId + " not found.");
  GameModels::BM_EnvArea& area = *found->second;
  areaModel = CoreGame::WeakRef<GameModels::BM_EnvArea>(&area);
  if (GameModels::BM_TradeLot* lot = area.TradeLot()) {
    using Arg = CoreGame::IEventedProperty<GameModels::BM_TradeLot, bool>::EventArg;
    // The closing true also runs the listener at once, so the marker is right from the start and
    // not only after the first change.
    lot->IsAvailable().ChangeEvent().AddListener(
        modelFollower.Callbacks(),
        CoreGame::Callback<Arg>(this,
                                [this](Arg available) {
                                  // Either state object may be left unset in the scene, so each is
                                  // checked on its own.
                                  if (auto* locked = lockedStateObject.Get())
                                    locked->SetActive(!available->Value());
                                  if (auto* unlocked = unlockedStateObject.Get())
                                    unlocked->SetActive(available->Value());
                                }),
        true);
  } else {
    // No lot sells the area: it cannot be bought.
    if (auto* locked = lockedStateObject.Get())
      locked->SetActive(true);
    if (auto* unlocked = unlockedStateObject.Get())
      unlocked->SetActive(false);
  }
}

void V_EnvBuyAreaWidget::ClearBeforeDespawn() {
  // Tag() is rebuilt from areaTypeId here, so that field must not change after preparation:
  // registered as "UI_AreaBtn_a" and renamed to "b", the marker would unregister "UI_AreaBtn_b"
  // and leave the first tag behind.
  if (tagRegistered)
    UnregisterDynamicGameTag({Tag()});
  tagRegistered = false;
  modelFollower.Stop();
  areaModel = nullptr;
  GameBehaviour::ClearBeforeDespawn();
}

// With no UI manager no hand can be open, so the marker counts as ready.
bool V_EnvBuyAreaWidget::IsReadyToTap() {
  CoreGame::IUI_Manager* ui = CoreGame::IUI_Manager::Instance();
  return ui == nullptr || !ui->IsHandOpen();
}

void V_EnvBuyAreaWidget::OnTap() {
  // Listeners hear every tap, even one with no area mounted. The area is read only after they have
  // run, so whatever they change in the model counts for the rest of the tap.
  clickEvent.Invoke(this);
  GameModels::BM_EnvArea* area = AreaModel();
  if (area == nullptr)
    return;
  GameModels::BM_TradeLot* lot = area->TradeLot();
  if (lot == nullptr || !lot->IsAvailable().Value()) {
    // The general text covers two cases: an area without a lot, and an unavailable lot that lacks
    // no simple token.
    const GameModels::BM_SimpleToken* missing =
        lot != nullptr ? lot->GetNotEnoughSimpleToken() : nullptr;
    const std::string text =
        missing != nullptr ? missing->GetNotHaveReasonLocalizedText()
                           : Kelvra::Game::LocalizationManager::GetText(cNotEnoughBeautyTextId);
    if (CoreGame::IUI_Notifications* notifications = CoreGame::IUI_Notifications::Instance())
      notifications->ShowTextNotification(text,
                                          CoreGame::eNotificationStyleType::Notification_Default);
    return;
  }
  if (CoreGame::IUI_Manager* ui = CoreGame::IUI_Manager::Instance())
    ui->ShowWidgetMounted<IUI_BuyAreaWidget_Frame>(CoreGame::eWidgetType::BuyArea, *area);
}
