/*
 * Pure rules that turn chapter view data and a token test into progress, text ids and hints.
 * Completion builds up in layers: tokens decide a part, parts decide a chapter, and the chapter
 * search and the advance step both rest on EvaluateChapter. Nothing is stored between calls, so
 * the caller keeps the active chapter and watched part and passes them back in. Indices are
 * counted from 0 on input and become 1-based only in the ids and text arguments.
 */
#include "view/ui/chapters/ChapterProgress.h"

#include "core/Exceptions.h"
#include "engine/platform/Random.h"

namespace ViewRules {
namespace {

// Returns a pointer into the pool, not a copy, so it is valid only while the message stays
// unchanged. Null stands for no usable pick.
const std::string* PickOne(const google::protobuf::RepeatedPtrField<std::string>& pool,
                           Engine::IRandom& random) {
  if (pool.empty())
    return nullptr;
  const int i = random.Range(0, pool.size());
  // An index outside the pool counts as no pick, which keeps Get within bounds whatever Range
  // returns.
  if (i < 0 || i >= pool.size())
    return nullptr;
  const std::string& pick = pool.Get(i);
  // An empty entry is not drawn again; null sends the caller on to its next source.
  return pick.empty() ? nullptr : &pick;
}

}  // namespace

bool IsChapterPartComplete(const client_view_data::ViewData_ChapterPart& part,
                           const IsSimpleTokenSet& isSet) {
  for (const auto& token : part.simpletokensforcomplete()) {
    if (!isSet(token))
      return false;
  }
  return true;
}

ChapterState EvaluateChapter(const client_view_data::ViewData_Chapter& chapter,
                             const IsSimpleTokenSet& isSet) {
  for (int i = 0; i < chapter.parts_size(); ++i) {
    if (!IsChapterPartComplete(chapter.parts(i), isSet))
      return {false, i};
  }
  // With three completed parts this gives {true, 2}; the conditional keeps a chapter without parts
  // at 0 instead of -1.
  return {true, chapter.parts_size() > 0 ? chapter.parts_size() - 1 : 0};
}

int FindActiveChapter(const client_view_data::ViewData_ChaptersData& data,
                      const IsSimpleTokenSet& isSet,
                      int from) {
  // A negative start is treated as 0, and a start past the end skips the loop and yields -1.
  for (int i = from < 0 ? 0 : from; i < data.chapters_size(); ++i) {
    if (!EvaluateChapter(data.chapters(i), isSet).Completed)
      return i;
  }
  return -1;
}

ChapterAdvance AdvanceActiveChapter(const client_view_data::ViewData_ChaptersData& data,
                                    int activeChapter,
                                    int watchedPart,
                                    const IsSimpleTokenSet& isSet) {
  ChapterAdvance out;
  // An index outside the list returns the defaults, so ActiveChapter is -1 even if 9 was passed
  // in.
  if (activeChapter < 0 || activeChapter >= data.chapters_size())
    return out;
  const auto& chapter = data.chapters(activeChapter);
  out.ActiveChapter = activeChapter;
  out.ActiveState = EvaluateChapter(chapter, isSet);
  // The state was evaluated before this test, so the caller gets a fresh current part even when
  // nothing is announced.
  if (watchedPart < 0 || watchedPart >= chapter.parts_size() ||
      !IsChapterPartComplete(chapter.parts(watchedPart), isSet)) {
    return out;
  }
  out.CompletedPart = std::make_pair(activeChapter, watchedPart);
  if (!out.ActiveState.Completed)
    return out;
  // The search starts after the finished chapter. If chapter 2 completes while 3 is already
  // complete and 4 is not, the result is 4 with its first incomplete part, while CompletedPart
  // still names chapter 2.
  out.ActiveChapter = FindActiveChapter(data, isSet, activeChapter + 1);
  out.ActiveState = out.ActiveChapter >= 0
                        ? EvaluateChapter(data.chapters(out.ActiveChapter), isSet)
                        : ChapterState{};
  return out;
}

std::string ChapterTypeId(int index) {
  // Widening before adding 1 keeps the largest int from overflowing; index 0 gives "ch_1".
  return "ch_" + std::to_string(static_cast<int64_t>(index) + 1);
}

std::optional<ChapterText> ChapterPartsProgress(const client_view_data::ViewData_Chapter& chapter,
                                                const ChapterState& state,
                                                bool isActive) {
  if (IsPlaceholderChapter(chapter))
    return std::nullopt;
  if (state.Completed)
    return ChapterText{"chapters_all_chapter_parts_completed", {}};
  if (!isActive)
    return std::nullopt;
  // CurrentPart 1 in a chapter of four parts gives the arguments 2 and 4.
  return ChapterText{
      "label_count_maxcount",
      {static_cast<uint64_t>(state.CurrentPart) + 1, static_cast<uint64_t>(chapter.parts_size())}};
}

std::optional<ChapterText> ChapterHeader(const client_view_data::ViewData_Chapter& chapter,
                                         int index) {
  if (chapter.textname().empty())
    return std::nullopt;
  return ChapterText{"chapters_chapter_header", {static_cast<uint64_t>(index) + 1}};
}

ChapterText PartCompletedHeader(const client_view_data::ViewData_ChaptersData& data,
                                int chapter,
                                int part) {
  const auto c = static_cast<uint64_t>(chapter) + 1;
  const auto p = static_cast<uint64_t>(part) + 1;
  // The range test must come first because it guards the chapters() access. In a chapter of three
  // parts, part 2 gives p = 3 and so the fully completed header, which takes the chapter number
  // alone.
  const bool last = chapter >= 0 && chapter < data.chapters_size() &&
                    p == static_cast<uint64_t>(data.chapters(chapter).parts_size());
  if (last)
    return {"chapter_fully_completed_header", {c}};
  return {"chapters_part_completed_header", {c, p}};
}

ChapterText PartCompletedDescription(int chapter, int part) {
  return {"chapters_part_completed_desc",
          {static_cast<uint64_t>(chapter) + 1, static_cast<uint64_t>(part) + 1}};
}

ChapterText FlowGradeScreenHeader(int chapter, int part) {
  return {"flow_grade_screen_header",
          {static_cast<uint64_t>(chapter) + 1, static_cast<uint64_t>(part) + 1}};
}

int ChapterListStartIndex(const client_view_data::ViewData_ChaptersData& data, int activeChapter) {
  if (activeChapter >= 0 && activeChapter < data.chapters_size())
    return activeChapter;
  return data.chapters_size() - 1;
}

bool ChapterShowsGoOnButton(const client_view_data::ViewData_Chapter& chapter,
                            const ChapterState& state,
                            bool isActive) {
  return isActive && !state.Completed && !IsPlaceholderChapter(chapter);
}

const char* ChapterUnlockedHeader(const ChapterState& state) {
  return state.Completed ? "chapters_unlocked_header_done" : "chapters_unlocked_header";
}

std::string PickChapterHint(const client_view_data::ViewData_ChaptersData& data,
                            int activeChapter,
                            int currentPart,
                            Engine::IRandom& random) {
  if (activeChapter >= 0 && activeChapter < data.chapters_size()) {
    const auto& chapter = data.chapters(activeChapter);
    if (currentPart >= 0 && currentPart < chapter.parts_size()) {
      // A pick here returns at once, so the common pool is drawn from only when this one yields
      // nothing.
      if (const auto* hint = PickOne(chapter.parts(currentPart).uniquehits(), random))
        return *hint;
    }
  }
  if (const auto* hint = PickOne(data.commonhits(), random))
    return *hint;
  return {};
}

void CheckChapterEnvObjects(const client_view_data::ViewData_Chapter& chapter,
                            const client_view_data::ViewDataEnvObjectsCollection& envObjects) {
  for (const auto& id : chapter.unlocked_envobjects()) {
    // Throws at the first id without data, leaving later ids unchecked; a chapter with no ids
    // passes.
    if (!envObjects.envobjectsdata().contains(id)) {
      throw CoreGame::NullReferenceException("Element with " + id + " not found.");
    }
  }
}

}  // namespace ViewRules
