/*
 * Finds the trade lot that grants the configured token and turns ownership and lot availability
 * into the active flags of three scene objects. InitialPrepare picks the lot and subscribes to
 * both sources, and their callbacks go through UpdateState. The tap methods read the shown state
 * back from those flags instead of computing it again, so UpdateState has to run before a tap can
 * be judged correctly.
 */
#include "view/world/environment/V_Interaction_BuySimpleToken.h"

#include "config_game/config_chest_types.pb.h"
#include "config_game/config_env_areas.pb.h"
#include "config_game/config_events_types.pb.h"
#include "config_game/config_shop.pb.h"
#include "config_game/config_simple_token_types.pb.h"
#include "config_game/config_token_types.pb.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "model/commerce/BM_TradeLot.h"
#include "model/commerce/BM_TradeLots.h"
#include "model/inventory/BM_Inventory.h"
#include "model/inventory/BM_SimpleToken.h"
#include "model/inventory/BM_SimpleTokens.h"
#include "model/state/BM_Root.h"
#include "model/state/GameModelsRoot.h"
#include "shell/styles/SD_EnvObject.h"
#include "view/world/ui/IUI_HandWidget.h"
#include "view/world/ui/IUI_LotScreens.h"
#include "view/world/ui/IUI_Manager.h"
#include "view/world/ui/IUI_Notifications.h"

namespace {
// Without a UI manager the hand counts as not shown, so taps are not held back.
bool IsHandShown() {
  CoreGame::IUI_Manager* ui = CoreGame::IUI_Manager::Instance();
  return ui != nullptr && ui->IsHandOpen();
}
}  // namespace

V_Interaction_BuySimpleToken::V_Interaction_BuySimpleToken() = default;

V_Interaction_BuySimpleToken::~V_Interaction_BuySimpleToken() {
  KillLifeToken();
}

void V_Interaction_BuySimpleToken::Describe(Engine::FieldVisitor& v) {
  GameBehaviour::Describe(v);
  v.Field("simpleToken", simpleToken);
  v.Field("lockedStateObject", lockedStateObject);
  v.Field("unlockedStateObject", unlockedStateObject);
  v.Field("purchasedStateObject", purchasedStateObject);
}

// An empty reference is skipped, so a state object left unset in the scene is simply not switched.
void V_Interaction_BuySimpleToken::SetShown(const Engine::Ref<Engine::SceneObject>& node,
                                            bool shown) {
  if (Engine::SceneObject* object = node.Get())
    object->SetActive(shown);
}

bool V_Interaction_BuySimpleToken::IsShown(const Engine::Ref<Engine::SceneObject>& node) {
  Engine::SceneObject* object = node.Get();
  return object != nullptr && object->ActiveSelf();
}

void V_Interaction_BuySimpleToken::InitialPrepare() {
  GameBehaviour::InitialPrepare();
  GameModels::BM_Root& root = GameModels::GameModelsRoot::BaseRoot();
  // Stays null when no lot grants the token. The token is still tracked below, so the view can
  // show purchased or locked without a lot.
  GameModels::BM_TradeLot* found = nullptr;
  for (const auto& [id, lot] : root.TradeLots().Lots()) {
    for (const auto& granted : lot->StaticData().reward().simpletokens())
      if (granted.simpletokentypeid() == simpleToken) {
        found = lot.get();
        break;
      }
    // The inner break leaves only the reward loop; this one ends the search. If the second and
    // third lots both grant the token, the second is kept.
    if (found != nullptr)
      break;
  }
  // Held weakly, so TradeLot() can become null later and each use has to test it.
  tradeLot = CoreGame::WeakRef<GameModels::BM_TradeLot>(found);
  if (found != nullptr) {
    using FlagArg = CoreGame::IEventedProperty<GameModels::BM_TradeLot, bool>::EventArg;
    found->IsAvailable().ChangeEvent().AddListener(
        WeakCallbacks(),
        CoreGame::Callback<FlagArg>(this,
                                    [this](FlagArg available) {
                                      UpdateState();
                                      // The two writes below use the value carried by the event.
                                      // They are skipped once purchased is shown, or a lot turning
                                      // available would show the unlocked object beside the
                                      // purchased one.
                                      if (!IsShown(purchasedStateObject)) {
                                        SetShown(lockedStateObject, !available->Value());
                                        SetShown(unlockedStateObject, available->Value());
                                      }
                                    }),
        true);
  }
  using TokenPtr = GameModels::BM_SimpleTokens::TokenPtr;
  root.Inventory().SimpleTokens().AvailableSimpleTokens().StartTrackValue(
      simpleToken, WeakCallbacks(), CoreGame::Callback<TokenPtr>(this, [this](TokenPtr token) {
        if (token != nullptr)
          UpdateState();
      }));
  // Sets the first state even when no lot was found and therefore no availability listener exists.
  UpdateState();
}

void V_Interaction_BuySimpleToken::UpdateState() {
  GameModels::BM_SimpleTokens& tokens =
      GameModels::GameModelsRoot::BaseRoot().Inventory().SimpleTokens();
  // Ownership is tested before the lot, so an owned token shows as purchased even while its lot is
  // still available.
  if (tokens.AvailableSimpleTokens().Elements().contains(simpleToken)) {
    SetShown(purchasedStateObject, true);
    SetShown(lockedStateObject, false);
    SetShown(unlockedStateObject, false);
    return;
  }
  SetShown(purchasedStateObject, false);
  GameModels::BM_TradeLot* lot = TradeLot();
  // A missing lot gives false here, so the locked object is shown, although IsReadyToTap then
  // refuses the tap.
  const bool unlocked = lot != nullptr && lot->IsAvailable().Value();
  SetShown(unlockedStateObject, unlocked);
  SetShown(lockedStateObject, !unlocked);
}

bool V_Interaction_BuySimpleToken::IsReadyToTap() {
  // The locked state stays tappable on purpose of OnTap, which answers there with what the player
  // lacks.
  return TradeLot() != nullptr && !IsHandShown() && !IsShown(purchasedStateObject);
}

void V_Interaction_BuySimpleToken::OnTap() {
  GameModels::BM_TradeLot* lot = TradeLot();
  if (lot == nullptr)
    return;
  // The branch follows what the player sees, not a fresh availability query.
  if (IsShown(unlockedStateObject)) {
    CoreGame::IUI_LotScreens* screens = CoreGame::IUI_LotScreens::Instance();
    if (screens == nullptr)
      return;
    // The bank test comes first, so a lot that answers yes to both tests opens as a bank package.
    if (lot->IsBankLot())
      screens->OpenBankPackage(lot->LotTypeId());
    else if (lot->IsShopLot())
      screens->OpenShopElement(lot->LotTypeId());
    else
      screens->OpenSingleLot(*lot);
    return;
  }
  // Reached only while the unlocked object is not shown.
  GameModels::BM_SimpleToken* lacking = lot->GetNotEnoughSimpleToken();
  CoreGame::IUI_Notifications* notes = CoreGame::IUI_Notifications::Instance();
  if (lacking != nullptr && notes != nullptr)
    notes->ShowTextNotification(lacking->GetNotHaveReasonLocalizedText(),
                                CoreGame::eNotificationStyleType::Notification_Default);
}
