#pragma once
// Story characters on stage, in part:
// - CS_SpawnStoryCharacter: takes a character of type `characterName` from
//   the spawner under the lock `storyId` (a refusal is an error). With
//   `characterReadyEvent` the action finishes at once and the event comes
//   once the character is ready; else it finishes then. The ready character
//   loses its goals from the outside (`clearPreviousOutsideGoals`), enters
//   the first area of `areaUserGroup` when set, and goes into
//   `resultCharacterObject`. Disposal releases it from the lock with its
//   free will back (`isReleaseControlWhenCutsceneEnd`) and sends it away
//   (`isGoAwayWhenCutsceneEnd`).
// - CS_InteractionWithCharacter: offers `characterObject` for a tap: its
//   HUD shows the quest bubble (`isEnable` false drops it and finishes).
//   Ready: `resultInteractionObject` gets the bubble; with
//   `startInteractionEvent` the action finishes now; a `questDetailsId`
//   adds a quest to the active chapter of season `seasonIndex`, whose main
//   action shows the main screen and glides the camera to the character.
//   The tap sends `startInteractionEvent` (else finishes) and removes the
//   quest; so does disposal.
// - CS_CharacterShowMessage: the HUD of `characterObject` shows the message
//   `messageId` for `showTime` seconds (0: without end, and the action
//   finishes at once); a skippable one hides at any tap. With
//   `completeShowEvent` the action finishes at once and the event comes when
//   the bubble hides; else with `waitForShow` it finishes then, else at once.
//   A message id without a record is logged with the state, the action and
//   the character; nothing shows and the action goes on as if it had hidden.
//   Disposal hides a message shown without end.
// - CS_InitCharactersCutscene: puts the cast of the stage's characters
//   cutscene on stage: every entry is locked under the cutscene's story id
//   (a refusal is an error), enters the first area of its user group and
//   is listed in `allCharacters` in order of arrival; the interaction one
//   goes into `interactionCharacter`. A seat entry gets a Sit goal and is
//   ready when it completes; any other is ready on arrival. All arrived:
//   the action finishes; all ready: `charactersReadyEvent`. Disposal sends
//   the GoAway entries away, released with their free will back; an entry
//   still on its way is skipped, and released as soon as it arrives.
// - CS_CharactersSpawnControl: switches the spawning of ordinary customers
//   off (`isCustomersSpawnDisabled`) or on. Finishes on entry.
// The configuration checks: "'characterName' is null.", "'storyId' is
// null." and "'resultCharacterObject' is none.".
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "core/events/WeakRef.h"
#include "view/cutscenes/actions/base/CS_Action.h"
#include "view/world/environment/V_Character.h"

namespace CoreGame {

class CS_SpawnStoryCharacter final : public CS_Action {
 public:
  CS_SpawnStoryCharacter() = default;
  CS_SpawnStoryCharacter(const CS_SpawnStoryCharacter& other)
      : CS_Action(other),
        characterName(other.characterName),
        storyId(other.storyId),
        resultCharacterObject(other.resultCharacterObject),
        characterReadyEvent(other.characterReadyEvent),
        areaUserGroup(other.areaUserGroup),
        clearPreviousOutsideGoals(other.clearPreviousOutsideGoals),
        isReleaseControlWhenCutsceneEnd(other.isReleaseControlWhenCutsceneEnd),
        isGoAwayWhenCutsceneEnd(other.isGoAwayWhenCutsceneEnd) {}

  void Describe(Engine::FieldVisitor& visitor) override;
  std::optional<std::string> Validate() const override;

  Engine::Fsm::StringParam characterName;
  Engine::Fsm::StringParam storyId;
  Engine::Fsm::ObjectParam resultCharacterObject{Engine::Fsm::kOutput};
  std::string characterReadyEvent;
  Engine::Fsm::StringParam areaUserGroup;
  Engine::Fsm::BoolParam clearPreviousOutsideGoals{true};
  Engine::Fsm::BoolParam isReleaseControlWhenCutsceneEnd{false};
  Engine::Fsm::BoolParam isGoAwayWhenCutsceneEnd{false};

 protected:
  void OnEnterImpl() override;
  void OnDispose() override;

 private:
  void OnReady(V_Character& character);

  WeakRef<V_Character> received;
};

class CS_InteractionWithCharacter final : public CS_Action {
 public:
  CS_InteractionWithCharacter() = default;
  CS_InteractionWithCharacter(const CS_InteractionWithCharacter& other)
      : CS_Action(other),
        characterObject(other.characterObject),
        isEnable(other.isEnable),
        startInteractionEvent(other.startInteractionEvent),
        seasonIndex(other.seasonIndex),
        questDetailsId(other.questDetailsId),
        resultInteractionObject(other.resultInteractionObject) {}

  void Describe(Engine::FieldVisitor& visitor) override;
  std::optional<std::string> Validate() const override {
    if (characterObject.IsNone())
      return std::string("'characterObject' is null.");
    return std::nullopt;
  }

  Engine::Fsm::ObjectParam characterObject;
  Engine::Fsm::BoolParam isEnable{true};
  std::string startInteractionEvent;
  Engine::Fsm::IntParam seasonIndex{0};
  Engine::Fsm::StringParam questDetailsId;
  Engine::Fsm::ObjectParam resultInteractionObject{Engine::Fsm::kOutput};

  int32_t QuestId() const { return questId; }

 protected:
  void OnEnterImpl() override;
  void OnDispose() override;

 private:
  void OnReady(V_Character& character);
  void OnStart();
  void RemoveQuest();

  int32_t questId = 0;
  int32_t questSeason = 0;
};

class CS_CharacterShowMessage final : public CS_Action {
 public:
  CS_CharacterShowMessage() = default;
  CS_CharacterShowMessage(const CS_CharacterShowMessage& other)
      : CS_Action(other),
        characterObject(other.characterObject),
        messageId(other.messageId),
        showTime(other.showTime),
        completeShowEvent(other.completeShowEvent),
        waitForShow(other.waitForShow),
        isMessageSkippable(other.isMessageSkippable) {}

  void Describe(Engine::FieldVisitor& visitor) override;

  Engine::Fsm::ObjectParam characterObject;
  Engine::Fsm::StringParam messageId{std::string("Happy")};
  Engine::Fsm::FloatParam showTime{3.0f};
  std::string completeShowEvent;
  Engine::Fsm::BoolParam waitForShow{true};
  Engine::Fsm::BoolParam isMessageSkippable{true};

 protected:
  void OnEnterImpl() override;
  void OnDispose() override;

 private:
  void OnHidden();
  void LogNoMessage(const V_Character& view) const;

  WeakRef<V_Character> character;
  bool isShownWithoutEnd = false;
};

class CS_InitCharactersCutscene final : public CS_Action {
 public:
  CS_InitCharactersCutscene() = default;
  CS_InitCharactersCutscene(const CS_InitCharactersCutscene& other)
      : CS_Action(other),
        charactersReadyEvent(other.charactersReadyEvent),
        innerFsmTemplatePath(other.innerFsmTemplatePath),
        interactionCharacter(other.interactionCharacter),
        allCharacters(other.allCharacters) {}
  ~CS_InitCharactersCutscene() override;

  void Describe(Engine::FieldVisitor& visitor) override;

  std::string charactersReadyEvent;
  Engine::Fsm::StringParam innerFsmTemplatePath{Engine::Fsm::kOutput};
  Engine::Fsm::ObjectParam interactionCharacter{Engine::Fsm::kOutput};
  Engine::Fsm::ArrayParam allCharacters{Engine::Fsm::kOutput};

  // The cast of one entry; shared with the spawner's callbacks, which
  // outlive the action so that a late arrival can still be released.
  struct Cast;

 protected:
  void OnEnterImpl() override;
  void OnDispose() override;

 private:
  void OnArrived(size_t entry, V_Character& character);
  void OnReady();

  std::shared_ptr<Cast> cast;
};

class CS_CharactersSpawnControl final : public CS_Action {
 public:
  void Describe(Engine::FieldVisitor& visitor) override {
    visitor.Field("isCustomersSpawnDisabled", isCustomersSpawnDisabled);
  }
  Engine::Fsm::BoolParam isCustomersSpawnDisabled{false};

 protected:
  void OnEnterImpl() override;
};

}  // namespace CoreGame
