/*
 * Looks tags up directly on entry or registers one tracked lookup per tag; both paths collect
 * through Add and end in Complete. Results are weak references, since an object can die between
 * its report and the completion. While waiting, the awaited list shrinks with each report, and
 * `completed` shuts out later ones.
 */
#include "view/cutscenes/actions/flow/CS_FindSceneObject.h"

#include <algorithm>

#include "core/components/GameTagsManager.h"

namespace CoreGame {

void CS_FindSceneObject::Describe(Engine::FieldVisitor& visitor) {
  visitor.Field("gameTag", gameTag);
  visitor.Field("gameTagsList", gameTagsList);
  visitor.Field("resultObject", resultObject);
  visitor.Field("resultObjects", resultObjects);
  visitor.Field("isWaitForObject", isWaitForObject);
  visitor.Field("isCheckInInactive", isCheckInInactive);
  visitor.Field("objectFoundEvent", objectFoundEvent);
  visitor.Field("objectNotFoundEvent", objectNotFoundEvent);
  visitor.Field("isFindOnlyByOne", isFindOnlyByOne);
}

std::optional<std::string> CS_FindSceneObject::Validate() const {
  if (IsNullOrNone(gameTag) && gameTagsList.IsNone())
    return std::string("'gameTag' and 'gameTagsList' is null or empty.");
  return std::nullopt;
}

// Elements that hold no string are skipped, and a missing list gives no tags.
std::vector<std::string> CS_FindSceneObject::ListedTags() const {
  std::vector<std::string> tags;
  if (const auto* list = gameTagsList.Get())
    for (const auto& element : *list)
      if (const auto* text = std::get_if<std::string>(&element))
        tags.push_back(*text);
  return tags;
}

// Runs once per tag, so the break limits the results to one per tag, not one overall. Null entries
// are passed over before the break can count them.
void CS_FindSceneObject::Add(const std::vector<Engine::SceneObject*>& objects) {
  for (Engine::SceneObject* o : objects) {
    if (o == nullptr)
      continue;
    results.emplace_back(o);
    if (isFindOnlyByOne.Get())
      break;
  }
}

void CS_FindSceneObject::OnEnterImpl() {
  // Drops callbacks left from an earlier entry, so that a late report cannot add to the new
  // results.
  WeakCallbacks().Clear();
  results.clear();
  awaitedTags.clear();
  completed = false;
  GameTagsManager& tags = GameTagsManager::Instance();
  const bool inactive = isCheckInInactive.Get();
  const std::string& single = gameTag.Get();
  const std::vector<std::string> listed = ListedTags();
  if (!isWaitForObject.Get()) {
    if (!single.empty())
      Add(tags.TryFindEntities(single, inactive));
    for (const std::string& tag : listed)
      Add(tags.TryFindEntities(tag, inactive));
    Complete();
    return;
  }
  // The single tag is awaited as the listed ones are: the search needs
  // every tag it names.
  if (!single.empty()) {
    trackedTag = single;
    awaitedTags.push_back(single);
  }
  for (const std::string& tag : listed)
    awaitedTags.push_back(tag);
  if (awaitedTags.empty()) {
    Complete();
    return;
  }
  // A lookup may report inside the call and erase from `awaitedTags`, so the loop walks a copy.
  const std::vector<std::string> awaited = awaitedTags;
  for (const std::string& tag : awaited)
    Await(tag);
  if (!completed && (!objectFoundEvent.empty() || !objectNotFoundEvent.empty()))
    Finish();
}

void CS_FindSceneObject::Await(const std::string& tag) {
  GameTagsManager::Instance().FindEntitiesWithTracking(
      tag, WeakCallbacks(),
      [this, tag](const GameTagsManager::SceneObjects& objects) {
        // Erases one occurrence per report, so a tag given twice is awaited twice.
        auto it = std::find(awaitedTags.begin(), awaitedTags.end(), tag);
        if (it == awaitedTags.end() || completed)
          return;
        Add(objects);
        awaitedTags.erase(it);
        if (awaitedTags.empty()) {
          Complete();
          WeakCallbacks().Clear();
        }
      },
      isCheckInInactive.Get());
}

void CS_FindSceneObject::Complete() {
  completed = true;
  // The first result still alive is taken; it stays null when all have died.
  Engine::SceneObject* first = nullptr;
  for (const auto& r : results)
    if ((first = r.Target()) != nullptr)
      break;
  resultObject.Set(first);
  if (auto* out = resultObjects.Get()) {
    out->clear();
    for (const auto& r : results)
      out->emplace_back(Engine::Fsm::ObjectRef(r.Target()));
  }
  // With three listed tags, no `gameTag` and one object per tag, two results count as not found,
  // because 2 differs from 3.
  const bool notFound = results.empty() || (gameTag.Get().empty() && isFindOnlyByOne.Get() &&
                                            results.size() != ListedTags().size());
  const std::string& event = notFound ? objectNotFoundEvent : objectFoundEvent;
  if (!event.empty())
    SendEvent(event);
  else if (IsEntered() && !IsFinished())
    Finish();
}

void CS_FindSceneObject::OnDispose() {
  results.clear();
  if (!trackedTag.empty())
    if (GameTagsManager* tags = GameTagsManager::ExistingInstance())
      tags->StopTrackingWhenObjectBeAdded(trackedTag, WeakCallbacks());
  CS_Action::OnDispose();
}

}  // namespace CoreGame
