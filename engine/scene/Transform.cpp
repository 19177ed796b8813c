/*
 * Converts between parent-relative and world placement by walking up the parent chain. The world
 * matrix, its inverse and the rotation are each stored with the placement key they were computed
 * under, so a getter recomputes once that key has moved. World setters turn their argument into a
 * local value through the parent and store that, which in turn moves the key.
 */
#include "engine/scene/Transform.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/platform/VectorMath.h"

namespace Engine {

Transform* Transform::Parent() const {
  SceneObject* parent = GetSceneObject().Parent();
  return parent != nullptr ? &parent->GetTransform() : nullptr;
}

glm::vec3 Transform::LocalEulerAngles() const {
  return glm::degrees(glm::eulerAngles(localRotation_));
}

void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
  Write(localRotation_, Math::EulerToQuat(degrees));
}

glm::mat4 Transform::LocalToParentMatrix() const {
  // Translation times rotation times scale, so a point is scaled first, then rotated, then moved.
  glm::mat4 m = glm::translate(glm::mat4(1.0f), LocalPosition());
  m = m * glm::mat4_cast(localRotation_);
  return glm::scale(m, localScale_);
}

glm::mat4 Transform::LocalToWorldMatrix() const {
  // The key is shared by all transforms, so a change to any of them makes this matrix stale. The
  // recursive call brings the ancestors up to date under the same key.
  const std::uint64_t key = PlacementKey();
  if (worldMatrixKey_ != key) {
    const Transform* parent = Parent();
    worldMatrix_ = parent != nullptr ? parent->LocalToWorldMatrix() * LocalToParentMatrix()
                                     : LocalToParentMatrix();
    worldMatrixKey_ = key;
  }
  return worldMatrix_;
}

glm::mat4 Transform::WorldToLocalMatrix() const {
  const std::uint64_t key = PlacementKey();
  if (worldInverseKey_ != key) {
    worldInverse_ = glm::inverse(LocalToWorldMatrix());
    worldInverseKey_ = key;
  }
  return worldInverse_;
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
  return glm::vec3(LocalToWorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
  return glm::vec3(WorldToLocalMatrix() * glm::vec4(world, 1.0f));
}

glm::vec3 Transform::Position() const {
  const Transform* parent = Parent();
  // Only the parent's matrix applies: this transform's own rotation and scale do not move its
  // origin.
  return parent != nullptr ? parent->TransformPoint(LocalPosition()) : LocalPosition();
}

void Transform::SetPosition(const glm::vec3& world) {
  const Transform* parent = Parent();
  SetLocalPosition(parent != nullptr ? parent->InverseTransformPoint(world) : world);
}

glm::quat Transform::Rotation() const {
  const Transform* parent = Parent();
  if (parent == nullptr)
    return localRotation_;
  const std::uint64_t key = PlacementKey();
  if (worldRotationKey_ != key) {
    worldRotation_ = parent->Rotation() * localRotation_;
    worldRotationKey_ = key;
  }
  return worldRotation_;
}

void Transform::SetRotation(const glm::quat& world) {
  const Transform* parent = Parent();
  // World rotation is parent * local, so the parent's inverse goes on the left.
  SetLocalRotation(parent != nullptr ? glm::inverse(parent->Rotation()) * world : world);
}

glm::vec3 Transform::LossyScale() const {
  const Transform* parent = Parent();
  return parent != nullptr ? parent->LossyScale() * localScale_ : localScale_;
}

void Transform::SetWorldPlacement(const glm::vec3& position,
                                  const glm::quat& rotation,
                                  const glm::vec3& lossyScale) {
  SetPosition(position);
  SetRotation(rotation);
  const Transform* parent = Parent();
  if (parent == nullptr) {
    Write(localScale_, lossyScale);
    return;
  }
  const glm::vec3 ps = parent->LossyScale();
  glm::vec3 scale;
  // A zero parent axis cannot be divided out, so the wanted value is stored as is: (4, 3, 5) under
  // a parent scale of (2, 1, 0) gives (2, 3, 5).
  for (int i = 0; i < 3; ++i)
    scale[i] = ps[i] != 0.0f ? lossyScale[i] / ps[i] : lossyScale[i];
  Write(localScale_, scale);
}

}  // namespace Engine
