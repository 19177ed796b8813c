#pragma once
// V_VisualEffectTarget: a named fly target of effects, set up in the visual
// system's scene settings. Transform() finds the target's node by its game
// tag on first need and keeps it; while nothing carries the tag it is asked
// again on every read. A plain record: Name, gameTag and TargetSpace are
// its editor fields. Main thread only.
#include <cstdint>
#include <string>

#include "core/events/WeakRef.h"
#include "engine/scene/Transform.h"

namespace Engine {
class FieldVisitor;
}

enum class eSpace : int32_t { UI = 0, World = 1 };

class V_VisualEffectTarget {
 public:
  std::string Name;
  std::string gameTag;
  eSpace TargetSpace = eSpace::UI;

  // The target's node, or null while none carries the tag.
  Engine::Transform* Transform();
  void Validate(const std::string& /*ownerName*/) {}
  void Describe(Engine::FieldVisitor& visitor);

  // A node set up directly (scene settings and tests).
  void SetCachedTransform(Engine::Transform* node) { cachedTransform = node; }

 private:
  CoreGame::WeakRef<Engine::Transform> cachedTransform;
};
