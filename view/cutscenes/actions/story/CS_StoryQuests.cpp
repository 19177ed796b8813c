/*
 * Both calls look the season up afresh by index, so no season pointer is kept between adding a
 * quest and removing it. The action handed to the season runs after the adding call has returned,
 * so it holds the character only weakly.
 */
#include "view/cutscenes/actions/story/CS_StoryQuests.h"

#include "core/events/WeakRef.h"
#include "core/view/CameraManager.h"
#include "model/state/BM_Narrative.h"
#include "model/state/BM_Root.h"
#include "model/state/BM_StorySeason.h"
#include "model/state/GameModelsRoot.h"
#include "view/ui/shell/UI_Manager.h"
#include "view/world/environment/V_Character.h"

namespace CoreGame {

namespace {

// Null when a link from the model root to the narrative is missing or the index is out of range:
// with two seasons, 0 and 1 resolve while -1 and 2 give null.
GameModels::BM_StorySeason* Season(int32_t index) {
  GameModels::GameModelsRoot* models = GameModels::GameModelsRoot::Instance();
  GameModels::BM_Root* root = models != nullptr ? models->BaseModelRoot().Value().get() : nullptr;
  GameModels::BM_Narrative* narrative = root != nullptr ? root->Narrative() : nullptr;
  if (narrative == nullptr || index < 0 ||
      static_cast<size_t>(index) >= narrative->Seasons().size())
    return nullptr;
  return narrative->Seasons()[static_cast<size_t>(index)].get();
}

}  // namespace

std::optional<int32_t> AddCharacterQuest(int32_t seasonIndex,
                                         const std::string& questDetailsId,
                                         V_Character& character) {
  GameModels::BM_StorySeason* season = Season(seasonIndex);
  if (season == nullptr)
    return std::nullopt;
  WeakRef<V_Character> target(&character);
  return season->AddQuestToActiveChapter(questDetailsId, [target] {
    if (UI_Manager::IsAlive())
      UI_Manager::Instance().ShowScreen(eScreenType::Ovenry);
    // Resolved at the time of the tap, not when the quest is added; if the character is gone by
    // then, the screen still shows and the camera stays put.
    V_Character* shown = target.Target();
    if (shown != nullptr && CameraManager::IsAlive() &&
        CameraManager::Instance().HasMovableSteering())
      CameraManager::Instance().MovableSteering().SmoothLookAt(shown->GetTransform(),
                                                               IGetMovableSteering::Action());
  });
}

void RemoveCharacterQuest(int32_t seasonIndex, int32_t questId) {
  if (questId == 0)
    return;
  if (GameModels::BM_StorySeason* season = Season(seasonIndex))
    season->RemoveQuestFromActiveChapter(questId);
}

}  // namespace CoreGame
