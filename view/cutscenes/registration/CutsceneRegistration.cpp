#include "view/cutscenes/registration/CutsceneRegistration.h"

#include <array>

#include "engine/fsm/Registry.h"
#include "engine/scene/ComponentRegistry.h"
#include "view/cutscenes/actions/attention/CS_AddClickHandler.h"
#include "view/cutscenes/actions/attention/CS_AddGlowEffect.h"
#include "view/cutscenes/actions/attention/CS_CameraLookAt.h"
#include "view/cutscenes/actions/attention/CS_CreateBounds.h"
#include "view/cutscenes/actions/attention/CS_InputControl.h"
#include "view/cutscenes/actions/attention/CS_MissclickAreaControl.h"
#include "view/cutscenes/actions/attention/CS_ShowAttentionMask.h"
#include "view/cutscenes/actions/base/CS_Utils.h"
#include "view/cutscenes/actions/base/V_DummyClickHandler.h"
#include "view/cutscenes/actions/flow/ArrayCopy.h"
#include "view/cutscenes/actions/flow/CS_CompletePrepare.h"
#include "view/cutscenes/actions/flow/CS_CompleteStage.h"
#include "view/cutscenes/actions/flow/CS_FindSceneObject.h"
#include "view/cutscenes/actions/flow/CS_PlayFSM.h"
#include "view/cutscenes/actions/flow/CS_ReturnObjectResultToFsm.h"
#include "view/cutscenes/actions/flow/CS_SelectObjectByEnum.h"
#include "view/cutscenes/actions/flow/CS_WhenObjectDisappear.h"
#include "view/cutscenes/actions/narrative/CS_ScreenActions.h"
#include "view/cutscenes/actions/visitors/CS_FindVisitors.h"
#include "view/cutscenes/runtime/CS_DummyFsmLiveChecker.h"
#include "view/cutscenes/runtime/CS_GlobalGameState.h"
#include "view/cutscenes/runtime/CS_Manager.h"
#include "view/cutscenes/screens/UiCutsceneScreens.h"

namespace CoreGame {

namespace {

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
constexpr std::array<Engine::EnumName, 4> kDefaultParents{{
    {"None", static_cast<int32_t>(eDefaultParent::None)},
    {"Environment", static_cast<int32_t>(eDefaultParent::Environment)},
    {"AttentionLayer", static_cast<int32_t>(eDefaultParent::AttentionLayer)},
    {"Units", static_cast<int32_t>(eDefaultParent::Units)},
}};

constexpr std::array<Engine::EnumName, 2> kLogicOperators{{
    {"OR", static_cast<int32_t>(eLogicOperator::OR)},
    {"AND", static_cast<int32_t>(eLogicOperator::AND)},
}};

constexpr std::array<Engine::EnumName, 2> kLogicExisting{{
    {"Exist", static_cast<int32_t>(eLogicExisting::Exist)},
    {"NotExist", static_cast<int32_t>(eLogicExisting::NotExist)},
}};
constexpr std::array<Engine::EnumName, 3> kOrderSpecificTypes{{
    {"Difficult", static_cast<int32_t>(eOrderSpecificType::Difficult)},
    {"NotAvailable", static_cast<int32_t>(eOrderSpecificType::NotAvailable)},
    {"MultiPortions", static_cast<int32_t>(eOrderSpecificType::MultiPortions)},
}};

}  // namespace

void RegisterCutsceneComponents() {
  static const bool once = [] {
    Engine::ComponentRegistry::Register<CS_Manager>("CS_Manager");
    Engine::ComponentRegistry::Register<CS_DummyFsmLiveChecker>("CS_DummyFsmLiveChecker");
    Engine::ComponentRegistry::Register<V_DummyClickHandler>("V_DummyClickHandler");
    RegisterCutsceneScreenComponents();
    return true;
  }();
  (void)once;
}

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
  registry.RegisterAction<ArrayCopy>("Cutscenes.ArrayCopy");
  registry.RegisterEnum("eLogicExisting", kLogicExisting);
  registry.RegisterEnum("eOrderSpecificType", kOrderSpecificTypes);
  registry.RegisterAction<CS_FindVisitors_ByIngredient>("Cutscenes.CS_FindVisitors_ByIngredient");
  registry.RegisterAction<CS_FindVisitors_ByOrderType>("Cutscenes.CS_FindVisitors_ByOrderType");
  registry.RegisterAction<CS_FindVisitors_ByRecipe>("Cutscenes.CS_FindVisitors_ByRecipe");
  registry.RegisterAction<CS_FindVisitors_FirstAvailable>(
      "Cutscenes.CS_FindVisitors_FirstAvailable");
  registry.RegisterAction<CS_WhenCharacterOrder_Completed>(
      "Cutscenes.CS_WhenCharacterOrder_Completed");
  RegisterNarrativeActions(registry);
}

}  // namespace CoreGame
