#pragma once
// RegisterUiBankComponents: the bank, offers and lootbox component types
// under the names their templates use (part of RegisterUiComponents). Main
// thread only.
namespace CoreGame {

void RegisterUiBankComponents();

}  // namespace CoreGame
