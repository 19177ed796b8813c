#pragma once
// MissclickExclusiveContainer: the objects that alone may take touches while
// a tutorial attention mask is shown. A global component (ComponentSingleton:
// found in the scene or made on first use).
//
// The list keeps the order objects were added and holds each once. Adding an
// object already listed does nothing, not even for its children; removing
// with children walks every child whether or not the parent was listed.
// Destroyed objects stay in the list until HasExclusives purges them, so a
// mask whose targets all went lifts the restriction by itself. IsExclusive
// tests the exact object (no purge, no parents). The gesture router raises
// OnMissclickEvent through InvokeMissclick when a restricted touch hits
// nothing allowed. It answers the UI's IMissclickExclusiveContainer while it
// lives. Main thread only.
#include <span>
#include <vector>

#include "core/components/ComponentSingleton.h"
#include "core/events/WeakEvent.h"
#include "core/events/WeakRef.h"
#include "view/world/input/IMissclickExclusiveContainer.h"

namespace Engine {
class SceneObject;
}
namespace CoreGame {
class V_Bounds;
}

class MissclickExclusiveContainer
    : public CoreGame::ComponentSingleton<MissclickExclusiveContainer>,
      public CoreGame::IMissclickExclusiveContainer {
 public:
  using CoreGame::ComponentSingleton<MissclickExclusiveContainer>::Instance;

  MissclickExclusiveContainer();
  ~MissclickExclusiveContainer() override;

  bool HasExclusives();
  CoreGame::IWeakEventArgs0& OnMissclickEvent() override { return onMissclickEvent; }

  void AddExclusive(Engine::SceneObject& object, bool isIncludeChildren) override;
  void AddExclusive(std::span<Engine::SceneObject* const> objects, bool isIncludeChildren);
  void AddExclusive(const CoreGame::V_Bounds& bounds, bool isIncludeChildren) override;
  void RemoveExclusive(Engine::SceneObject& object, bool isIncludeChildren) override;
  void RemoveExclusive(std::span<Engine::SceneObject* const> objects, bool isIncludeChildren);
  void RemoveExclusive(const CoreGame::V_Bounds& bounds, bool isIncludeChildren) override;
  void ClearExclusives() { exclusives.clear(); }
  bool IsExclusive(const Engine::SceneObject* object) const;
  void InvokeMissclick() { onMissclickEvent.Invoke(); }

 private:
  std::vector<CoreGame::WeakRef<Engine::SceneObject>> exclusives;
  CoreGame::WeakEventArgs0 onMissclickEvent;
};
