#pragma once
// V_FollowTo: each frame (the engine's per-frame pass) puts its object at
// the target's world x and z; y stays the object's own with ignoreY (the
// default), else it is the target's, negated with invertY. Without a live
// target nothing moves. Editor fields: "target", "ignoreY", "invertY".
//
// V_LookAtCamera: a placeholder with an axis setting ("useAxis", ByY by
// default) and no behaviour. Main thread only.
#include "core/helpers/TransformExtension.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace CoreGame {

class V_FollowTo : public Engine::Component {
 public:
  Engine::Ref<Engine::Transform> target;
  bool ignoreY = true;
  bool invertY = false;

  ~V_FollowTo() override { MarkDestroyed(); }
  void Describe(Engine::FieldVisitor& visitor) override;
  // One placement, as each frame does.
  void Follow();

 protected:
  void Awake() override { SetReceivesFrameUpdate(true); }
  void OnFrameUpdate() override { Follow(); }
};

class V_LookAtCamera : public Engine::Component {
 public:
  eDirectionType useAxis = eDirectionType::ByY;

  ~V_LookAtCamera() override { MarkDestroyed(); }
  void Describe(Engine::FieldVisitor& visitor) override;
};

}  // namespace CoreGame
