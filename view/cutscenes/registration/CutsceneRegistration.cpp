#include "view/cutscenes/registration/CutsceneRegistration.h"

#include <array>

#include "engine/fsm/Registry.h"
#include "engine/scene/ComponentRegistry.h"
#include "view/cutscenes/actions/base/CS_Utils.h"
#include "view/cutscenes/actions/base/V_DummyClickHandler.h"
#include "view/cutscenes/actions/flow/CS_CompletePrepare.h"
#include "view/cutscenes/runtime/CS_DummyFsmLiveChecker.h"
#include "view/cutscenes/runtime/CS_GlobalGameState.h"
#include "view/cutscenes/runtime/CS_Manager.h"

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

}  // namespace

void RegisterCutsceneComponents() {
  static const bool once = [] {
    Engine::ComponentRegistry::Register<CS_Manager>("CS_Manager");
    Engine::ComponentRegistry::Register<CS_DummyFsmLiveChecker>("CS_DummyFsmLiveChecker");
    Engine::ComponentRegistry::Register<V_DummyClickHandler>("V_DummyClickHandler");
    return true;
  }();
  (void)once;
}

void RegisterCutsceneActions(Engine::Fsm::Registry& registry) {
  registry.RegisterEnum("eControlState", kControlStates);
  registry.RegisterEnum("eFourRegions", kFourRegions);
  registry.RegisterEnum("eDefaultParent", kDefaultParents);
  registry.RegisterAction<CS_CompletePrepare>("Cutscenes.CS_CompletePrepare");
}

}  // namespace CoreGame
