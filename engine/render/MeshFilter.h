#pragma once
// MeshFilter: the mesh its object shows (drawn by the object's
// MeshRenderer). The mesh is shared: several filters may hold one, and a
// destroyed mesh (Mesh::Destroy) reads as none. Main thread only.
#include <memory>

#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"

namespace Engine {

class MeshFilter final : public Component {
 public:
  ~MeshFilter() override { KillLifeToken(); }
  // The mesh while it is alive, else null.
  Mesh* SharedMesh() const { return Object::Alive(mesh_.get()) ? mesh_.get() : nullptr; }
  const std::shared_ptr<Mesh>& SharedMeshHandle() const { return mesh_; }
  void SetSharedMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }

 private:
  std::shared_ptr<Mesh> mesh_;
};

}  // namespace Engine
