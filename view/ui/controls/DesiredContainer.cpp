/*
 * Keeps a mirror set of cells equal in number to a monitored container's children and tweens those
 * children to the cells' places. OnFrameUpdate drives it in two steps on successive frames: one
 * evens the counts, the next starts the tweens from the layout result. The needToUpdateAnimations
 * flag carries the request across, and cells pair with children by index.
 */
#include "view/ui/controls/DesiredContainer.h"

#include <string>

#include "core/components/BaseUtils.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/LayoutGroup.h"

namespace CoreGame {

DesiredContainer::~DesiredContainer() {
  for (auto& tween : tweenerCores)
    if (Engine::Tween* t = tween.Get())
      t->Kill();
}

void DesiredContainer::Describe(Engine::FieldVisitor& visitor) {
  visitor.Field("duration", duration);
  visitor.Field("monitoredContainer", monitoredContainer);
}

// The layout group is looked up here once; without one the update rule stays false, so no cell is
// made.
void DesiredContainer::Awake() {
  desiredContainer = GetSceneObject().GetComponent<Engine::LayoutGroup>();
  SetReceivesFrameUpdate(true);
}

size_t DesiredContainer::RunningTweens() const {
  size_t n = 0;
  for (const auto& tween : tweenerCores)
    if (Engine::Tween* t = tween.Get(); t != nullptr && t->IsActive() && !t->IsComplete())
      ++n;
  return n;
}

void DesiredContainer::OnFrameUpdate() {
  // Runs before the count check so that a pass requested in this frame waits for the next; in the
  // other order the tweens would aim at cells not yet laid out.
  if (needToUpdateAnimations) {
    needToUpdateAnimations = false;
    CreateAnimations();
  }
  if (UpdateDesiredContainerRule()) {
    UpdateDesiredContainer();
    needToUpdateAnimations = true;
    force = false;
  }
}

bool DesiredContainer::UpdateDesiredContainerRule() const {
  const Engine::Transform* monitored = monitoredContainer.Get();
  if (desiredContainer == nullptr || monitored == nullptr)
    return false;
  return force || desiredContainer->GetSceneObject().ChildCount() !=
                      monitored->GetSceneObject().ChildCount();
}

void DesiredContainer::UpdateDesiredContainer() {
  Engine::SceneObject& mirror = desiredContainer->GetSceneObject();
  const size_t wanted = monitoredContainer->GetSceneObject().ChildCount();
  while (mirror.ChildCount() < wanted) {
    const size_t number = mirror.ChildCount();
    Engine::SceneObject& cell =
        mirror.CreateChild("desired cell #" + std::to_string(number), Engine::TransformKind::Rect);
    Engine::Transform& t = cell.GetTransform();
    glm::vec3 local = t.LocalPosition();
    local.z = 0.0f;
    t.SetLocalPosition(local);
    t.SetLocalScale(glm::vec3(1.0f));
  }
  // Trimming from the end leaves the remaining indexes unchanged, and the loop relies on immediate
  // destruction lowering the count at once.
  while (mirror.ChildCount() > wanted)
    BaseUtils::DestroyImmediate(&mirror.Child(mirror.ChildCount() - 1));
}

void DesiredContainer::CreateAnimations() {
  Engine::SceneObject& mirror = desiredContainer->GetSceneObject();
  Engine::SceneObject& monitored = monitoredContainer->GetSceneObject();
  // Children may have come or gone since the counts were evened; the rule then fires later in this
  // same frame and marks another pass.
  if (mirror.ChildCount() != monitored.ChildCount())
    return;
  // Completing old tweens puts the children at their former targets, so two passes do not drive
  // one child together.
  for (auto& tween : tweenerCores)
    if (Engine::Tween* t = tween.Get(); t != nullptr && t->IsActive())
      t->Complete();
  tweenerCores.clear();
  for (size_t i = 0; i < monitored.ChildCount(); ++i) {
    Engine::RectTransform* target = monitored.Child(i).GetRectTransform();
    const Engine::RectTransform* source = mirror.Child(i).GetRectTransform();
    if (target == nullptr || source == nullptr)
      continue;
    target->SetSizeDelta(source->SizeDelta());
    target->SetAnchorMax(source->AnchorMax());
    target->SetAnchorMin(source->AnchorMin());
    target->SetPivot(source->Pivot());
    tweenerCores.emplace_back(
        Engine::Tweens::AnchorPos3D(*target, source->AnchoredPosition3D(), duration));
    tweenerCores.emplace_back(
        Engine::Tweens::SizeDelta(*target, source->GetRect().Size(), duration));
  }
}

}  // namespace CoreGame
