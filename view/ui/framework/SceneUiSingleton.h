#pragma once
// SceneUiSingleton<T, Seam>: a UI component that exists once in the current
// scene, reached through T::Instance(); T derives from SceneUiSingleton<T>
// (or SceneUiSingleton<T, Seam> when lower layers reach it through Seam). It
// is SceneComponentSingleton over UI_Behaviour, with that contract.
#include "core/components/SceneComponentSingleton.h"
#include "view/ui/framework/UI_Behaviour.h"

namespace CoreGame {

template <class T, class Seam = void>
using SceneUiSingleton = SceneComponentSingleton<T, UI_Behaviour, Seam>;

}  // namespace CoreGame
