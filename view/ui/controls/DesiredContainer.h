#pragma once
// DesiredContainer: glides the children of a monitored container into the
// places a layout group computes for a mirror set of empty children.
//
// The layout group is the one on the component's own object. Each frame:
// when the mirror has a different number of children than the monitored
// container (or ForceUpdateAnimations asked), mirror cells are added
// ("desired cell #n") or the last ones destroyed until the counts agree,
// and the animations are marked for the next frame, when the layout group
// has placed the mirror. An animation pass completes the previous pass's
// tweens, copies each mirror cell's anchors, pivot and size delta to the
// monitored child at once, and tweens its anchored position and size to
// the mirror's over `duration` seconds. A pass with the counts apart does
// nothing. Main thread only.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"

namespace Engine {
class LayoutGroup;
}

namespace CoreGame {

class DesiredContainer : public Engine::Component {
 public:
  ~DesiredContainer() override;
  void Describe(Engine::FieldVisitor& visitor) override;

  // Re-animate every child after the next frame, even with unchanged counts.
  void ForceUpdateAnimations() { force = true; }
  // The tweens of the last animation pass still running.
  size_t RunningTweens() const;

  // ---- editor settings ----
  float duration = 0.2f;
  Engine::Ref<Engine::Transform> monitoredContainer;

 protected:
  void Awake() override;
  void OnFrameUpdate() override;

 private:
  bool UpdateDesiredContainerRule() const;
  void UpdateDesiredContainer();
  void CreateAnimations();

  Engine::LayoutGroup* desiredContainer = nullptr;
  std::vector<Engine::TweenRef<Engine::Tween>> tweenerCores;
  bool needToUpdateAnimations = false;
  bool force = false;
};

}  // namespace CoreGame
