#pragma once
// RegisterUiSuppliersComponents: the suppliers screen, its frame and its two
// card kinds under the names their templates use (part of
// RegisterUiComponents). Main thread only.
namespace CoreGame {

void RegisterUiSuppliersComponents();

}  // namespace CoreGame
