#pragma once
// Registration of the cutscene layer, before any scene or machine loads:
// - RegisterCutsceneComponents: the component types content may name.
//   Calling it again changes nothing.
// - RegisterCutsceneActions: the cutscene actions, as "Cutscenes.<Class>",
//   and the enum tables their documents may name, in a runtime's registry.
// Main thread only.
namespace Engine::Fsm {
class Registry;
}

namespace CoreGame {

void RegisterCutsceneComponents();
void RegisterCutsceneActions(Engine::Fsm::Registry& registry);

}  // namespace CoreGame
