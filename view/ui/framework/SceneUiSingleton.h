#pragma once
// SceneUiSingleton<T>: a UI component that exists once in the current scene,
// reached through T::Instance(); T derives from SceneUiSingleton<T>. It is
// SceneComponentSingleton over UI_Behaviour, with that contract.
#include "core/components/SceneComponentSingleton.h"
#include "view/ui/framework/UI_Behaviour.h"

namespace CoreGame {

template <class T>
using SceneUiSingleton = SceneComponentSingleton<T, UI_Behaviour>;

}  // namespace CoreGame
