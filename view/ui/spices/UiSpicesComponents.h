#pragma once
// Registers the spice storage and storage screens' component types.
namespace CoreGame {

void RegisterUiSpicesComponents();

}  // namespace CoreGame
