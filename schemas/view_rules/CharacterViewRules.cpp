/*
 * Chooses the names, HUD prefab, movement type and spawn point that characters are shown with, and
 * checks the character view data for the entries a level needs. The functions keep no state and
 * work on their arguments alone. CheckCharacterRoles throws on the first gap, partly through
 * RequirePersonalized, whereas a speaker without an entry falls back to the raw id. The HUD path
 * and the caller's name and portrait are handed out as references or pointers into the messages
 * passed in, so those must stay alive and unchanged while the results are used.
 */
#include "schemas/view_rules/CharacterViewRules.h"

#include "core/Exceptions.h"

namespace ViewRules {

namespace {

using client_view_data::ViewData_CharacterAiEnums;
using client_view_data::ViewDataCharactersCollection;

// The missing entry has to be ruled out first, because the icons test dereferences the iterator.
// The icons need a test of their own, since a protobuf getter on an unset message returns an empty
// default instead of failing. `role` only feeds the message text.
void RequirePersonalized(const ViewDataCharactersCollection& characters,
                         const std::string& id,
                         const char* role) {
  auto it = characters.personalizedcharactersdata().find(id);
  if (it == characters.personalizedcharactersdata().end()) {
    throw CoreGame::NullReferenceException(std::string("The ") + role + " '" + id +
                                           "' has no entry in PersonalizedCharactersData.");
  }
  if (!it->second.has_iconsdata()) {
    throw CoreGame::NullReferenceException(std::string("The ") + role + " '" + id +
                                           "' has no IconsData.");
  }
}

}  // namespace

const std::string& CharacterHudPrefab(
    const client_view_data::ViewData_CharacterPersonalized* personalized,
    const client_view_data::ViewData_GlobalPrefabs& prefabs) {
  // Null is valid input here, so it is tested before the name is read.
  if (personalized != nullptr && !personalized->customhudprefabname().empty()) {
    return personalized->customhudprefabname();
  }
  return prefabs.prefab_character_hud();
}

std::string SpeakerNameTextId(const ViewDataCharactersCollection& characters,
                              std::string_view speakerId,
                              bool speakerIsPlayer,
                              bool onPhone,
                              std::string_view callerId) {
  // This test comes before the phone case, so a phone line with an empty speaker id gives the
  // player's name even when `callerId` is set.
  if (speakerIsPlayer || speakerId.empty())
    return std::string(PlayerNameTextId);
  const std::string id(onPhone && !callerId.empty() ? callerId : speakerId);
  auto it = characters.personalizedcharactersdata().find(id);
  return it == characters.personalizedcharactersdata().end() ? id : it->second.name();
}

PhoneCallerView PhoneCaller(const ViewDataCharactersCollection& characters,
                            std::string_view callerId) {
  PhoneCallerView view;
  if (callerId.empty())
    return view;
  auto it = characters.personalizedcharactersdata().find(std::string(callerId));
  if (it == characters.personalizedcharactersdata().end()) {
    throw CoreGame::NullReferenceException("Element with " + std::string(callerId) + " not found.");
  }
  const auto& caller = it->second;
  if (!caller.name().empty())
    view.NameTextId = &caller.name();
  // An unset IconsData reads as an empty default message, so the portrait stays null here, where
  // RequirePersonalized would throw.
  if (!caller.iconsdata().small_icon().empty())
    view.Portrait = &caller.iconsdata().small_icon();
  return view;
}

std::string VisitorFirstNameTextId(std::string_view nameTypeId, uint32_t counter) {
  return std::string(nameTypeId) + "_NAME_" + std::to_string(counter);
}

std::string VisitorSurnameTextId(std::string_view nameTypeId, uint32_t counter) {
  return std::string(nameTypeId) + "_SURNAME_" + std::to_string(counter);
}

// Each count is also the index of the first text not found, so usable counters run from 0 to the
// count minus one. With _NAME_0, _NAME_1 and _NAME_3 present, FirstNames is 2 and the text after
// the gap is not reached. `limit` ends the loop if `hasText` keeps answering true.
NameGroupSize CountNameGroup(std::string_view nameTypeId,
                             const std::function<bool(const std::string&)>& hasText,
                             uint32_t limit) {
  NameGroupSize size;
  while (size.FirstNames < limit && hasText(VisitorFirstNameTextId(nameTypeId, size.FirstNames)))
    ++size.FirstNames;
  while (size.Surnames < limit && hasText(VisitorSurnameTextId(nameTypeId, size.Surnames)))
    ++size.Surnames;
  return size;
}

std::string ComposeVisitorName(std::string_view firstName, std::string_view surname) {
  std::string name(firstName);
  name.push_back(' ');
  name.append(surname);
  return name;
}

// The match is exact and case-sensitive. The returned views refer to string literals, so they stay
// valid after the argument is gone.
std::optional<std::string_view> StaffSpawnPointTag(std::string_view characterTypeId) {
  if (characterTypeId == "Cook")
    return std::string_view("Cook_SpawnPoint");
  if (characterTypeId == "Waiter")
    return std::string_view("Waiter_SpawnPoint");
  return std::nullopt;
}

ViewData_CharacterAiEnums::eMovementType ResolveMovementType(
    ViewData_CharacterAiEnums::eMovementType moveType,
    ViewData_CharacterAiEnums::eMovementType taskPreferredType) {
  // NotSpecified hands the choice to the next level: a move set to Run wins over a task that
  // prefers Walk.
  if (moveType != ViewData_CharacterAiEnums::NotSpecified)
    return moveType;
  if (taskPreferredType != ViewData_CharacterAiEnums::NotSpecified)
    return taskPreferredType;
  return ViewData_CharacterAiEnums::Walk;
}

// The first failure throws, so later gaps are not reported in the same call. An empty cook or
// waiter id is looked up like any other id, while an empty list of story characters passes.
void CheckCharacterRoles(const ViewDataCharactersCollection& characters) {
  if (!characters.has_generatedcharactersdata()) {
    throw CoreGame::NullReferenceException(
        "View data 'view_data_characters' has no GeneratedCharactersData.");
  }
  if (characters.generatedcharactersdata().groups_size() == 0) {
    throw CoreGame::NullReferenceException(
        "View data 'view_data_characters' has no visitor group.");
  }
  if (!characters.has_specificcharactersdata()) {
    throw CoreGame::NullReferenceException(
        "View data 'view_data_characters' has no SpecificCharactersData.");
  }
  const auto& roles = characters.specificcharactersdata();
  RequirePersonalized(characters, roles.charactercooktypeid(), "cook");
  RequirePersonalized(characters, roles.characterwaitertypeid(), "waiter");
  for (const auto& id : roles.storycharacterstypeids())
    RequirePersonalized(characters, id, "story character");
}

}  // namespace ViewRules
