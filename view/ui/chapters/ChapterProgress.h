#pragma once
// Chapter progress derived from the player's simple tokens.
// - A part is complete when every one of its simple tokens is set (an empty
//   list at once). EvaluateChapter: the current part is the first
//   incomplete one; all complete (or no parts): completed, the current part
//   is the last one (0 for a chapter without parts, which has none to show).
// - FindActiveChapter: the first chapter, from `from`, not completed; -1.
// - AdvanceActiveChapter: once the watched part of the active chapter is
//   complete, announces it (chapter and part, from 0) and evaluates the
//   chapter again: it stays active with its new current part, or, when it
//   completed, the first later chapter not completed becomes active (or
//   none, -1). Nothing happens while the watched part is incomplete.
// - ChapterTypeId: "ch_" and the position counted from 1. A chapter without
//   Unlocked_EnvObjects is a placeholder.
// - Texts: parts progress, the part-completed popup and the hint, as text
//   ids with their numeric arguments (all counted from 1).
// - PickChapterHint: equal chance among the current part's UniqueHits of
//   the active chapter; no active chapter, an empty list or an empty pick
//   fall back on CommonHits the same way; else "".
// - CheckChapterEnvObjects: every unlocked id has env-object view data
//   ("Element with {0} not found.").
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client_view_data/view_data_chapters.pb.h"
#include "client_view_data/view_data_env_objects.pb.h"

namespace Engine {
class IRandom;
}

namespace ViewRules {

using IsSimpleTokenSet = std::function<bool(std::string_view)>;

struct ChapterState {
  bool Completed = false;
  int CurrentPart = 0;
};

bool IsChapterPartComplete(const client_view_data::ViewData_ChapterPart& part,
                           const IsSimpleTokenSet& isSet);
ChapterState EvaluateChapter(const client_view_data::ViewData_Chapter& chapter,
                             const IsSimpleTokenSet& isSet);
int FindActiveChapter(const client_view_data::ViewData_ChaptersData& data,
                      const IsSimpleTokenSet& isSet,
                      int from = 0);

struct ChapterAdvance {
  std::optional<std::pair<int, int>> CompletedPart;  // chapter index, part index
  int ActiveChapter = -1;
  ChapterState ActiveState;
};
ChapterAdvance AdvanceActiveChapter(const client_view_data::ViewData_ChaptersData& data,
                                    int activeChapter,
                                    int watchedPart,
                                    const IsSimpleTokenSet& isSet);

std::string ChapterTypeId(int index);
inline bool IsPlaceholderChapter(const client_view_data::ViewData_Chapter& chapter) {
  return chapter.unlocked_envobjects().empty();
}

struct ChapterText {
  std::string TextId;
  std::vector<uint64_t> Args;
};

// Nothing for a placeholder, or a chapter neither completed nor active.
std::optional<ChapterText> ChapterPartsProgress(const client_view_data::ViewData_Chapter& chapter,
                                                const ChapterState& state,
                                                bool isActive);
// Empty when the chapter has no name.
std::optional<ChapterText> ChapterHeader(const client_view_data::ViewData_Chapter& chapter,
                                         int index);
ChapterText PartCompletedHeader(const client_view_data::ViewData_ChaptersData& data,
                                int chapter,
                                int part);
ChapterText PartCompletedDescription(int chapter, int part);
ChapterText FlowGradeScreenHeader(int chapter, int part);

// The chapter the list opens on: the active one, else the last; -1 when
// there are no chapters.
int ChapterListStartIndex(const client_view_data::ViewData_ChaptersData& data, int activeChapter);
bool ChapterShowsGoOnButton(const client_view_data::ViewData_Chapter& chapter,
                            const ChapterState& state,
                            bool isActive);
const char* ChapterUnlockedHeader(const ChapterState& state);

std::string PickChapterHint(const client_view_data::ViewData_ChaptersData& data,
                            int activeChapter,
                            int currentPart,
                            Engine::IRandom& random);

void CheckChapterEnvObjects(const client_view_data::ViewData_Chapter& chapter,
                            const client_view_data::ViewDataEnvObjectsCollection& envObjects);

}  // namespace ViewRules
