#pragma once
// V_GlowEffect: the glow on one object: an outline (the engine's highlight)
// on a world object, or shines (UI_GlowEffect) on the images of a UI node.
// Added and refreshed through V_LogicUtils::AddGlowToObject, ended through
// RemoveGlowFromObject; one at most per object.
//
// LifeTime <= 0 is permanent; a timed glow counts down in OnUpdate and then
// fades (StartFade): a UI glow is destroyed at once, a world glow switches
// its outline off and is destroyed when the outline's fade-out ends.
// IsAutoRemovable is true for timed glows and for every glow asked to go.
// UpdateLifetime (and AddGlowToObject on an existing glow) leaves a
// permanent glow alone and sets a timed one's time: refreshed with 0 it
// stops counting down and stays until removed, still auto-removable.
//
// It registers with the visual system while it lives; a glow on a pooled
// object ends at once when the object goes back to its pool (or is found
// there). Destroying it removes the outline or the shines. Main thread
// only.
//
// A UI glow on an object whose legacy animation has the "LotPopUp" clip
// plays it; the node's rotation, anchored position and scale are taken
// before and given back when the glow clears, wherever the clip left them.
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "core/components/GameBehaviour.h"
#include "core/events/WeakRef.h"
#include "engine/effects/HighlightEffect.h"

class UI_GlowEffect;

class V_GlowEffect : public CoreGame::GameBehaviour {
 public:
  void MountData(float lifetime);
  void Remove(bool isInstant, float delay);
  void UpdateLifetime(float lifetime);
  void Clear();

  bool IsUIEffect() const { return isUIEffect; }
  float LifeTime() const { return lifeTime; }
  bool IsPermanent() const { return lifeTime <= 0.0f; }
  bool IsAutoRemovable() const { return isAutoRemovable; }
  float CurrentLifetime() const { return currentLifetime; }
  Engine::HighlightEffect* WorldEffect() const { return worldEffect.Target(); }
  size_t UiEffectsCount() const { return uiEffects.size(); }

 protected:
  void ResetAfterSpawn() override;
  void ClearBeforeDespawn() override;
  void OnUpdate() override;

 private:
  void StartFade();
  void DestroySelf();
  void ClearWorld();
  void ClearUI();
  void BuildShines();
  void StartPopUp();
  void StopPopUp();

  bool isUIEffect = false;
  float lifeTime = 0.0f;
  bool isAutoRemovable = false;
  float currentLifetime = 0.0f;
  CoreGame::WeakRef<Engine::HighlightEffect> worldEffect;
  int highlightEndListener = 0;
  bool uiEffectsBuilt = false;
  std::vector<CoreGame::WeakRef<UI_GlowEffect>> uiEffects;
  bool popUpTaken = false;
  glm::quat defaultRotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 defaultPosition{0.0f};
  glm::vec3 defaultScale{1.0f};

 public:
  static constexpr const char* cPopUpClip = "LotPopUp";
};
