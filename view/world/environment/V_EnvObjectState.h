#pragma once
// V_EnvObjectState: switches between two child views of an object template,
// the closed look and the opened one, following the model's opened state
// (current value at once, then every deferred change). Main thread only.
#include "core/components/GameBehaviour.h"
#include "core/events/WeakRef.h"
#include "engine/scene/Ref.h"

namespace Engine {
class SceneObject;
}
namespace GameModels {
class BM_EnvObject;
}

class V_EnvObjectState : public CoreGame::GameBehaviour {
 public:
  void MountModel(GameModels::BM_EnvObject& model);
  GameModels::BM_EnvObject* Model() const { return model.Target(); }

  void Describe(Engine::FieldVisitor& v) override;

  // Template values.
  Engine::Ref<Engine::SceneObject> defaultStateView;
  Engine::Ref<Engine::SceneObject> openedStateView;

 private:
  void Show(bool opened);

  CoreGame::WeakRef<GameModels::BM_EnvObject> model;
};
