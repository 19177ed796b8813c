/*
 * Works out what a renderer draws and where it stands. The mesh filter and transform are asked at
 * each call, not cached, so a swapped mesh or a moved object shows at the next call.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/render/MeshFilter.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Transform.h"

namespace Engine {

void MeshRenderer::Describe(FieldVisitor& visitor) {
  Component::Describe(visitor);
  visitor.Field("allowOcclusionWhenDynamic", allowOcclusionWhenDynamic_);
}

Material* MeshRenderer::SharedMaterial() const {
  if (materials_.empty() || !Object::Alive(materials_.front().get()))
    return nullptr;
  return materials_.front().get();
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
  // Earlier materials all go; a null argument still leaves one entry, which SharedMaterial gives
  // back as null.
  materials_.clear();
  materials_.push_back(std::move(material));
}

Mesh* MeshRenderer::DrawnMesh() const {
  if (!IsAttached())
    return nullptr;
  const MeshFilter* filter = GetComponent<MeshFilter>();
  return filter != nullptr ? filter->SharedMesh() : nullptr;
}

Bounds MeshRenderer::WorldBounds() const {
  const Mesh* mesh = DrawnMesh();
  const Transform& t = GetTransform();
  if (mesh == nullptr)
    return Bounds(t.Position(), glm::vec3(0.0f));
  const glm::mat4 m = t.LocalToWorldMatrix();
  const Bounds& local = mesh->LocalBounds();
  // The world box of the eight corners, from the centre and the absolute axes.
  const glm::vec3 c = glm::vec3(m * glm::vec4(local.center, 1.0f));
  const glm::mat3 a(m);
  // Absolute values keep negative axes from shrinking the box: turned 90 degrees about z, extents
  // (1, 2, 3) become (2, 1, 3). Bounds takes a full size, hence the doubling below.
  const glm::vec3 e = glm::abs(a[0]) * local.extents.x + glm::abs(a[1]) * local.extents.y +
                      glm::abs(a[2]) * local.extents.z;
  return Bounds(c, e * 2.0f);
}

}  // namespace Engine
