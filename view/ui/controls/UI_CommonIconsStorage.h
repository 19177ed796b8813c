/*
 * Gives views named access to shared sprites, so that the content's sprite names are spelled in
 * one place. Each getter passes one literal to the inherited static GetSprite and hands its
 * reference on; the class adds no state of its own. GetterNames lists the same names as data, so
 * it has to change together with the getters.
 */
#pragma once
// UI_CommonIconsStorage: the sprites many views share, a sprite storage
// (settings asset "App/SingletonsData/UI_CommonIconsStorage"), one static
// getter per purpose, each fetching its fixed name. Two purposes share a
// sprite by name: the idler's order background is the seasonal one, the
// quest icon the narrative order's. A missing name logs and answers the
// default sprite (V_SpriteStorage). Main thread only.
#include <array>
#include <string_view>
#include <utility>

#include "view/world/toolkit/V_SpriteStorage.h"

namespace CoreGame {

// Passing itself as the template argument gives this storage its own instantiation of the base,
// which is how static getters can find the right one without an object.
class UI_CommonIconsStorage final : public V_SpriteStorage<UI_CommonIconsStorage> {
 public:
  using Sprite = const Engine::AssetRef&;

  // The class is final, so this is the first destructor to run, and the token ends before any base
  // part is torn down.
  ~UI_CommonIconsStorage() override { KillLifeToken(); }

  // The getters return a const reference; a caller that stores the result with plain auto makes a
  // copy of the asset reference.
  static Sprite GetSprite_SubTaskAction_Go() { return GetSprite("go_icon"); }
  static Sprite GetSprite_SubTaskAction_Fix() { return GetSprite("fix_icon"); }
  static Sprite GetUnlockSprite() { return GetSprite("unlock"); }
  static Sprite GetEmptySprite() { return GetSprite("empty"); }
  static Sprite GetReadySprite() { return GetSprite("ready"); }
  // The leading underscore here and in the next few names is part of the name and must be kept.
  static Sprite GetGenericVisitorSprite() { return GetSprite("_icon_visitor_small"); }
  static Sprite GetQuestIconSprite() { return GetSprite("_icon_quest_small"); }
  static Sprite GetCharacterCookIconSprite() { return GetSprite("_cook_small"); }
  // The customer role uses the orders sprite; the one named "customer" belongs to
  // GetCustomerPortrait_Default.
  static Sprite GetCharacterCustomerIconSprite() { return GetSprite("_orders_small"); }
  static Sprite GetCharacterWaiterIconSprite() { return GetSprite("_waiter_icon_small"); }
  // Not the same sprite as "question_mark", which stands for an unknown ingredient further down.
  static Sprite GetUnknownIconSprite() { return GetSprite("question"); }
  static Sprite GetCafeInfoSprite() { return GetSprite("cafe"); }
  static Sprite GetPhoneInfoSprite() { return GetSprite("phone"); }
  // The ingredient frames form a grid of two kinds, common and special, by three conditions:
  // plain, unavailable and empty. A new kind needs all three to match the others.
  static Sprite GetIngridientFrame_Common() { return GetSprite("ingr_frame_common"); }
  static Sprite GetIngridientFrame_Unavailable_Common() {
    return GetSprite("ingr_frame_unavailable_common");
  }
  static Sprite GetIngridientFrame_Empty_Common() { return GetSprite("ingr_frame_empty_common"); }
  static Sprite GetIngridientFrame_Special() { return GetSprite("ingr_frame_special"); }
  static Sprite GetIngridientFrame_Unavailable_Special() {
    return GetSprite("ingr_frame_unavailable_special");
  }
  static Sprite GetIngridientFrame_Empty_Special() { return GetSprite("ingr_frame_empty_special"); }
  static Sprite GetUnknownIngredientSprite() { return GetSprite("question_mark"); }
  static Sprite GetHandBackground_Default() { return GetSprite("hand_background"); }
  static Sprite GetHandBackground_Success() { return GetSprite("hand_background_success"); }
  static Sprite GetHandBackground_Fail() { return GetSprite("hand_background_fail"); }
  static Sprite GetStoveIcon_ReadyForCook() { return GetSprite("flame_icon"); }
  // The names do not follow the getters here: None, Default and Active map to off, normal and
  // selected.
  static Sprite GetMissionFlyerState_None() { return GetSprite("list_off"); }
  static Sprite GetMissionFlyerState_Default() { return GetSprite("list_normal"); }
  static Sprite GetMissionFlyerState_Active() { return GetSprite("list_selected"); }
  static Sprite GetSubMissionIcon_Order() { return GetSprite("pizza"); }
  static Sprite GetSubMissionIcon_Wait() { return GetSprite("delivery"); }
  static Sprite GetSubMissionStateIcon_Completed() { return GetSprite("complete_check"); }
  static Sprite GetActiveTaskIcon_None() { return GetSprite("activeTask_none"); }
  static Sprite GetActiveTaskIcon_Default() { return GetSprite("activeTask_default"); }
  static Sprite GetActiveTaskIcon_Delivery() { return GetSprite("activeTask_delivery"); }
  static Sprite GetActiveTaskIcon_Completed() { return GetSprite("activeTask_completed"); }
  static Sprite GetNarrativeTaskIcon_Default() { return GetSprite("narrativeTask_default"); }
  static Sprite GetNarrativeTaskIcon_Completed() { return GetSprite("narrativeTask_completed"); }
  // These names have a capital after the underscore, unlike "activeTask_default" above, so copy
  // the spelling exactly when adding to them.
  static Sprite GetCustomerOrderIcon_Default() { return GetSprite("customerOrder_Default"); }
  static Sprite GetCustomerOrderIcon_Ready() { return GetSprite("customerOrder_Ready"); }
  static Sprite GetCustomerOrderBackground_Common() {
    return GetSprite("customerOrderBack_Common");
  }
  static Sprite GetCustomerOrderBackground_Special() {
    return GetSprite("customerOrderBack_Special");
  }
  // To give the idler a background of its own, change this literal and its entry in GetterNames;
  // the seasonal getter below can stay as it is.
  static Sprite GetCustomerOrderBackground_Idler() { return GetSprite("customerOrderBack_Season"); }
  static Sprite GetCustomerOrderIcon_Common() { return GetSprite("interaction_order"); }
  static Sprite GetCustomerOrderIcon_Special() { return GetSprite("interaction_special_order"); }
  static Sprite GetCustomerOrderIcon_Idler() { return GetSprite("interaction_order_idler"); }
  // Changing the sprite behind this name also changes GetCustomerQuestIcon, which asks for the
  // same one.
  static Sprite GetCustomerOrderIcon_Narrative() { return GetSprite("interaction_talk"); }
  static Sprite GetOrderRibbon_Common() { return GetSprite("order_ribbon_common"); }
  static Sprite GetOrderRibbon_Special() { return GetSprite("order_ribbon_special"); }
  static Sprite GetOrderRibbon_Idler() { return GetSprite("order_ribbon_idler"); }
  static Sprite GetOrderRibbon_Narrative() { return GetSprite("order_ribbon_narrative"); }
  static Sprite GetCustomerOrderIcon_Wait() { return GetSprite("interaction_wait"); }
  static Sprite GetCustomerOrderIcon_Done() { return GetSprite("interaction_order_done"); }
  static Sprite GetCustomerOrderBackground_Season() {
    return GetSprite("customerOrderBack_Season");
  }
  static Sprite GetCustomerOrderBackground_SeasonSpecial() {
    return GetSprite("customerOrderBack_SeasonSpecial");
  }
  // The getter without a suffix is not a neutral fallback: it fetches the background for ready
  // orders.
  static Sprite GetCustomerOrderBackground() { return GetSprite("customerOrderBack_Ready"); }
  static Sprite GetCustomerOrderBackground_Problem() {
    return GetSprite("customerOrderBack_Problem");
  }
  static Sprite GetCustomerQuestIcon() { return GetSprite("interaction_talk"); }
  static Sprite GetCustomerPortrait_Default() { return GetSprite("customer"); }

  // Every getter's name, in the order above (what the content must hold).
  static const std::array<std::pair<std::string_view, std::string_view>, 57>& GetterNames();
};

}  // namespace CoreGame
