#include "view/cutscenes/registration/CutsceneRegistration.h"

#include <array>

#include "engine/fsm/Registry.h"
#include "engine/scene/ComponentRegistry.h"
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
  registry.RegisterAction<CS_CompletePrepare>("Cutscenes.CS_CompletePrepare");
}

}  // namespace CoreGame
