#pragma once
// UI_AttachedHUD: a world-space UI element that follows a parent transform.
//
// Every game-cycle tick while its object is active, the element's world
// position becomes the parent's world position plus parentOffset turned by
// the main camera's rotation, so the offset points the same way on screen
// whatever the camera's angle (without a main camera the offset is used as
// it stands). Without a parent (or once it is destroyed) the element stays
// where it is. Main thread only.
#include <glm/glm.hpp>

#include "engine/scene/Ref.h"
#include "view/ui/framework/UI_Behaviour.h"

namespace Engine {
class Transform;
}

namespace CoreGame {

class UI_AttachedHUD : public UI_Behaviour {
 public:
  void Describe(Engine::FieldVisitor& visitor) override;

  void Init(Engine::Transform& parent);
  void Init(Engine::Transform& parent, const glm::vec3& offset);

  Engine::Transform* ParentTransform() const { return parentTransform.Get(); }
  const glm::vec3& ParentOffset() const { return parentOffset; }

  // Moves onto the parent now (what every tick does).
  void FollowParent();

  Engine::Ref<Engine::Transform> parentTransform;
  glm::vec3 parentOffset{0.0f};

 protected:
  void OnUpdate() override;
};

}  // namespace CoreGame
