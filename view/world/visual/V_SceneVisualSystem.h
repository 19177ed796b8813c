#pragma once
// V_SceneVisualSystem: runs the scene's ambient emitters, in array order:
// Init at initialisation, Update every game cycle while active, Validate in
// the editor's validation. The emitters are an editor field (a list of
// plain records). Main thread only.

#include "core/components/GameBehaviour.h"
#include "engine/scene/RecordList.h"
#include "view/world/visual/V_EnvironmentEffect.h"

class V_SceneVisualSystem : public CoreGame::GameBehaviour {
 public:
  Engine::RecordList<V_EnvironmentEffect> environmentEffects;

  // Editor fields: environmentEffects.
  void Describe(Engine::FieldVisitor& visitor) override;

 protected:
  void Validate() override;
  void InitialPrepare() override;
  void OnUpdate() override;
};
