#pragma once
// Transform: the placement of a scene object (every scene object has exactly
// one, its first component, created with it and never removed on its own).
//
// Local values are relative to the parent object's transform; world values
// are computed through the parent chain and kept until any placement changes
// (any transform's local values, any rect value, the hierarchy: see
// PlacementKey), so a parent's change is seen at once. Axes follow the usual engine convention:
// right = +x, up = +y, forward = +z, rotated by the world rotation.
// Scale is per axis; the world ("lossy") scale is the product along the
// chain, exact only without rotated non-uniform parents.
//
// RectTransform (RectTransform.h) derives from this for UI nodes.
#include <cstdint>
#include <cstring>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/LayoutInputs.h"

namespace Engine {

class RectTransform;

class Transform : public Component {
 public:
  Transform() = default;

  // Parent object's transform, or null for a root.
  Transform* Parent() const;

  virtual glm::vec3 LocalPosition() const { return localPosition_; }
  virtual void SetLocalPosition(const glm::vec3& position) { Write(localPosition_, position); }
  glm::quat LocalRotation() const { return localRotation_; }
  void SetLocalRotation(const glm::quat& rotation) {
    Write(localRotation_, glm::normalize(rotation));
  }
  glm::vec3 LocalScale() const { return localScale_; }
  void SetLocalScale(const glm::vec3& scale) { Write(localScale_, scale); }
  glm::vec3 LocalEulerAngles() const;  // degrees
  void SetLocalEulerAngles(const glm::vec3& degrees);

  glm::vec3 Position() const;
  void SetPosition(const glm::vec3& world);
  glm::quat Rotation() const;
  void SetRotation(const glm::quat& world);
  glm::vec3 LossyScale() const;

  glm::vec3 Right() const { return Rotation() * glm::vec3(1, 0, 0); }
  glm::vec3 Up() const { return Rotation() * glm::vec3(0, 1, 0); }
  glm::vec3 Forward() const { return Rotation() * glm::vec3(0, 0, 1); }

  glm::mat4 LocalToParentMatrix() const;
  glm::mat4 LocalToWorldMatrix() const;
  glm::mat4 WorldToLocalMatrix() const;
  glm::vec3 TransformPoint(const glm::vec3& local) const;
  glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
  glm::vec3 TransformDirection(const glm::vec3& local) const { return Rotation() * local; }
  glm::vec3 InverseTransformDirection(const glm::vec3& world) const {
    return glm::inverse(Rotation()) * world;
  }

  // Type test, not a search.
  virtual RectTransform* AsRect() { return nullptr; }
  virtual const RectTransform* AsRect() const { return nullptr; }

  // Re-expresses the current world placement under the (new) parent.
  void SetWorldPlacement(const glm::vec3& position,
                         const glm::quat& rotation,
                         const glm::vec3& lossyScale);

  // A count that moves on every change a world value reads: any transform's
  // local values, any rect value and the hierarchy (the last two are layout
  // inputs too). Both counts only grow, so their sum is the same only while
  // neither moved. Main thread only.
  static std::uint64_t PlacementKey() { return g_placementChanges + LayoutInputs::Changes(); }
  // For a placement value a subclass keeps outside the layout inputs.
  static void PlacementChanged() { ++g_placementChanges; }

 private:
  // Bit for bit: writing the value a field holds changes nothing.
  template <typename T>
  static void Write(T& field, const T& v) {
    if (std::memcmp(&field, &v, sizeof field) == 0)
      return;
    field = v;
    PlacementChanged();
  }

  inline static std::uint64_t g_placementChanges = 0;

  glm::vec3 localPosition_{0.0f};
  glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale_{1.0f};
  // World values as of a placement key (never read under another key).
  static constexpr std::uint64_t kNoKey = ~std::uint64_t{0};
  mutable std::uint64_t worldMatrixKey_ = kNoKey;
  mutable std::uint64_t worldInverseKey_ = kNoKey;
  mutable std::uint64_t worldRotationKey_ = kNoKey;
  mutable glm::mat4 worldMatrix_{1.0f};
  mutable glm::mat4 worldInverse_{1.0f};
  mutable glm::quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace Engine
