/*
 * Converts points between world, viewport and screen space, builds the matching rays and matrices,
 * and holds the picture a target camera draws into. Nothing derived from the transform or the
 * surface size is cached: sizes flow from the surface through PixelRect to Aspect on each call, so
 * a move or resize needs no refresh. The screen conversions go through the viewport ones, which
 * hold the projection maths. The constructor and destructor keep the list behind AllCameras.
 */
#include "engine/render/Camera.h"

#include <cmath>
#include <limits>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/platform/Screen.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Transform.h"

namespace Engine {

namespace {
std::vector<Camera*>& Registry() {
  static std::vector<Camera*> cameras;
  return cameras;
}
}  // namespace

Camera::Camera() {
  Registry().push_back(this);
}

Camera::~Camera() {
  auto& cameras = Registry();
  std::erase(cameras, this);
}

// Visited target sizes land in the fields without passing through SetTargetTexture, so the picture
// is made later by TargetTextureHandle.
void Camera::Describe(FieldVisitor& visitor) {
  Component::Describe(visitor);
  visitor.Field("cullingMask", cullingMask_);
  visitor.Field("targetTextureWidth", targetTextureWidth_);
  visitor.Field("targetTextureHeight", targetTextureHeight_);
}

// Hands out the live list itself: creating or destroying a camera while looping over it
// invalidates the loop's iterators.
const std::vector<Camera*>& Camera::AllCameras() {
  return Registry();
}

void Camera::SetTargetTexture(int width, int height) {
  targetTextureWidth_ = width > 0 && height > 0 ? width : 0;
  targetTextureHeight_ = width > 0 && height > 0 ? height : 0;
  // Must come before TargetTexture below, which makes a picture only when none is held. Anyone
  // still sharing the old handle keeps the old picture alive.
  target_.reset();
  if (targetTextureWidth_ == 0) {
    targetWidth_ = targetHeight_ = 0;
    return;
  }
  TargetTexture();
}

RenderTexture* Camera::TargetTexture() const {
  return TargetTextureHandle().get();
}

// Const yet lazy: the first call makes the picture and sets the mutable target size. Until then
// SurfaceWidth and SurfaceHeight ignore the texture fields, so fetch the picture before projecting
// for it.
const std::shared_ptr<RenderTexture>& Camera::TargetTextureHandle() const {
  if (target_ == nullptr && targetTextureWidth_ > 0 && targetTextureHeight_ > 0) {
    target_ = std::make_shared<RenderTexture>(targetTextureWidth_, targetTextureHeight_);
    targetWidth_ = targetTextureWidth_;
    targetHeight_ = targetTextureHeight_;
  }
  return target_;
}

int Camera::SurfaceWidth() const {
  return targetWidth_ > 0 ? targetWidth_ : Screen::Width();
}

int Camera::SurfaceHeight() const {
  return targetHeight_ > 0 ? targetHeight_ : Screen::Height();
}

// A viewport of {0.5, 0, 0.5, 1} on a 1920 x 1080 surface gives x 960, width 960, height 1080, and
// so an aspect of about 0.89.
Rect Camera::PixelRect() const {
  const float w = static_cast<float>(SurfaceWidth());
  const float h = static_cast<float>(SurfaceHeight());
  return Rect{viewport_.x * w, viewport_.y * h, viewport_.width * w, viewport_.height * h};
}

float Camera::Aspect() const {
  const Rect r = PixelRect();
  return r.height > 0.0f ? r.width / r.height : 1.0f;
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
  const Transform& t = GetTransform();
  const glm::vec3 local = glm::inverse(t.Rotation()) * (world - t.Position());
  float nx = 0.0f, ny = 0.0f;
  if (orthographic_) {
    nx = local.x / (orthographicSize_ * Aspect());
    ny = local.y / orthographicSize_;
  } else {
    // Only the divisor is replaced at zero; the returned z keeps the true depth. Behind the camera
    // the negative depth mirrors x and y, so callers must check the sign of z.
    float depth = local.z;
    if (depth == 0.0f)
      depth = std::numeric_limits<float>::min();
    // With a 60 degree field of view tanHalf is about 0.577: a point 5.77 up at depth 10 gives ny
    // = 1, the top edge, returned as viewport y = 1.
    const float tanHalf = std::tan(glm::radians(fieldOfView_) * 0.5f);
    nx = local.x / (depth * tanHalf * Aspect());
    ny = local.y / (depth * tanHalf);
  }
  return {nx * 0.5f + 0.5f, ny * 0.5f + 0.5f, local.z};
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& viewport) const {
  const float nx = viewport.x * 2.0f - 1.0f;
  const float ny = viewport.y * 2.0f - 1.0f;
  const float depth = viewport.z;
  glm::vec3 local;
  if (orthographic_) {
    local = {nx * orthographicSize_ * Aspect(), ny * orthographicSize_, depth};
  } else {
    const float tanHalf = std::tan(glm::radians(fieldOfView_) * 0.5f);
    local = {nx * tanHalf * Aspect() * depth, ny * tanHalf * depth, depth};
  }
  const Transform& t = GetTransform();
  return t.Position() + t.Rotation() * local;
}

glm::vec3 Camera::ScreenToViewportPoint(const glm::vec3& screen) const {
  const Rect r = PixelRect();
  return {r.width != 0.0f ? (screen.x - r.x) / r.width : 0.0f,
          r.height != 0.0f ? (screen.y - r.y) / r.height : 0.0f, screen.z};
}

glm::vec3 Camera::ViewportToScreenPoint(const glm::vec3& viewport) const {
  const Rect r = PixelRect();
  return {r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
  return ViewportToScreenPoint(WorldToViewportPoint(world));
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(const glm::vec2& viewport) const {
  const Transform& t = GetTransform();
  if (orthographic_)
    return Ray(ViewportToWorldPoint({viewport, near_}), t.Forward());
  // Direction through the point at unit depth: the near plane is too close
  // to the eye for a precise direction.
  const glm::vec3 eye = t.Position();
  // At depth 1 the offset from the eye is never zero, so it can be normalised.
  const glm::vec3 dir = glm::normalize(ViewportToWorldPoint({viewport, 1.0f}) - eye);
  const float along = glm::dot(dir, t.Forward());
  // Dividing by the cosine to the forward axis puts the start at depth near_, not at that
  // distance: near 0.3 at 30 degrees off axis starts about 0.346 along the ray.
  return Ray(eye + dir * (along > 0.0f ? near_ / along : 0.0f), dir);
}

Ray Camera::ScreenPointToRay(const glm::vec2& screen) const {
  return ViewportPointToRay(glm::vec2(ScreenToViewportPoint({screen, 0.0f})));
}

glm::mat4 Camera::WorldToCameraMatrix() const {
  const Transform& t = GetTransform();
  const glm::mat4 rotate = glm::mat4_cast(glm::inverse(t.Rotation()));
  // glm::translate multiplies on the right, so a point is moved by -position first and rotated
  // second.
  return glm::translate(rotate, -t.Position());
}

glm::mat4 Camera::ProjectionMatrix() const {
  // Left-handed: the camera looks along +z, as the point conversions above.
  const float aspect = Aspect();
  if (orthographic_) {
    const float h = orthographicSize_, w = orthographicSize_ * aspect;
    return glm::orthoLH_NO(-w, w, -h, h, near_, far_);
  }
  return glm::perspectiveLH_NO(glm::radians(fieldOfView_), aspect, near_, far_);
}

}  // namespace Engine
