#pragma once
// CanvasGroup: alpha, interactability and ray-cast blocking over a UI
// subtree. Groups combine up the parent chain (alpha multiplies,
// interactable and blocksRaycasts are and-ed) until a group that ignores its
// parents; disabled groups and groups on inactive objects count as absent.
// Alpha is clamped to 0..1.
#include <algorithm>

#include "engine/scene/Component.h"

namespace Engine {

class CanvasGroup : public Component {
 public:
  // Data may hold any number; the group reads it within 0..1.
  float Alpha() const { return std::clamp(alpha_, 0.0f, 1.0f); }
  void SetAlpha(float alpha) { alpha_ = std::clamp(alpha, 0.0f, 1.0f); }
  bool Interactable() const { return interactable_; }
  void SetInteractable(bool on) { interactable_ = on; }
  bool BlocksRaycasts() const { return blocksRaycasts_; }
  void SetBlocksRaycasts(bool on) { blocksRaycasts_ = on; }
  bool IgnoreParentGroups() const { return ignoreParentGroups_; }
  void SetIgnoreParentGroups(bool on) { ignoreParentGroups_ = on; }

  // The combined values that apply to `object`.
  static float EffectiveAlpha(const SceneObject& object);
  static bool EffectiveInteractable(const SceneObject& object);
  static bool EffectiveBlocksRaycasts(const SceneObject& object);

  // alpha, interactable, blocksRaycasts, ignoreParentGroups
  void Describe(FieldVisitor& visitor) override;

 private:
  float alpha_ = 1.0f;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
  bool ignoreParentGroups_ = false;
};

}  // namespace Engine
