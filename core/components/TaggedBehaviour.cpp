#include "core/components/TaggedBehaviour.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "core/components/GameTagsManager.h"
#include "engine/scene/FieldVisitor.h"

namespace CoreGame {

namespace {

// Texts of tags taken off a component, kept for the next tag set on any
// component: widgets flip between a few tags as their data changes, and a
// kept text takes the new tag without a heap allocation. Main thread only.
constexpr size_t kSpareTexts = 16;
std::vector<std::string>& SpareTexts() {
  static std::vector<std::string> spares;
  return spares;
}

void AppendTag(std::vector<std::string>& list, const std::string& tag) {
  std::vector<std::string>& spares = SpareTexts();
  for (size_t i = spares.size(); i-- > 0;) {
    if (spares[i].capacity() >= tag.size()) {
      std::string text = std::move(spares[i]);
      spares.erase(spares.begin() + static_cast<std::ptrdiff_t>(i));
      text.assign(tag);
      list.push_back(std::move(text));
      return;
    }
  }
  list.push_back(tag);
}

void RemoveTag(std::vector<std::string>& list, const std::string& tag) {
  auto it = std::find(list.begin(), list.end(), tag);
  if (it == list.end())
    return;
  std::vector<std::string>& spares = SpareTexts();
  // Only heap-held texts are worth keeping.
  const bool keep = it->capacity() > std::string().capacity();
  std::string text = std::move(*it);
  list.erase(it);
  if (keep) {
    if (spares.size() == kSpareTexts)
      spares.erase(spares.begin());
    if (spares.capacity() < kSpareTexts)
      spares.reserve(kSpareTexts);
    spares.push_back(std::move(text));
  }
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
  settedGameTags.clear();
}

}  // namespace CoreGame
