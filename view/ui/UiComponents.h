#pragma once
// RegisterUiComponents: registers, under the names scenes and templates use,
// every component type of the UI layer that content may name. The client
// calls it before its first scene loads, and so does every test that loads
// content. Calling it again changes nothing. Main thread only.
namespace CoreGame {

void RegisterUiComponents();

}  // namespace CoreGame
