#pragma once
// Camera: projection maths only (no GPU). Placed by its object's world
// position and rotation (scale ignored); it looks along its forward (+z)
// axis with +y up.
//
// Spaces: screen points are pixels from the bottom-left of the surface
// (Screen, or the camera's own target size), z = depth in world units along
// the forward axis. Viewport points are normalised (0..1) inside the
// camera's viewport rectangle (viewportRect, normalised in the surface).
// Perspective uses the vertical field of view in degrees; orthographic uses
// orthographicSize = half the view height in world units. Aspect = viewport
// pixel width / height.
//
// WorldToScreenPoint and ScreenToWorldPoint are exact inverses for points in
// front of the camera. A point on the camera plane (depth 0) projects
// through the smallest positive depth instead of dividing by zero.
// ScreenPointToRay starts on the near plane.
//
// Target cameras: a camera with a target texture (SetTargetTexture, or the
// template fields targetTextureWidth and targetTextureHeight) draws into
// that RGBA8 picture, of its target size, every frame before the main
// picture, showing only the objects on its culling mask's layers; the main
// camera then leaves those layers out. Every live camera is listed in
// AllCameras (creation order) so the frame can find the target ones.
//
// Matrices for drawing: WorldToCameraMatrix takes world points into the
// camera's space (+z forward, +y up, no scale); ProjectionMatrix takes that
// space into clip space (x, y in -1..1 across the viewport, z in -1..1 from
// the near to the far plane). Together they project exactly as
// WorldToViewportPoint does (viewport = clip / w * 0.5 + 0.5).
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/physics/Ray.h"
#include "engine/scene/Component.h"
#include "engine/scene/RectTransform.h"

namespace Engine {

class RenderTexture;

class Camera : public Component {
 public:
  Camera();
  ~Camera() override;
  void Describe(FieldVisitor& visitor) override;

  bool Orthographic() const { return orthographic_; }
  void SetOrthographic(bool on) { orthographic_ = on; }
  float FieldOfView() const { return fieldOfView_; }
  void SetFieldOfView(float degrees) { fieldOfView_ = degrees; }
  float OrthographicSize() const { return orthographicSize_; }
  void SetOrthographicSize(float size) { orthographicSize_ = size; }
  float NearClipPlane() const { return near_; }
  void SetNearClipPlane(float d) { near_ = d; }
  float FarClipPlane() const { return far_; }
  void SetFarClipPlane(float d) { far_ = d; }
  Rect ViewportRect() const { return viewport_; }
  void SetViewportRect(Rect r) { viewport_ = r; }
  // 0 x 0 (the default) follows Screen.
  void SetTargetSize(int width, int height) {
    targetWidth_ = width;
    targetHeight_ = height;
  }
  // Takes the projection of `source`: orthographic or not, orthographic
  // size and field of view (clip planes, viewport and target stay), so a
  // dependent camera frames what the source frames.
  void CopyProjectionFrom(const Camera& source) {
    orthographic_ = source.orthographic_;
    orthographicSize_ = source.orthographicSize_;
    fieldOfView_ = source.fieldOfView_;
  }

  // Layers seen (bit n: layer n); all by default.
  uint32_t CullingMask() const { return static_cast<uint32_t>(cullingMask_); }
  void SetCullingMask(uint32_t mask) { cullingMask_ = static_cast<int32_t>(mask); }
  // A new picture of width x height (the target size follows); 0 or less
  // in either drops it.
  void SetTargetTexture(int width, int height);
  // The picture, made from the template fields on first use; null without.
  RenderTexture* TargetTexture() const;
  const std::shared_ptr<RenderTexture>& TargetTextureHandle() const;
  static const std::vector<Camera*>& AllCameras();

  int SurfaceWidth() const;
  int SurfaceHeight() const;
  Rect PixelRect() const;
  float Aspect() const;

  glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
  glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;
  glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
  glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
  glm::vec3 ScreenToViewportPoint(const glm::vec3& screen) const;
  glm::vec3 ViewportToScreenPoint(const glm::vec3& viewport) const;
  Ray ScreenPointToRay(const glm::vec2& screen) const;
  Ray ViewportPointToRay(const glm::vec2& viewport) const;
  glm::mat4 WorldToCameraMatrix() const;
  glm::mat4 ProjectionMatrix() const;

 private:
  bool orthographic_ = false;
  float fieldOfView_ = 60.0f;
  float orthographicSize_ = 5.0f;
  float near_ = 0.3f;
  float far_ = 1000.0f;
  Rect viewport_{0.0f, 0.0f, 1.0f, 1.0f};
  mutable int targetWidth_ = 0;
  mutable int targetHeight_ = 0;
  int32_t cullingMask_ = -1;  // every bit
  int targetTextureWidth_ = 0;
  int targetTextureHeight_ = 0;
  mutable std::shared_ptr<RenderTexture> target_;
};

}  // namespace Engine
