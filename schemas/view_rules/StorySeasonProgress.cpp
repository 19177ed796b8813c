/*
 * Moves one story season through its chapters as stages are reported done. The constructor
 * validates the season and activates chapter 0; from then on OnStageDone drives progress, and
 * Activate fills the next chapter's pending list. The quest methods act on the chapter at
 * activeChapter_, and an index equal to the chapter count is the completed state that makes them
 * all return early.
 */
#include "schemas/view_rules/StorySeasonProgress.h"

#include <algorithm>

#include "core/Exceptions.h"
#include "schemas/view_rules/NarrativeDetails.h"

namespace ViewRules {

namespace {

// Runs inside the constructor's initializer list, so a bad index or an empty season throws before
// any chapter state is built.
const client_view_data::ViewData_Season& SeasonAt(
    const client_view_data::ViewData_Narrative& narrative,
    std::size_t index) {
  if (index >= size_t(narrative.storiesseasons_size())) {
    throw CoreGame::ArgumentOutOfRangeException("seasonIndex");
  }
  const auto& season = narrative.storiesseasons(static_cast<int>(index));
  if (season.chapters_size() == 0) {
    throw CoreGame::ArgumentException("Story season " + std::to_string(index) + " has no chapters.",
                                      "seasonIndex");
  }
  return season;
}

}  // namespace

StorySeasonProgress::StorySeasonProgress(const client_view_data::ViewData_Narrative& narrative,
                                         std::size_t seasonIndex,
                                         std::function<bool(const std::string&)> isKnownStage)
    : narrative_(narrative),
      season_(SeasonAt(narrative, seasonIndex)),
      seasonIndex_(seasonIndex),
      isKnownStage_(std::move(isKnownStage)),
      chapters_(size_t(season_.chapters_size())) {
  // Activate reads season_, isKnownStage_ and chapters_, so it can run only once these are
  // initialized.
  Activate(0);
}

void StorySeasonProgress::Activate(std::size_t index) {
  // The index is stored before the bounds check: moving past the last chapter is what turns
  // IsCompleted true.
  activeChapter_ = index;
  if (index >= chapters_.size())
    return;
  auto& chapter = chapters_[index];
  chapter.Active = true;
  for (const std::string& stage : season_.chapters(static_cast<int>(index)).narrativestages()) {
    // An empty isKnownStage accepts no stage, which leaves the chapter with nothing pending.
    if (!isKnownStage_ || !isKnownStage_(stage))
      continue;
    // A stage listed twice is kept once, because OnStageDone erases a single entry and a second
    // copy would hold the chapter open.
    if (std::find(chapter.PendingStages.begin(), chapter.PendingStages.end(), stage) ==
        chapter.PendingStages.end()) {
      chapter.PendingStages.push_back(stage);
    }
  }
}

void StorySeasonProgress::OnStageDone(std::string_view stageTypeId) {
  if (IsCompleted())
    return;
  auto& chapter = chapters_[activeChapter_];
  auto it = std::find(chapter.PendingStages.begin(), chapter.PendingStages.end(), stageTypeId);
  if (it == chapter.PendingStages.end())
    return;
  chapter.PendingStages.erase(it);
  if (const auto* stage = TryFindNarrativeStage(narrative_, stageTypeId)) {
    if (!stage->completedquestsdetails().empty()) {
      FindQuestDetails(narrative_, stage->completedquestsdetails());
      chapter.CompletedQuests.push_back(stage->completedquestsdetails());
    }
  }
  // With stages a and b pending, reporting b stops here; reporting a afterwards empties the list
  // and completes the chapter.
  if (!chapter.PendingStages.empty())
    return;
  chapter.Completed = true;
  chapter.Active = false;
  chapter.ActiveQuests.clear();
  Activate(activeChapter_ + 1);
}

bool StorySeasonProgress::AddActiveQuest(std::string_view questDetailsId) {
  if (IsCompleted())
    return false;
  // Called only for its exception on an unknown id; the result is not used.
  FindQuestDetails(narrative_, questDetailsId);
  chapters_[activeChapter_].ActiveQuests.emplace_back(questDetailsId);
  return true;
}

bool StorySeasonProgress::RemoveActiveQuest(std::string_view questDetailsId) {
  if (IsCompleted())
    return false;
  auto& quests = chapters_[activeChapter_].ActiveQuests;
  // Adding does not filter duplicates, so an id added twice needs two removals.
  auto it = std::find(quests.begin(), quests.end(), questDetailsId);
  if (it == quests.end())
    return false;
  quests.erase(it);
  return true;
}

}  // namespace ViewRules
