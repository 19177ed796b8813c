/*
 * Fills the engine's lookup tables with the names under which cutscene content reaches C++ types.
 * Component types go into the static ComponentRegistry, guarded so that this happens once per
 * process. Actions and enum tables go into the registry that the caller passes, and each call
 * fills that registry anew. RegisterCutsceneActions is the entry point for these: it calls
 * RegisterCharacterActions partway through and hands the same registry to RegisterNarrativeActions
 * at the end.
 */
#include "view/cutscenes/registration/CutsceneRegistration.h"

#include <array>

#include "engine/fsm/Registry.h"
#include "engine/scene/ComponentRegistry.h"
#include "view/cutscenes/actions/arrows/CS_Utils_SmartArrowsPointer.h"
#include "view/cutscenes/actions/attention/CS_AddClickHandler.h"
#include "view/cutscenes/actions/attention/CS_AddGlowEffect.h"
#include "view/cutscenes/actions/attention/CS_CameraLookAt.h"
#include "view/cutscenes/actions/attention/CS_CreateBounds.h"
#include "view/cutscenes/actions/attention/CS_CreateInteractionDummy.h"
#include "view/cutscenes/actions/attention/CS_InputControl.h"
#include "view/cutscenes/actions/attention/CS_MissclickAreaControl.h"
#include "view/cutscenes/actions/attention/CS_ShowAttentionMask.h"
#include "view/cutscenes/actions/base/CS_Utils.h"
#include "view/cutscenes/actions/base/V_DummyClickHandler.h"
#include "view/cutscenes/actions/characters/CS_CharacterAiActions.h"
#include "view/cutscenes/actions/flow/ArrayCopy.h"
#include "view/cutscenes/actions/flow/CS_CompletePrepare.h"
#include "view/cutscenes/actions/flow/CS_CompleteStage.h"
#include "view/cutscenes/actions/flow/CS_FindSceneObject.h"
#include "view/cutscenes/actions/flow/CS_LoadTemplate.h"
#include "view/cutscenes/actions/flow/CS_PlayFSM.h"
#include "view/cutscenes/actions/flow/CS_ReturnObjectResultToFsm.h"
#include "view/cutscenes/actions/flow/CS_SelectObjectByEnum.h"
#include "view/cutscenes/actions/flow/CS_WhenObjectDisappear.h"
#include "view/cutscenes/actions/narrative/CS_ScreenActions.h"
#include "view/cutscenes/actions/notifications/CS_NotificationActions.h"
#include "view/cutscenes/actions/orders/CS_ActiveOrderQueries.h"
#include "view/cutscenes/actions/orders/CS_StageOrderActions.h"
#include "view/cutscenes/actions/orders/CS_TaskActions.h"
#include "view/cutscenes/actions/story/CS_StoryCharacterActions.h"
#include "view/cutscenes/actions/ui/CS_UiActions.h"
#include "view/cutscenes/actions/visitors/CS_FindVisitors.h"
#include "view/cutscenes/runtime/CS_DummyFsmLiveChecker.h"
#include "view/cutscenes/runtime/CS_GlobalGameState.h"
#include "view/cutscenes/runtime/CS_Manager.h"
#include "view/cutscenes/screens/UiCutsceneScreens.h"

namespace CoreGame {

namespace {

// The numbers are cast from the enumerators, so reordering the C++ enum changes them here too,
// while the strings stay fixed. The array size is written by hand: one entry too many does not
// compile, but a size larger than the list compiles and leaves value-initialised entries at the
// end. Raise the size together with each new entry.
constexpr std::array<Engine::EnumName, 3> kControlStates{{
    {"Default", static_cast<int32_t>(eControlState::Default)},
    {"Enabled", static_cast<int32_t>(eControlState::Enabled)},
    {"Disabled", static_cast<int32_t>(eControlState::Disabled)},
}};
constexpr std::array<Engine::EnumName, 4> kFourRegions{{
    {"TopLeft", static_cast<int32_t>(eFourRegions::TopLeft)},
    {"TopRight", static_cast<int32_t>(eFourRegions::TopRight)},
    {"BottomLeft", static_cast<int32_t>(eFourRegions::BottomLeft)},
    {"BottomRight", static_cast<int32_t>(eFourRegions::BottomRight)},
}};
// Like the other tables here, this one has static storage and lives as long as the program, so it
// stays valid for a registry whether that keeps a view of the entries or copies them.
constexpr std::array<Engine::EnumName, 4> kDefaultParents{{
    {"None", static_cast<int32_t>(eDefaultParent::None)},
    {"Environment", static_cast<int32_t>(eDefaultParent::Environment)},
    {"AttentionLayer", static_cast<int32_t>(eDefaultParent::AttentionLayer)},
    {"Units", static_cast<int32_t>(eDefaultParent::Units)},
}};

// The string, not the enumerator, is the name given to the registry. Renaming an enumerator in C++
// therefore needs no change to the string, and changing the string changes the name that documents
// have to use.
constexpr std::array<Engine::EnumName, 2> kLogicOperators{{
    {"OR", static_cast<int32_t>(eLogicOperator::OR)},
    {"AND", static_cast<int32_t>(eLogicOperator::AND)},
}};

constexpr std::array<Engine::EnumName, 2> kLogicExisting{{
    {"Exist", static_cast<int32_t>(eLogicExisting::Exist)},
    {"NotExist", static_cast<int32_t>(eLogicExisting::NotExist)},
}};
// Nothing ties the length of this list to the enum: a value added to eOrderSpecificType has no
// name in the registry until it gets an entry here, and the compiler does not report its absence.
constexpr std::array<Engine::EnumName, 3> kOrderSpecificTypes{{
    {"Difficult", static_cast<int32_t>(eOrderSpecificType::Difficult)},
    {"NotAvailable", static_cast<int32_t>(eOrderSpecificType::NotAvailable)},
    {"MultiPortions", static_cast<int32_t>(eOrderSpecificType::MultiPortions)},
}};

// Unlike the tables above, this one uses plain numbers, so a change to a C++ enum does not carry
// over and has to be repeated by hand. "Run" is registered as 2, for example, whatever an
// enumerator of that name is worth elsewhere.
constexpr std::array<Engine::EnumName, 3> kMovementTypes{{
    {"NotSpecified", 0},
    {"Walk", 1},
    {"Run", 2},
}};
// Also plain numbers, with the same need to keep them in step by hand. This table and
// kMovementTypes are the two that are registered only when their names are still free.
constexpr std::array<Engine::EnumName, 3> kAnimationStateTypes{{
    {"Stay", 0},
    {"Sit", 1},
    {"Drive", 2},
}};
constexpr std::array<Engine::EnumName, 2> kCsCharacterAiGoals{{
    {"None", static_cast<int32_t>(eCsCharacterAiGoal::None)},
    {"Eat", static_cast<int32_t>(eCsCharacterAiGoal::Eat)},
}};

// Split off from RegisterCutsceneActions, which calls it with its own registry. The enum tables
// come first, then the actions. It keeps no record of earlier calls: apart from the two tables
// checked below, everything is registered again if it runs twice on one registry.
void RegisterCharacterActions(Engine::Fsm::Registry& registry) {
  // The registry may already hold a table of this name. In that case the existing one stays and
  // kMovementTypes is not used, so the numbers behind the names are those of whoever registered
  // first.
  if (registry.FindEnum("eMovementType") == nullptr)
    registry.RegisterEnum("eMovementType", kMovementTypes);
  if (registry.FindEnum("eAnimationStateType") == nullptr)
    registry.RegisterEnum("eAnimationStateType", kAnimationStateTypes);
  // Registered without a lookup, unlike the two tables above, so this code counts on the name
  // still being free.
  registry.RegisterEnum("eCsCharacterAiGoal", kCsCharacterAiGoals);
  // The type and the string are independent arguments. Renaming the class leaves the registered
  // name as it was; editing the string means that documents using the old name no longer match. A
  // new action needs both, and a copied line with only one of them changed would put a name on the
  // wrong class.
  registry.RegisterAction<CS_CharacterAI_MoveTo>("Cutscenes.CS_CharacterAI_MoveTo");
  registry.RegisterAction<CS_CharacterMoveTo>("Cutscenes.CS_CharacterMoveTo");
  registry.RegisterAction<CS_CharacterAI_DriveTo>("Cutscenes.CS_CharacterAI_DriveTo");
  registry.RegisterAction<CS_CharacterAI_LookAt>("Cutscenes.CS_CharacterAI_LookAt");
  registry.RegisterAction<CS_CharacterLookAt>("Cutscenes.CS_CharacterLookAt");
  registry.RegisterAction<CS_CharacterAI_ChangeAnimState>(
      "Cutscenes.CS_CharacterAI_ChangeAnimState");
  registry.RegisterAction<CS_CharacterPlayAnim>("Cutscenes.CS_CharacterPlayAnim");
  registry.RegisterAction<CS_CharacterAI_Eat>("Cutscenes.CS_CharacterAI_Eat");
  registry.RegisterAction<CS_CharacterAI_FreeWill>("Cutscenes.CS_CharacterAI_FreeWill");
  registry.RegisterAction<CS_CharacterAI_GoAway>("Cutscenes.CS_CharacterAI_GoAway");
  registry.RegisterAction<CS_CharacterReleaseControl>("Cutscenes.CS_CharacterReleaseControl");
  registry.RegisterAction<CS_CharacterGetInfo>("Cutscenes.CS_CharacterGetInfo");
}

}  // namespace

void RegisterCutsceneComponents() {
  // A static local is initialised the first time control passes here, so the lambda runs on the
  // first call and later calls skip it. The returned value has no meaning of its own; it only
  // gives the static something to hold, and the cast to void below keeps the compiler from warning
  // about an unused variable.
  static const bool once = [] {
    // Component names are the bare class names, without the "Cutscenes." prefix that the actions
    // carry.
    Engine::ComponentRegistry::Register<CS_Manager>("CS_Manager");
    Engine::ComponentRegistry::Register<CS_DummyFsmLiveChecker>("CS_DummyFsmLiveChecker");
    Engine::ComponentRegistry::Register<V_DummyClickHandler>("V_DummyClickHandler");
    // Called inside the lambda, so the screen components share the same guard and are registered
    // once as well.
    RegisterCutsceneScreenComponents();
    return true;
  }();
  (void)once;
}

// Has no guard like the one for components, because the target is the caller's registry: a static
// flag would leave a second registry empty.
void RegisterCutsceneActions(Engine::Fsm::Registry& registry) {
  registry.RegisterEnum("eControlState", kControlStates);
  registry.RegisterEnum("eFourRegions", kFourRegions);
  registry.RegisterEnum("eDefaultParent", kDefaultParents);
  registry.RegisterEnum("eLogicOperator", kLogicOperators);
  registry.RegisterAction<CS_CompletePrepare>("Cutscenes.CS_CompletePrepare");
  registry.RegisterAction<CS_CompleteStage>("Cutscenes.CS_CompleteStage");
  registry.RegisterAction<CS_PlayFSM>("Cutscenes.CS_PlayFSM");
  registry.RegisterAction<CS_FindSceneObject>("Cutscenes.CS_FindSceneObject");
  registry.RegisterAction<CS_WhenObjectDisappear>("Cutscenes.CS_WhenObjectDisappear");
  registry.RegisterAction<CS_ReturnObjectResultToFsm>("Cutscenes.CS_ReturnObjectResultToFsm");
  registry.RegisterAction<CS_SelectObjectByEnum>("Cutscenes.CS_SelectObjectByEnum");
  // This class has no include of the same name above, and neither do CS_RemoveGlowEffect,
  // CS_AttachToBounds or CS_GetInputControl, among others. Before removing an include that seems
  // unused, check whether a class registered here comes through it.
  registry.RegisterAction<CS_SelectVector3ByEnum>("Cutscenes.CS_SelectVector3ByEnum");
  registry.RegisterAction<CS_AddClickHandler>("Cutscenes.CS_AddClickHandler");
  registry.RegisterAction<CS_AddGlowEffect>("Cutscenes.CS_AddGlowEffect");
  registry.RegisterAction<CS_RemoveGlowEffect>("Cutscenes.CS_RemoveGlowEffect");
  registry.RegisterAction<CS_ShowAttentionMask>("Cutscenes.CS_ShowAttentionMask");
  registry.RegisterAction<CS_MissclickAreaControl>("Cutscenes.CS_MissclickAreaControl");
  registry.RegisterAction<CS_CreateBounds>("Cutscenes.CS_CreateBounds");
  registry.RegisterAction<CS_AttachToBounds>("Cutscenes.CS_AttachToBounds");
  registry.RegisterAction<CS_GetBoundsScreenRegion>("Cutscenes.CS_GetBoundsScreenRegion");
  registry.RegisterAction<CS_CameraLookAt>("Cutscenes.CS_CameraLookAt");
  registry.RegisterAction<CS_InputControl>("Cutscenes.CS_InputControl");
  registry.RegisterAction<CS_GetInputControl>("Cutscenes.CS_GetInputControl");
  registry.RegisterAction<CS_ExclusiveInputControl>("Cutscenes.CS_ExclusiveInputControl");
  // The class has no CS_ prefix, but its registered name still begins with "Cutscenes.".
  registry.RegisterAction<ArrayCopy>("Cutscenes.ArrayCopy");
  registry.RegisterAction<CS_LoadTemplate>("Cutscenes.CS_LoadTemplate");
  registry.RegisterAction<CS_CreateInteractionDummy>("Cutscenes.CS_CreateInteractionDummy");
  registry.RegisterAction<CS_UiChangeParent>("Cutscenes.CS_UiChangeParent");
  registry.RegisterAction<CS_UiSetInteractable>("Cutscenes.CS_UiSetInteractable");
  registry.RegisterAction<CS_UiWaitForContentReady>("Cutscenes.CS_UiWaitForContentReady");
  registry.RegisterAction<CS_Utils_SmartArrowsPointer>("Cutscenes.CS_Utils_SmartArrowsPointer");
  registry.RegisterAction<CS_ActiveOrder_GetCharacter>("Cutscenes.CS_ActiveOrder_GetCharacter");
  registry.RegisterAction<CS_ActiveOrder_IsContainsIngredient>(
      "Cutscenes.CS_ActiveOrder_IsContainsIngredient");
  registry.RegisterAction<CS_ActiveOrder_IsContainsRecipe>(
      "Cutscenes.CS_ActiveOrder_IsContainsRecipe");
  registry.RegisterAction<CS_ActiveOrder_IsThisType>("Cutscenes.CS_ActiveOrder_IsThisType");
  // Enum tables are not all registered ahead of the actions: this one and the next follow a long
  // run of them and stand just before the visitor actions.
  registry.RegisterEnum("eLogicExisting", kLogicExisting);
  registry.RegisterEnum("eOrderSpecificType", kOrderSpecificTypes);
  registry.RegisterAction<CS_FindVisitors_ByIngredient>("Cutscenes.CS_FindVisitors_ByIngredient");
  registry.RegisterAction<CS_FindVisitors_ByOrderType>("Cutscenes.CS_FindVisitors_ByOrderType");
  registry.RegisterAction<CS_FindVisitors_ByRecipe>("Cutscenes.CS_FindVisitors_ByRecipe");
  registry.RegisterAction<CS_FindVisitors_FirstAvailable>(
      "Cutscenes.CS_FindVisitors_FirstAvailable");
  registry.RegisterAction<CS_WhenCharacterOrder_Completed>(
      "Cutscenes.CS_WhenCharacterOrder_Completed");
  // Adds the character actions and their three enum tables to the same registry at this point in
  // the sequence.
  RegisterCharacterActions(registry);
  registry.RegisterAction<CS_InitLocalNotifications>("Cutscenes.CS_InitLocalNotifications");
  // The suffix is part of the class name, so it is part of the registered name too; the same goes
  // for CS_RateRequest_Action below.
  registry.RegisterAction<CS_EnableLocalNotifications_Action>(
      "Cutscenes.CS_EnableLocalNotifications_Action");
  registry.RegisterAction<CS_LocalNotificationEnabled>("Cutscenes.CS_LocalNotificationEnabled");
  registry.RegisterAction<CS_SetupLocalNotification>("Cutscenes.CS_SetupLocalNotification");
  registry.RegisterAction<CS_SetupLocalNotificationForWait>(
      "Cutscenes.CS_SetupLocalNotificationForWait");
  registry.RegisterAction<CS_CancelLocalNotification>("Cutscenes.CS_CancelLocalNotification");
  registry.RegisterAction<CS_PlayVideo>("Cutscenes.CS_PlayVideo");
  registry.RegisterAction<CS_RateRequest_Action>("Cutscenes.CS_RateRequest_Action");
  registry.RegisterAction<CS_ChangeText>("Cutscenes.CS_ChangeText");
  registry.RegisterAction<CS_ShowPreviousScreen>("Cutscenes.CS_ShowPreviousScreen");
  registry.RegisterAction<CS_SpawnStoryCharacter>("Cutscenes.CS_SpawnStoryCharacter");
  registry.RegisterAction<CS_InitCharactersCutscene>("Cutscenes.CS_InitCharactersCutscene");
  registry.RegisterAction<CS_CharactersSpawnControl>("Cutscenes.CS_CharactersSpawnControl");
  registry.RegisterAction<CS_CharacterShowMessage>("Cutscenes.CS_CharacterShowMessage");
  registry.RegisterAction<CS_InteractionWithCharacter>("Cutscenes.CS_InteractionWithCharacter");
  registry.RegisterAction<CS_HasSimpleTokens>("Cutscenes.CS_HasSimpleTokens");
  registry.RegisterAction<CS_MountTasks>("Cutscenes.CS_MountTasks");
  registry.RegisterAction<CS_UnmountTasks>("Cutscenes.CS_UnmountTasks");
  registry.RegisterAction<CS_ClearHand>("Cutscenes.CS_ClearHand");
  registry.RegisterAction<CS_TasksGroupObserve>("Cutscenes.CS_TasksGroupObserve");
  registry.RegisterAction<CS_CharacterMountFakeOrder>("Cutscenes.CS_CharacterMountFakeOrder");
  registry.RegisterAction<CS_CharacterMountOrder>("Cutscenes.CS_CharacterMountOrder");
  registry.RegisterAction<CS_AddOrder_ToFirstPriorityPool>(
      "Cutscenes.CS_AddOrder_ToFirstPriorityPool");
  registry.RegisterAction<CS_AddOrder_ToRecipientPool>("Cutscenes.CS_AddOrder_ToRecipientPool");
  registry.RegisterAction<CS_MountWaitTask>("Cutscenes.CS_MountWaitTask");
  registry.RegisterAction<CS_GetStageOrderIngredients>("Cutscenes.CS_GetStageOrderIngredients");
  // Runs last, on the same registry, after all the names listed in this function have been added.
  RegisterNarrativeActions(registry);
}

}  // namespace CoreGame
