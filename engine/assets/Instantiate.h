#pragma once
// Instantiate: a live copy of a scene object and its subtree (a template's
// tree or any object of a scene).
//
// The copy has the source's names, active flags, layers, local placements
// (plain or rect), component order, enabled flags and every field the
// components' Describe lists; anything else a component holds starts at its
// defaults. References into the copied subtree are moved to the copies;
// references to anything outside it are kept. Destroyed objects and
// components of the source are left out.
//
// Order: the whole copy is built and its fields and references are set
// first; then it wakes (Awake, then OnEnable where active, pre-order), so a
// component's Awake already sees every reference bound. The core's
// three-pass initialisation is the caller's next step
// (CoreGame::BaseUtils::InstantiateWithInitialize).
//
// Placement: under `parent` keeping the source's local values; without a
// parent a new root of `scene`, or of the current Runtime's active scene.
// Errors (std::invalid_argument, nothing is left behind): a source component
// whose type is not registered (ComponentRegistry) can't be copied; with
// neither parent nor scene nor a running Runtime there is no place for the
// copy. Main thread only.
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace Engine {

SceneObject& Instantiate(const SceneObject& source, SceneObject* parent = nullptr);
SceneObject& Instantiate(const SceneObject& source, Scene& scene);

// Engine side: the copy is made without waking it (templates nest copies of
// other templates into trees that wake later, or never).
SceneObject& InstantiateDeferred(const SceneObject& source, Scene& scene, SceneObject* parent);

}  // namespace Engine
