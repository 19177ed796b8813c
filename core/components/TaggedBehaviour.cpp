#include "core/components/TaggedBehaviour.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "core/components/GameTagsManager.h"
#include "engine/platform/RecycledTexts.h"
#include "engine/scene/FieldVisitor.h"

namespace CoreGame {

namespace {

// Widgets flip between a few tags as their data changes, and customers come
// with tags of their own: a tag text taken off a component leaves its buffer
// for the next tag set on any component.
void AppendTag(std::vector<std::string>& list, const std::string& tag) {
  list.push_back(Engine::RecycledTexts::Make(tag));
}

void RemoveTag(std::vector<std::string>& list, const std::string& tag) {
  auto it = std::find(list.begin(), list.end(), tag);
  if (it == list.end())
    return;
  Engine::RecycledTexts::Keep(*it);
  list.erase(it);
}

}  // namespace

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
      AppendTag(settedGameTags, tag);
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
    RemoveTag(settedGameTags, tag);
}

void TaggedBehaviour::ResetAfterSpawn() {
  if (gameTags)
    RegisterDynamicGameTag(*gameTags);
}

void TaggedBehaviour::ClearBeforeDespawn() {
  if (GameTagsManager* registry = GameTagsManager::ExistingInstance())
    registry->ClearEntityTags(*this);
  isDespawned = true;
  for (std::string& tag : settedGameTags)
    Engine::RecycledTexts::Keep(tag);
  settedGameTags.clear();
}

}  // namespace CoreGame
