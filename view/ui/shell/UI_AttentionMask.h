#pragma once
// UI_AttentionMask: darkens the screen around one target (a hole kept on
// the target every frame, borders pixels wider on each side) and turns taps
// outside the allowed objects into miss-clicks, through the touch layer's
// exclusive list. The mask itself lets every touch through. A scene
// singleton.
//
// States: hidden (no target, nothing exclusive, no callback); attention
// (ShowAttention: only the target is exclusive, dark around it); miss-click
// area (EnableMissclickArea: the target and the ignore objects exclusive, a
// callback for taps elsewhere; transparent when a target was passed, else as
// dark as before). Every show or enable first clears the exclusives and the
// callback of the state before; only EnableMissclickArea without a target
// keeps the target held. Without a target passed and none held there is
// nothing to keep tappable, so that call is refused with a warning and
// changes nothing.
//
// The five images are anchored at the content's lower-left corner and the
// content covers the screen; every edge on the hole's low side is rounded
// down and every edge on its high side up, so no gap shows between them.
// Editor fields: "content", "leftMaskImage", "rightMaskImage",
// "upMaskImage", "downMaskImage", "centerMaskImage", "borders".
// Main thread only.
#include <optional>
#include <vector>

#include <glm/vec2.hpp>

#include "core/components/SceneComponentSingleton.h"
#include "core/events/WeakDelegate.h"
#include "core/events/WeakRef.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "view/world/toolkit/UI_CanvasGroupControl.h"
#include "view/world/toolkit/V_Bounds.h"

namespace CoreGame {

class UI_AttentionMask final : public SceneComponentSingleton<UI_AttentionMask> {
 public:
  using SceneComponentSingleton<UI_AttentionMask>::Instance;

  ~UI_AttentionMask() override;
  void Describe(Engine::FieldVisitor& visitor) override;

  void ShowAttention(V_Bounds& target);
  void HideAttention();
  void EnableMissclickArea(V_Bounds* target,
                           const std::vector<Engine::SceneObject*>& ignoreObjects,
                           WeakDelegateArgs0 missclickCallback);
  void DisableMissclickArea();

  void UpdateMaskByTarget();
  void UpdateMaskImages(const Engine::Rect& rect);
  static glm::vec2 ToParentTransform(const Engine::RectTransform& parentRect,
                                     glm::vec2 inPos,
                                     bool isFloorX,
                                     bool isFloorY);

  V_Bounds* Target() const { return boundsComp.Target(); }
  bool HasMissclickCallback() const { return missclickCallback.has_value(); }

  // ---- editor settings ----
  Engine::Ref<UI_CanvasGroupControl> content;
  Engine::Ref<Engine::Image> leftMaskImage;
  Engine::Ref<Engine::Image> rightMaskImage;
  Engine::Ref<Engine::Image> upMaskImage;
  Engine::Ref<Engine::Image> downMaskImage;
  Engine::Ref<Engine::Image> centerMaskImage;
  float borders = 50.0f;

 protected:
  void OnConstructed() override;
  void OnUpdate() override;

 private:
  void RegisterExclusives(const std::vector<Engine::SceneObject*>* ignoreObjects);
  void ClearPrevState();
  void OnMissclick();
  void SetBlockRaycast(bool on);

  WeakRef<V_Bounds> boundsComp;
  std::optional<WeakDelegateArgs0> missclickCallback;
  std::vector<WeakRef<Engine::SceneObject>> ignoreMissClickObjectList;
};

}  // namespace CoreGame
