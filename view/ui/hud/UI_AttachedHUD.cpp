/*
 * Moves an element along with its parent in world space: Init stores the parent, and OnUpdate has
 * FollowParent compute the position anew each time.
 */
#include "view/ui/hud/UI_AttachedHUD.h"

#include "core/view/CameraManager.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace CoreGame {

namespace {

const Engine::Camera* MainCameraOrNull() {
  if (!CameraManager::IsAlive())
    return nullptr;
  try {
    return &CameraManager::Instance().MainCamera();
  } catch (const NullReferenceException&) {
    return nullptr;
  }
}

}  // namespace

void UI_AttachedHUD::Describe(Engine::FieldVisitor& visitor) {
  UI_Behaviour::Describe(visitor);
  visitor.Field("parentTransform", parentTransform);
  visitor.Field("parentOffset", parentOffset);
}

// Keeps the present parentOffset, such as one set through Describe's field.
void UI_AttachedHUD::Init(Engine::Transform& parent) {
  parentTransform = &parent;
}

void UI_AttachedHUD::Init(Engine::Transform& parent, const glm::vec3& offset) {
  parentTransform = &parent;
  parentOffset = offset;
}

void UI_AttachedHUD::FollowParent() {
  const Engine::Transform* parent = parentTransform.Get();
  if (parent == nullptr)
    return;
  glm::vec3 offset = parentOffset;
  // Only the camera turns the offset, not the parent's rotation. With the camera turned 90 degrees
  // about Y, an offset of (1, 0, 0) becomes (0, 0, -1).
  if (const Engine::Camera* camera = MainCameraOrNull())
    offset = camera->GetSceneObject().GetTransform().Rotation() * parentOffset;
  GetTransform().SetPosition(parent->Position() + offset);
}

void UI_AttachedHUD::OnUpdate() {
  UI_Behaviour::OnUpdate();
  FollowParent();
}

}  // namespace CoreGame
