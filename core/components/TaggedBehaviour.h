#pragma once
// TaggedBehaviour: the engine component that carries the string game tags of
// its scene object, and the first link of the game-component lifecycle.
//
// gameTags are the editor tags the object carries from its spawn on (absent
// unless the editor set the array); settedGameTags are the tags currently set
// on the component, each once, in the order first set. ClearBeforeDespawn
// marks the component despawned and empties settedGameTags; OnConstructed
// clears the despawned mark. ResetAfterSpawn runs when the component is
// spawned; the tag registry hooks into both. Main thread only.
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"

namespace CoreGame {

class TaggedBehaviour : public Engine::Component {
 public:
  TaggedBehaviour() = default;

  bool IsDespawned() const { return isDespawned; }
  const std::vector<std::string>& SettedGameTags() const { return settedGameTags; }

  const std::optional<std::vector<std::string>>& GameTags() const { return gameTags; }
  // The editor's (or a template's) tag array.
  void SetGameTags(std::vector<std::string> tags) { gameTags = std::move(tags); }

 protected:
  virtual void OnConstructed() { isDespawned = false; }
  virtual void ResetAfterSpawn() {}
  virtual void ClearBeforeDespawn() {
    isDespawned = true;
    settedGameTags.clear();
  }

  std::optional<std::vector<std::string>> gameTags;
  bool isDespawned = false;
  std::vector<std::string> settedGameTags;
};

}  // namespace CoreGame
