#pragma once
// The event screens' components, registered by RegisterUiComponents.
namespace CoreGame {

void RegisterUiEventsComponents();

}  // namespace CoreGame
