/*
 * Gives emitters a random colour and radius from the component's ranges, and tests whether its
 * renderers are in view. The test projects each active renderer's world box through the main
 * camera and stops at the first that overlaps the viewport. With scene rendering switched off the
 * camera is inactive, so the answer is false.
 */
#include "view/world/visual/V_VisualTaggedBehaviour.h"

#include <algorithm>

#include "core/Exceptions.h"
#include "core/view/CameraManager.h"
#include "engine/platform/Random.h"
#include "engine/render/Camera.h"
#include "engine/scene/FieldVisitor.h"

void V_VisualTaggedBehaviour::Describe(Engine::FieldVisitor& visitor) {
  TaggedBehaviour::Describe(visitor);
  visitor.Field("affectedRenderers", affectedRenderers);
  visitor.Field("radiusMin", radiusMin);
  visitor.Field("radiusMax", radiusMax);
  visitor.Field("color1", color1);
  visitor.Field("color2", color2);
}

void V_VisualTaggedBehaviour::Awake() {
  TaggedBehaviour::Awake();
  ResetAfterSpawn();
}

void V_VisualTaggedBehaviour::OnDestroy() {
  ClearBeforeDespawn();
  TaggedBehaviour::OnDestroy();
}

namespace {

// The rig's main camera, or null before the rig has one.
const Engine::Camera* MainCameraOrNull() {
  try {
    return &CoreGame::CameraManager::Instance().MainCamera();
  } catch (const CoreGame::NullReferenceException&) {
    return nullptr;
  }
}

}  // namespace

glm::vec4 V_VisualTaggedBehaviour::GetColor() const {
  // One t serves all four channels, so the result lies on the line between the colours: channels
  // 0.2 and 0.6 at t 0.5 give 0.4.
  const float t = Engine::Random::RangeInclusive(0.0f, 1.0f);
  return color1 + (color2 - color1) * t;
}

float V_VisualTaggedBehaviour::GetRadius() const {
  return Engine::Random::RangeInclusive(radiusMin, radiusMax);
}

bool V_VisualTaggedBehaviour::IsVisible() const {
  if (affectedRenderers.Size() == 0 || !CoreGame::CameraManager::IsAlive())
    return false;
  const Engine::Camera* camera = MainCameraOrNull();
  if (camera == nullptr || !camera->IsActiveAndEnabled())
    return false;
  for (size_t i = 0; i < affectedRenderers.Size(); ++i) {
    const Engine::MeshRenderer* renderer = affectedRenderers[i];
    if (renderer == nullptr || !renderer->IsActiveAndEnabled())
      continue;
    const Engine::Bounds box = renderer->WorldBounds();
    const glm::vec3 mn = box.Min(), mx = box.Max();
    // Inverted start values let the first corner in front set both limits.
    glm::vec2 lo(1e30f), hi(-1e30f);
    bool inFront = false;
    for (int corner = 0; corner < 8; ++corner) {
      // Each bit of corner picks max or min on one axis: 5 takes max x, min y, max z.
      const glm::vec3 p((corner & 1) != 0 ? mx.x : mn.x, (corner & 2) != 0 ? mx.y : mn.y,
                        (corner & 4) != 0 ? mx.z : mn.z);
      const glm::vec3 v = camera->WorldToViewportPoint(p);
      // Corners at or behind the camera plane have no usable projection and would distort the
      // rectangle.
      if (v.z <= 0.0f)
        continue;
      inFront = true;
      lo = glm::min(lo, glm::vec2(v));
      hi = glm::max(hi, glm::vec2(v));
    }
    // Comparing extents also accepts a box wider than the view, such as x from -0.5 to 1.5, with
    // no corner inside.
    if (inFront && hi.x >= 0.0f && lo.x <= 1.0f && hi.y >= 0.0f && lo.y <= 1.0f)
      return true;
  }
  return false;
}
