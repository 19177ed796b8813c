#pragma once
// V_MaterialsRandomSetter: at its initialisation gives every renderer of
// the group one material drawn at random from `materials`, so copies of an
// object differ. Nothing without renderers or materials. Main thread only.
#include <memory>
#include <vector>

#include "core/components/GameBehaviour.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Ref.h"

class V_MaterialsRandomSetter : public CoreGame::GameBehaviour {
 public:
  Engine::RefList<Engine::MeshRenderer> renderers;
  std::vector<std::shared_ptr<Engine::Material>> materials;

  void SetRandomMaterial();

  // Editor fields: renderers.
  void Describe(Engine::FieldVisitor& visitor) override;

 protected:
  void InitialPrepare() override { SetRandomMaterial(); }
};
