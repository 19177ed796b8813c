/*
 * Puts glows on scene objects and takes them off again, gathering the targets afresh from both
 * parameter lists on each entry. The adding action keeps weak pairs of object and glow, which
 * later entries and disposal use to find its own glows.
 */
#include "view/cutscenes/actions/attention/CS_AddGlowEffect.h"

#include <algorithm>

#include "view/world/visual/V_GlowEffect.h"
#include "view/world/visual/V_LogicUtils.h"

namespace CoreGame {

void CS_AddGlowEffect::OnEnterImpl() {
  std::vector<Engine::SceneObject*> targets;
  CS_Utils::GatherObjects(targetSpecificObjects, targetArrayObjects, targets);
  // Old pairs are sorted out before glows are added. With pairs for A and B and new targets B and
  // C, A's glow is removed and its pair dropped, B's pair stays, and the loop below updates B and
  // appends C.
  std::erase_if(glows, [&targets](const auto& pair) {
    V_GlowEffect* glow = pair.second.Target();
    Engine::SceneObject* object = pair.first.Target();
    if (glow == nullptr || object == nullptr)
      return true;
    if (std::find(targets.begin(), targets.end(), object) != targets.end())
      return false;
    glow->Remove(true, 0.0f);
    return true;
  });
  for (Engine::SceneObject* target : targets) {
    V_GlowEffect& glow = V_LogicUtils::AddGlowToObject(*target, lifetime.Get());
    auto same = std::find_if(glows.begin(), glows.end(),
                             [target](const auto& pair) { return pair.first.Target() == target; });
    // Keeps one pair per object, even when a target is gathered twice.
    if (same != glows.end())
      same->second = WeakRef<V_GlowEffect>(&glow);
    else
      glows.emplace_back(WeakRef<Engine::SceneObject>(target), WeakRef<V_GlowEffect>(&glow));
  }
  Finish();
}

void CS_AddGlowEffect::OnDispose() {
  for (const auto& pair : glows)
    if (V_GlowEffect* glow = pair.second.Target())
      glow->Remove(true, 0.0f);
  glows.clear();
  CS_Action::OnDispose();
}

void CS_RemoveGlowEffect::OnEnterImpl() {
  std::vector<Engine::SceneObject*> targets;
  CS_Utils::GatherObjects(targetSpecificObjects, targetArrayObjects, targets);
  for (Engine::SceneObject* target : targets)
    V_LogicUtils::RemoveGlowFromObject(*target, isInstant.Get(), delay.Get());
  Finish();
}

}  // namespace CoreGame
