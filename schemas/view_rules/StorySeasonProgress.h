#pragma once
// StorySeasonProgress: the chapters of one story season of
// "view_data_narrative" as they activate, collect quests and complete.
//
// - The first chapter is active from the start. An active chapter tracks
//   each of its NarrativeStages ids that `isKnownStage` accepts (ids the
//   game configuration lacks are skipped).
// - OnStageDone(id): when the active chapter tracks the stage, it stops
//   being pending and the stage's CompletedQuestsDetails (looked up with
//   TryFind; empty or no entry: none) becomes a completed quest. When no
//   tracked stage is left pending, the chapter completes, becomes inactive
//   (its active quests are cleared, completed ones stay) and the next one
//   becomes active; after the last one the season is completed. A chapter
//   that tracks nothing never completes. Stages already done when a chapter
//   becomes active are reported by the caller like any other.
// - AddActiveQuest / RemoveActiveQuest: quests of the active chapter; the
//   details id must have an entry in QuestsDetails (Find:
//   NullReferenceException). A completed season takes no quests.
// - A season without chapters is refused (ArgumentException).
// The payload passed in must outlive the object. Main thread only.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "client_view_data/view_data_narrative.pb.h"

namespace ViewRules {

class StorySeasonProgress {
 public:
  struct ChapterState {
    bool Active = false;
    bool Completed = false;
    std::vector<std::string> PendingStages;
    std::vector<std::string> ActiveQuests;     // quest details ids
    std::vector<std::string> CompletedQuests;  // quest details ids
  };

  StorySeasonProgress(const client_view_data::ViewData_Narrative& narrative,
                      std::size_t seasonIndex,
                      std::function<bool(const std::string&)> isKnownStage);

  std::size_t SeasonIndex() const { return seasonIndex_; }
  bool IsCompleted() const { return activeChapter_ >= chapters_.size(); }
  // The active chapter's index; ChapterCount() once the season is completed.
  std::size_t ActiveChapterIndex() const { return activeChapter_; }
  std::size_t ChapterCount() const { return chapters_.size(); }
  const ChapterState& Chapter(std::size_t index) const { return chapters_.at(index); }

  void OnStageDone(std::string_view stageTypeId);
  // False when the season is completed (nothing added).
  bool AddActiveQuest(std::string_view questDetailsId);
  bool RemoveActiveQuest(std::string_view questDetailsId);

 private:
  void Activate(std::size_t index);

  const client_view_data::ViewData_Narrative& narrative_;
  const client_view_data::ViewData_Season& season_;
  std::size_t seasonIndex_;
  std::function<bool(const std::string&)> isKnownStage_;
  std::vector<ChapterState> chapters_;
  std::size_t activeChapter_ = 0;
};

}  // namespace ViewRules
