#pragma once
// The chapters screen's components, registered by RegisterUiComponents.
namespace CoreGame {

void RegisterUiChaptersComponents();

}  // namespace CoreGame
