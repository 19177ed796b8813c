#pragma once
// RegisterUiObjectHudComponents: the HUDs of particular world objects (phone,
// campaign spot, locked objects, the long-press ring) under the names their
// templates use (part of RegisterUiComponents). Main thread only.
namespace CoreGame {

void RegisterUiObjectHudComponents();

}  // namespace CoreGame
