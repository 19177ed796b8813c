#pragma once
// Reading the characters' view data ("view_data_characters") and the
// movement types it defines.
// - CharacterHudPrefab: a personalised character's own HUD path when set,
//   else the global character HUD; a generated visitor (nullptr) always
//   takes the global one.
// - SpeakerNameTextId: the player, or a line without speaker, gives
//   "c_conversation_player_name_key"; on the phone the caller's id (when
//   set) is looked up, else the speaker's id; an id without an entry is its
//   own text id.
// - PhoneCaller: the name and portrait of a phone call's caller, each
//   nullptr when hidden (empty Name, empty small_icon, no caller id); a
//   caller id without an entry is Find's NullReferenceException.
// - Visitor names: text ids "<group>_NAME_<n>" and "<group>_SURNAME_<n>",
//   n from 0 up to the first missing text; the name is first name, one
//   blank, surname.
// - ResolveMovementType: the move's own type, else the AI task's preferred
//   type, else Walk; only Run moves at run speed.
// - CheckCharacterRoles: the records and entries the level set-up needs
//   (visitor groups, at least one group, and the cook, the waiter and every
//   story character with IconsData); the first one missing is a
//   NullReferenceException that names it.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "client_view_data/view_data_characters.pb.h"
#include "client_view_data/view_data_prefabs.pb.h"

namespace ViewRules {

inline constexpr std::string_view PlayerNameTextId = "c_conversation_player_name_key";

const std::string& CharacterHudPrefab(
    const client_view_data::ViewData_CharacterPersonalized* personalized,
    const client_view_data::ViewData_GlobalPrefabs& prefabs);

std::string SpeakerNameTextId(const client_view_data::ViewDataCharactersCollection& characters,
                              std::string_view speakerId,
                              bool speakerIsPlayer,
                              bool onPhone,
                              std::string_view callerId);

struct PhoneCallerView {
  const std::string* NameTextId = nullptr;
  const std::string* Portrait = nullptr;  // a sprite of the customers' icons
};

PhoneCallerView PhoneCaller(const client_view_data::ViewDataCharactersCollection& characters,
                            std::string_view callerId);

std::string VisitorFirstNameTextId(std::string_view nameTypeId, uint32_t counter);
std::string VisitorSurnameTextId(std::string_view nameTypeId, uint32_t counter);

struct NameGroupSize {
  uint32_t FirstNames = 0;
  uint32_t Surnames = 0;
};

// Counts the texts of a name group; `hasText` tells whether a text id has
// a translation. Counting stops at `limit` per kind.
NameGroupSize CountNameGroup(std::string_view nameTypeId,
                             const std::function<bool(const std::string&)>& hasText,
                             uint32_t limit = 10000);

std::string ComposeVisitorName(std::string_view firstName, std::string_view surname);

// The scene point a staff character moves to after spawning, or nullopt
// for any staff type id other than "Cook" and "Waiter".
std::optional<std::string_view> StaffSpawnPointTag(std::string_view characterTypeId);

client_view_data::ViewData_CharacterAiEnums::eMovementType ResolveMovementType(
    client_view_data::ViewData_CharacterAiEnums::eMovementType moveType,
    client_view_data::ViewData_CharacterAiEnums::eMovementType taskPreferredType);

inline bool MovesAtRunSpeed(client_view_data::ViewData_CharacterAiEnums::eMovementType type) {
  return type == client_view_data::ViewData_CharacterAiEnums::Run;
}

void CheckCharacterRoles(const client_view_data::ViewDataCharactersCollection& characters);

}  // namespace ViewRules
