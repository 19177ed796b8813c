#pragma once
// The component types of the narrative screens and the conversation pieces,
// for the layer's registration. Main thread only.
namespace CoreGame {

void RegisterCutsceneScreenComponents();

}  // namespace CoreGame
