#pragma once
// RegisterUiHudComponents: the world HUDs' component types under the names
// their templates use (part of RegisterUiComponents). Main thread only.
namespace CoreGame {

void RegisterUiHudComponents();

}  // namespace CoreGame
