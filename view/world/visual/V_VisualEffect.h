#pragma once
// V_VisualEffect: the scripted part of one spawned effect object, built from
// its record (SD_VisualEffect.h) and ticked by the visual system once per
// game cycle until it completes.
//
// The object is hidden from construction until the record's Delay has
// passed (shown at once when the Delay is exactly 0). Update, in order:
// nothing once completed; when playing, OnPlaying, then completion once the
// age reaches Delay + Lifetime (OnComplete, then the object is destroyed
// pool-aware, or handed to the record's NextVisualEffectId, which the
// system builds with a fresh age); otherwise the start once the age reaches
// Delay (shown, OnStartPlay); then, also on the completing tick, the
// frame's delta joins the age and OnUpdate runs. So a Delay 0 effect starts
// on its first update and completes on a later one.
//
// The effect holds its object weakly: an object destroyed under it (its
// parent went) completes the effect at its next update with nothing shown,
// destroyed or chained. The record is shared static data. Main thread only.
#include <glm/glm.hpp>

#include "core/events/WeakRef.h"
#include "engine/scene/SceneObject.h"
#include "view/world/visual/SD_VisualEffect.h"
#include "view/world/visual/V_VisualEffectTarget.h"

class V_VisualEffect {
 public:
  V_VisualEffect(const SD_VisualEffect& staticData,
                 Engine::SceneObject& visualObject,
                 V_VisualEffectTarget* target);
  V_VisualEffect(const V_VisualEffect&) = delete;
  V_VisualEffect& operator=(const V_VisualEffect&) = delete;
  virtual ~V_VisualEffect() = default;

  void Update();

  const SD_VisualEffect& StaticData() const { return *staticData; }
  bool IsCompleted() const { return isCompleted; }
  bool IsPlaying() const { return isPlaying; }
  V_VisualEffectTarget* Target() const { return target; }
  // The effect's age in seconds.
  float Lifetime() const { return lifetime; }
  Engine::SceneObject* VisualObject() const { return visualObject.Target(); }
  Engine::Transform* VisualTrasform() const;

  virtual glm::vec3 GetTargetPosition();

 protected:
  virtual void OnUpdate() {}
  virtual void OnPlaying() {}
  virtual void OnStartPlay() {}
  virtual void OnComplete() {}

 private:
  const SD_VisualEffect* staticData;
  // The records' read the record came from (a configs reload reads anew).
  uint32_t dataGeneration;
  CoreGame::WeakRef<Engine::SceneObject> visualObject;
  V_VisualEffectTarget* target;
  float lifetime = 0.0f;
  bool isCompleted = false;
  bool isPlaying = false;
};
