#include "core/components/TaggedBehaviour.h"

#include <algorithm>

#include "core/components/GameTagsManager.h"
#include "engine/scene/FieldVisitor.h"

namespace CoreGame {

void TaggedBehaviour::Describe(Engine::FieldVisitor& v) {
  v.Field("gameTags", gameTags);
}

void TaggedBehaviour::RegisterDynamicGameTag(const std::vector<std::string>& tags) {
  // A caller may hand us our own list, which must not change under the walk.
  if (&tags == &settedGameTags) {
    const std::vector<std::string> copy = tags;
    RegisterDynamicGameTag(copy);
    return;
  }
  if (!GameTagsManager::WasDestroyed())
    GameTagsManager::Instance().RegisterEntity(*this, tags);
  for (const std::string& tag : tags) {
    if (std::find(settedGameTags.begin(), settedGameTags.end(), tag) == settedGameTags.end())
      settedGameTags.push_back(tag);
  }
}

void TaggedBehaviour::UnregisterDynamicGameTag(const std::vector<std::string>& tags) {
  if (&tags == &settedGameTags) {
    const std::vector<std::string> copy = tags;
    UnregisterDynamicGameTag(copy);
    return;
  }
  if (GameTagsManager* registry = GameTagsManager::ExistingInstance())
    registry->UnregisterEntity(*this, tags);
  for (const std::string& tag : tags)
    std::erase(settedGameTags, tag);
}

void TaggedBehaviour::ResetAfterSpawn() {
  if (gameTags)
    RegisterDynamicGameTag(*gameTags);
}

void TaggedBehaviour::ClearBeforeDespawn() {
  if (GameTagsManager* registry = GameTagsManager::ExistingInstance())
    registry->ClearEntityTags(*this);
  isDespawned = true;
  settedGameTags.clear();
}

}  // namespace CoreGame
