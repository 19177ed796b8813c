#pragma once
// CS_FindSceneObject: finds the objects registered under `gameTag` and the
// tags of `gameTagsList` (the first of each with `isFindOnlyByOne`, else
// all; inactive ones too with `isCheckInInactive`).
// - Without waiting the lookup is made on entry. With `isWaitForObject`
//   every tag is awaited through the registry's tracked lookup, `gameTag`
//   included: the search completes once each awaited tag has reported (and
//   at once when no tag is given).
// - Completing: `resultObject` gets the first result (none without one),
//   `resultObjects` all of them. "Not found" is no result, or, without
//   `gameTag` and with `isFindOnlyByOne`, fewer results than listed tags.
//   Its event is sent when set, else the action finishes. While waiting
//   with an event set the action finishes at once.
// The configuration check: "'gameTag' and 'gameTagsList' is null or empty.".
#include <optional>
#include <string>
#include <vector>

#include "core/events/WeakRef.h"
#include "engine/scene/SceneObject.h"
#include "view/cutscenes/actions/base/CS_Action.h"

namespace CoreGame {

class CS_FindSceneObject final : public CS_Action {
 public:
  CS_FindSceneObject() = default;
  CS_FindSceneObject(const CS_FindSceneObject& other)
      : CS_Action(other),
        gameTag(other.gameTag),
        gameTagsList(other.gameTagsList),
        resultObject(other.resultObject),
        resultObjects(other.resultObjects),
        isWaitForObject(other.isWaitForObject),
        isCheckInInactive(other.isCheckInInactive),
        objectFoundEvent(other.objectFoundEvent),
        objectNotFoundEvent(other.objectNotFoundEvent),
        isFindOnlyByOne(other.isFindOnlyByOne) {}

  void Describe(Engine::FieldVisitor& visitor) override;
  std::optional<std::string> Validate() const override;

  Engine::Fsm::StringParam gameTag;
  Engine::Fsm::ArrayParam gameTagsList{Engine::Fsm::VariableKind::String};
  Engine::Fsm::ObjectParam resultObject{Engine::Fsm::kOutput};
  Engine::Fsm::ArrayParam resultObjects{Engine::Fsm::kOutput};
  Engine::Fsm::BoolParam isWaitForObject{false};
  Engine::Fsm::BoolParam isCheckInInactive{false};
  std::string objectFoundEvent;
  std::string objectNotFoundEvent;
  Engine::Fsm::BoolParam isFindOnlyByOne{false};

 protected:
  void OnEnterImpl() override;
  void OnDispose() override;

 private:
  void Add(const std::vector<Engine::SceneObject*>& objects);
  void Await(const std::string& tag);
  void Complete();
  std::vector<std::string> ListedTags() const;

  std::vector<WeakRef<Engine::SceneObject>> results;
  std::vector<std::string> awaitedTags;
  std::string trackedTag;
  bool completed = false;
};

}  // namespace CoreGame
