#pragma once
// TaggedBehaviour: the engine component that carries the string game tags of
// its scene object, and the first link of the game-component lifecycle.
//
// gameTags are the editor tags the object carries from its spawn on (absent
// unless the editor set the array); settedGameTags are the tags currently set
// on the component, each once, in the order first set. ClearBeforeDespawn
// marks the component despawned and empties settedGameTags; OnConstructed
// clears the despawned mark. ResetAfterSpawn runs when the component is
// spawned and registers the editor tags (when the array is set, even empty).
//
// RegisterDynamicGameTag / UnregisterDynamicGameTag keep the tag registry
// (GameTagsManager) and settedGameTags in step; settedGameTags is kept up to
// date also once the registry is gone. ClearBeforeDespawn first drops every
// tag of the component from the registry. Registering creates the registry
// on first use; unregistering and clearing never do (a registry that does
// not exist holds nothing). Templates set gameTags through the editor field
// "gameTags", which every tagged component lists first. Main thread only.
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace CoreGame {

class TaggedBehaviour : public Engine::Component {
 public:
  TaggedBehaviour() = default;
  void Describe(Engine::FieldVisitor& v) override;

  bool IsDespawned() const { return isDespawned; }
  const std::vector<std::string>& SettedGameTags() const { return settedGameTags; }

  virtual void RegisterDynamicGameTag(const std::vector<std::string>& tags);
  virtual void UnregisterDynamicGameTag(const std::vector<std::string>& tags);

  const std::optional<std::vector<std::string>>& GameTags() const { return gameTags; }
  // The editor's (or a template's) tag array.
  void SetGameTags(std::vector<std::string> tags) { gameTags = std::move(tags); }

 protected:
  virtual void OnConstructed() { isDespawned = false; }
  virtual void ResetAfterSpawn();
  virtual void ClearBeforeDespawn();

  std::optional<std::vector<std::string>> gameTags;
  bool isDespawned = false;
  std::vector<std::string> settedGameTags;
};

}  // namespace CoreGame
