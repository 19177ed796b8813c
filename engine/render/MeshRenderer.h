#pragma once
// MeshRenderer: draws the mesh of its object's MeshFilter while it is
// active-and-enabled, with its shared materials (the first one colours the
// whole mesh: meshes here have one sub-mesh; none draws in plain white).
//
// WorldBounds: the axis-aligned world box around the mesh's local bounds as
// the object is placed (position, rotation, scale); without a mesh, a box of
// size zero at the object's position.
//
// allowOcclusionWhenDynamic (on by default): whether occlusion culling may
// hide the renderer while it moves. Scenes set it and debug tools switch it;
// the drawers here cull nothing by occlusion, so it changes no picture yet.
// Main thread only.
#include <memory>
#include <vector>

#include "engine/physics/Bounds.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"

namespace Engine {

class Mesh;

class MeshRenderer final : public Component {
 public:
  ~MeshRenderer() override { KillLifeToken(); }

  const std::vector<std::shared_ptr<Material>>& SharedMaterials() const { return materials_; }
  void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    materials_ = std::move(materials);
  }
  // The first material while it is alive, else null.
  Material* SharedMaterial() const;
  void SetSharedMaterial(std::shared_ptr<Material> material);

  // The filter's mesh on the same object while both are alive, else null.
  Mesh* DrawnMesh() const;
  Bounds WorldBounds() const;

  bool AllowOcclusionWhenDynamic() const { return allowOcclusionWhenDynamic_; }
  void SetAllowOcclusionWhenDynamic(bool on) { allowOcclusionWhenDynamic_ = on; }

  // allowOcclusionWhenDynamic
  void Describe(FieldVisitor& visitor) override;

 private:
  std::vector<std::shared_ptr<Material>> materials_;
  bool allowOcclusionWhenDynamic_ = true;
};

}  // namespace Engine
