#pragma once
// The food truck, welcome, local missions and narrative-wait screens'
// components,
// registered by RegisterUiComponents.
namespace CoreGame {

void RegisterUiTaskScreensComponents();

}  // namespace CoreGame
