/*
 * Tracks which reward tokens the player still lacks for each narrative stage and completes the
 * chapter when no stage is left open. Activate fills the lists, settles the stages already done
 * and subscribes to the tokens of the others. Token reports then shrink or grow the lists until
 * OnStageDone removes a stage. Quests can be added or removed only while the chapter is active,
 * and they take their ids from the same counter as completed quests.
 */
#include "model/state/BM_StoryChapter.h"

#include <algorithm>

#include "client_view_data/view_data_narrative.pb.h"
#include "config_game/config_narrative_stages_types.pb.h"
#include "config_game/config_simple_token_types.pb.h"

#include "core/Exceptions.h"
#include "core/logging/LogManager.h"
#include "model/inventory/BM_Inventory.h"
#include "model/inventory/BM_SimpleTokens.h"
#include "model/state/GameModelsRoot.h"
#include "model/state/ModelLookups.h"
#include "shell/config/ClientConfigsAccessor.h"
#include "shell/config/GameConfigsAccessor.h"

namespace GameModels {

namespace {

CoreGame::ILog& ChapterLog() {
  static const auto log = CoreGame::LogManager::GetLogger("BM_StoryChapter");
  return *log;
}

}  // namespace

// The view data is kept by pointer and must outlive the chapter.
BM_StoryChapter::BM_StoryChapter(int32_t index,
                                 const client_view_data::ViewData_SeasonChapter& view)
    : chapterIndex(index),
      isActive{false, this},
      isCompleted{false, this},
      viewData(&view),
      completedQuests{this},
      activeQuests{this} {}

// The token callbacks capture this, so their storages are dropped before the members they use.
BM_StoryChapter::~BM_StoryChapter() {
  KillLifeToken();
  stageTracking.clear();
  weakCallbacks.Clear();
}

// Meant to run once per chapter: a stage id that is still listed, from an earlier activation or
// from a repeat in the view data, throws DuplicateKeyException.
void BM_StoryChapter::Activate() {
  isActive.SetValue(true);
  BM_SimpleTokens& tokens = GameModelsRoot::BmInventory().SimpleTokens();
  const auto& stages = CoreGameImpl::GameConfigsAccessor::Instance()->NarrativeStageTypes();
  std::vector<std::string> withTokens;
  for (const std::string& stageId : viewData->narrativestages()) {
    const config_game::NarrativeStageType* stage = stages.TryFind(stageId);
    if (stage == nullptr)
      continue;
    if (stagesCompleteTokens.contains(stageId))
      throw CoreGame::DuplicateKeyException(stageId);
    std::vector<std::string> missing;
    bool hasTokens = false;
    for (const auto& entry : stage->reward().simpletokens()) {
      hasTokens = true;
      const std::string& name = entry.simpletokentypeid();
      // A token named twice in one reward is noted once, so the list says which tokens are
      // missing, not how many entries.
      if (!FindSimpleToken(name).IsSet().Value() &&
          std::find(missing.begin(), missing.end(), name) == missing.end())
        missing.push_back(name);
    }
    stagesCompleteTokens.emplace(stageId, std::move(missing));
    // A stage without tokens keeps its entry in stagesCompleteTokens but is neither reported nor
    // tracked, and the chapter cannot complete while that entry remains.
    if (hasTokens)
      withTokens.push_back(stageId);
  }
  // Stages already done report in stage order once every list is built.
  for (const std::string& stageId : withTokens) {
    // This cannot be merged into the loop above, because OnStageDone completes the chapter as soon
    // as the map is empty. With stages A and B where A is already done, reporting A before B is
    // listed would complete the chapter too early.
    auto it = stagesCompleteTokens.find(stageId);
    if (it != stagesCompleteTokens.end() && it->second.empty())
      OnStageDone(stageId);
  }
  for (const std::string& stageId : withTokens) {
    // Stages settled by the loop above have lost their entry and need no tracking.
    if (!stagesCompleteTokens.contains(stageId))
      continue;
    auto& storage = stageTracking[stageId];
    storage = std::make_unique<CoreGame::WeakCallbacksStorage>();
    const config_game::NarrativeStageType& stage = stages.Find(stageId);
    for (const auto& entry : stage.reward().simpletokens()) {
      const std::string name = entry.simpletokentypeid();
      bool first = true;
      tokens.AvailableSimpleTokens().StartTrackValue(
          name, *storage,
          [this, stageId, name, first](std::shared_ptr<BM_SimpleToken> token) mutable {
            // The first report is the state at activation, already counted.
            if (first) {
              first = false;
              return;
            }
            auto it = stagesCompleteTokens.find(stageId);
            // A finished stage has no entry any more, so a late report for it changes nothing.
            if (it == stagesCompleteTokens.end())
              return;
            auto& missing = it->second;
            // Null means the player no longer has the token, so it is missing again. For a stage
            // that rewards a and b, holding only a gives the list {b}; losing a makes it {b, a},
            // and both must come back before the stage is done.
            if (token == nullptr) {
              if (std::find(missing.begin(), missing.end(), name) == missing.end())
                missing.push_back(name);
              return;
            }
            std::erase(missing, name);
            if (missing.empty())
              OnStageDone(stageId);
          });
    }
  }
}

// Leaves a completed quest if the view data names one, with an empty action, then forgets the
// stage.
void BM_StoryChapter::OnStageDone(const std::string& stageTypeId) {
  const auto* narrative = CoreGameImpl::ClientConfigsAccessor::Instance()->Narrative();
  if (narrative != nullptr) {
    auto it = narrative->narrativestages().find(stageTypeId);
    if (it != narrative->narrativestages().end() && !it->second.completedquestsdetails().empty()) {
      // The counter starts at 1 and is raised before use, so the first id is 2 and 0 stays free to
      // mean a refused quest.
      completedQuests.Add(std::make_shared<BM_StoryQuest>(
          ++questInvIdCounter, it->second.completedquestsdetails(), std::function<void()>()));
    }
  }
  stageTracking.erase(stageTypeId);
  stagesCompleteTokens.erase(stageTypeId);
  // The entry has to be erased first, since an empty map is what counts as completion.
  isCompleted.SetValue(stagesCompleteTokens.empty());
  if (isCompleted.Value())
    Deactivate();
}

// A second call does nothing, which matters because both OnStageDone and the season deactivate a
// finished chapter. Completed quests are kept; only the active ones are cleared.
void BM_StoryChapter::Deactivate() {
  if (!isActive.Value())
    return;
  isActive.SetValue(false);
  activeQuests.Clear();
}

// Returns the id that RemoveActiveQuest expects, or 0 with a warning when the chapter is inactive.
int32_t BM_StoryChapter::AddActiveQuest(const std::string& questViewId,
                                        std::function<void()> mainAction) {
  if (!isActive.Value()) {
    ChapterLog().WarnFormat("Try add quest '{0}' to inactive chapter {1}!",
                            {questViewId, chapterIndex});
    return 0;
  }
  const int32_t id = ++questInvIdCounter;
  activeQuests.Add(std::make_shared<BM_StoryQuest>(id, questViewId, std::move(mainAction)));
  return id;
}

void BM_StoryChapter::RemoveActiveQuest(int32_t questInvId) {
  if (!isActive.Value()) {
    ChapterLog().WarnFormat("Try remove quest invId '{0}' from inactive chapter {1}!",
                            {questInvId, chapterIndex});
    return;
  }
  // An id that matches no quest, 0 included, removes nothing.
  activeQuests.RemoveAll([questInvId](const std::shared_ptr<BM_StoryQuest>& quest) {
    return quest->QuestInvId() == questInvId;
  });
}

}  // namespace GameModels
