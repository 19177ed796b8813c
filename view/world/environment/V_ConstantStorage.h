/*
 * Gathers shared names, ids, paths, format strings, timings and colours as compile-time constants,
 * and declares the layer accessors, which work at run time. Layer numbers are functions because
 * they depend on the engine's layer table, while the layer names here feed the slot table behind
 * them. The class has no instance state, so callers reach everything through its name.
 */
#pragma once
// V_ConstantStorage: the named constants the world views, the placement
// editor and the gesture router share.
//
// Layers: each name has a fixed slot in the engine's layer table. On first
// use of a layer number or mask the names the table does not know yet are
// given their slot (a name a scene already put elsewhere keeps its slot),
// then every number and mask is resolved once and never changes. A mask has
// only its layer's bit set. The count colours are the reward token's, so
// the two never drift apart. Main thread only.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "model/commerce/BM_RewardToken.h"

class V_ConstantStorage {
 public:
  using Color32 = GameModels::Color32;

  // Layer names.
  static constexpr std::string_view cUiLayerName = "UI";
  static constexpr std::string_view cUnitsLayerName = "Units";
  static constexpr std::string_view cUnitsInteractionLayerName = "UnitsInteraction";
  static constexpr std::string_view cGridLayerName = "Grid";
  static constexpr std::string_view cGroundLayerName = "Ground";
  static constexpr std::string_view cEnvObjectLayerName = "EnvObjects";
  static constexpr std::string_view cEnvObjectLowPriorityLayerName = "EnvObjects_LowPriority";
  static constexpr std::string_view cEditObjectLayerName = "EditObjects";
  static constexpr std::string_view cShadowsLayerName = "Shadow";
  static constexpr std::string_view cObjInsideCafeLayerName = "Objects_InsideCafe";
  // The text, not the constant's name, is what the engine looks up. Changing it would miss a scene
  // layer that bears the old text, and the default slot would be tried instead.
  static constexpr std::string_view cFastShadow_OutsideLayerName = "Fast_Shadow_Custer";
  // Separate from "Objects_InsideCafe": the two have their own slots, 18 and 16 by default, and
  // only this one counts in IsShadowLayer.
  static constexpr std::string_view cFastShadow_InsideLayerName = "Shadows_InsideCafe";
  static constexpr std::string_view cUiOverlayLayerName = "UI_Overlay";

  // Resolved layer numbers and masks.
  static int cUiLayerId();
  // An id is negative when the engine does not know the name and its default slot already bears
  // another one. The matching mask is then 0 and selects nothing.
  static int cUnitsLayerId();
  // A mask is a bit set and an id is an index, so they are not interchangeable: at the default
  // slot the units' id is 8 and their mask 256.
  static int cUnitsLayerMask();
  static int cUnitsInteractionLayerId();
  static int cUnitsInteractionLayerMask();
  static int cGridLayerMask();
  static int cGroundLayerMask();
  static int cEnvObjectLayerId();
  static int cEnvObjectLayerMask();
  static int cEnvObjectLowPriorityLayerId();
  static int cEnvObjectLowPriorityLayerMask();
  static int cEditObjectLayerId();
  static int cEditObjectLayerMask();
  static int cShadowsLayerId();
  static int cObjInsideCafeLayerId();
  static int cFastShadow_OutsideLayerId();
  static int cFastShadow_InsideLayerId();
  static int cUiOverlayLayerId();
  static int cUiOverlayLayerMask();

  // Takes a layer number, not a mask. It covers the general shadow layer and both fast-shadow
  // layers, so a further shadow layer has to be added to its test.
  static bool IsShadowLayer(int layerId);

  // Tags, names and ids.
  static constexpr std::string_view cNoGlowObjectsEngineTag = "NoGlowObject";
  static constexpr std::string_view cEditedEnvObjectGameTag = "EnvObject_Edited";
  static constexpr std::string_view cPlayerId = "Player";
  static constexpr std::string_view cEnvDefaultStyleName = "it";
  static constexpr std::string_view cEnvFrontGridName = "env_grid_front";
  static constexpr std::string_view cEnvRearGridName = "env_grid_rear";
  static constexpr std::string_view cVipPlaceHave_SimpleToken = "vip_place_token";
  static constexpr std::string_view cVipPlaceEnvObjTag = "furn_vip_place";
  static constexpr std::string_view cEnvObjectTypeId_Phone = "logic_comm_phone";
  static constexpr std::string_view cEnvObjectTypeId_SpiceStorage = "logic_comm_spices";
  static constexpr std::string_view cEnvObjectTypeId_DeliveryStand = "logic_comm_delivery_stand";
  static constexpr std::string_view cEnvObjectTypeId_FoodTruckStand =
      "logic_comm_food_truck_driver_stand";
  static constexpr std::string_view cUniquePizzaIngr = "ingr_dough";
  static constexpr std::string_view cTimeSmileName = "wait_time";
  static constexpr std::string_view cTimeAlarmSmileName = "alarm_time";
  static constexpr std::string_view cBeautySmileName = "beauty";
  static constexpr std::string_view cSeatPlacesSmileName = "seat_places";
  static constexpr std::string_view cTipsOriginalIconName = "tips_icon_big";
  static constexpr std::string_view cSeatPlacesOriginalIconName = "seats_icon_big";
  static constexpr std::string_view cToggleTab_IngredientTag = "Ingredients";
  static constexpr std::string_view cToggleTab_FurnitureTag = "Furniture";
  static constexpr std::string_view cToggleTab_DecorationTag = "Decoration";
  static constexpr std::string_view cLvl_Account = "AccountLvl";
  static constexpr std::string_view cLvl_Flow = "FlowLvl";
  static constexpr std::string_view cLvl_Beauty = "BeautyLvl";
  static constexpr std::string_view cResourcesExistedTestFilePath = "ResourcesExistedTestFile";
  // Ends in a slash so that a name can be appended directly, as does the editor folder below; the
  // loading screen path names a whole table instead.
  static constexpr std::string_view cLocalizationsDataSubPath = "Localizations/General/";
  static constexpr std::string_view cEditorLocalizationsSourceFolder =
      "../game_config/i18n/Client/";
  static constexpr std::string_view cLoadingScreenLocalizationPath =
      "Localizations/LoadingScreen/LoadingScreenTable";
  // Holds a path with its folders, not a bare prefab name.
  static constexpr std::string_view cExtraSuppliersCardPrefabName =
      "Prefabs/UI/Suppliers/ExtraSuppliersCard";
  static constexpr std::string_view cSuppliersCardPrefabName = "Prefabs/UI/Suppliers/SuppliersCard";

  // Task groups and their default entries.
  static constexpr std::string_view cPhoneTasksGroup = "Phone";
  // Equal to the group id here, yet a separate key: the food truck's group is "FoodTruck" while
  // its default entry is "Regular".
  static constexpr std::string_view cPhoneTasksDefaultEntry = "Phone";
  static constexpr std::string_view cFoodTruckTasksGroup = "FoodTruck";
  static constexpr std::string_view cFoodTruckTasksDefaultEntry = "Regular";
  static constexpr std::string_view cPassiveRevenueTasksGroup = "PassiveRevenue";
  static constexpr std::string_view cPassiveRevenueTasksDefaultEntry = "CashRegister";
  static constexpr std::string_view cCourierGroup = "Courier";
  // "Courier" is a prefix of this text, so the ids must be compared whole to tell the two groups
  // apart.
  static constexpr std::string_view cSecondCourierGroup = "Courier_2";
  // The food truck's default entry has the same text, so an entry name alone does not identify its
  // group.
  static constexpr std::string_view cCourierTasksDefaultEntry = "Regular";
  static constexpr std::string_view cDailyTasksGroup = "DailyTask";

  // Animation event ids.
  static constexpr std::string_view cDropObjectAnimEventId = "DropObjectNow";
  static constexpr std::string_view cDropObjectAnimEndEventId = "DropObjectAnimEnd";
  static constexpr std::string_view cPickUpSpiceAnimEndEventId = "PickUpFinished";
  static constexpr std::string_view cBeforeOpenedAnimEventId = "BeforeOpen";
  static constexpr std::string_view cOpenedAnimEndEventId = "Opened";
  static constexpr std::string_view cCompleteOpenAnimEndEventId = "CompleteOpen";
  // Matched as text, so changing the spelling here alone would stop it from matching events that
  // carry this id.
  static constexpr std::string_view cStartHiddingAnimEventId = "StartHidding";

  // Format strings (for the composite formatter, never printf).
  static constexpr std::string_view cCountLabelArgs2 = "{0} {1}";
  // One argument: 5 gives "x5". The two-argument form above has no "x" and puts a space between
  // its values.
  static constexpr std::string_view cCountLabelArgs1 = "x{0}";
  // 3 and 10 give "3 | 10".
  static constexpr std::string_view cSplitLabelArgs2 = "{0} | {1}";
  static constexpr std::string_view cFormatArgs1 = "{0}";
  // Nothing separates the two parts, and the caller's argument order decides which comes first:
  // "$" and 5 give "$5".
  static constexpr std::string_view cDefaultPriceFormat = "{0}{1}";

  // Numbers.
  static constexpr float cStandardFadeTime = 0.2f;
  static constexpr float cCharacterInteractionTime = 3.0f;
  // Equal to cCharacterInteractionTime but independent of it, so changing one leaves the other.
  // The courier's wait message uses its own lifetime of 5 instead.
  static constexpr float cCharacterMessageBaloonShowTime = 3.0f;
  static constexpr float cGlowEffectTime = 2.0f;
  static constexpr float cMaxScreenDistance = 30.0f;
  static constexpr float cLongClickRegisterTime = 0.5f;
  static constexpr int32_t cDragItemsOrderOffset = 40;
  static constexpr int32_t cStorageScreen_CellsCount = 9;
  static constexpr int32_t cMaxCharactersInQueue = 7;

  // Colours.
  static constexpr Color32 cRegularOrderColor{255, 255, 255, 255};
  static constexpr Color32 cSpecialOrderColor{180, 50, 210, 255};
  static constexpr Color32 cTokenSilverCountColor =
      GameModels::BM_RewardToken::cTokenSilverCountColor;
  static constexpr Color32 cTokenGoldCountColor = GameModels::BM_RewardToken::cTokenGoldCountColor;
  static constexpr Color32 cTokenDefaultCountColor =
      GameModels::BM_RewardToken::cTokenDefaultCountColor;

  // Tutorial tokens.
  static constexpr std::array<std::string_view, 1> BeginTutorialSimpleTokens{"tut_st_0"};
  // The element count is part of the type: a second token needs the 1 raised to 2, or the
  // initialiser does not compile.
  static constexpr std::array<std::string_view, 1> CompleteTutorialSimpleTokens{"tut_st_11"};

  // The slot each layer name takes when the engine's table lacks it.
  struct LayerSlot {
    // Only a view of the text, so it must point at storage that lasts, as the literals behind the
    // name constants do.
    std::string_view name;
    // Used only when the engine lacks the name and this slot is unnamed. Defaults must differ from
    // one another: with a shared one, the second missing name would find the slot taken and stay
    // unresolved.
    int defaultLayer;
  };
  // The order is part of the contract: the source file's Slot values index this array, and entry 1
  // must stay the units' layer, which is checked to detect a changed layer table.
  static const std::array<LayerSlot, 13>& LayerSlots();
};
