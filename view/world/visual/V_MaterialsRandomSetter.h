#pragma once
// V_MaterialsRandomSetter: at its initialisation gives every renderer of
// the group one material drawn at random from `materials`, so copies of an
// object differ. Nothing without renderers or materials.
//
// Each entry of `materials` names a material file by resource path
// (MaterialAssets.h) or holds a material given in code; only the drawn one
// is read, once, and a drawn path that reads nothing leaves the renderers as
// they are (the read logs why). Main thread only.
#include <memory>

#include "core/components/GameBehaviour.h"
#include "engine/assets/AssetRef.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/RecordList.h"
#include "engine/scene/Ref.h"

// One entry of the random setter's materials.
struct V_MaterialSlot {
  Engine::AssetRef path;
  std::shared_ptr<Engine::Material> material;

  // Editor fields: material (the path).
  void Describe(Engine::FieldVisitor& visitor);
};

class V_MaterialsRandomSetter : public CoreGame::GameBehaviour {
 public:
  Engine::RefList<Engine::MeshRenderer> renderers;
  Engine::RecordList<V_MaterialSlot> materials;

  void SetRandomMaterial();

  // Editor fields: renderers, materials.
  void Describe(Engine::FieldVisitor& visitor) override;

 protected:
  void InitialPrepare() override { SetRandomMaterial(); }
};
