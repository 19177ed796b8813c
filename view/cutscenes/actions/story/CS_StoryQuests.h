#pragma once
// Quests a cutscene pins on a story season's active chapter for a character.
// The quest's main action (a tap on it on the story tablet) shows the main
// screen and, while the character lives, glides the camera onto it.
// - AddCharacterQuest: none when the model has no season at `seasonIndex`;
//   0 when the season gave no quest (completed, or its chapter inactive).
// - RemoveCharacterQuest: an id already gone, or 0, changes nothing.
// Main thread only.
#include <cstdint>
#include <optional>
#include <string>

class V_Character;

namespace CoreGame {

std::optional<int32_t> AddCharacterQuest(int32_t seasonIndex,
                                         const std::string& questDetailsId,
                                         V_Character& character);
void RemoveCharacterQuest(int32_t seasonIndex, int32_t questId);

}  // namespace CoreGame
