#pragma once
// V_ParticlesSkinnedMeshSetter: at its initialisation makes the particle
// system on its object emit from the skinned mesh of the first active
// object under objGameTag (the stand-in names the source by that object's
// name). Nothing with an empty tag or no such object. Main thread only.
#include <string>

#include "core/components/GameBehaviour.h"

class V_ParticlesSkinnedMeshSetter : public CoreGame::GameBehaviour {
 public:
  std::string objGameTag;

  // Editor fields: objGameTag.
  void Describe(Engine::FieldVisitor& visitor) override;

 protected:
  void InitialPrepare() override;
};
