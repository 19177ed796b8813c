/*
 * Turns tip requests into a Mount call: look up view data or a shop lot, choose the text and the
 * button actions, load the character, fill the panel and show the content. Showing and hiding
 * follow the character's animation: the listener set in LoadCharacter writes the finished
 * animation's name to lastCompleted, and a routine polls that name before it reports completion.
 * Both directions share lastCompleted and the character holder, so each stops the other's routine
 * first. The character must be loaded before the content shows, since OnStartShowing picks its
 * path by characterAnimation.
 */
#include "view/ui/widgets/UI_TipsWidget.h"

#include <utility>

#include "client_view_data/view_data_env_objects.pb.h"
#include "client_view_data/view_data_tokens.pb.h"
#include "config_game/config_env_objects.pb.h"

#include "core/components/BaseUtils.h"
#include "core/logging/LogManager.h"
#include "core/text/CompositeFormatter.h"
#include "engine/assets/Resources.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "schemas/view_rules/TipsUnknownRecipe.h"
#include "shell/config/ClientConfigsAccessor.h"
#include "shell/config/GameConfigsAccessor.h"
#include "shell/resources/ResourceManager.h"
#include "view/ui/framework/UI_Screen.h"
#include "view/ui/framework/UiViewDataHelpers.h"
#include "view/ui/shell/IUI_ShopScreen_Frame.h"
#include "view/ui/shell/UI_Manager.h"
#include "view/world/environment/V_ConstantStorage.h"
#include "view/world/environment/V_EnvGrid.h"
#include "view/world/environment/V_EnvManager.h"
#include "view/world/environment/V_EnvObject_Phone.h"
#include "view/world/environment/V_EnvObject_SpiceStorage.h"
#include "view/world/visual/V_LogicUtils.h"

namespace Client::View::UI::Widgets {

namespace {

using Tips::UI_TipAction;

// The logger is fetched on the first call and kept in a function-local static for later ones.
CoreGame::ILog& TipsWidgetLog() {
  static const auto log = CoreGame::LogManager::GetLogger("UI_TipsWidget");
  return *log;
}

using CoreGame::UiHelpers::EnvObjectView;

// Gives a reference into the config table, not a copy. The tips look the token up before they call
// Mount, so a failed lookup leaves the current character and panel as they were.
const client_view_data::ViewData_Token& TokenView(const std::string& tokenTypeId) {
  return CoreGameImpl::ClientConfigsAccessor::Instance()->TokensData().Find(tokenTypeId);
}

// Asks IsAlive before Instance, so with no environment manager the answer is false and the tip
// treats the object as not placed.
template <class T>
bool IsInLevel() {
  return V_EnvManager::IsAlive() && V_EnvManager::Instance().Get<T>() != nullptr;
}

}  // namespace

// The body runs before the members are destroyed, so the mark is set while the fields still exist.
UI_TipsWidget::~UI_TipsWidget() {
  MarkDestroyed();
}

// Only the scene references are described; the loaded character, its animation and the routines
// are run-time state.
void UI_TipsWidget::Describe(Engine::FieldVisitor& visitor) {
  CoreGame::UI_Widget_Content::Describe(visitor);
  visitor.Field("characterHolder", characterHolder);
  visitor.Field("screenFade", screenFade);
  visitor.Field("tipsMessage", tipsMessage);
}

void UI_TipsWidget::Mount(const std::string& characterId,
                          const std::string& objIconName,
                          const std::string& objTextName,
                          const std::string& descriptionTextId,
                          const std::vector<std::string>& params,
                          UI_TipAction::Ptr okAction,
                          UI_TipAction::Ptr cancelAction) {
  // The order matters: showing starts the character's animation, so the character and the panel's
  // contents have to be in place before ShowWidget.
  LoadCharacter(characterId);
  if (UI_TipsMessage* message = tipsMessage.Get())
    message->MountData_Impl(objIconName, objTextName, descriptionTextId, params,
                            std::move(okAction), std::move(cancelAction));
  ShowWidget(true);
}

// Looks for a furniture lot by the grid type of the object that did not fit. The icon and name
// come from the object type found with the lot, not from envObjTypeId. With no such lot the tip
// falls back to a default text and a lone OK button.
void UI_TipsWidget::ShowMessage_DontHaveSpaceForObject(const std::string& envObjTypeId,
                                                       const std::string& characterId) {
  const config_game::EnvObjType& type =
      CoreGameImpl::GameConfigsAccessor::Instance()->EnvObjects().Find(envObjTypeId);
  std::string lot;
  std::string objectType;
  if (V_LogicUtils::TryFindFurnitureLot_ByInnerGridType(type.grouptype(), lot, objectType)) {
    const auto& view = EnvObjectView(objectType);
    Mount(characterId, view.iconsdata().small_icon(), view.textname(),
          "tip_donthavespaceforobject_desc", {},
          UI_TipAction::CreateAction_ShowLotInShop_Furniture(PoolCycleWeakCallbacks(), lot, {}),
          UI_TipAction::CreateAction_Empty({}));
    return;
  }
  Mount(characterId, {}, {}, "c_tips_dont_have_space_default", {},
        UI_TipAction::CreateAction_Empty({}), nullptr);
}

// The rule picks the text id from the tips config, so a recipe's own wording is changed there and
// not here.
void UI_TipsWidget::ShowMessage_UnknownRecipe(uint32_t recipeTypeId,
                                              const std::string& characterId) {
  const std::string description = ViewRules::UnknownRecipeTipTextId(
      CoreGameImpl::ClientConfigsAccessor::Instance()->TipsData(), recipeTypeId);
  Mount(characterId, {}, {}, description, {}, UI_TipAction::CreateAction_Empty({}), nullptr);
}

// Picks one of three tips. With storage and phone both in the level, OK leads to the phone; with
// only the storage, the tip asks for the phone; without the storage, it asks for the storage,
// whether or not there is a phone.
void UI_TipsWidget::ShowMessage_DontHaveSpices(const std::vector<std::string>& spicesTypeIds,
                                               const std::string& characterId) {
  const std::string phone(V_ConstantStorage::cEnvObjectTypeId_Phone);
  const std::string spices(V_ConstantStorage::cEnvObjectTypeId_SpiceStorage);
  if (IsInLevel<V_EnvObject_SpiceStorage>() && IsInLevel<V_EnvObject_Phone>()) {
    std::string icon;
    std::string name;
    // front() on an empty vector is undefined, so an empty list skips the lookup. The icon name
    // then stays empty and the panel hides its object part. Of several spices only the first is
    // pictured.
    if (!spicesTypeIds.empty()) {
      const auto& view = TokenView(spicesTypeIds.front());
      icon = view.iconsdata().small_icon();
      name = view.textname();
    }
    Mount(characterId, icon, name, "hints_dont_have_spices_show_phone_desc", {},
          UI_TipAction::CreateAction_ShowPhone(PoolCycleWeakCallbacks(), {}),
          UI_TipAction::CreateAction_Empty({}));
    return;
  }
  // This point is reached when at least one of the two is absent, so a placed storage means that
  // the phone is the missing one. The chosen id drives the icon, the name and the sub-task that OK
  // looks for.
  const bool storagePlaced = IsInLevel<V_EnvObject_SpiceStorage>();
  const std::string& missing = storagePlaced ? phone : spices;
  const auto& view = EnvObjectView(missing);
  Mount(characterId, view.iconsdata().small_icon(), view.textname(),
        storagePlaced ? "hints_dont_have_spices_no_phone_desc"
                      : "hints_dont_have_spices_no_spice_storage_desc",
        {},
        UI_TipAction::CreateAction_TryShowSubTaskInFlowGradeScreen(
            PoolCycleWeakCallbacks(), pdata::SubTaskTypePlaceObjects, missing, {}),
        UI_TipAction::CreateAction_Empty({}));
}

// The object type found with the lot supplies the icon and name. Cancel does more than close here:
// it empties the cook's hand, and since the back key prefers Cancel, that key does so too.
void UI_TipsWidget::ShowMessage_DontHaveTopping(const std::string& prodTypeId,
                                                const std::string& characterId) {
  std::string lot;
  std::string objectType;
  if (V_LogicUtils::TryFindIngredientsLot_ByProdTypeId(prodTypeId, lot, objectType)) {
    const auto& view = EnvObjectView(objectType);
    Mount(characterId, view.iconsdata().small_icon(), view.textname(),
          "tip_donthavetopping_knownrecipe_desc", {},
          UI_TipAction::CreateAction_ShowLotInShop_Ingredients(PoolCycleWeakCallbacks(), lot, {}),
          UI_TipAction::CreateAction_ClearHand(WeakCallbacks(), {}));
    return;
  }
  Mount(characterId, {}, {}, "c_tips_dont_have_topping_default", {},
        UI_TipAction::CreateAction_Empty({}), nullptr);
}

// Works like the topping tip, but the caller already knows the object, so only the lot is searched
// for, and Cancel just closes. customDescription counts only when a lot is found; the fallback
// keeps its own default text.
void UI_TipsWidget::ShowMessage_DontHaveEnvObj_Ingredients(const std::string& envObjTypeId,
                                                           const std::string& customDescription,
                                                           const std::string& characterId) {
  std::string lot;
  if (V_LogicUtils::TryFindIngredientsLot_ByEnvObjTypeId(envObjTypeId, lot)) {
    const auto& view = EnvObjectView(envObjTypeId);
    Mount(characterId, view.iconsdata().small_icon(), view.textname(),
          customDescription.empty() ? std::string("tip_donthavetopping_knownrecipe_desc")
                                    : customDescription,
          {},
          UI_TipAction::CreateAction_ShowLotInShop_Ingredients(PoolCycleWeakCallbacks(), lot, {}),
          UI_TipAction::CreateAction_Empty({}));
    return;
  }
  Mount(characterId, {}, {}, "c_tips_dont_have_topping_default", {},
        UI_TipAction::CreateAction_Empty({}), nullptr);
}

// An empty tipConfirm is fine: the panel then labels the button with its default "m_common_ok".
void UI_TipsWidget::ShowMessage_WaitForTask(const std::string& tipDescription,
                                            const std::string& tipConfirm,
                                            const std::string& characterId) {
  Mount(characterId, {}, {}, tipDescription, {}, UI_TipAction::CreateAction_Empty(tipConfirm),
        nullptr);
}

void UI_TipsWidget::ShowMessage_WaitForVisitors(const std::string& characterId) {
  Mount(characterId, {}, {}, "c_tips_wait_for_customers_message", {},
        UI_TipAction::CreateAction_Empty({}), nullptr);
}

void UI_TipsWidget::ShowMessage_WaitForTask_SpecificTokenTypeId(const std::string& tokenTypeId,
                                                                const std::string& tipDescription,
                                                                const std::string& tipConfirm,
                                                                const std::string& characterId) {
  // The token only supplies the object's icon and name; the texts still come from the caller.
  const auto& view = TokenView(tokenTypeId);
  Mount(characterId, view.iconsdata().small_icon(), view.textname(), tipDescription, {},
        UI_TipAction::CreateAction_Empty(tipConfirm), nullptr);
}

// Opens the shop first, because the lot to offer is asked from the shop's frame. The tip itself is
// mounted later, from the listener on the shop's ready flag. Without a manager or a usable shop
// frame no tip appears.
void UI_TipsWidget::ShowMessage_GetBeautyLevel(int32_t levelNumber,
                                               const std::string& characterId) {
  if (!CoreGame::UI_Manager::IsAlive())
    return;
  CoreGame::UI_Manager& ui = CoreGame::UI_Manager::Instance();
  ui.ShowScreen(CoreGame::eScreenType::Shop, true);
  auto* shop = dynamic_cast<CoreGame::UI_Screen*>(ui.GetScreenFrame(CoreGame::eScreenType::Shop));
  if (shop == nullptr)
    return;
  // Stays subscribed while this content lives: a later shop content shows
  // the tip again.
  shop->IsContentLoadedAndReady().ChangeEvent().AddListener(
      WeakCallbacks(),
      {this, [this, levelNumber, characterId](CoreGame::UI_BaseWidget::IFlag* ready) {
         // The listener fires on changes in both directions, and only a change to ready mounts the
         // tip. The level and the id are captured by value, because the caller's arguments may be
         // gone by then.
         if (ready->Value())
           MountBeautyLevel(levelNumber, characterId);
       }});
}

// Runs from the ready listener, possibly long after the request, so it looks the shop frame up
// again instead of relying on a kept pointer.
void UI_TipsWidget::MountBeautyLevel(int32_t levelNumber, const std::string& characterId) {
  std::string lot;
  auto* shop =
      CoreGame::UI_Manager::IsAlive()
          ? dynamic_cast<CoreGame::IUI_ShopScreen_Frame*>(
                CoreGame::UI_Manager::Instance().GetScreenFrame(CoreGame::eScreenType::Shop))
          : nullptr;
  // A missing frame leaves lot empty, the same as a shop with nothing to offer, so both cases end
  // in the "not available" text below.
  if (shop != nullptr)
    lot = shop->FindLot_Available_MaxBeauty();
  else
    TipsWidgetLog().Info("The shop screen cannot offer a decoration lot yet: the tip offers none");
  // The level goes into the text as {0}: levelNumber 3 gives the list {"3"}.
  const std::vector<std::string> level{std::to_string(levelNumber)};
  if (!lot.empty()) {
    Mount(characterId, {}, {}, "tips_require_beauty_lvl_desc", level,
          UI_TipAction::CreateAction_ShowLotInShop_Decor(PoolCycleWeakCallbacks(), lot,
                                                         "c_tips_get_beauty_level_conf"),
          UI_TipAction::CreateAction_Empty("c_tips_get_beauty_level_close"));
    return;
  }
  Mount(characterId, {}, {}, "tips_require_beauty_lvl_not_available_desc", level,
        UI_TipAction::CreateAction_Empty({}), nullptr);
}

// The button reuses the confirm label of the beauty tip, so changing that text changes both tips.
void UI_TipsWidget::ShowMessage_GetSeatPlaces(const std::string& characterId) {
  Mount(characterId, {}, {}, "c_tips_get_seat_places_message", {},
        UI_TipAction::CreateAction_Empty("c_tips_get_beauty_level_conf"), nullptr);
}

// Without a callback the button only closes the tip. There is no Cancel action, so the back key
// runs this callback as well.
void UI_TipsWidget::ShowMessage_Custom(const std::string& messageTextId,
                                       std::optional<CoreGame::WeakDelegateArgs0> callback,
                                       const std::string& buttonTextId,
                                       const std::string& characterId) {
  Mount(characterId, {}, {}, messageTextId, {},
        UI_TipAction::CreateAction_CustomCallback(std::move(callback), buttonTextId), nullptr);
}

// Both actions are passed even when a callback is absent, so a tip without cancelCallback still
// has a Cancel button that just closes, and the back key takes that one.
void UI_TipsWidget::ShowMessage_Custom(const std::string& messageTextId,
                                       std::optional<CoreGame::WeakDelegateArgs0> okCallback,
                                       std::optional<CoreGame::WeakDelegateArgs0> cancelCallback,
                                       const std::string& okButtonTextId,
                                       const std::string& cancelButtonTextId,
                                       const std::string& characterId) {
  Mount(characterId, {}, {}, messageTextId, {},
        UI_TipAction::CreateAction_CustomCallback(std::move(okCallback), okButtonTextId),
        UI_TipAction::CreateAction_CustomCallback(std::move(cancelCallback), cancelButtonTextId));
}

// ---- the character ----

void UI_TipsWidget::LoadCharacter(const std::string& characterId) {
  // The same id keeps the loaded character, so consecutive tips by one speaker do not reload it.
  if (characterId == currentCharacterId)
    return;
  // The id "cook" gives "Prefabs/UI/Tips/Characters/cook".
  const std::string path =
      CoreGame::CompositeFormatter::Format(cCharacterPathFormat, {characterId});
  // Checked before anything is cleared, so a refused id leaves the previous character and its id
  // in place, and the tip still mounts with them.
  if (characterId.empty() || !Engine::Resources::IsSafePath(path)) {
    TipsWidgetLog().Error(CoreGame::CompositeFormatter::Format(
        "Refused the tip character \"{0}\": its path leaves the content", {characterId}));
    return;
  }
  // Clearing also empties currentCharacterId, so the new id must be stored after it.
  ClearLoadedCharacter();
  currentCharacterId = characterId;
  Engine::SceneObject* holder = characterHolder.Get();
  // The load is synchronous, so Mount can go straight on to showing, with characterAnimation
  // already set if the character has a skeleton graphic.
  CoreGameImpl::ResourceManager::Instance().LoadSync<Engine::SceneObject>(
      path, WeakCallbacks(),
      {this,
       [this](Engine::SceneObject* loaded) {
         if (loaded == nullptr)
           return;
         characterObj.Set(loaded);
         std::vector<Engine::Component*> parts;
         loaded->GetComponentsInChildren(parts, true);
         // The first part that implements the skeleton interface wins, and the loop stops there.
         // If none does, characterAnimation stays null from the clear above, and showing and
         // hiding skip the animation.
         for (Engine::Component* part : parts)
           if (auto* graphic = dynamic_cast<CoreGame::IUI_SkeletonGraphic*>(part)) {
             characterAnimation = graphic;
             // The graphic holds the widget weakly, so a completion that arrives after the widget
             // is gone does nothing. The name is copied because a string_view does not own its
             // characters.
             graphic->SetCompleteListener(
                 [self = CoreGame::WeakRef<UI_TipsWidget>(this)](std::string_view name, bool) {
                   if (UI_TipsWidget* tips = self.Target())
                     tips->lastCompleted = std::string(name);
                 });
             break;
           }
       }},
      holder);
}

void UI_TipsWidget::ClearLoadedCharacter() {
  // Every loaded character goes, with or without an animation: a second
  // one must never stack under the holder.
  if (Engine::SceneObject* character = characterObj.Get())
    CoreGame::BaseUtils::Destroy(character);
  // The raw animation pointer refers to a part of the destroyed character, so it is dropped
  // together with it. Emptying the id lets the same character load again later.
  characterObj.Reset();
  characterAnimation = nullptr;
  currentCharacterId.clear();
}

// Switches the component's whole scene object, not just the component. Both overloads accept null,
// so callers can pass Get() directly.
void UI_TipsWidget::SetActive(Engine::Component* part, bool on) {
  if (part != nullptr)
    part->GetSceneObject().SetActive(on);
}

void UI_TipsWidget::SetActive(Engine::SceneObject* part, bool on) {
  if (part != nullptr)
    part->SetActive(on);
}

// Shows the fade, the character and the message, and calls OnCompleteShowing from finish, once
// "Appear" has ended or at once if it cannot be played.
void UI_TipsWidget::OnStartShowing(bool isInstant) {
  (void)isInstant;  // no opening sound or animation: the character is the show
  SetActive(screenFade.Get(), true);
  // A hide still in progress would otherwise switch the holder off and report the content hidden
  // in the middle of this show.
  if (hideCharacterRoutine) {
    StopRoutine(hideCharacterRoutine);
    hideCharacterRoutine = {};
  }
  // A second show while "Appear" is still playing lets it run on instead of starting it over.
  if (!showCharacterRoutine || !IsRoutineRunning(showCharacterRoutine)) {
    SetActive(characterHolder.Get(), true);
    // Without this, an "Appear" left from an earlier show would satisfy Completed at the first
    // poll and cut the new one short.
    lastCompleted.clear();
    // Shared by all three ways to finish. The lambda captures only this, so the routine can keep
    // its own copy after the method returns. The handle is emptied before completion is reported.
    const auto finish = [this] {
      if (characterAnimation != nullptr)
        characterAnimation->SetAnimation(0, cIdle, true);
      showCharacterRoutine = {};
      OnCompleteShowing();
    };
    if (characterAnimation == nullptr) {
      finish();
    } else {
      characterAnimation->SetAnimation(0, cAppear, false);
      // The routine returns true to be polled again and false to end. It waits for the listener to
      // write "Appear" to lastCompleted.
      showCharacterRoutine = StartRoutine([this, finish] {
        if (!Completed(cAppear))
          return true;
        finish();
        return false;
      });
      // If no routine could be started, nothing would poll for the end of "Appear", so the show
      // completes right here.
      if (!showCharacterRoutine)
        finish();
    }
  }
  if (UI_TipsMessage* message = tipsMessage.Get())
    message->ShowWidget(true);
}

// The message hides at once, while the character plays "Disappear" and the content counts as
// hidden only after that.
void UI_TipsWidget::OnStartHiding(bool isInstant) {
  if (UI_TipsMessage* message = tipsMessage.Get())
    message->ShowWidget(false);
  // Stops the pending show, whose finish would otherwise start "Idle" and report the content shown
  // during the hide.
  if (showCharacterRoutine) {
    StopRoutine(showCharacterRoutine);
    showCharacterRoutine = {};
  }
  // An instant hide, or one repeated while "Disappear" is playing, goes to the base class and
  // starts no new animation.
  if (isInstant || (hideCharacterRoutine && IsRoutineRunning(hideCharacterRoutine))) {
    CoreGame::UI_Widget_Content::OnStartHiding(isInstant);
  } else {
    // Cleared for the same reason as in showing: an old "Disappear" must not end this one early.
    lastCompleted.clear();
    // The holder goes off before completion is reported, so the character is no longer visible
    // once the content counts as hidden.
    const auto finish = [this] {
      SetActive(characterHolder.Get(), false);
      hideCharacterRoutine = {};
      OnCompleteHiding();
    };
    if (characterAnimation == nullptr) {
      finish();
    } else {
      characterAnimation->SetAnimation(0, cDisappear, false);
      hideCharacterRoutine = StartRoutine([this, finish] {
        if (!Completed(cDisappear))
          return true;
        finish();
        return false;
      });
      // As with showing, a routine that did not start must not leave the hide waiting forever.
      if (!hideCharacterRoutine)
        finish();
    }
  }
  // The fade goes off right away and does not wait for "Disappear".
  SetActive(screenFade.Get(), false);
}

void UI_TipsWidget::OnCompleteHiding() {
  CoreGame::UI_Widget_Content::OnCompleteHiding();
}

// Destroys the character before the base class cleans up. The id is emptied too, so the next tip
// loads its character afresh even if it is the same one.
void UI_TipsWidget::ClearBeforeDespawn() {
  ClearLoadedCharacter();
  CoreGame::UI_Widget_Content::ClearBeforeDespawn();
}

bool UI_TipsWidget::OnBackButton() {
  // With a Cancel button only its action runs, even when it is Empty: the
  // back key must never confirm what the player can decline.
  if (UI_TipsMessage* message = tipsMessage.Get()) {
    if (message->HasCancelAction())
      message->Cancel();
    else
      message->Confirm();
  }
  // The key counts as handled even without a message panel, so it does not pass on from here.
  return true;
}

}  // namespace Client::View::UI::Widgets
