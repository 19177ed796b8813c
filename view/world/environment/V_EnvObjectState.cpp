/*
 * Mounting a model subscribes Show to its opened flag, and Show switches the two template children
 * as opposites.
 */
#include "view/world/environment/V_EnvObjectState.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "model/state/environment/BM_EnvObject.h"

void V_EnvObjectState::Describe(Engine::FieldVisitor& v) {
  GameBehaviour::Describe(v);
  v.Field("defaultStateView", defaultStateView);
  v.Field("openedStateView", openedStateView);
}

void V_EnvObjectState::MountModel(GameModels::BM_EnvObject& target) {
  model = CoreGame::WeakRef<GameModels::BM_EnvObject>(&target);
  using Arg = GameModels::BM_EnvObject::IProp<bool>::EventArg;
  // Registered through this component's own WeakCallbacks, which ties the listener to the
  // component and not to the model.
  target.IsOpened().ChangeEvent().AddListener(
      WeakCallbacks(), CoreGame::Callback<Arg>(this, [this](Arg opened) { Show(opened->Value()); }),
      true);
}

void V_EnvObjectState::Show(bool opened) {
  // Each child is checked on its own, so a template may leave either one out.
  if (Engine::SceneObject* closed = defaultStateView.Get())
    closed->SetActive(!opened);
  if (Engine::SceneObject* open = openedStateView.Get())
    open->SetActive(opened);
}
