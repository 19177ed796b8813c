#pragma once
// V_SceneVisualSystem: runs the scene's ambient emitters, in array order:
// Init at initialisation, Update every game cycle while active, Validate in
// the editor's validation. Main thread only.
#include <vector>

#include "core/components/GameBehaviour.h"
#include "view/world/visual/V_EnvironmentEffect.h"

class V_SceneVisualSystem : public CoreGame::GameBehaviour {
 public:
  std::vector<V_EnvironmentEffect> environmentEffects;

 protected:
  void Validate() override;
  void InitialPrepare() override;
  void OnUpdate() override;
};
